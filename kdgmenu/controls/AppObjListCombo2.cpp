/*
 * A combo box whose value is an application object, picked from a list shown in a popup grid or
 * found by typing. Typed text goes through DoIncSearch, which takes the matching list object or
 * else fills a new one; a choice in the popup arrives through GetPopupItem. Each item owns a copy
 * of its object and remembers the popup row, with -1 for an object that has none. ItemToText shows
 * the property named by m_DisplayPropRef, which a search may change. The list must be connected
 * before the popup is activated, and activation opens it if needed.
 */
#include "AppObjListCombo2.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjConcatList.h"
#include "AppSortOrder.h"
#include "PropRefList.h"

#include "win32/Keyboard.h"

namespace
{
TAppObjComboItem& AsAppObjItem(TWexComboItem& a_Item)
{
    auto* item = dynamic_cast<TAppObjComboItem*>(&a_Item);
    VCL_ASSERT(item != nullptr, "Assertion failure");
    return *item;
}
} // namespace

TAppObjComboItem::TAppObjComboItem(TWexComboBase* a_Combo) : TWexComboItem(a_Combo)
{
}

TAppObjComboItem::~TAppObjComboItem() noexcept(false) = default;

TCustomAppObjListCombo2& TAppObjComboItem::ListCombo() const
{
    return static_cast<TCustomAppObjListCombo2&>(*Combo());
}

TAppObj& TAppObjComboItem::EnsureAppObj()
{
    // The object is made on first use from the list's description. With no list connected
    // CreateAppObj returns null and the assertion fails.
    if (m_AppObj == nullptr)
    {
        m_AppObj = ListCombo().CreateAppObj();
    }
    VCL_ASSERT(m_AppObj != nullptr, "Assertion failure");
    return *m_AppObj;
}

void TAppObjComboItem::SetAppObj(const TAppObj* a_AppObj)
{
    TAppObj& own = EnsureAppObj();
    if (a_AppObj != nullptr)
    {
        // An equal object is skipped without a change notice, but only if the item is not null: a
        // null item may hold an equal, cleared object and still has to become non-null.
        if (own.IsEqual(a_AppObj) && !IsNull())
        {
            return;
        }
        own.Assign(a_AppObj);
        SetIsNull(false);
    }
    else
    {
        // The item keeps its object and only empties it, so the pointer stays valid for later use.
        own.Clear();
        SetIsNull(true);
    }
    Changed();
}

void TAppObjComboItem::Assign(const TWexComboItem& a_Item)
{
    ListCombo().ActivateCombo();
    const auto* other = dynamic_cast<const TAppObjComboItem*>(&a_Item);
    VCL_ASSERT(other != nullptr, "Assertion failure");
    TAppObj& own = EnsureAppObj();
    // The source must already have an object; the target's is created when absent.
    VCL_ASSERT(other->m_AppObj != nullptr, "Assertion failure");
    own.Assign(other->m_AppObj.get());
    Row = other->Row;
    TWexComboItem::Assign(a_Item);
}

bool TAppObjComboItem::IsEqual(const TWexComboItem& a_Item) const
{
    const auto* other = dynamic_cast<const TAppObjComboItem*>(&a_Item);
    if (other == nullptr)
    {
        return false;
    }
    // Two items without objects are equal, and one without is never equal to one with. Otherwise
    // the row counts too: the same object at row 3 and at row -1 differs.
    if (m_AppObj == nullptr || other->m_AppObj == nullptr)
    {
        return m_AppObj == nullptr && other->m_AppObj == nullptr;
    }
    return m_AppObj->IsEqual(other->m_AppObj.get()) && Row == other->Row && IsNull() == other->IsNull();
}

TPopupAppObjGrid::TPopupAppObjGrid(TCustomAppObjListCombo2* a_Combo) : TAppObjGrid2(nullptr), m_Combo(a_Combo)
{
    SetVisible(false);
    SetTabStop(false);
}

bool TPopupAppObjGrid::Focused() const
{
    // The keyboard focus stays with the combo while the popup is open, so the combo's focus counts
    // as the grid's own.
    return TAppObjGrid2::Focused() || m_Combo->Focused();
}

