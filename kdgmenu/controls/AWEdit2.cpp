/*
 * Ties a text edit to a property, showing an empty text when there is no value. An empty text goes
 * back through the link's empty behaviour, and other text goes to the property as a string
 * variant.
 */
#include "AWEdit2.h"

#include "PropString.h"

TAWEdit2::TAWEdit2(vcl::TComponent* a_Owner) : TAWControl(a_Owner)
{
    InitLink(std::make_unique<TAWEdit2Interface>(this));
    vcl::TCustomEdit::SetOnChange(ChangeHook());
}

TAWEdit2::~TAWEdit2() noexcept(false)
{
    vcl::TCustomEdit::SetOnChange({});
}

void TAWEdit2::SetAppProp(TAppProp* a_Prop)
{
    Link().SetAppProp(a_Prop);
    if (const auto* text = dynamic_cast<const TStringProp*>(a_Prop))
    {
        SetMaxLength(text->GetStringDesc()->GetMaxLen());
        SetInstructionIfEmpty(IsRequired(a_Prop));
        return;
    }
    // Zero lifts the length limit that an earlier text property may have left behind.
    SetMaxLength(0);
    SetInstructionIfEmpty(false);
}

void TAWEdit2Interface::DoCopyDataToControl()
{
    if (AppProp() == nullptr)
    {
        return;
    }
    Edit().SetText(AppPropHasValue(AppProp()) ? AppProp()->GetAsString() : std::string());
}

void TAWEdit2Interface::DoCopyDataToAppProp()
{
    if (AppProp() == nullptr)
    {
        return;
    }
    if (Edit().Text().empty())
    {
        ApplyEmptyBehavior(*AppProp());
        return;
    }
    AppProp()->SetAsVariant(vcl::Variant(Edit().Text()));
}
