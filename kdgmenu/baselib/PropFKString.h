/*
 * Keeps a foreign key as text, beside the contained object that the base class can hold. The
 * descriptor has state that arrives late: its key length starts at 0 and is known only once
 * ResolveReferencedDesc has run. SetValue and SetEmptyValue both end in the virtual DoSetValue, so
 * one override sees both.
 */
#pragma once
// The foreign-key property with a text key.

#include "PropContainer.h"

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
    std::unique_ptr<TAppProp> CreateProp(TAppObj* a_Owner) const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TFKStringPropDesc(const TFKStringPropDesc&) = default;

private:
    // The defaulted copy constructor takes this number as it stands, so a descriptor copied before
    // ResolveReferencedDesc starts with 0 and has to be resolved itself.
    int32_t m_KeyLength = 0;
};

class TFKStringProp : public TGenericFKProp
{
public:
    using TGenericFKProp::TGenericFKProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TFKStringProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, const std::string& a_FieldPrefix,
                         const TAppObjClass* a_RefClass, uint8_t a_DeleteFlags);

    // The result is a reference, so an override must return a string that outlives the call, not a
    // local one.
    virtual const std::string& GetValue() const;
    bool SetValue(const std::string& a_Text) { return DoSetValue(a_Text); }

    void DoAnsiSQLDataStr(int a_Arg, std::string& a_Text) const override;
    void SetEmptyValue() override { SetValue(""); }

protected:
    virtual bool DoSetValue(const std::string& a_Text);
    void DoGetAsString(std::string& a_Text) const override { a_Text = m_Value; }
    bool DoAssign(const TAppProp& a_Other) override;
    int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const override;
    void DoGetAsVariant(vcl::Variant& a_Value) const override { a_Value = vcl::Variant(m_Value); }
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
    bool IsAssignableFrom(const TAppProp& a_Other) const override;

private:
    std::string m_Value;
};
