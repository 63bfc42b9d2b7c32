/*
 * Stores a reference to another application object as an int32_t key, beside the contained object
 * that the base class can hold. The descriptor class answers for the field and for which primary
 * key fits, while the property class keeps the number. SetValue and SetEmptyValue both end in the
 * virtual DoSetValue, so one override sees both.
 */
#pragma once
// The foreign-key property with an integer key.

#include "PropContainer.h"

class TFKIntegerPropDesc : public TGenericFKPropDesc
{
public:
    using TGenericFKPropDesc::TGenericFKPropDesc;
    APP_PROP_DESC_COPY(TFKIntegerPropDesc)

    bool IsValidDefaultType(vcl::TVarType a_Type) const override;
    bool IsValidPKDesc(const TAppPropDesc* a_PropDesc) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    std::unique_ptr<TAppProp> CreateProp(TAppObj* a_Owner) const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TFKIntegerPropDesc(const TFKIntegerPropDesc&) = default;
};

class TFKIntegerProp : public TGenericFKProp
{
public:
    using TGenericFKProp::TGenericFKProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TFKIntegerProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, const std::string& a_FieldPrefix,
                         const TAppObjClass* a_RefClass, uint8_t a_DeleteFlags);

    virtual int32_t GetValue() const;
    bool SetValue(int32_t a_Value) { return DoSetValue(a_Value); }

    void DoAnsiSQLDataStr(int a_Arg, std::string& a_Text) const override;
    void SetEmptyValue() override { SetValue(0); }

protected:
    // m_Value is private, so an override stores a number by calling this version, which hands the
    // field to SetTypedValue.
    virtual bool DoSetValue(int32_t a_Value) { return SetTypedValue(m_Value, a_Value); }
    // Reads m_Value and not the virtual GetValue, so an override of GetValue does not change this
    // text.
    void DoGetAsString(std::string& a_Text) const override { a_Text = std::to_string(m_Value); }
    bool DoAssign(const TAppProp& a_Other) override;
    int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const override;
    void DoGetAsVariant(vcl::Variant& a_Value) const override { a_Value = vcl::Variant(m_Value); }
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
    bool IsAssignableFrom(const TAppProp& a_Other) const override;

private:
    int32_t m_Value = 0;
};
