/*
 * Fills a list combo from a property's description and moves the choice between combo and
 * property. SetAppProp builds the rows before it binds, and each row added there carries an index
 * object that ClearItems must free. On the way back the link stores nothing chosen as empty, an
 * indexed lookup by its row's index object, and other properties by their text.
 */
#include "AWComboBox2.h"

#include "PropIndexedLookup.h"
#include "PropLookupList.h"
#include "WexString.h"

TAWComboBox2::TAWComboBox2(vcl::TComponent* a_Owner) : TAWControl(a_Owner)
{
    InitLink(std::make_unique<TAWComboBox2Interface>(this));
    SetOnItemChange(ChangeHook());
}

TAWComboBox2::~TAWComboBox2() noexcept(false)
{
    ClearItems();
    SetOnItemChange({});
}

void TAWComboBox2::ClearItems()
{
    vcl::TStringList& items = Items();
    // Runs from the end, so deleting a row does not shift the rows still to be visited.
    for (int i = items.Count() - 1; i >= 0; --i)
    {
        delete items.Objects(i);
        items.PutObject(i, nullptr);
        items.Delete(i);
    }
}

void TAWComboBox2::FillItems(TAppProp* a_Prop, const std::vector<std::string>& a_Texts)
{
    ClearItems();
    for (int i = 0; i < static_cast<int>(a_Texts.size()); ++i)
    {
        bool mustAdd = true;
        if (OnAddItem())
        {
            OnAddItem()(a_Prop, i, mustAdd);
        }
        if (mustAdd)
        {
            // The index is the position in a_Texts, which differs from the row once entries are
            // left out: if OnAddItem drops entry 1 of three, row 1 holds index 2.
            auto index = std::make_unique<TAWComboBox2Index>(i);
            Items().AddObject(StripEscapeChar('&', a_Texts[static_cast<size_t>(i)]), index.get());
            // The pointer is released after AddObject has returned, so a throw there still frees
            // the index object.
            index.release();
        }
    }
}

void TAWComboBox2::SetAppProp(TAppProp* a_Prop)
{
    static const std::vector<std::string> kNoTexts;
    if (const auto* lookup = dynamic_cast<const TLookupProp*>(a_Prop))
    {
        const auto& texts = static_cast<const TLookupPropDesc*>(lookup->GetPropDesc())->GetList();
        FillItems(a_Prop, texts ? *texts : kNoTexts);
    }
    else if (const auto* indexed = dynamic_cast<const TIndexedLookupProp*>(a_Prop))
    {
        // The property stores an index and not a text, so the rows keep the list's order and new
        // texts are off.
        SetSorted(false);
        SetAllowNew(false);
        const auto& texts = indexed->GetLookupDesc()->GetList();
        FillItems(a_Prop, texts ? *texts : kNoTexts);
    }
    SetInstructionIfEmpty(IsRequired(a_Prop));
    Link().SetAppProp(a_Prop);
}

void TAWComboBox2Interface::DoCopyDataToControl()
{
    if (AppProp() == nullptr)
    {
        return;
    }
    if (AppPropHasValue(AppProp()))
    {
        Combo().SetValue(AppProp()->GetAsString());
        return;
    }
    Combo().SetItemIndex(-1);
}

void TAWComboBox2Interface::StoreIndex(TAppProp& a_Prop)
{
    // The caller has already handled an empty text, so -1 here means a typed text that matches no
    // row.
    const int row = Combo().ItemIndex();
    if (row == -1)
    {
        const std::string label = StripEscapeChar('&', a_Prop.GetPropDesc()->GetCaption());
        const std::string userText =
            vcl::Format("%s \"%s\" komt niet voor.", label.c_str(), Combo().Text().c_str()) + "\r\n" +
            vcl::Format("Kies een ander %s.", label.c_str());
        throw ENewAppObj(ClassName(), ".DoCopyDataToAppProp: ", "Selected item doesn't exist", userText,
                         a_Prop.GetAppObj(), &a_Prop);
    }
    if (const auto* index = dynamic_cast<const TAWComboBox2Index*>(Combo().Items().Objects(row)))
    {
        static_cast<TIndexedLookupProp&>(a_Prop).SetValue(index->Index());
        return;
    }
    // A row without an index object, such as one not added by FillItems, is stored as empty.
    ApplyEmptyBehavior(a_Prop);
}

void TAWComboBox2Interface::DoCopyDataToAppProp()
{
    TAppProp* prop = AppProp();
    if (prop == nullptr)
    {
        return;
    }
    Combo().FlushIncSearch();
    if (Combo().Text().empty())
    {
        ApplyEmptyBehavior(*prop);
    }
    else if (dynamic_cast<TIndexedLookupProp*>(prop) != nullptr)
    {
        StoreIndex(*prop);
    }
    else
    {
        // A plain lookup property also ends here: it has index objects in its rows but stores the
        // combo's Value.
        prop->SetAsString(Combo().Value());
    }
}
