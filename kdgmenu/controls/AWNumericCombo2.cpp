/*
 * Binds a numeric combo to an integer or float property: the link is made in the constructor,
 * hears item changes through the hook and passes every value as a double.
 */
#include "AWNumericCombo2.h"

#include "PropFloat.h"
#include "PropInteger.h"

TAWNumericCombo2::TAWNumericCombo2(vcl::TComponent* a_Owner) : TAWControl(a_Owner)
{
    InitLink(std::make_unique<TAWNumericCombo2Interface>(this));
    SetOnItemChange(ChangeHook());
}

TAWNumericCombo2::~TAWNumericCombo2() noexcept(false)
{
    SetOnItemChange({});
}

void TAWNumericCombo2::SetAppProp(TAppProp* a_Prop)
{
    // Null passes the assertion, so a property can be unbound.
    VCL_ASSERT(a_Prop == nullptr || dynamic_cast<TIntegerProp*>(a_Prop) != nullptr ||
                   dynamic_cast<TFloatProp*>(a_Prop) != nullptr,
               ClassName() + ".SetAppProp: " + "Property type not supported by TAWNumericCombo2 " + Name() +
                   "\r\n" + "Must be an integer or float appProp.");
    SetInstructionIfEmpty(IsRequired(a_Prop));
    Link().SetAppProp(a_Prop);
}

void TAWNumericCombo2Interface::ShowValue(const vcl::Variant& a_Value)
{
    NumericCombo().SetAsFloat(a_Value.AsDouble());
}

vcl::Variant TAWNumericCombo2Interface::ItemValue()
{
    // An integer property also gets a double variant, 42.0 for 42; SetAsVariant has to convert it.
    return vcl::Variant(NumericCombo().AsFloat());
}
