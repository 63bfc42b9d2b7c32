/*
 * Carries a value between an edited object's property and the combo's list. Binding a property
 * shuts the list, so the first copy shows plain text; activating it runs ActiveChanged, which
 * copies again, and SyncPopup then finds the matching object. In the other direction the change
 * hook set in BindLink reports a choice to the link, which stores the display value of
 * CurrentAppObj.
 */
#include "AWLookupComboBox.h"

#include "AppObj.h"

TCustomAWLookupComboBox::TCustomAWLookupComboBox(vcl::TComponent* a_Owner, TOwnLink) : TAWControl(a_Owner)
{
    SetAllowNew(true);
}

TCustomAWLookupComboBox::TCustomAWLookupComboBox(vcl::TComponent* a_Owner)
    : TCustomAWLookupComboBox(a_Owner, TOwnLink{})
{
    BindLink(std::make_unique<TAWLookupComboBoxInterface>(this));
}

TCustomAWLookupComboBox::~TCustomAWLookupComboBox() noexcept(false)
{
    TCustomAppObjCombo::SetOnChange({});
}

void TCustomAWLookupComboBox::BindLink(std::unique_ptr<TAWCInterface> a_Link)
{
    InitLink(std::move(a_Link));
    TCustomAppObjCombo::SetOnChange(ChangeHook());
}

void TCustomAWLookupComboBox::SetAppProp(TAppProp* a_Prop)
{
    SetActive(false);
    Link().SetAppProp(a_Prop);
    AppPropChanged();
}

TAppProp* TCustomAWLookupComboBox::GetSearchProp() const
{
    TAppProp* prop = nullptr;
    const TAppPropDesc* description = nullptr;
    CurrentAppObj()->GetPropByRefEx(SearchPropRef(), true, prop, description);
    return prop;
}

void TCustomAWLookupComboBox::SetSearchPropRef(const TAppProp* a_Prop)
{
    TPropRef propRef;
    a_Prop->GetPropRef(propRef);
    SetSearchRef(propRef);
}

void TCustomAWLookupComboBox::ActiveChanged()
{
    TAWControl::ActiveChanged();
    CopyDataToControl();
}

void TCustomAWLookupComboBox::FilterEditDlgCode(vcl::TMessage& a_Message, bool& a_Handled)
{
    a_Handled = HandleGetDlgCode(a_Message);
}

void TCustomAWLookupComboBox::FilterEditMessage(vcl::TMessage& a_Message, bool& a_Handled)
{
    a_Handled = HandleMessage(a_Message);
}

void TAWLookupComboBoxInterface::DoCopyDataToControl()
{
    const TAppProp* prop = AppProp();
    if (prop == nullptr)
    {
        return;
    }
    // An uninitialized property shows as an empty text, so nothing of the object shown before
    // stays behind.
    std::string text;
    if (prop->IsInitialized())
    {
        prop->FToString(text);
    }
    Combo().SetText(text);
    // SyncPopup returns at once while the list is inactive, which leaves the text as it is.
    Combo().SyncPopup();
}

void TAWLookupComboBoxInterface::DoCopyDataToAppProp()
{
    TAppProp* prop = AppProp();
    if (prop == nullptr)
    {
        return;
    }
    if (Combo().IsTextEmpty())
    {
        ApplyEmptyBehavior(*prop);
        return;
    }
    // Taken from CurrentAppObj as a variant, not parsed from the text; for a new text, SyncPopup
    // has already put it there.
    prop->SetAsVariant(Combo().GetDisplayProp()->GetAsVariant());
}
