#pragma once
// TAWCurrencyCombo2: the currency combo bound to a currency property; binding copies
// the property's notation into the combo.

#include "AWControl.h"
#include "AWValueComboInterface.h"
#include "WexCurrencyCombo2.h"

class TAWCurrencyCombo2 : public TAWControl<TWexCustomCurrencyCombo2>
{
public:
    explicit TAWCurrencyCombo2(vcl::TComponent* a_Owner);
    ~TAWCurrencyCombo2() noexcept(false) override;

    // Another class than a currency property fails an assertion naming the control;
    // nothing bound.
    void SetAppProp(TAppProp* a_Prop) override;
};

class TAWCurrencyCombo2Interface : public TAWValueComboInterface
{
public:
    using TAWValueComboInterface::TAWValueComboInterface;

protected:
    void ShowValue(const vcl::Variant& a_Value) override;
    vcl::Variant ItemValue() override;

private:
    TAWCurrencyCombo2& CurrencyCombo() const { return static_cast<TAWCurrencyCombo2&>(*Control()); }
};
