/*
 * Keeps three things in step: the edit's text, the cursor of the popup's list and CurrentAppObj,
 * the combo's own copy of the chosen object. Typing leads to SyncPopup, which moves the cursor to
 * a match, copies that object and completes the text, or else makes a new object or goes back.
 * Choosing a row leads to AcceptPopup, which copies from the list into the edit. Both end in
 * DoChange, which filters out repeats. The edit's Updating flag is set while code writes the text,
 * so that such writes start no further search.
 */
#include "AppObjCombo.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjBase.h"
#include "AppObjList.h"
#include "AppSortOrder.h"
#include "Owned.h"
#include "PropRefList.h"

#include "vcl/ControlMessages.h"

#include <algorithm>

TCustomAppObjCombo::TCustomAppObjCombo(vcl::TComponent* a_Owner)
    : TWexCustomCombo(a_Owner), m_Edit(new TAppObjComboEdit(this)), m_Popup(new TPopupAppObjGridBox(this))
{
    PropRefClear(m_SearchPropRef);
    m_Edit->SetParent(this);
    SetShowHeader(false);
    SetGridLines(false);
    SetBounds(Left(), Top(), Width(), Height());
}

TCustomAppObjCombo::~TCustomAppObjCombo() noexcept(false)
{
    // Runs while the edit and popup still exist. Inside this destructor ActiveChanged resolves to
    // the empty version of this class, so no descendant's override is called.
    SetActive(false);
    m_CurrentAppObj.reset();
}

void TCustomAppObjCombo::SetSearchRef(const TPropRef& a_PropRef)
{
    m_Edit->SetPropRef(a_PropRef);
    m_SearchPropRef = a_PropRef;
}

void TCustomAppObjCombo::SetAppObjDesc(const TAppObjDesc* a_AppObjDesc)
{
    if (a_AppObjDesc == m_Popup->AppObjDesc())
    {
        return;
    }
    m_Popup->SetAppObjDesc(a_AppObjDesc);
    if (a_AppObjDesc != nullptr)
    {
        const TAppPropRefList& display = m_Popup->GetSortOrder()->GetDisplayPropRefs();
        VCL_ASSERT(display.GetCount() > 0, "Assertion failure");
        SetSearchRef(display.GetPropRef(0));
    }
    // The edit lets go of the old object before the assignment below deletes it, and gets the new
    // one afterwards.
    m_Edit->SetAppObj(nullptr);
    m_CurrentAppObj = a_AppObjDesc != nullptr ? a_AppObjDesc->CreateAppObj() : nullptr;
    m_Edit->SetAppObj(m_CurrentAppObj.get());
}

void TCustomAppObjCombo::SetSortOrder(const TAppSortOrder* a_SortOrder)
{
    VCL_ASSERT(a_SortOrder->GetDisplayPropRefs().GetCount() > 0,
               ClassName() + ".SetSortOrder: " + "SortOrder has no DisplayFields");
    m_Popup->SetSortOrder(a_SortOrder);
    m_SearchPropRef = a_SortOrder->GetDisplayPropRefs().GetPropRef(0);
}

void TCustomAppObjCombo::SetActive(bool a_Value)
{
    if (m_Popup->Active() == a_Value)
    {
        return;
    }
    ShowInFont();
    m_Popup->SetActive(a_Value);
    // The first popup column becomes the shown and searched one again, replacing a column that an
    // earlier search had switched to.
    if (m_Popup->Columns().GetCount() > 0)
    {
        SetSearchRef(m_Popup->Columns().GetPropRef(0));
    }
    // Comes before the text is judged, so an override can still put its own text into the edit and
    // have it looked up below.
    ActiveChanged();
    if (m_AllowNew)
    {
        SyncPopup();
    }
    else if (IsTextEmpty() || IsNewText())
    {
        m_Edit->RunUpdating([&] { m_Edit->SetText(""); });
    }
    else
    {
        AcceptPopup();
    }
}

void TCustomAppObjCombo::SetAppObj(const TAppObj* a_AppObj)
{
    VCL_ASSERT(m_Popup->AppObjDesc() != nullptr, ClassName() + ".SetAppObj: " + "No AppObjDesc assigned.");
    VCL_ASSERT(m_CurrentAppObj != nullptr, ClassName() + ".SetAppObj: " + "Current AppObj not created.");
    // Filled in place, not replaced, so the pointer handed to the edit stays valid.
    m_CurrentAppObj->Assign(a_AppObj);
}

