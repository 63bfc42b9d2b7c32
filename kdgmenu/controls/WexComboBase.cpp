/*
 * Keeps the edit's text, the current item and the popup window of a combo in step. Typing starts a
 * timer through Change, and when it fires SearchText turns the text into an item. A choice in the
 * popup travels the other way, through PopupChanged or CloseUp and AcceptPopupItem, into SetItem
 * and UpdateText. m_Action tells which of these is running and CanAct refuses another meanwhile,
 * so an update of one part does not echo back from the others. DoItemChange decides when the owner
 * hears of a new item.
 */
#include "WexComboBase.h"

#include "WexButtonKinds.h"

#include "vcl/SysUtils.h"

#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/Window.h"

#include <array>

namespace
{
constexpr UINT_PTR kSearchTimer = 1;

// The mask keeps the shift state in bits 16 to 23, clear of the condition byte above it.
uint32_t PackShift(vcl::TShiftState a_Shift)
{
    return (a_Shift & 0xFF) << 16;
}

vcl::TShiftState CurrentShiftState()
{
    vcl::TShiftState shift = 0;
    shift |= GetKeyState(VK_SHIFT) < 0 ? vcl::ssShift : 0;
    shift |= GetKeyState(VK_CONTROL) < 0 ? vcl::ssCtrl : 0;
    shift |= GetKeyState(VK_MENU) < 0 ? vcl::ssAlt : 0;
    return shift;
}
} // namespace

// The key takes the low 16 bits, the shift state the next 8 and the condition the top 8: VK_DOWN
// (0x28) without shift under condition 1 gives 0x01000028.
TWexComboKey MakeComboKey(WORD a_Key, vcl::TShiftState a_Shift, uint32_t a_Condition)
{
    return a_Key | PackShift(a_Shift) | (a_Condition << 24);
}

TWexComboKey MakeComboKey(WORD a_Key, uint32_t a_Condition)
{
    return MakeComboKey(a_Key, 0, a_Condition);
}

TWexComboItem::TWexComboItem(TWexComboBase* a_Combo) : m_Combo(a_Combo)
{
    VCL_ASSERT(a_Combo != nullptr, "Assertion failure");
}

TWexComboItem::~TWexComboItem() noexcept(false) = default;

// Copies without calling Changed; TWexComboBase::SetItem sets the change flag and refreshes the
// text itself.
void TWexComboItem::Assign(const TWexComboItem& a_Item)
{
    m_IsNull = a_Item.m_IsNull;
}

void TWexComboItem::SetNotNull()
{
    if (m_IsNull)
    {
        m_IsNull = false;
        Changed();
    }
}

void TWexComboItem::Clear()
{
    if (!m_IsNull)
    {
        m_IsNull = true;
        Changed();
    }
    // An item that was already null can still stand beside typed text that matched nothing, so the
    // text is refreshed here too. During a search CanAct is false and the typed text stays as it
    // is.
    if (!m_Combo->Text().empty() && &m_Combo->Item() == this && m_Combo->CanAct())
    {
        TComboActionScope action(*m_Combo, caItemAssigned);
        m_Combo->UpdateText();
        m_Combo->PositionPopupIfDown();
        m_Combo->DoItemChange();
    }
}

void TWexComboItem::Changed()
{
    // An item that is not the combo's current one, such as the scratch item of a search, changes
    // silently.
    if (&m_Combo->Item() != this)
    {
        return;
    }
    // Marked even while an action is running; that action reports it through DoItemChange when it
    // is done.
    m_Combo->MarkItemChanged();
    if (m_Combo->CanAct())
    {
        TComboActionScope action(*m_Combo, caItemAssigned);
        m_Combo->UpdateText();
        m_Combo->PositionPopupIfDown();
        m_Combo->DoItemChange();
    }
}

TWexComboBase::TWexComboBase(vcl::TComponent* a_Owner) : TWexCustomEditAndButton(a_Owner)
{
    // Without csSetCaption the edit's text does not follow the component's name.
    SetControlStyle(ControlStyle() & ~vcl::csSetCaption);
}

