#pragma once
// The currency property: an amount in a notation (decimals, symbol, positive and
// negative pattern) that follows the regional settings or is fixed per property and
// may be adjusted per property by an event. Also the notation's conversions.

#include "PropNumeric.h"

#include "vcl/Variant.h"

#include <functional>

struct TCurrencyNotation
{
    int32_t Decimals = 2;
    uint8_t CurrencyFormat = 0;
    uint8_t NegCurrFormat = 0;
    std::string CurrencySymbol;
};

class TCurrencyProp;
class TCurrencyPropDesc;

// May change the notation before each formatting.
using TGetNotationEvent = std::function<void(const TCurrencyPropDesc& a_Desc, const TCurrencyProp* a_Prop,
                                             TCurrencyNotation& a_Notation)>;

class TCurrencyPropDesc : public TNumericPropDesc
{
public:
    TCurrencyPropDesc(std::string a_Name, std::string a_Caption, std::string a_SecondCaption,
                      TAppObj* a_AppObj, TPropSlotBase& a_Prop, uint16_t a_Flags, vcl::Variant a_Default,
                      double a_Min, double a_Max, const TCurrencyNotation& a_Notation,
                      bool a_UseSystemNotation);
    APP_PROP_DESC_COPY(TCurrencyPropDesc)

    // The regional settings' values with use-system-notation, the description's own otherwise.
    int32_t GetDecimals() const;
    uint8_t GetCurrencyFormat() const;
    uint8_t GetNegCurrFormat() const;
    std::string GetCurrencySymbol() const;
    bool UsesSystemNotation() const { return m_UseSystemNotation; }
    // The four values, then the event.
    void GetNotation(const TCurrencyProp* a_Prop, TCurrencyNotation& a_Notation) const;
    void FormatValue(const TCurrencyProp* a_Prop, std::string& a_Text, vcl::Currency a_Amount) const;
    void SetOnGetNotation(TGetNotationEvent a_Event) { m_OnGetNotation = std::move(a_Event); }

    void DoValidate(TAppProp& a_Prop) const override;
    void DefineDbField(TDbFieldDefiner& a_Definer, int a_Arg) const override;
    const TAppPropClass& GetPropClass() const override;
    vcl::TVarType GetVarType(int& a_Size) const override;

protected:
    TCurrencyPropDesc(const TCurrencyPropDesc&) = default;

private:
    TCurrencyNotation m_Notation;
    bool m_UseSystemNotation;
    TGetNotationEvent m_OnGetNotation;
};

class TCurrencyProp : public TNumericProp
{
public:
    using TNumericProp::TNumericProp;

    static void Describe(TAppObj* a_AppObj, TPropSlot<TCurrencyProp>& a_Prop, const std::string& a_Name,
                         const std::string& a_Caption, const std::string& a_SecondCaption, uint16_t a_Flags,
                         const vcl::Variant& a_Default, double a_Min, double a_Max,
                         const TCurrencyNotation& a_Notation, bool a_UseSystemNotation);

    const TCurrencyPropDesc* GetCurrencyDesc() const
    {
        return static_cast<const TCurrencyPropDesc*>(GetPropDesc());
    }
    void GetNotation(TCurrencyNotation& a_Notation) const
    {
        GetCurrencyDesc()->GetNotation(this, a_Notation);
    }
    bool UsesSystemNotation() const { return GetCurrencyDesc()->UsesSystemNotation(); }
    double GetAsFloat() const override { return GetValue().ToDouble(); }
    virtual vcl::Currency GetValue() const;
    bool SetValue(vcl::Currency a_Value) { return DoSetValue(a_Value); }

    void DoAnsiSQLDataStr(int a_Arg, std::string& a_Text) const override;
    void SetEmptyValue() override { SetValue(vcl::Currency{}); }

protected:
    virtual bool DoSetValue(vcl::Currency a_Value) { return SetTypedValue(m_Value, a_Value); }
    void DoGetAsString(std::string& a_Text) const override;
    bool DoAssign(const TAppProp& a_Other) override;
    int DoCompare(const TAppProp& a_Other, uint8_t a_Options) const override;
    void DoGetAsVariant(vcl::Variant& a_Value) const override { a_Value = vcl::Variant(m_Value); }
    bool DoSetAsVariant(const vcl::Variant& a_Value) override;
    bool IsAssignableFrom(const TAppProp& a_Other) const override;

private:
    vcl::Currency m_Value;
};

// The amount in a_Notation; the regional settings are left as they were.
void CurrencyToText(const TCurrencyNotation& a_Notation, std::string& a_Text, vcl::Currency a_Amount);
// A text in a_Notation back to an amount; an unreadable number raises vcl::EConvertError.
vcl::Currency TextToCurrency(const std::string& a_Text, const TCurrencyNotation& a_Notation);
// Half away from zero to a_Decimals digits.
vcl::Currency RoundCurrency(int32_t a_Decimals, vcl::Currency a_Amount);
