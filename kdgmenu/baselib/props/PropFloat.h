/*
 * Declares the double property and its descriptor, which adds a number of decimals to the limits
 * kept by the numeric base. The property reaches the decimals through its descriptor when it makes
 * its text.
 */
#pragma once
// The floating-point property: a double within limits, shown with a number of decimals.

#include "PropNumeric.h"
#include "PropTyped.h"

class TFloatPropDesc : public TNumericPropDesc
{
public:
    TFloatPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption, TAppObj* a_AppObj,
                   TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default, double a_Min,
                   double a_Max, int32_t a_Decimals);
    APP_PROP_DESC_COPY(TFloatPropDesc)

    double GetMin() const { return static_cast<double>(GetMinValue()); }
    // The base keeps limits as long double. They came in through the constructor as double, so
    // narrowing them back loses nothing.
    double GetMax() const { return static_cast<double>(GetMaxValue()); }
    int32_t GetDecimals() const { return m_Decimals; }

    void DoValidate(TAppProp& a_Prop) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TFloatPropDesc(const TFloatPropDesc&) = default;

private:
    // Limit checks use the unrounded value: with maximum 10 and one decimal, 10.04 is refused
    // although it rounds to 10.0.
    int32_t m_Decimals;
};

class TFloatProp : public TTypedProp<TFloatProp, TNumericProp, double>
{
public:
    using TTypedProp::TTypedProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TFloatProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, double a_Min, double a_Max, int32_t a_Decimals);

    // The cast is unchecked and relies on the descriptor being the TFloatPropDesc that Describe
    // creates.
    const TFloatPropDesc* GetFloatDesc() const { return static_cast<const TFloatPropDesc*>(GetPropDesc()); }
    double GetAsFloat() const override { return GetValue(); }
    virtual double GetValue() const;

protected:
    void DoGetAsString(std::string& a_Text) const override;
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
};