TWexComboBase::~TWexComboBase() noexcept(false)
{
    // Set before anything is torn down, so that the checks on Destroying() hold back the owner's
    // events.
    SetComponentState(ComponentState() | vcl::csDestroying);
    if (HandleAllocated())
    {
        KillTimer(Handle(), kSearchTimer);
    }
    delete m_Popup; // made without an owner: it goes before the combo's parts
}

// An action can start only from idle, but going back to idle is accepted at any time, which lets
// error paths reset without knowing the current state.
void TWexComboBase::SetAction(int a_Action)
{
    VCL_ASSERT(a_Action == caIdle || m_Action == caIdle,
               ClassName() + ".SetAction: Cannot start a new action when the previous action is unfinished.");
    m_Action = a_Action;
}

bool TWexComboBase::CanAct() const
{
    return m_Action == caIdle && (ComponentState() & (vcl::csLoading | vcl::csDesigning)) == 0;
}

TWexComboItem& TWexComboBase::Item()
{
    if (!m_Item)
    {
        m_Item = NewItem();
    }
    return *m_Item;
}

vcl::TWinControl& TWexComboBase::Popup()
{
    if (m_Popup == nullptr)
    {
        // m_Popup is stored before InitPopup runs, so a call to Popup() from there gets this
        // window instead of making another.
        m_Popup = NewPopup();
        InitPopup();
    }
    return *m_Popup;
}

void TWexComboBase::SetAllowNew(bool a_Value)
{
    if (a_Value != m_AllowNew)
    {
        m_AllowNew = a_Value;
        SetCursor(GetEditCursor(a_Value));
    }
}

vcl::TCursor TWexComboBase::GetEditCursor(bool a_AllowNew)
{
    return a_AllowNew ? vcl::crIBeam : vcl::crArrow;
}

void TWexComboBase::PopupChanged()
{
    // While an action runs, a move in the popup is the combo's own doing, not a choice of the
    // user, and is ignored.
    if (CanAct() && m_Activated)
    {
        TComboActionScope action(*this, caPopupChoice);
        AcceptPopupItem();
        UpdateText();
        DoItemChange();
    }
}

void TWexComboBase::DoItemChange()
{
    // Returns with m_ItemChanged still set: the change is held back until CloseUp has hidden the
    // popup and calls here again.
    if (!m_FireOnChangeWhenDown && m_DroppedDown)
    {
        return;
    }
    if (!Destroying() && m_OnItemChange.Method != nullptr && m_ItemChanged)
    {
        // Cleared before the call, so a handler that leads back here does not get the same change
        // twice.
        m_ItemChanged = false;
        m_OnItemChange(this);
    }
    m_ItemChanged = false;
}

