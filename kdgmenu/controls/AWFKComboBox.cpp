/*
 * Ties a lookup combo to a foreign key. A change of property makes the combo list the class the
 * key refers to, and a chosen object is stored through AssignAppProp. The link tells existing
 * objects from new ones by whether their primary key is initialized.
 */
#include "AWFKComboBox.h"

#include "AppObj.h"
#include "PropContainer.h"

namespace
{
TGenericFKProp* AsForeignKey(const vcl::TObject& a_Combo, TAppProp* a_Prop, const char* a_Method)
{
    // The cast also gives null for a null property, so AssignAppProp on an unbound combo fails
    // this assertion too.
    auto* key = dynamic_cast<TGenericFKProp*>(a_Prop);
    VCL_ASSERT(key != nullptr, a_Combo.ClassName() + a_Method + "AppProp is not a TGenericFKProp type.");
    return key;
}
} // namespace

TCustomAWFKComboBox::TCustomAWFKComboBox(vcl::TComponent* a_Owner)
    : TCustomAWLookupComboBox(a_Owner, TOwnLink{})
{
    // The base was constructed with TOwnLink, which leaves it to this class to bring its own link.
    BindLink(std::make_unique<TAWFKComboBoxInterface>(this));
    SetAllowNew(false);
}

void TCustomAWFKComboBox::AppPropChanged()
{
    TAppProp* prop = GetAppProp();
    if (prop == nullptr)
    {
        SetAppObjDesc(nullptr);
        return;
    }
    TGenericFKProp* key = AsForeignKey(*this, prop, ".AppPropChanged: ");
    SetAppObjDesc(key->GetContainedObj()->GetObjDesc());
}

void TCustomAWFKComboBox::AssignAppProp(const TAppObj* a_AppObj)
{
    TGenericFKProp* key = AsForeignKey(*this, GetAppProp(), ".AssignAppProp: ");
    key->SetAsVariant(a_AppObj->GetPKProp()->GetAsVariant());
    if (AssignForeignProps)
    {
        key->GetContainedObj()->Assign(a_AppObj);
    }
}

void TAWFKComboBoxInterface::DoCopyDataToControl()
{
    const TAppProp* prop = AppProp();
    if (prop == nullptr || FKCombo().IsNewText())
    {
        return;
    }
    if (AppPropHasValue(prop))
    {
        FKCombo().SetKeyValue(prop->GetAsVariant());
        return;
    }
    // Reached when the key has no value, so the text of an earlier object does not linger.
    FKCombo().SetText("");
}

void TAWFKComboBoxInterface::DoCopyDataToAppProp()
{
    TAppProp* prop = AppProp();
    if (prop == nullptr)
    {
        return;
    }
    TCustomAWFKComboBox& combo = FKCombo();
    if (combo.IsTextEmpty())
    {
        ApplyEmptyBehavior(*prop);
        return;
    }
    if (const TAppProp* key = combo.CurrentAppObj()->GetPKProp(); key != nullptr && key->IsInitialized())
    {
        combo.AssignAppProp(combo.CurrentAppObj());
        return;
    }
    VCL_ASSERT(combo.AllowNew(), ClassName() + ".DoCopyDataToAppProp: " + "New items not allowed.");
    // A new object has no key to store yet, so the foreign key becomes unassigned.
    prop->Clear();
}
