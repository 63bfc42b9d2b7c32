#pragma once
// TAWNumericCombo2: the numeric combo bound to an integer or a floating-point property.

#include "AWControl.h"
#include "AWValueComboInterface.h"
#include "WexNumericCombo2.h"

class TAWNumericCombo2 : public TAWControl<TWexCustomNumericCombo2>
{
public:
    explicit TAWNumericCombo2(vcl::TComponent* a_Owner);
    ~TAWNumericCombo2() noexcept(false) override;

    // Another class than an integer or float property fails an assertion naming the
    // control; nothing bound.
    void SetAppProp(TAppProp* a_Prop) override;
};

class TAWNumericCombo2Interface : public TAWValueComboInterface
{
public:
    using TAWValueComboInterface::TAWValueComboInterface;

protected:
    void ShowValue(const vcl::Variant& a_Value) override;
    vcl::Variant ItemValue() override;

private:
    TAWNumericCombo2& NumericCombo() const { return static_cast<TAWNumericCombo2&>(*Control()); }
};