void TPopupAppObjGrid::CreateParams(TCreateParams& a_Params)
{
    TAppObjGrid2::CreateParams(a_Params);
    a_Params.Style |= WS_BORDER;
    // The extended style is replaced outright, while the border is added to the base style.
    // Without a parent window the popup is not clipped to the form that holds the combo.
    a_Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    a_Params.WndParent = nullptr;
}

void TPopupAppObjGrid::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    // Ctrl+Page Up and Ctrl+Page Down are turned into plain Home and End before the grid sees
    // them.
    if ((a_Key == VK_PRIOR || a_Key == VK_NEXT) && (a_Shift & vcl::ssCtrl) != 0)
    {
        a_Key = a_Key == VK_PRIOR ? VK_HOME : VK_END;
        a_Shift &= ~vcl::ssCtrl;
    }
    m_Combo->ActivateCombo();
    // When the combo has no value yet, the first Down takes the row that is already highlighted;
    // passing it on would step past that row.
    if (m_Combo->IsItemNull() && a_Key == VK_DOWN)
    {
        m_Combo->TakeHighlightedRow();
        return;
    }
    TAppObjGrid2::KeyDown(a_Key, a_Shift);
}

void TPopupAppObjGrid::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TAppObjGrid2::MouseUp(a_Button, a_Shift, a_X, a_Y);
    // The base call comes first so that the grid has finished with the mouse before the popup
    // closes and the row is accepted.
    m_Combo->CloseUp(true);
}

void TPopupAppObjGrid::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEACTIVATE)
    {
        // The click is still delivered, but the popup window is not activated by it and the combo
        // keeps the focus.
        a_Message.Result = MA_NOACTIVATE;
        return;
    }
    TAppObjGrid2::WndProc(a_Message);
}

TCustomAppObjListCombo2::TCustomAppObjListCombo2(vcl::TComponent* a_Owner) : TWexComboBase(a_Owner)
{
    PropRefClear(m_DisplayPropRef);
    SetIncSearchDelay(500);
    SetAllowNew(true);
    // The paging keys are handed to the popup only while it is open, the Up and Down arrows also
    // while it is closed.
    SetAutoComplete(true);
    SetComboKeys({MakeComboKey(VK_PRIOR, vcl::ssCtrl, CK_WHEN_OPEN),
                  MakeComboKey(VK_NEXT, vcl::ssCtrl, CK_WHEN_OPEN), MakeComboKey(VK_PRIOR, CK_WHEN_OPEN),
                  MakeComboKey(VK_NEXT, CK_WHEN_OPEN), MakeComboKey(VK_UP, CK_ALWAYS),
                  MakeComboKey(VK_DOWN, CK_ALWAYS)});
}

TCustomAppObjListCombo2::~TCustomAppObjListCombo2() noexcept(false) = default;

std::unique_ptr<TWexComboItem> TCustomAppObjListCombo2::NewItem()
{
    return std::make_unique<TAppObjComboItem>(this);
}

vcl::TWinControl* TCustomAppObjListCombo2::NewPopup()
{
    return new TPopupAppObjGrid(this);
}

void TCustomAppObjListCombo2::InitPopup()
{
    TPopupAppObjGrid& grid = PopupGrid();
    grid.SetGridLines(false);
    // Searching is done by the combo on its own text, so the grid's search is turned off.
    grid.IncrementalSearch = false;
    grid.SetMultiSelect(false);
    grid.SetRowSelect(true);
    grid.SetAutoSizeColumns(true);
    grid.SetDefaultRowHeight(15);
    grid.HeaderMenu = HeaderMenuBit(HM_SORT_ASCENDING) | HeaderMenuBit(HM_SORT_DESCENDING) |
                      HeaderMenuBit(HM_SETTINGS_FORM);
    grid.OnRowChange = vcl::TNotifyEvent::Of<&TCustomAppObjListCombo2::PopupRowChanged>(this);
}

