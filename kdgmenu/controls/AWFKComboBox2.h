#pragma once
// TAWFKComboBox2: the newer foreign-key combo, TAppObjCombo2 bound through the data
// link: it lists the objects the key refers to and the property takes the chosen
// object's primary key. A required key shows an instruction while the text is empty.
// The data-aware grid makes it the editor of foreign-key columns.

#include "AppObjCombo2.h"
#include "AWControl.h"

class TAWFKComboBox2 : public TAWControl<TAppObjCombo2>
{
public:
    explicit TAWFKComboBox2(vcl::TComponent* a_Owner);
    ~TAWFKComboBox2() noexcept(false) override;

    // Lists the referred class; none deactivates and clears the combo.
    void SetAppProp(TAppProp* a_Prop) override;
};

class TAWFKComboBox2Interface : public TAWCInterface
{
public:
    using TAWCInterface::TAWCInterface;

    void DoCopyDataToControl() override;
    // A typed text that names no object fails ENewAppObj (with AllowNew) or is an
    // internal inconsistency (without it).
    void DoCopyDataToAppProp() override;

private:
    TAWFKComboBox2& Combo() const { return static_cast<TAWFKComboBox2&>(*Control()); }
};
