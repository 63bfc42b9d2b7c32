/*
 * Draws rows of equal height from the top row down and keeps the selection, the scroll position
 * and the scroll bar together. Keys and clicks go through SetItemIndex, which scrolls the row into
 * view when it has to; the bar and the wheel go through ScrollTo. Both change the top row through
 * SetTopIndex, which moves the bar and asks for a repaint. Row counts rest on the client area
 * reported by WM_SIZE once the window exists, and on ClientRect before that.
 */
#include "vcl/ListBox.h"

#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/ScrollBars.h"
#include "win32/Window.h"

#include <algorithm>

namespace vcl
{
namespace
{
constexpr int kWheelRows = 3;
} // namespace

TCustomListBox::TCustomListBox(TComponent* a_Owner)
    : TCustomControl(a_Owner), m_Items(std::make_unique<TStringList>())
{
    SetColor(clWindow);
    SetTabStop(true);
    SetBounds(Left(), Top(), 121, 97);
    m_Items->SetOnChange(TNotifyEvent::Of<&TCustomListBox::ItemsChanged>(this));
}

TCustomListBox::~TCustomListBox() noexcept(false) = default;

void TCustomListBox::EndUpdate()
{
    // Calls nest: the repaint comes when the outermost BeginUpdate is matched, and a surplus
    // EndUpdate does nothing.
    if (m_UpdateCount > 0 && --m_UpdateCount == 0)
    {
        Invalidate();
    }
}

void TCustomListBox::SetStyle(TListBoxStyle a_Value)
{
    m_Style = a_Value;
    Invalidate();
}

void TCustomListBox::SetItemHeight(int a_Value)
{
    // The height is a divisor in VisibleRows and ItemAtPos, so zero and negative values are
    // ignored.
    if (a_Value > 0)
    {
        m_ItemHeight = a_Value;
        UpdateScrollBar();
        Invalidate();
    }
}

int TCustomListBox::VisibleRows() const
{
    const RECT area = RowsArea();
    // An area 97 high with rows of 13 holds 7 whole rows; the floor of 1 keeps paging moving in a
    // tiny window.
    return std::max(1, (area.bottom - area.top) / m_ItemHeight);
}

RECT TCustomListBox::RowsArea() const
{
    return HandleAllocated() ? m_ClientArea : ClientRect();
}

void TCustomListBox::ItemsChanged(TObject*)
{
    m_TopIndex = std::min(m_TopIndex, std::max(0, m_Items->Count() - 1));
    UpdateScrollBar();
}

void TCustomListBox::UpdateScrollBar()
{
    if (!HandleAllocated())
    {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // Windows hides the bar when the page covers the range: 7 items give nMax 6, and a page of 7
    // leaves nothing to scroll.
    info.nMax = m_Items->Count() - 1;
    info.nPage = static_cast<UINT>(VisibleRows());
    info.nPos = m_TopIndex;
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void TCustomListBox::ScrollTo(int a_TopIndex)
{
    // Stops where the last page fills the view: 20 items with 7 visible rows give a top row of at
    // most 13. With fewer items than rows the top stays 0.
    SetTopIndex(std::clamp(a_TopIndex, 0, std::max(0, m_Items->Count() - VisibleRows())));
}

void TCustomListBox::VerticalScroll(WPARAM a_Request)
{
    switch (static_cast<int>(LOWORD(a_Request)))
    {
    case SB_LINEUP:
        ScrollTo(m_TopIndex - 1);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_TopIndex + 1);
        break;
    case SB_PAGEUP:
        ScrollTo(m_TopIndex - VisibleRows());
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_TopIndex + VisibleRows());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(static_cast<int16_t>(HIWORD(a_Request)));
        break;
    case SB_TOP:
        ScrollTo(0);
        break;
    case SB_BOTTOM:
        ScrollTo(m_Items->Count());
        break;
    default:
        break;
    }
}

void TCustomListBox::CreateParams(TCreateParams& a_Params)
{
    TCustomControl::CreateParams(a_Params);
    a_Params.Style |= WS_VSCROLL;
}

void TCustomListBox::WndProc(TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_VSCROLL:
        VerticalScroll(a_Message.WParam);
        a_Message.Result = 0;
        return;
    case WM_MOUSEWHEEL:
        // One notch up is a delta of 120, so 3 * 120 / 120 takes 3 rows off the top index; a notch
        // down adds 3.
        ScrollTo(m_TopIndex - kWheelRows * GET_WHEEL_DELTA_WPARAM(a_Message.WParam) / WHEEL_DELTA);
        a_Message.Result = 0;
        return;
    case WM_SIZE:
        TCustomControl::WndProc(a_Message);
        m_ClientArea = RECT{0, 0, GET_X_LPARAM(a_Message.LParam), GET_Y_LPARAM(a_Message.LParam)};
        UpdateScrollBar();
        return;
    default:
        break;
    }
    TCustomControl::WndProc(a_Message);
}