void TCustomAppObjListCombo2::SetAppObjList(TAppObjConcatList* a_List)
{
    m_AppObjList = a_List;
    if (a_List != nullptr)
    {
        // The first display property is the starting choice, so the list's sort order must have at
        // least one. Disconnecting the list leaves the last choice in place.
        m_DisplayPropRef = a_List->GetSortOrder()->GetDisplayPropRefs().GetPropRef(0);
    }
}

bool TCustomAppObjListCombo2::HasOpenList() const
{
    return m_AppObjList != nullptr && m_AppObjList->GetActive();
}

std::unique_ptr<TAppObj> TCustomAppObjListCombo2::CreateAppObj()
{
    return m_AppObjList != nullptr ? m_AppObjList->GetAppObjDesc()->CreateAppObj() : nullptr;
}

void TCustomAppObjListCombo2::TakeListObject(TAppObjComboItem& a_Item)
{
    // The list has to be open and its cursor on the wanted object; the row is then read from the
    // popup, which follows that cursor.
    a_Item.SetAppObj(m_AppObjList->GetCurrentAppObj());
    a_Item.Row = PopupGrid().Row();
}

void TCustomAppObjListCombo2::SetItemAppObj(const TAppObj* a_AppObj)
{
    TAppObjComboItem& item = ValueItem();
    item.SetAppObj(a_AppObj);
    if (a_AppObj == nullptr)
    {
        item.Row = -1;
    }
    else if (Activated() && HasOpenList())
    {
        // Only an activated combo with an open list can look up the row. Before that the object
        // alone is stored, and DoActivatePopup finds it later by its key.
        m_AppObjList->GotoAppObj(a_AppObj, true);
        item.Row = PopupGrid().Row();
    }
    DoItemChange();
}

bool TCustomAppObjListCombo2::IsNewItem()
{
    TAppObjComboItem& item = ValueItem();
    // An object counts as new while its primary key has no value, as with one made from typed
    // text.
    return !item.IsNull() && item.AppObj() != nullptr && !item.AppObj()->GetPKProp()->IsInitialized();
}

void TCustomAppObjListCombo2::RefreshValue()
{
    m_AppObjList->RefreshCurrent();
    SearchText(Text());
}

bool TCustomAppObjListCombo2::FindText(const std::string& a_Text)
{
    const TAppPropRefList& fields = m_AppObjList->GetSortOrder()->GetDisplayPropRefs();
    for (int i = 0; i < fields.GetCount(); ++i)
    {
        // The display properties are tried in order and the first hit wins. If the text matches
        // nothing in the first but does in the second, the second becomes m_DisplayPropRef and the
        // combo shows that property from then on.
        if (m_AppObjList->SearchText(a_Text, fields.GetPropRef(i), false, 1, SM_BEGINS, 1))
        {
            m_DisplayPropRef = fields.GetPropRef(i);
            return true;
        }
    }
    return false;
}

void TCustomAppObjListCombo2::NewObjectFromText(const std::string& a_Text, TAppObjComboItem& a_Item)
{
    TAppObj& object = a_Item.EnsureAppObj();
    InitAppObjDefaults(&object);
    // With one display property it is clear where the text belongs. With two or more the object
    // keeps just its defaults and the text is not stored.
    if (m_AppObjList->GetSortOrder()->GetDisplayPropRefs().GetCount() == 1)
    {
        TAppProp* prop = nullptr;
        const TAppPropDesc* description = nullptr;
        object.GetPropByRefEx(m_DisplayPropRef, true, prop, description);
        prop->SetAsString(a_Text);
    }
    a_Item.Row = -1;
}

// Returns true for a match and for empty text, which makes the item null. Text without a match
// returns false but still leaves a new, non-null object in the item.
bool TCustomAppObjListCombo2::DoIncSearch(const std::string& a_Text, TWexComboItem& a_Item)
{
    TAppObjComboItem& item = AsAppObjItem(a_Item);
    item.EnsureAppObj();
    const auto empty = [&]
    {
        item.AppObj()->Clear();
        item.Row = -1;
        item.Clear();
    };
    if (a_Text.empty())
    {
        empty();
        return true;
    }
    try
    {
        const bool found = FindText(a_Text);
        if (found)
        {
            TakeListObject(item);
        }
        else
        {
            NewObjectFromText(a_Text, item);
        }
        // Needed for the new object in particular, because NewObjectFromText fills the object
        // without touching the item's null state.
        item.SetNotNull();
        return found;
    }
    catch (const std::exception&)
    {
        // A failed search or conversion, such as text the property does not accept, ends as an
        // empty item and not as an error while typing.
        empty();
        return false;
    }
}

