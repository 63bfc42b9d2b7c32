/*
 * Ties a currency combo to a currency property. SetAppProp copies decimals, formats and symbol
 * into the combo before the link binds, so the notation is in place when an amount is shown. The
 * link class supplies just the conversion between variant and currency for its base class.
 */
#include "AWCurrencyCombo2.h"

TAWCurrencyCombo2::TAWCurrencyCombo2(vcl::TComponent* a_Owner) : TAWControl(a_Owner)
{
    InitLink(std::make_unique<TAWCurrencyCombo2Interface>(this));
    SetOnItemChange(ChangeHook());
}

TAWCurrencyCombo2::~TAWCurrencyCombo2() noexcept(false)
{
    SetOnItemChange({});
}

void TAWCurrencyCombo2::SetAppProp(TAppProp* a_Prop)
{
    const auto* currency = dynamic_cast<const TCurrencyProp*>(a_Prop);
    // A null property passes, so the combo can be unbound; it then keeps the notation it last had.
    VCL_ASSERT(a_Prop == nullptr || currency != nullptr,
               ClassName() + ".SetAppProp: " + "Property type not supported by TAWCurrencyCombo2 " + Name() +
                   "\r\n" + "Must be an currency appProp.");
    if (currency != nullptr)
    {
        TCurrencyNotation notation;
        currency->GetNotation(notation);
        SetCurDecimals(notation.Decimals);
        SetCurNegativeNotation(notation.NegCurrFormat);
        SetCurPositiveNotation(notation.CurrencyFormat);
        SetCurSymbol(notation.CurrencySymbol);
        SetCurFollowWindowsSettings(currency->UsesSystemNotation());
    }
    SetInstructionIfEmpty(IsRequired(a_Prop));
    Link().SetAppProp(a_Prop);
}

void TAWCurrencyCombo2Interface::ShowValue(const vcl::Variant& a_Value)
{
    CurrencyCombo().SetAsCurrency(a_Value.AsCurrency());
}

vcl::Variant TAWCurrencyCombo2Interface::ItemValue()
{
    return vcl::Variant(CurrencyCombo().AsCurrency());
}
