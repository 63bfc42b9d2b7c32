#pragma once
// TAWValueComboInterface: the data link of the combos whose value lives in a combo
// item (date, currency, numeric): an empty value clears the item, a null item stores
// the empty behaviour, else the item's value goes in as a variant of the combo's type.
// A search still waiting for its timer runs first, so that what was typed is stored.

#include "AWCInterface.h"
#include "WexComboBase.h"

class TAWValueComboInterface : public TAWCInterface
{
public:
    using TAWCInterface::TAWCInterface;

    void DoCopyDataToControl() override;
    void DoCopyDataToAppProp() override;

protected:
    TWexComboBase& Combo() const { return static_cast<TWexComboBase&>(*Control()); }
    // Shows the bound property's value (assigned and not NULL).
    virtual void ShowValue(const vcl::Variant& a_Value) = 0;
    // The combo's value for a non-null item.
    virtual vcl::Variant ItemValue() = 0;
};
