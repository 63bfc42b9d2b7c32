#include "AppObjCombo.h"

#include "AppModel.h"
#include "AppObj.h"
#include "AppObjBase.h"
#include "AppObjList.h"
#include "AppSortOrder.h"
#include "PropRefList.h"

#include "vcl/ControlMessages.h"
#include "win32/Keyboard.h"

#include <algorithm>

namespace
{
vcl::TShiftState KeyShiftState()
{
    vcl::TShiftState shift = 0;
    shift |= GetKeyState(VK_SHIFT) < 0 ? vcl::ssShift : 0;
    shift |= GetKeyState(VK_CONTROL) < 0 ? vcl::ssCtrl : 0;
    shift |= GetKeyState(VK_MENU) < 0 ? vcl::ssAlt : 0;
    return shift;
}

TCustomAppObjCombo* ComboOf(const vcl::TComponent& a_Part)
{
    auto* combo = dynamic_cast<TCustomAppObjCombo*>(a_Part.Owner());
    VCL_ASSERT(combo != nullptr, a_Part.ClassName() + ".GetCombo: " + "Owner is no TCustomAppObjCombo");
    return combo;
}

// Runs a_Step with the edit's Updating set, restoring it after.
template <class F> void WhileUpdating(TAppObjComboEdit& a_Edit, F&& a_Step)
{
    const bool old = a_Edit.Updating;
    a_Edit.Updating = true;
    try
    {
        a_Step();
    }
    catch (...)
    {
        a_Edit.Updating = old;
        throw;
    }
    a_Edit.Updating = old;
}
// The popup's rows: a click leaves the form active and the edit's window focused.
class TPopupAppObjMatrixBox : public TAppObjMatrixBox
{
public:
    using TAppObjMatrixBox::TAppObjMatrixBox;

protected:
    void WndProc(vcl::TMessage& a_Message) override
    {
        if (a_Message.Msg == WM_MOUSEACTIVATE)
        {
            a_Message.Result = MA_NOACTIVATE;
            return;
        }
        TAppObjMatrixBox::WndProc(a_Message);
    }
    // Highlights the row under the mouse without taking the focus from the edit.
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState, int a_X, int a_Y) override
    {
        if (const int row = ItemAtPos(POINT{a_X, a_Y}); a_Button == vcl::TMouseButton::mbLeft && row != -1)
        {
            SetItemIndex(row);
        }
    }
};
} // namespace

TAppObjComboEdit::TAppObjComboEdit(vcl::TComponent* a_Owner) : TAppObjEdit(a_Owner)
{
}

TCustomAppObjCombo* TAppObjComboEdit::GetCombo() const
{
    return ComboOf(*this);
}

void TAppObjComboEdit::UpdateText()
{
    TCustomAppObjCombo* combo = GetCombo();
    if (combo->OnGetDisplayString && AppObj() != nullptr)
    {
        SetText(combo->OnGetDisplayString(AppObj()));
        SelectAll();
        return;
    }
    TAppObjEdit::UpdateText();
}

void TAppObjComboEdit::Change()
{
    if (Updating)
    {
        return;
    }
    TAppObjEdit::Change();
    GetCombo()->SyncPopup();
}

void TAppObjComboEdit::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    TCustomAppObjCombo* combo = GetCombo();
    if (a_Key == VK_DELETE && combo->AllowNew() && SelLength() > 0)
    {
        combo->SelectionDeleted = true;
    }
    TAppObjEdit::KeyDown(a_Key, a_Shift);
}

void TAppObjComboEdit::KeyPress(char& a_Key)
{
    TAppObjEdit::KeyPress(a_Key);
    if (a_Key == '\r' || a_Key == '\x1b')
    {
        a_Key = 0;
    }
}

bool TAppObjComboEdit::ComboKeyTaken(vcl::TMessage& a_Message)
{
    TCustomAppObjCombo* combo = GetCombo();
    const vcl::TShiftState shift = KeyShiftState();
    WORD key = static_cast<WORD>(a_Message.WParam);
    combo->HandleComboKey(key, shift);
    if (key == 0)
    {
        return true;
    }
    vcl::TCustomListBox& rows = combo->Rows();
    if (combo->DroppedDown() && (key == VK_PRIOR || key == VK_NEXT))
    {
        WORD sent = key;
        if (shift == vcl::ssCtrl)
        {
            sent = key == VK_PRIOR ? VK_HOME : VK_END;
        }
        rows.Perform(a_Message.Msg, sent, a_Message.LParam);
        combo->AcceptPopup();
        return true;
    }
    if ((key == VK_UP || key == VK_DOWN) && !combo->ReadOnly())
    {
        if (combo->DroppedDown())
        {
            rows.Perform(a_Message.Msg, key, a_Message.LParam);
        }
        else if (TAppObjList* list = combo->Popup().AppObjList();
                 list != nullptr && combo->GetActive() && !list->CheckEmpty())
        {
            if (key == VK_UP)
            {
                list->MovePrev();
            }
            else
            {
                list->MoveNext();
            }
        }
        combo->AcceptPopup();
        return true;
    }
    return false;
}

