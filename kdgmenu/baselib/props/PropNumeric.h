#pragma once
// The numeric property base: limits as floats and the value as a float.

#include "AppObj.h"

class TNumericPropDesc : public TAppPropDesc
{
public:
    TNumericPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                     TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default,
                     long double a_Min, long double a_Max);

    long double GetMinValue() const { return m_Min; }
    long double GetMaxValue() const { return m_Max; }
    // Adds the numeric variant kinds.
    bool IsValidDefaultType(vcl::TVarType a_Type) const override;

protected:
    TNumericPropDesc(const TNumericPropDesc&) = default;
    void CheckDeclaration() override;

private:
    long double m_Max;
    long double m_Min;
};

class TNumericProp : public TAppProp
{
public:
    using TAppProp::TAppProp;

    virtual double GetAsFloat() const = 0;
};
