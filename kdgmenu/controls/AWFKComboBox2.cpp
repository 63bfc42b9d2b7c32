/*
 * Ties an object combo to a foreign key and stores the chosen object's primary key. SetAppProp
 * sets the class to list and the instruction before it binds. On the way back the link sorts the
 * choice in a fixed order: artefact, nothing, new text, and last an existing object.
 */
#include "AWFKComboBox2.h"

#include "AWComboBox2.h"

#include "AppModel.h"
#include "AppObj.h"
#include "PropContainer.h"
#include "WexLocale.h"

TAWFKComboBox2::TAWFKComboBox2(vcl::TComponent* a_Owner) : TAWControl(a_Owner)
{
    InitLink(std::make_unique<TAWFKComboBox2Interface>(this));
    SetOnItemChange(ChangeHook());
}

TAWFKComboBox2::~TAWFKComboBox2() noexcept(false)
{
    SetOnItemChange({});
}

void TAWFKComboBox2::SetAppProp(TAppProp* a_Prop)
{
    if (a_Prop != nullptr)
    {
        auto* key = dynamic_cast<TGenericFKProp*>(a_Prop);
        VCL_ASSERT(key != nullptr, "Assertion failure");
        // The class to list is set before binding, so a key value can be looked up in it.
        SetAppObjDesc(key->GetContainedObj()->GetObjDesc());
        SetInstructionIfEmpty(IsRequired(a_Prop));
        SetInstructionText(AllowNew() ? "<Voer een waarde in>" : "<Maak een keuze>");
    }
    else
    {
        SetInstructionIfEmpty(false);
    }
    Link().SetAppProp(a_Prop);
    if (a_Prop == nullptr)
    {
        // The link has dropped the property by now, so a change hook fired by the clearing finds
        // nothing to store into.
        DeactivateCombo();
        ClearItem();
    }
}

void TAWFKComboBox2Interface::DoCopyDataToControl()
{
    const TAppProp* prop = AppProp();
    if (prop == nullptr)
    {
        return;
    }
    if (AppPropHasValue(prop))
    {
        Combo().SetKeyValue(prop->GetAsVariant());
    }
    else
    {
        Combo().ClearItem();
    }
}

void TAWFKComboBox2Interface::DoCopyDataToAppProp()
{
    TAppProp* prop = AppProp();
    if (prop == nullptr)
    {
        return;
    }
    TAWFKComboBox2& combo = Combo();
    if (vcl::Variant id; combo.IsArtefactSelected(id))
    {
        // An artefact with a null id counts as empty; with another id the property keeps the value
        // it has.
        if (id.IsNull())
        {
            ApplyEmptyBehavior(*prop);
        }
        return;
    }
    if (combo.IsItemNull())
    {
        ApplyEmptyBehavior(*prop);
        return;
    }
    if (combo.IsNewItem())
    {
        const char* context = ".DoCopyDataToAppProp: ";
        VCL_ASSERT(combo.AllowNew(), ClassName() + context + " Internal inconsistency");
        const std::string referred =
            LocaleCase(static_cast<TGenericFKProp*>(prop)->GetContainedObj()->GetObjDesc()->GetCaption());
        const std::string userText =
            vcl::Format("Het veld '%s' is niet correct ingevuld: \"%s\" is geen geldige waarde.\r\nMaak een "
                        "andere keuze.",
                        referred.c_str(), combo.Text().c_str());
        // A typed text is refused even with AllowNew; the exception carries the property and its
        // object along with the user's message.
        throw ENewAppObj(ClassName(), context, "Not existing item selected.", userText, prop->GetAppObj(),
                         prop);
    }
    // The earlier returns and the throw leave just an existing object here, whose key can be read.
    prop->SetAsVariant(combo.GetCurrentAppObj()->GetPKProp()->GetAsVariant());
}