void TAppObjComboEdit::WndProc(vcl::TMessage& a_Message)
{
    bool handled = false;
    TCustomAppObjCombo* combo = GetCombo();
    combo->FilterEditMessage(a_Message, handled);
    if (handled)
    {
        return;
    }
    switch (a_Message.Msg)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboKeyTaken(a_Message))
        {
            return;
        }
        break;
    case WM_CHAR:
        if (a_Message.WParam == VK_BACK && SelLength() > 0 && SelStart() > 0)
        {
            WhileUpdating(*this, [&] { TAppObjEdit::WndProc(a_Message); });
        }
        break;
    case WM_GETDLGCODE:
        combo->FilterEditDlgCode(a_Message, handled);
        if (handled)
        {
            return;
        }
        break;
    case WM_KILLFOCUS:
        combo->CloseUp(false);
        break;
    case WM_SETFOCUS:
        combo->m_LastText = Text();
        break;
    default:
        break;
    }
    TAppObjEdit::WndProc(a_Message);
    if (a_Message.Msg == WM_SETFOCUS || a_Message.Msg == WM_KILLFOCUS)
    {
        Invalidate();
        // The combo enters and exits with its edit.
        combo->Perform(a_Message.Msg == WM_SETFOCUS ? vcl::CM_ENTER : vcl::CM_EXIT, 0, 0);
    }
}

TPopupAppObjGridBox::TPopupAppObjGridBox(vcl::TComponent* a_Owner) : TAppObjGridBox(a_Owner, TDeferParts{})
{
    ComboOf(*this);
    Construct();
    SetVisible(false);
    SetTabStop(false);
    SetCtl3D(false);
}

TCustomAppObjCombo* TPopupAppObjGridBox::GetCombo() const
{
    return ComboOf(*this);
}

std::unique_ptr<TWexCustomMatrixBox> TPopupAppObjGridBox::CreateMatrixBox()
{
    auto box = std::make_unique<TPopupAppObjMatrixBox>(this);
    box->OnGetDisplayText = [this](TAppProp* a_Prop, std::string& a_Text) { GetDisplayText(a_Prop, a_Text); };
    return box;
}

void TPopupAppObjGridBox::CreateParams(TCreateParams& a_Params)
{
    TAppObjGridBox::CreateParams(a_Params);
    a_Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    a_Params.WndParent = nullptr;
}

void TPopupAppObjGridBox::GetDisplayText(TAppProp* a_Prop, std::string& a_Text)
{
    TCustomAppObjCombo* combo = GetCombo();
    if (combo->OnGetDisplayString && a_Prop != nullptr)
    {
        a_Text = combo->OnGetDisplayString(a_Prop->GetAppObj());
        return;
    }
    TAppObjGridBox::GetDisplayText(a_Prop, a_Text);
}

void TPopupAppObjGridBox::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TAppObjGridBox::MouseUp(a_Button, a_Shift, a_X, a_Y);
    if (!CheckBoxes())
    {
        GetCombo()->CloseUp(true);
    }
}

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
    if (m_Popup->Columns().GetCount() > 0)
    {
        SetSearchRef(m_Popup->Columns().GetPropRef(0));
    }
    ActiveChanged();
    if (m_AllowNew)
    {
        SyncPopup();
    }
    else if (IsTextEmpty() || IsNewText())
    {
        WhileUpdating(*m_Edit, [&] { m_Edit->SetText(""); });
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
    m_CurrentAppObj->Clear();
    InitAppObjDefaults(m_CurrentAppObj.get());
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
    const bool real = Text() != m_LastText || (keyUninitialised && !m_LastKey.IsEmpty()) ||
                      (keyNull && !m_LastKey.IsNull()) ||
                      (AppPropHasValue(key) &&
                       (m_LastKey.IsEmpty() || m_LastKey.IsNull() || !(m_LastKey == key->GetAsVariant())));
    if (!real)
    {
        return;
    }
    TWexCustomCombo::DoChange();
    m_LastText = Text();
    m_LastKey = keyUninitialised ? vcl::Variant() : keyNull ? vcl::Variant::Null() : key->GetAsVariant();
}

void TCustomAppObjCombo::SyncPopup()
{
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
    std::unique_ptr<TAppObjListBookMark> bookmark(list->CreateBookMark());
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
        bool found = GetCurrentDisplayText() == typed || LocateText();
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
                list->GotoBookmark(bookmark.get());
                SetAppObj(list->GetCurrentAppObj());
                ShowInFont();
                m_Edit->UpdateText();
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
    const int searched =
        (SearchOptions & SO_ALL_COLUMNS) != 0 ? columns.GetCount() : std::min(1, columns.GetCount());
    const auto& sortRefs = list->GetSortOrder()->GetSortPropRefs();
    for (int col = 0; col < searched; ++col)
    {
        const TPropRef column = columns.GetPropRef(col);
        bool found = false;
        if (OnGetDisplayString)
        {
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
    if (m_CurrentAppObj->IsEqual(list->GetCurrentAppObj()))
    {
        return;
    }
    m_CurrentAppObj->DisableChanged();
    try
    {
        WhileUpdating(*m_Edit,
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
    WhileUpdating(*m_Edit,
                  [&]
                  {
                      TAppObjList* list = m_Popup->AppObjList();
                      if (list != nullptr && !a_Key.IsEmpty() && !a_Key.IsNull() &&
                          list->GotoAppObjByPk(a_Key))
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
        m_Popup->SetRowHeight(Canvas().TextHeight("X"));
    }
    int rows = DropDownCount;
    if (GetActive())
    {
        const int count = m_Popup->AppObjList()->GetCount();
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
    TWexCustomCombo::WndProc(a_Message);
    if (a_Message.Msg == vcl::CM_COLORCHANGED)
    {
        m_Edit->SetColor(Color());
        m_Popup->SetColor(Color());
    }
}
