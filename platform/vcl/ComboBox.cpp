/*
 * Implements a drop-down choice list from two controls: the combo, which paints the chosen text
 * and keeps the focus, and a list box in a separate pop-up window. While the list is open, keys
 * and mouse moves change just the list's row; CloseUp(true) carries that row over to the combo
 * through Choose, and CloseUp(false) drops it. While it is closed, keys call Choose directly.
 * Choose is what fires OnChange, so SetItemIndex from code stays silent.
 */
#include "vcl/ComboBox.h"

#include "vcl/Bevel.h"

#include "win32/GdiPaint.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/Window.h"

#include <algorithm>
#include <cctype>

namespace vcl
{
namespace
{
constexpr int kTextIndent = 2;
// Not -1, which Stepped can return for an empty list.
constexpr int kNoStep = -2;
} // namespace

TComboBoxList::TComboBoxList(TCustomComboBox* a_Combo) : TCustomListBox(a_Combo), m_Combo(a_Combo)
{
    SetVisible(false);
    SetTabStop(false);
}

void TComboBoxList::CreateParams(TCreateParams& a_Params)
{
    TCustomListBox::CreateParams(a_Params);
    a_Params.Style |= WS_BORDER;
    // Without a parent window the list is not clipped to the form and can reach past its edge.
    a_Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    a_Params.WndParent = nullptr;
}

void TComboBoxList::DrawItem(int a_Index, const RECT& a_Rect, TOwnerDrawState)
{
    Canvas().FillRect(a_Rect);
    Canvas().TextOut(a_Rect.left + kTextIndent, a_Rect.top + 1, Items().Strings(a_Index));
}

void TComboBoxList::WndProc(TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEACTIVATE)
    {
        // A click must not activate the list, or the combo would lose the focus and its
        // WM_KILLFOCUS would close the list before the button is released.
        a_Message.Result = MA_NOACTIVATE;
        return;
    }
    TCustomListBox::WndProc(a_Message);
}

void TComboBoxList::MouseMove(TShiftState a_Shift, int a_X, int a_Y)
{
    if (const int row = ItemAtPos(POINT{a_X, a_Y}); row != -1)
    {
        SetItemIndex(row);
    }
    TCustomListBox::MouseMove(a_Shift, a_X, a_Y);
}

void TComboBoxList::MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    TCustomListBox::MouseUp(a_Button, a_Shift, a_X, a_Y);
    // A release outside the rows leaves the list open.
    if (a_Button == TMouseButton::mbLeft && ItemAtPos(POINT{a_X, a_Y}) != -1)
    {
        m_Combo->CloseUp(true);
    }
}

TCustomComboBox::TCustomComboBox(TComponent* a_Owner)
    : TCustomControl(a_Owner), m_List(new TComboBoxList(this))
{
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(Left(), Top(), 145, 21);
}

TCustomComboBox::~TCustomComboBox() noexcept(false) = default;

int TCustomComboBox::ItemIndex() const
{
    // Items can be removed after the choice was made, so an index past the end reads as no choice.
    return m_ItemIndex < m_List->Items().Count() ? m_ItemIndex : -1;
}

void TCustomComboBox::SetItemIndex(int a_Value)
{
    const int index = a_Value >= 0 && a_Value < Items().Count() ? a_Value : -1;
    if (index != m_ItemIndex)
    {
        m_ItemIndex = index;
        Invalidate();
    }
}

std::string TCustomComboBox::Text() const
{
    const int index = ItemIndex();
    return index == -1 ? std::string() : m_List->Items().Strings(index);
}

void TCustomComboBox::SetDropDownCount(int a_Value)
{
    m_DropDownCount = std::max(1, a_Value);
}

void TCustomComboBox::SetDroppedDown(bool a_Value)
{
    if (a_Value)
    {
        DropDown();
    }
    else
    {
        CloseUp(false);
    }
}

int TCustomComboBox::RowHeight()
{
    // Measures in a temporary memory context, as no paint is under way. The canvas lets go of it
    // before DeleteDC, so its font is taken out in time. A text height of 13 gives rows of 15.
    const HDC context = CreateCompatibleDC(nullptr);
    Canvas().SetHandle(context);
    Canvas().Font().Assign(Font());
    const int height = Canvas().TextHeight("Wg");
    Canvas().SetHandle(nullptr);
    DeleteDC(context);
    return std::max(1, height) + 2;
}