TAppProp* TCustomAppObjCombo::GetDisplayProp() const
{
    TAppProp* prop = nullptr;
    const TAppPropDesc* description = nullptr;
    m_CurrentAppObj->GetPropByRefEx(m_Edit->PropRef(), true, prop, description);
    return prop;
}

std::string TCustomAppObjCombo::GetCurrentDisplayText() const
{
    TAppObjList* list = m_Popup->AppObjList();
    TAppObj* current = list != nullptr ? list->GetCurrentAppObj() : nullptr;
    if (current == nullptr)
    {
        return {};
    }
    if (OnGetDisplayString)
    {
        return OnGetDisplayString(current);
    }
    std::string text;
    if (const TAppProp* prop = current->GetPropByRef(m_Edit->PropRef());
        prop != nullptr && prop->IsInitialized())
    {
        prop->FToString(text);
    }
    return text;
}

bool TCustomAppObjCombo::IsNewText() const
{
    return GetActive() && m_CurrentAppObj != nullptr && m_NewTextShown && !IsTextEmpty();
}

void TCustomAppObjCombo::SetAllowNew(bool a_Value)
{
    if (a_Value == m_AllowNew)
    {
        return;
    }
    m_AllowNew = a_Value;
    if (!a_Value)
    {
        AcceptPopup();
    }
}

void TCustomAppObjCombo::SetReadOnly(bool a_Value)
{
    TWexCustomCombo::SetReadOnly(a_Value);
    m_Edit->SetReadOnly(a_Value);
}

void TCustomAppObjCombo::ShowInFont()
{
    m_Edit->Font().SetColor(Font().Color());
    m_NewTextShown = false;
}

void TCustomAppObjCombo::ShowAsNew()
{
    m_Edit->Font().SetColor(NewColor);
    m_NewTextShown = true;
}

void TCustomAppObjCombo::TextAsNewObject()
{
    // Clear, defaults, text: in this order the typed text wins over a default for the same
    // property.
    m_CurrentAppObj->Clear();
    InitAppObjDefaults(m_CurrentAppObj.get());
    // GetDisplayProp goes by the edit's reference, so this decides which property receives the
    // text.
    m_Edit->SetPropRef(m_SearchPropRef);
    try
    {
        GetDisplayProp()->SetAsVariant(vcl::Variant(m_Edit->Text()));
    }
    catch (const std::exception&)
    {
        // A text that is no valid value leaves the property as it was.
    }
}

void TCustomAppObjCombo::DoChange()
{
    const TAppProp* key = m_CurrentAppObj != nullptr ? m_CurrentAppObj->GetPKProp() : nullptr;
    const bool keyUninitialised = key == nullptr || !key->IsInitialized();
    const bool keyNull = !keyUninitialised && key->IsNull();
    // m_LastKey has three states: empty for no key or an uninitialized one, Null for a null key,
    // otherwise the key's value. Going from key 7 to key 8 counts as a change even if both objects
    // show "Smith"; the same text with the same key does not.
    const bool real = Text() != m_LastText || (keyUninitialised && !m_LastKey.IsEmpty()) ||
                      (keyNull && !m_LastKey.IsNull()) ||
                      (AppPropHasValue(key) &&
                       (m_LastKey.IsEmpty() || m_LastKey.IsNull() || !(m_LastKey == key->GetAsVariant())));
    if (!real)
    {
        return;
    }
    TWexCustomCombo::DoChange();
    // Remembered only after the handlers have run, so if one throws, the next call reports the
    // change again.
    m_LastText = Text();
    m_LastKey = keyUninitialised ? vcl::Variant() : keyNull ? vcl::Variant::Null() : key->GetAsVariant();
}