void TCustomListBox::SetItemIndex(int a_Value)
{
    const int index = a_Value >= 0 && a_Value < m_Items->Count() ? a_Value : -1;
    if (index == m_ItemIndex)
    {
        return;
    }
    m_ItemIndex = index;
    if (index != -1 && index < m_TopIndex)
    {
        SetTopIndex(index);
    }
    else if (index != -1 && index >= m_TopIndex + VisibleRows())
    {
        // Row 10 with 7 visible rows gives top row 4, so rows 4 to 10 show and the chosen one is
        // last.
        SetTopIndex(index - VisibleRows() + 1);
    }
    Invalidate();
}

void TCustomListBox::SetTopIndex(int a_Value)
{
    m_TopIndex = std::max(0, std::min(a_Value, m_Items->Count() - 1));
    UpdateScrollBar();
    Invalidate();
}

RECT TCustomListBox::ItemRect(int a_Index) const
{
    const int top = (a_Index - m_TopIndex) * m_ItemHeight;
    return RECT{0, top, RowsArea().right, top + m_ItemHeight};
}

int TCustomListBox::ItemAtPos(POINT a_Point) const
{
    // Division rounds toward zero, so a y of -5 would land on the top row without this check.
    if (a_Point.x < 0 || a_Point.x >= RowsArea().right || a_Point.y < 0)
    {
        return -1;
    }
    const int index = a_Point.y / m_ItemHeight + m_TopIndex;
    return index < m_Items->Count() ? index : -1;
}

void TCustomListBox::DrawItem(int a_Index, const RECT& a_Rect, TOwnerDrawState)
{
    Canvas().FillRect(a_Rect);
    Canvas().TextOut(a_Rect.left + 2, a_Rect.top, m_Items->Strings(a_Index));
}

void TCustomListBox::Paint()
{
    if (m_UpdateCount > 0)
    {
        return;
    }
    Canvas().Brush().Color = Color();
    Canvas().FillRect(ClientRect());
    // One row more than fits whole, so that a row cut off at the bottom edge is drawn too.
    const int last = std::min(m_Items->Count(), m_TopIndex + VisibleRows() + 1);
    for (int index = m_TopIndex; index < last; ++index)
    {
        const bool selected = index == m_ItemIndex;
        // Reset for each row, because a selected row changes the colour of the canvas font.
        Canvas().Font().Assign(Font());
        Canvas().Brush().Color = selected ? clHighlight : Color();
        if (selected)
        {
            Canvas().Font().SetColor(clHighlightText);
        }
        DrawItem(index, ItemRect(index),
                 (selected ? odSelected : 0) | (selected && Focused() ? odFocused : 0));
    }
}

void TCustomListBox::MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)
{
    if (CanFocus() && !Focused())
    {
        SetFocus();
    }
    if (a_Button == TMouseButton::mbLeft)
    {
        const int index = ItemAtPos(POINT{a_X, a_Y});
        if (index != -1)
        {
            SetItemIndex(index);
        }
    }
    TCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

void TCustomListBox::KeyDown(WORD& a_Key, TShiftState a_Shift)
{
    if (a_Key == VK_UP && m_ItemIndex > 0)
    {
        SetItemIndex(m_ItemIndex - 1);
    }
    else if (a_Key == VK_DOWN)
    {
        // With nothing selected, -1 + 1 picks row 0; in an empty list the minimum is -1, no row.
        SetItemIndex(std::min(m_ItemIndex + 1, m_Items->Count() - 1));
    }
    TCustomControl::KeyDown(a_Key, a_Shift);
}
} // namespace vcl
