/*
 * Pairs a text-valued foreign-key property with the descriptor that validates it, defines its
 * database field and reports its variant type. The descriptor depends on the type referred to, so
 * references have to be resolved before its key length means anything. Describe takes the slot to
 * fill and the class the key refers to.
 */
#pragma once
// The foreign-key property with a text key.

#include "PropContainer.h"
#include "PropTyped.h"

class TFKStringPropDesc : public TGenericFKPropDesc
{
public:
    using TGenericFKPropDesc::TGenericFKPropDesc;
    APP_PROP_DESC_COPY(TFKStringPropDesc)

    // 0 (no length check) until ResolveReferencedDesc.
    int32_t GetKeyLength() const { return m_KeyLength; }
    // Takes the key length from the referenced type's primary key.
    void ResolveReferencedDesc() override;
    void DoValidate(TAppProp& a_Prop) const override;
    bool IsValidPKDesc(const TAppPropDesc* a_PropDesc) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    // Protected, so outside code cannot copy a descriptor by value; derived classes still can.
    TFKStringPropDesc(const TFKStringPropDesc&) = default;

private:
    int32_t m_KeyLength = 0;
};

class TFKStringProp : public TTypedProp<TFKStringProp, TGenericFKProp, std::string>
{
public:
    using TTypedProp::TTypedProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TFKStringProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, const std::string& a_FieldPrefix,
                         const TAppObjClass* a_RefClass, uint8_t a_DeleteFlags);

    // Hands out a reference, so a caller that needs the text after a later change must copy it.
    virtual const std::string& GetValue() const;

protected:
    bool DoSetValue(const std::string& a_Text) override;
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
};
