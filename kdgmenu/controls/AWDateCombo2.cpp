/*
 * Ties a date combo to a date property: item changes go to the link through the change hook, and
 * the link class converts between the variant and the combo's date.
 */
#include "AWDateCombo2.h"

#include "PropDate.h"

TAWDateCombo2::TAWDateCombo2(vcl::TComponent* a_Owner) : TAWControl(a_Owner)
{
    InitLink(std::make_unique<TAWDateCombo2Interface>(this));
    SetOnItemChange(ChangeHook());
}

TAWDateCombo2::~TAWDateCombo2() noexcept(false)
{
    SetOnItemChange({});
}

void TAWDateCombo2::SetAppProp(TAppProp* a_Prop)
{
    VCL_ASSERT(a_Prop == nullptr || dynamic_cast<TDateProp*>(a_Prop) != nullptr,
               ClassName() + ".SetAppProp: " + "AppProp-type not supported by control");
    SetInstructionIfEmpty(IsRequired(a_Prop));
    Link().SetAppProp(a_Prop);
}

void TAWDateCombo2Interface::ShowValue(const vcl::Variant& a_Value)
{
    DateCombo().SetDateTime(a_Value.AsDate());
}

vcl::Variant TAWDateCombo2Interface::ItemValue()
{
    // FromDate builds a date variant, the counterpart of the AsDate read in ShowValue.
    return vcl::Variant::FromDate(DateCombo().DateTime());
}
