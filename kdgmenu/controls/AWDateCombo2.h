#pragma once
// TAWDateCombo2: the date combo bound to a date property.

#include "AWControl.h"
#include "AWValueComboInterface.h"
#include "WexDateCombo2.h"

class TAWDateCombo2 : public TAWControl<TWexCustomDateCombo2>
{
public:
    explicit TAWDateCombo2(vcl::TComponent* a_Owner);
    ~TAWDateCombo2() noexcept(false) override;

    // Another class than a date property: "<class>.SetAppProp: AppProp-type not
    // supported by control", nothing bound.
    void SetAppProp(TAppProp* a_Prop) override;
};

class TAWDateCombo2Interface : public TAWValueComboInterface
{
public:
    using TAWValueComboInterface::TAWValueComboInterface;

protected:
    void ShowValue(const vcl::Variant& a_Value) override;
    vcl::Variant ItemValue() override;

private:
    TAWDateCombo2& DateCombo() const { return static_cast<TAWDateCombo2&>(*Control()); }
};
