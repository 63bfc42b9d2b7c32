/*
 * Describes and stores a double whose limits sit in the numeric base descriptor, while the number
 * of decimals is added here. A property reaches both through its descriptor and itself holds only
 * the value. SetValue and SetEmptyValue lead to the virtual DoSetValue, and GetAsFloat reads back
 * through the virtual GetValue.
 */
#pragma once
// The floating-point property: a double within limits, shown with a number of decimals.

#include "PropNumeric.h"

class TFloatPropDesc : public TNumericPropDesc
{
public:
    TFloatPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption, TAppObj* a_AppObj,
                   TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default, double a_Min,
                   double a_Max, int32_t a_Decimals);
    APP_PROP_DESC_COPY(TFloatPropDesc)

    double GetMin() const { return static_cast<double>(GetMinValue()); }
    double GetMax() const { return static_cast<double>(GetMaxValue()); }
    int32_t GetDecimals() const { return m_Decimals; }

    void DoValidate(TAppProp& a_Prop) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    std::unique_ptr<TAppProp> CreateProp(TAppObj* a_Owner) const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TFloatPropDesc(const TFloatPropDesc&) = default;

private:
    // Has no initializer, so a constructor must set it; the defaulted copy constructor carries it
    // over.
    int32_t m_Decimals;
};

class TFloatProp : public TNumericProp
{
public:
    using TNumericProp::TNumericProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TFloatProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, double a_Min, double a_Max, int32_t a_Decimals);

    // The cast is unchecked: the property's descriptor must really be a TFloatPropDesc.
    const TFloatPropDesc* GetFloatDesc() const { return static_cast<const TFloatPropDesc*>(GetPropDesc()); }
    double GetAsFloat() const override { return GetValue(); }
    virtual double GetValue() const;
    bool SetValue(double a_Value) { return DoSetValue(a_Value); }

    void DoAnsiSQLDataStr(int a_Arg, std::string& a_Text) const override;
    void SetEmptyValue() override { SetValue(0.0); }

protected:
    // m_Value is private, so an override stores a number by calling this version.
    virtual bool DoSetValue(double a_Value) { return SetTypedValue(m_Value, a_Value); }
    void DoGetAsString(std::string& a_Text) const override;
    bool DoAssign(const TAppProp& a_Other) override;
    int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const override;
    // Takes m_Value directly, unlike GetAsFloat, so an override of GetValue changes GetAsFloat but
    // not this variant.
    void DoGetAsVariant(vcl::Variant& a_Value) const override { a_Value = vcl::Variant(m_Value); }
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
    bool IsAssignableFrom(const TAppProp& a_Other) const override;

private:
    double m_Value = 0.0;
};
