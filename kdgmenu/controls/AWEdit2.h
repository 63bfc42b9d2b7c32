#pragma once
// TAWEdit2: the edit bound to a property of any type: it shows the value as text and
// stores its text through the property's conversion. Bound to a text property it
// takes the property's maximum length and shows the instruction while a required
// value is missing.

#include "AWControl.h"
#include "WexEdit2.h"

class TAWEdit2 : public TAWControl<TWexCustomEdit2>
{
public:
    explicit TAWEdit2(vcl::TComponent* a_Owner);
    ~TAWEdit2() noexcept(false) override;

    // Binds first, then takes the text property's length and requirement (none for others).
    void SetAppProp(TAppProp* a_Prop) override;
};

class TAWEdit2Interface : public TAWCInterface
{
public:
    using TAWCInterface::TAWCInterface;

    void DoCopyDataToControl() override;
    void DoCopyDataToAppProp() override;

private:
    TAWEdit2& Edit() const { return static_cast<TAWEdit2&>(*Control()); }
};