void TCustomComboBox::DropDown()
{
    if (m_DroppedDown || !Showing() || !Enabled())
    {
        return;
    }
    m_List->Font().Assign(Font());
    m_List->SetItemHeight(RowHeight());
    // An empty list still shows one row. With 3 items, a limit of 8 and rows of 15, the height is
    // 3 * 15 + 2 = 47, the 2 being the border.
    const int rows = std::clamp(Items().Count(), 1, m_DropDownCount);
    const int height = rows * m_List->ItemHeight() + 2;
    // The window's own place: ClientOrigin leaves out the frames of the windows above.
    POINT origin{0, 0};
    ClientToScreen(Handle(), &origin);
    int top = origin.y + Height();
    // Flips above the combo when there is no room below: on a screen 600 high, a combo at 560 with
    // height 21 and a list of 47 would reach 628, so the list starts at 513.
    if (top + height > GetSystemMetrics(SM_CYSCREEN))
    {
        top = origin.y - height;
    }
    m_List->SetBounds(origin.x, top, Width(), height);
    m_List->SetTopIndex(0);
    m_List->SetItemIndex(ItemIndex());
    SetWindowPos(m_List->Handle(), HWND_TOP, origin.x, top, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
    m_List->SetVisible(true);
    m_DroppedDown = true;
    Invalidate();
}

void TCustomComboBox::CloseUp(bool a_Accept)
{
    if (!m_DroppedDown)
    {
        return;
    }
    // Cleared before the window is hidden, so a CloseUp reached again meanwhile returns at once.
    m_DroppedDown = false;
    if (m_List->HandleAllocated())
    {
        SetWindowPos(m_List->Handle(), nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
    }
    m_List->SetVisible(false);
    Invalidate();
    if (a_Accept && m_List->ItemIndex() != -1)
    {
        // The list is already closed when OnChange runs.
        Choose(m_List->ItemIndex());
    }
}

void TCustomComboBox::Choose(int a_Index)
{
    const int before = ItemIndex();
    SetItemIndex(a_Index);
    if (ItemIndex() != before && m_OnChange.Method != nullptr)
    {
        m_OnChange(this);
    }
}

int TCustomComboBox::Stepped(int a_Current, WORD a_Key) const
{
    // -1 for an empty list, which Down and End then return. With no row chosen, Down goes from -1
    // to 0.
    const int last = m_List->Items().Count() - 1;
    switch (a_Key)
    {
    case VK_UP:
        return std::max(0, a_Current - 1);
    case VK_DOWN:
        return std::min(last, a_Current + 1);
    case VK_HOME:
        return 0;
    case VK_END:
        return last;
    default:
        return kNoStep;
    }
}

int TCustomComboBox::NextStartingWith(int a_Current, char a_Char) const
{
    const TStringList& items = m_List->Items();
    const int wanted = std::toupper(static_cast<unsigned char>(a_Char));
    for (int step = 1; step <= items.Count(); ++step)
    {
        // Starts after the current row and wraps round, trying the current row last: with 4 items
        // and row 2 chosen the order is 3, 0, 1, 2. Repeated presses of a letter thus walk through
        // its matches. An empty list skips the loop, so the remainder is not taken by 0.
        const int index = (std::max(a_Current, -1) + step) % items.Count();
        const std::string& text = items.Strings(index);
        if (!text.empty() && std::toupper(static_cast<unsigned char>(text[0])) == wanted)
        {
            return index;
        }
    }
    return a_Current;
}

void TCustomComboBox::KeyDown(WORD& a_Key, TShiftState a_Shift)
{
    TCustomControl::KeyDown(a_Key, a_Shift);
    if (a_Key == 0)
    {
        return;
    }
    const bool alt = (a_Shift & ssAlt) != 0;
    // Tested ahead of the stepping below, so Alt with an arrow opens or closes the list. A key
    // that was used is set to 0.
    if ((a_Key == VK_F4 && a_Shift == 0) || ((a_Key == VK_UP || a_Key == VK_DOWN) && alt))
    {
        SetDroppedDown(!m_DroppedDown);
        a_Key = 0;
    }
    else if (m_DroppedDown && (a_Key == VK_RETURN || a_Key == VK_ESCAPE))
    {
        CloseUp(a_Key == VK_RETURN);
        a_Key = 0;
    }
    else if (const int index = Stepped(m_DroppedDown ? m_List->ItemIndex() : ItemIndex(), a_Key);
             index != kNoStep && a_Shift == 0)
    {
        if (m_DroppedDown)
        {
            // Moves the list's row alone, so Escape can still leave the old choice in place.
            m_List->SetItemIndex(index);
        }
        else if (index >= 0)
        {
            Choose(index);
        }
        a_Key = 0;
    }
}

void TCustomComboBox::KeyPress(char& a_Key)
{
    TCustomControl::KeyPress(a_Key);
    // 0 is a key a handler took; blanks and control characters choose nothing.
    if (static_cast<unsigned char>(a_Key) <= ' ' || Items().Count() == 0)
    {
        return;
    }
    if (m_DroppedDown)
    {
        m_List->SetItemIndex(NextStartingWith(m_List->ItemIndex(), a_Key));
    }
    else
    {
        Choose(NextStartingWith(ItemIndex(), a_Key));
    }
    a_Key = 0;
}

void TCustomComboBox::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    if (a_Button == TMouseButton::mbLeft)
    {
        if (CanFocus() && !Focused())
        {
            SetFocus();
        }
        SetDroppedDown(!m_DroppedDown);
    }
    TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

void TCustomComboBox::WndProc(TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEWHEEL && m_DroppedDown)
    {
        // The focus stays in the combo, so wheel messages are passed on to the open list.
        a_Message.Result = m_List->Perform(a_Message.Msg, a_Message.WParam, a_Message.LParam);
        return;
    }
    TCustomControl::WndProc(a_Message);
    switch (a_Message.Msg)
    {
    case WM_KILLFOCUS:
        // Losing the focus drops the row under the mouse and keeps the old choice.
        CloseUp(false);
        Invalidate();
        break;
    case CM_VISIBLECHANGED:
    case CM_ENABLEDCHANGED:
        if (!Visible() || !Enabled())
        {
            CloseUp(false);
        }
        Invalidate();
        break;
    case WM_SETFOCUS:
        Invalidate();
        break;
    default:
        break;
    }
}

void TCustomComboBox::Paint()
{
    TCanvas& canvas = Canvas();
    RECT bounds = ClientRect();
    DrawBevelRings(canvas, bounds, clBtnShadow, clBtnHighlight, 1);
    DrawBevelRings(canvas, bounds, cl3DDkShadow, cl3DLight, 1);
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.Brush().Color = Enabled() ? Color() : clBtnFace;
    canvas.FillRect(bounds);

    RECT button = bounds;
    button.left = std::max(bounds.left, bounds.right - GetSystemMetrics(SM_CXVSCROLL));
    const UINT state = !Enabled() ? DFCS_INACTIVE : m_DroppedDown ? DFCS_PUSHED | DFCS_FLAT : 0;
    DrawFrameControl(canvas.Handle(), &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | state);

    RECT text{bounds.left + 1, bounds.top + 1, button.left - 1, bounds.bottom - 1};
    if (text.right <= text.left || text.bottom <= text.top)
    {
        return;
    }
    // Copied at each paint, which also clears a highlight or gray text colour left by the last
    // one.
    canvas.Font().Assign(Font());
    const bool highlighted = Focused() && !m_DroppedDown && Enabled();
    if (highlighted)
    {
        canvas.Brush().Color = clHighlight;
        canvas.Font().SetColor(clHighlightText);
    }
    else if (!Enabled())
    {
        canvas.Font().SetColor(clGrayText);
    }
    const std::string shown = Text();
    // Centred by the height of a fixed sample, so the line's place does not depend on the text
    // shown.
    const int top = text.top + (text.bottom - text.top - canvas.TextHeight("Wg")) / 2;
    canvas.TextRect(text, text.left + kTextIndent - 1, top, shown);
    if (highlighted)
    {
        canvas.DrawFocusRect(text);
    }
}
} // namespace vcl