void TWexComboBase::HidePopup()
{
    vcl::TWinControl& popup = Popup();
    if (popup.HandleAllocated())
    {
        SetWindowPos(popup.Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    popup.SetVisible(false);
    m_DroppedDown = false;
    Invalidate();
}

void TWexComboBase::ShowPopup()
{
    SizePopup();
    vcl::TWinControl& popup = Popup();
    const POINT origin = ClientOrigin();
    int y = origin.y + Height() - 1;
    // Opens upwards when there is no room below. On a screen 1080 high, a combo at y = 1000 and 21
    // high gives y = 1020; a popup of 120 would end at 1140, so it goes to 880.
    if (y + popup.Height() > GetSystemMetrics(SM_CYSCREEN))
    {
        y = origin.y - popup.Height();
    }
    // The popup is a top-level window of its own: it stays without a parent control
    // and is placed in screen coordinates.
    popup.SetVisible(false);
    popup.SetBounds(origin.x, y, popup.Width(), popup.Height());
    SetWindowPos(popup.Handle(), HWND_TOP, origin.x, y, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    popup.SetVisible(true);
    m_DroppedDown = true;
    popup.Invalidate();
    if (GetFocus() != Handle())
    {
        ::SetFocus(Handle());
    }
}

void TWexComboBase::SizePopup()
{
    Popup().SetBounds(Popup().Left(), Popup().Top(), Width() - 2, 120);
}

void TWexComboBase::DropDown()
{
    if (ReadOnly() || !Enabled() || m_DroppedDown)
    {
        return;
    }
    // Activation comes first, because PositionPopupIfDown does nothing until the combo is both
    // activated and dropped down.
    ActivateCombo();
    ShowPopup();
    try
    {
        if (CanAct())
        {
            TComboActionScope action(*this, caDroppingDown);
            PositionPopupIfDown();
        }
    }
    catch (...)
    {
        // The popup is already on screen when positioning fails, so the owner is still told and
        // the dialog keys still go off before the exception travels on.
        if (!Destroying() && m_OnDropDown.Method != nullptr)
        {
            m_OnDropDown(this);
        }
        DialogKeysEnabled = false;
        throw;
    }
    if (!Destroying() && m_OnDropDown.Method != nullptr)
    {
        m_OnDropDown(this);
    }
    DialogKeysEnabled = false;
}

void TWexComboBase::CloseUp(bool a_Accept)
{
    if (!m_DroppedDown)
    {
        return;
    }
    // Hiding clears m_DroppedDown, which must happen before DoItemChange below, or a change held
    // back while the popup was open would stay unreported.
    HidePopup();
    const auto finish = [this]()
    {
        if (!Destroying() && m_OnCloseUp.Method != nullptr)
        {
            m_OnCloseUp(this);
        }
        DialogKeysEnabled = true;
    };
    try
    {
        if (CanAct())
        {
            try
            {
                TComboActionScope action(*this, caClosingUp);
                if (a_Accept)
                {
                    AcceptPopupItem();
                    // SetItem leaves the text alone while caClosingUp is set, so it is written
                    // here.
                    UpdateText();
                }
            }
            catch (...)
            {
                DoItemChange();
                throw;
            }
            DoItemChange();
        }
    }
    catch (...)
    {
        finish();
        throw;
    }
    finish();
}

void TWexComboBase::ClearItem()
{
    Item().Clear();
    DoItemChange();
}

void TWexComboBase::SetItem(const TWexComboItem& a_Item)
{
    if (Item().IsEqual(a_Item))
    {
        return;
    }
    Item().Assign(a_Item);
    // Set outside the CanAct test: a caller inside an action gets only the item and the flag, and
    // has to refresh the text and report the change itself.
    m_ItemChanged = true;
    if (CanAct())
    {
        TComboActionScope action(*this, caItemAssigned);
        UpdateText();
        PositionPopupIfDown();
        DoItemChange();
    }
}

// The popup's choice is read into a separate item, kept for reuse, so that SetItem can compare it
// with the current one and skip an equal choice.
void TWexComboBase::AcceptPopupItem()
{
    if (!m_PopupItem)
    {
        m_PopupItem = NewItem();
    }
    GetPopupItem(*m_PopupItem);
    SetItem(*m_PopupItem);
}

void TWexComboBase::PositionPopupIfDown()
{
    if (m_DroppedDown && m_Activated)
    {
        PositionPopup();
    }
}

void TWexComboBase::UpdateText()
{
    ItemToText();
    if (HandleAllocated())
    {
        SelectAll();
    }
    // Takes back the new or error colour that an earlier search may have left.
    Font().SetColor(m_DefaultColor);
}

void TWexComboBase::ActivateCombo()
{
    if (m_Activated || m_Activating)
    {
        return;
    }
    // Stops a second activation when DoActivatePopup leads back here. After an exception the combo
    // stays inactive, so the next call tries again.
    m_Activating = true;
    try
    {
        DoActivatePopup();
    }
    catch (...)
    {
        m_Activating = false;
        throw;
    }
    m_Activating = false;
    m_Activated = true;
}

void TWexComboBase::DeactivateCombo()
{
    if (m_Activated)
    {
        DoDeactivatePopup();
        ClearItem();
        m_Activated = false;
    }
    // Runs also for a combo that was never activated.
    DoDeactivated();
}

// Works in two actions: caSearching finds an item for the text, caApplyingSearch makes it current.
// A hit may be completed in the edit; a miss becomes a new item when m_AllowNew is set, and
// otherwise clears the item and shows the text in the error colour.
void TWexComboBase::SearchText(std::string a_Text)
{
    if (!CanAct())
    {
        return;
    }
    std::unique_ptr<TWexComboItem> scratch = NewItem();
    bool found = false;
    const auto finish = [this]()
    {
        // The popup moves while the action is still set, so PopupChanged ignores it. The owner is
        // told only after the return to idle, when a handler can assign an item with full effect.
        PositionPopupIfDown();
        SetAction(caIdle);
        DoItemChange();
    };
    try
    {
        {
            TComboActionScope action(*this, caSearching);
            if (m_FreeTyping)
            {
                // found stays false here, so text after a deletion is not completed; completion
                // would put back the characters just erased.
                TextToItem(a_Text, *scratch);
                m_FreeTyping = false;
            }
            else
            {
                found = DoIncSearch(a_Text, *scratch);
            }
        }
        // The inner block has ended the first action by now; SetAction would refuse this one
        // otherwise.
        SetAction(caApplyingSearch);
        if (found)
        {
            SetItem(*scratch);
            Font().SetColor(m_DefaultColor);
            AutoCompleteText();
        }
        else if (m_AllowNew)
        {
            SetItem(*scratch);
            Font().SetColor(m_NewColor);
        }
        else
        {
            Font().SetColor(m_ErrorColor);
            Item().Clear();
        }
    }
    catch (...)
    {
        SetAction(caIdle);
        DoItemChange();
        throw;
    }
    finish();
}

// Writes the full text and leaves the added part selected, so the next key typed replaces it. With
// "Am" typed and "Amsterdam" found, the caret goes to 9 and seven steps of Shift+Left bring it
// back to 2. The real keyboard state is put back afterwards.
void TWexComboBase::AutoCompleteText()
{
    if (!m_AutoComplete)
    {
        return;
    }
    const int typed = static_cast<int>(Text().size());
    UpdateText();
    const int full = static_cast<int>(Text().size());
    SetSelStart(full);
    // Shift+Left for each completed character, with only those two keys held.
    std::array<BYTE, 256> saved{};
    GetKeyboardState(saved.data());
    std::array<BYTE, 256> held{};
    held[VK_SHIFT] = 0x80;
    held[VK_LEFT] = 0x80;
    SetKeyboardState(held.data());
    for (int step = typed; step < full; ++step)
    {
        SendMessageA(Handle(), WM_KEYDOWN, VK_LEFT, 0);
        SendMessageA(Handle(), WM_KEYUP, VK_LEFT, 0);
    }
    SetKeyboardState(saved.data());
}

void TWexComboBase::ButtonClick()
{
    TogglePopup();
}

void TWexComboBase::TogglePopup()
{
    if (m_DroppedDown)
    {
        CloseUp(false);
    }
    else
    {
        DropDown();
    }
}

void TWexComboBase::ButtonKeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    if ((a_Key == VK_F4 && a_Shift == 0) || ((a_Key == VK_DOWN || a_Key == VK_UP) && a_Shift == vcl::ssAlt))
    {
        TogglePopup();
        // A zero key marks the press as handled and keeps the tests below from acting on it again.
        a_Key = 0;
    }
    if (!m_DroppedDown)
    {
        return;
    }
    if (a_Key == VK_RETURN && CloseUpOnEnter())
    {
        CloseUp(true);
        a_Key = 0;
    }
    else if (a_Key == VK_ESCAPE)
    {
        CloseUp(false);
        a_Key = 0;
    }
}

// Hands a listed key to the popup, whose result becomes the message's result. The shift state must
// match exactly: an entry without shift does not fire while Ctrl is held. The first matching entry
// ends the search.
bool TWexComboBase::ComboKeyPassed(vcl::TMessage& a_Message)
{
    const uint32_t shift = PackShift(CurrentShiftState());
    for (const TWexComboKey entry : m_ComboKeys)
    {
        const uint32_t condition = entry >> 24;
        if ((entry & 0xFFFF) != a_Message.WParam || (entry & 0x00FF0000) != shift ||
            (condition == CK_WHEN_OPEN && !m_DroppedDown) || (condition == CK_WHEN_CLOSED && m_DroppedDown))
        {
            continue;
        }
        a_Message.Result = Popup().Perform(a_Message.Msg, a_Message.WParam, a_Message.LParam);
        return true;
    }
    return false;
}

void TWexComboBase::WndProc(vcl::TMessage& a_Message)
{
    const bool key = a_Message.Msg == WM_KEYDOWN || a_Message.Msg == WM_KEYUP || a_Message.Msg == WM_CHAR;
    if (key && Enabled() && !ReadOnly())
    {
        ActivateCombo();
        if (ComboKeyPassed(a_Message))
        {
            return;
        }
        // Remembers a deletion, so that the coming search takes the text as typed instead of
        // looking it up.
        if (m_AllowNew && a_Message.Msg == WM_KEYDOWN &&
            (a_Message.WParam == VK_DELETE || a_Message.WParam == VK_BACK))
        {
            m_FreeTyping = true;
        }
    }
    switch (a_Message.Msg)
    {
    case WM_TIMER:
        if (a_Message.WParam == kSearchTimer)
        {
            // When the combo is busy the timer is left running, so the search gets another chance
            // at the next tick.
            if (CanAct() && m_Activated)
            {
                StopIncSearchTimer();
                SearchText(Text());
            }
            return;
        }
        break;
    case WM_KILLFOCUS:
        CloseUp(false);
        break;
    case vcl::CM_CANCELMODE:
        // The button lies within the combo, the parts of the popup (the calculator's
        // buttons, the grid's header and data area) within the popup.
        if (const auto* sender = reinterpret_cast<vcl::TControl*>(a_Message.LParam);
            m_DroppedDown && !ContainsControl(sender) && !Popup().ContainsControl(sender))
        {
            CloseUp(false);
        }
        return;
    case WM_GETDLGCODE:
        // With the popup open the combo claims all keys, so Enter and Escape reach it instead of
        // the dialog's buttons.
        a_Message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | (m_DroppedDown ? DLGC_WANTALLKEYS : 0);
        return;
    case WM_LBUTTONDOWN:
        // A press on the button is the button's own click.
        if (!m_AllowNew && DropDownOnEditClick() &&
            ControlAtPos(vcl::LParamX(a_Message.LParam), vcl::LParamY(a_Message.LParam)) != &Button())
        {
            TogglePopup();
        }
        break;
    case vcl::CM_EXIT:
        DoExit();
        break;
    default:
        break;
    }
    TWexCustomEditAndButton::WndProc(a_Message);
}

void TWexComboBase::DoExit()
{
    FlushIncSearch();
}

// Carries out a search that is still waiting for its delay, so leaving the field does not lose the
// last typing. The timer is stopped first, or it would search again later.
void TWexComboBase::FlushIncSearch()
{
    if (m_TimerRunning)
    {
        StopIncSearchTimer();
        ActivateCombo();
        SearchText(Text());
    }
}

void TWexComboBase::Change()
{
    // Text written by the combo itself arrives here during an action and starts no search.
    if (CanAct() && m_Activated)
    {
        TComboActionScope action(*this, caTextTyped);
        StartIncSearchTimer();
    }
    TWexCustomEditAndButton::Change();
}

void TWexComboBase::StartIncSearchTimer()
{
    if (HandleAllocated())
    {
        // Setting the same timer again restarts it, so the delay counts from the last change and
        // fast typing leads to one search.
        SetTimer(Handle(), kSearchTimer, static_cast<UINT>(m_IncSearchDelay), nullptr);
        m_TimerRunning = true;
    }
}

void TWexComboBase::StopIncSearchTimer()
{
    if (HandleAllocated())
    {
        KillTimer(Handle(), kSearchTimer);
    }
    // Cleared even without a window, so FlushIncSearch does not take an old search for a waiting
    // one.
    m_TimerRunning = false;
}
