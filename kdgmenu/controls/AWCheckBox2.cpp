/*
 * Ties a check box to a Boolean property through its data link. A click reaches the link through
 * the change hook, and the link's two copy methods move the state between box and property.
 * Binding a property also refreshes the caption, as DisplayKind asks.
 */
#include "AWCheckBox2.h"

#include "PropBoolean.h"
#include "WexString.h"

TAWCheckBox2::TAWCheckBox2(vcl::TComponent* a_Owner) : TAWControl(a_Owner)
{
    InitLink(std::make_unique<TAWCheckBox2Interface>(this));
    // The hook holds a bare pointer to the link, so InitLink has to run first.
    TWexCheckBox::SetOnClick(ChangeHook());
    SetBounds(Left(), Top(), 121, 21);
    Link().SetEmptyBehavior(EB_UNINITIALIZE);
}

TAWCheckBox2::~TAWCheckBox2() noexcept(false)
{
    // The base destructor frees the link, so the hook comes off while the link still exists.
    TWexCheckBox::SetOnClick({});
}

void TAWCheckBox2::SetAppProp(TAppProp* a_Prop)
{
    VCL_ASSERT(a_Prop == nullptr || dynamic_cast<TBooleanProp*>(a_Prop) != nullptr,
               ClassName() + ".SetAppProp: " + "AppProp-type not supported by control");
    Link().SetAppProp(a_Prop);
    UpdateCaption(a_Prop);
}

void TAWCheckBox2::UpdateCaption(const TAppProp* a_Prop)
{
    if (a_Prop == nullptr)
    {
        if (m_DisplayKind != CK_NONE)
        {
            // Unbinding wipes a caption that a property supplied; with CK_NONE the caption is the
            // form's own and stays.
            SetCaption("");
        }
        return;
    }
    const TAppPropDesc& description = *a_Prop->GetPropDesc();
    switch (m_DisplayKind)
    {
    case CK_NONE:
        break;
    case CK_LABELDESCRIPTION:
        SetCaption(description.GetCaption());
        break;
    case CK_SHORTDESCRIPTION:
        SetCaption(StripEscapeChar('&', description.GetCaption()));
        break;
    case CK_LONGDESCRIPTION:
        SetCaption(description.GetSecondCaption());
        break;
    default:
        VCL_ASSERT(false, ClassName() + ".SetAppProp: Wrong CheckBoxDisplayKind");
    }
}

void TAWCheckBox2Interface::DoCopyDataToControl()
{
    if (AppProp() != nullptr && AppPropHasValue(AppProp()))
    {
        CheckBox().SetChecked(AppProp()->GetAsVariant().AsBoolean());
    }
}

void TAWCheckBox2Interface::DoCopyDataToAppProp()
{
    if (AppProp() != nullptr)
    {
        AppProp()->SetAsVariant(vcl::Variant(CheckBox().Checked()));
    }
}