void TCustomAppObjCombo::SyncPopup()
{
    // The Updating check also stops re-entry, since the steps below set the edit's text
    // themselves.
    if (!GetActive() || m_Edit->Updating)
    {
        return;
    }
    TAppObjList* list = m_Popup->AppObjList();
    m_Edit->Updating = true;
    if (list->CheckEmpty())
    {
        if (!m_AllowNew)
        {
            m_Edit->SetText("");
        }
        ShowInFont();
        TextAsNewObject();
        if (m_AllowNew && !IsTextEmpty())
        {
            ShowAsNew();
        }
        m_Edit->Updating = false;
        DoChange();
        SelectionDeleted = false;
        return;
    }
    // LocateText moves the cursor even when it finds nothing; the bookmark is the way back to the
    // object chosen before.
    TOwned<TAppObjListBookMark> bookmark(list->CreateBookMark());
    // Shared by the normal and the exception path. Updating is released before DoChange, so a
    // handler that sets the text gets its search.
    const auto finish = [&]
    {
        SelectionDeleted = false;
        m_Edit->Updating = false;
        bookmark.reset();
        DoChange();
    };
    try
    {
        const std::string typed = m_Edit->Text();
        const int caret = m_Edit->SelStart();
        // No search when the current object already shows the text, so among several objects with
        // equal texts the chosen one stays current.
        bool found = GetCurrentDisplayText() == typed || LocateText();
        // A text that matches in full takes the object even after a deletion; otherwise
        // SelectionDeleted keeps the removed completion from coming straight back.
        if (found && GetCurrentDisplayText() == typed)
        {
            SelectionDeleted = false;
        }
        if (!found || SelectionDeleted)
        {
            if (m_AllowNew)
            {
                ShowAsNew();
            }
            if (m_AllowNew || typed.empty())
            {
                TextAsNewObject();
            }
            else
            {
                // Without AllowNew a text that matches nothing is undone: back to the former
                // object and its text.
                list->GotoBookmark(bookmark.get());
                SetAppObj(list->GetCurrentAppObj());
                ShowInFont();
                m_Edit->UpdateText();
                // The wrong character is dropped and the rest selected, ready to be typed over.
                // With "Berlin" current and "Bex" typed, the caret is at 3, so the selection
                // starts at 2 and is 6 - 3 + 1 = 4 long: "rlin".
                if (caret > 0)
                {
                    m_Edit->SetSelStart(caret - 1);
                    m_Edit->SetSelLength(static_cast<int>(m_Edit->Text().size()) - caret + 1);
                }
            }
        }
        else
        {
            SetAppObj(list->GetCurrentAppObj());
            ShowInFont();
            if (Rows().HandleAllocated())
            {
                try
                {
                    Rows().SetItemIndex(list->GetRecordnr());
                }
                catch (const std::exception&)
                {
                    // The highlight is only a courtesy.
                }
            }
            // Completion: for "Be" typed and "Berlin" found, the selection starts at 2 and covers
            // the 4 added characters, so the next key replaces them.
            if (const std::string shown = GetCurrentDisplayText(); shown != typed)
            {
                m_Edit->SetText(shown);
                m_Edit->SetSelStart(static_cast<int>(typed.size()));
                m_Edit->SetSelLength(static_cast<int>(shown.size() - typed.size()));
            }
        }
    }
    catch (...)
    {
        finish();
        throw;
    }
    finish();
}

bool TCustomAppObjCombo::LocateText()
{
    if ((SearchOptions & SO_INCREMENTAL) == 0)
    {
        return false;
    }
    TAppObjList* list = m_Popup->AppObjList();
    const std::string& text = m_Edit->Text();
    const TAppPropRefList& columns = m_Popup->Columns();
    // Without SO_ALL_COLUMNS only the first column is searched, and none if the popup has no
    // columns.
    const int searched =
        (SearchOptions & SO_ALL_COLUMNS) != 0 ? columns.GetCount() : std::min(1, columns.GetCount());
    const auto& sortRefs = list->GetSortOrder()->GetSortPropRefs();
    for (int col = 0; col < searched; ++col)
    {
        const TPropRef column = columns.GetPropRef(col);
        bool found = false;
        if (OnGetDisplayString)
        {
            // Goes through the list from its first object and compares beginnings,
            // case-sensitively. A hit ends the loop without another MoveNext, so the cursor stays
            // on it.
            for (bool more = list->MoveFirst(); more && !found; more = !found && list->MoveNext())
            {
                found = OnGetDisplayString(list->GetCurrentAppObj()).compare(0, text.size(), text) == 0;
            }
        }
        else if (sortRefs.GetCount() > 0 && PropRefIsEqual(sortRefs.GetPropRef(0), column))
        {
            found = list->GotoTextFromBeginning(text);
        }
        else
        {
            found = list->SearchText(text, column, false, 1, SM_BEGINS, 1);
        }
        if (found)
        {
            // The edit must show the matched column, because SyncPopup next compares the typed
            // text with the display text of that column.
            SetSearchRef(column);
            return true;
        }
    }
    return false;
}

