#pragma once
// The integer property: a signed 32-bit value within limits.

#include "PropNumeric.h"
#include "PropTyped.h"

class TIntegerPropDesc : public TNumericPropDesc
{
public:
    TIntegerPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                     TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default,
                     int32_t a_Min, int32_t a_Max);
    APP_PROP_DESC_COPY(TIntegerPropDesc)

    // The limits as integers; vcl::ERangeError when they do not fit.
    int32_t GetMin() const;
    int32_t GetMax() const;

    void DoValidate(TAppProp& a_Prop) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TIntegerPropDesc(const TIntegerPropDesc&) = default;
};

class TIntegerProp : public TTypedProp<TIntegerProp, TNumericProp, int32_t>
{
public:
    using TTypedProp::TTypedProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TIntegerProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, int32_t a_Min, int32_t a_Max);

    const TIntegerPropDesc* GetIntegerDesc() const
    {
        return static_cast<const TIntegerPropDesc*>(GetPropDesc());
    }
    double GetAsFloat() const override { return GetValue(); }
    virtual int32_t GetValue() const;

protected:
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
};

// The typed reading check of the numeric and key properties: "AppProp <name> is not
// initialized" or "... is NULL".
void CheckTypedValue(const TAppProp& a_Prop);
// Raises EWexValidate when a_Value lies outside [a_Min, a_Max]; a_MaxWord is the
// comparison word of the upper-limit message.
void ValidateIntegerRange(const TAppPropDesc& a_Desc, TAppProp& a_Prop, int32_t a_Value, int32_t a_Min,
                          int32_t a_Max, const char* a_MaxWord);
// a_Value as a whole number; a value that is none raises EWexValidate with the Dutch
// "geen geldig getal" text naming a_Prop.
int32_t WholeNumberFromVariant(TAppProp* a_Prop, const vcl::Variant& a_Value);