void TCustomAppObjListCombo2::TextToItem(const std::string& a_Text, TWexComboItem& a_Item)
{
    TAppObjComboItem& item = AsAppObjItem(a_Item);
    NewObjectFromText(a_Text, item);
    item.SetNotNull();
}

void TCustomAppObjListCombo2::GetPopupItem(TWexComboItem& a_Item)
{
    TAppObjComboItem& item = AsAppObjItem(a_Item);
    item.EnsureAppObj();
    item.Row = PopupGrid().Row();
    // The list is asked for its object only if the popup has a row and the list is open; otherwise
    // the item becomes null.
    item.SetAppObj(item.Row != -1 && HasOpenList() ? m_AppObjList->GetCurrentAppObj() : nullptr);
}

void TCustomAppObjListCombo2::PositionPopup()
{
    TAppObjComboItem& item = ValueItem();
    TPopupAppObjGrid& grid = PopupGrid();
    // The old highlight goes first, so a null item or one without a row opens the popup with
    // nothing selected.
    grid.Data().SetRow(-1);
    if (!item.IsNull() && item.Row != -1)
    {
        grid.SelectRow(0, item.Row);
    }
}

void TCustomAppObjListCombo2::ItemToText()
{
    TAppObjComboItem& item = ValueItem();
    std::string text;
    if (!item.IsNull() && item.AppObj() != nullptr)
    {
        // The text stays empty for a null item, a property that is not found and one without a
        // value.
        if (const TAppProp* prop = item.AppObj()->GetPropByRef(m_DisplayPropRef);
            prop != nullptr && prop->IsInitialized())
        {
            prop->FToString(text);
        }
    }
    SetText(text);
}

void TCustomAppObjListCombo2::DoActivatePopup()
{
    VCL_ASSERT(m_AppObjList != nullptr, ClassName() + ".DoActivatePopup: " + "Geen AppObjList aangesloten.");
    vcl::Variant key;
    TAppObjComboItem& item = ValueItem();
    if (item.AppObj() != nullptr)
    {
        if (const TAppProp* pk = item.AppObj()->GetPKProp(); pk->IsInitialized())
        {
            // The key is saved before the list is attached and opened, and SetKeyValue uses it at
            // the end to find the value again. An item whose key has no value leaves this empty
            // and is cleared there.
            key = pk->GetAsVariant();
        }
    }
    item.EnsureAppObj();
    TPopupAppObjGrid& grid = PopupGrid();
    grid.SetAppObjList(m_AppObjList);
    if (!m_AppObjList->GetActive())
    {
        m_AppObjList->Open();
    }
    for (int col = 0; col < grid.Header().ColCount(); ++col)
    {
        grid.Header().Columns(col)->CanMove = false;
    }
    SetKeyValue(key);
}

void TCustomAppObjListCombo2::SetKeyValue(const vcl::Variant& a_Key)
{
    // The tests run from left to right, so the lookup moves the cursor only for a usable key in an
    // open list. A key that is not found clears the item.
    if (a_Key.IsEmpty() || a_Key.IsNull() || !HasOpenList() || !m_AppObjList->GotoAppObjByPk(a_Key))
    {
        ClearItem();
        return;
    }
    TakeListObject(ValueItem());
}

void TCustomAppObjListCombo2::WndProc(vcl::TMessage& a_Message)
{
    TWexComboBase::WndProc(a_Message);
    // The popup grid has a list only after DoActivatePopup, so header settings are saved on losing
    // focus only once the columns were set up.
    if (a_Message.Msg == WM_KILLFOCUS && HasOpenList() && PopupGrid().AppObjList() != nullptr)
    {
        PopupGrid().Header().SaveSettings();
    }
}