void TCustomAppObjCombo::FollowPopupRow()
{
    TAppObjList* list = m_Popup->AppObjList();
    const int row = Rows().ItemIndex();
    // A row of -1 means no highlight and leaves the cursor alone. With row 4 highlighted and the
    // cursor on 1, it moves by 3.
    if (DroppedDown() && list != nullptr && row >= 0 && row != list->GetRecordnr())
    {
        list->MoveBy(row - list->GetRecordnr());
    }
}

void TCustomAppObjCombo::AcceptPopup()
{
    if (!GetActive())
    {
        return;
    }
    TAppObjList* list = m_Popup->AppObjList();
    if (list->CheckEmpty() && m_AllowNew)
    {
        return;
    }
    FollowPopupRow();
    ShowInFont();
    // The object is already held, so nothing is copied and no change is reported.
    if (m_CurrentAppObj->IsEqual(list->GetCurrentAppObj()))
    {
        return;
    }
    m_CurrentAppObj->DisableChanged();
    try
    {
        // Updating keeps the new text from starting a search, which could move the cursor off the
        // accepted row.
        m_Edit->RunUpdating(
            [&]
            {
                SetAppObj(list->GetCurrentAppObj());
                m_Edit->SetAppObj(m_CurrentAppObj.get());
                DoChange();
            });
    }
    catch (...)
    {
        m_CurrentAppObj->EnableChanged();
        throw;
    }
    m_CurrentAppObj->EnableChanged();
}

void TCustomAppObjCombo::SetKeyValue(const vcl::Variant& a_Key)
{
    if (m_Popup->AppObjDesc() == nullptr || m_Popup->GetConnection() == nullptr)
    {
        return;
    }
    // RunUpdating restores the old value, so the nested call in AcceptPopup leaves Updating set
    // until this step ends.
    m_Edit->RunUpdating(
        [&]
        {
            TAppObjList* list = m_Popup->AppObjList();
            if (list != nullptr && !a_Key.IsEmpty() && !a_Key.IsNull() && list->GotoAppObjByPk(a_Key))
            {
                AcceptPopup();
                return;
            }
            m_Edit->SetText("");
            m_CurrentAppObj->Clear();
        });
}

void TCustomAppObjCombo::SizePopup()
{
    TWexCustomCombo::SizePopup();
    if (HandleAllocated())
    {
        // Must come before the height is worked out, since ItemHeight returns this row height.
        m_Popup->SetRowHeight(Canvas().TextHeight("X"));
    }
    int rows = DropDownCount;
    if (GetActive())
    {
        const int count = m_Popup->AppObjList()->GetCount();
        // An empty list still gets one row. With DropDownCount 8 and 3 objects, 3 rows of 16
        // pixels plus 2 make a height of 50.
        rows = count == 0 ? 1 : std::min(rows, count);
    }
    int height = rows * ItemHeight() + 2;
    if (ShowHeader())
    {
        height += m_Popup->Header().Height();
    }
    m_Popup->SetBounds(m_Popup->Left(), m_Popup->Top(), m_Popup->Width(), height);
}

void TCustomAppObjCombo::ShowPopup()
{
    TWexCustomCombo::ShowPopup();
    TAppObjList* list = m_Popup->AppObjList();
    // Noted before RefreshRows, which may move the cursor; the difference is stepped back below,
    // so from 0 to a former row 5 it moves by 5.
    const int32_t row = list != nullptr ? list->GetRecordnr() : -1;
    m_Popup->RefreshRows();
    if (list == nullptr || !list->GetActive())
    {
        return;
    }
    if (const int32_t step = row - list->GetRecordnr(); step != 0)
    {
        list->PushDisableUpdateCurrentAppObj();
        list->MoveBy(step);
        list->PopDisableUpdateCurrentAppObj();
    }
    m_Popup->SetItemIndex(list->GetRecordnr());
}

void TCustomAppObjCombo::FilterEditDlgCode(vcl::TMessage&, bool&)
{
}

void TCustomAppObjCombo::FilterEditMessage(vcl::TMessage&, bool&)
{
}

void TCustomAppObjCombo::WndProc(vcl::TMessage& a_Message)
{
    // The inherited handling comes first; then the new colour is handed on explicitly, as the
    // popup has no parent to take it from.
    TWexCustomCombo::WndProc(a_Message);
    if (a_Message.Msg == vcl::CM_COLORCHANGED)
    {
        m_Edit->SetColor(Color());
        m_Popup->SetColor(Color());
    }
}
