/*
 * Implements a list box that paints its own strings and scrolls by whole rows. Keys, mouse drags
 * and the auto-scroll timer end in SetItemIndex, which repaints the old and new rows, brings the
 * new one into view through MakeVisible and fires OnChange. Scrolling goes through ScrollBy to
 * SetTopItem, which limits m_TopItem, moves the pixels and updates the scroll bar. Row geometry
 * comes from InnerRect, m_ItemHeight and m_TopItem together, so ItemRect, ItemAtPos and Paint must
 * agree on them.
 */
#include "WexListBox.h"

#include "win32/EditMessages.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/ScrollBars.h"
#include "win32/Window.h"

#include <algorithm>

namespace
{
constexpr UINT_PTR kScrollTimer = 1;
constexpr UINT kScrollPeriod = 50;
constexpr int kTextIndent = 2;
} // namespace

TWexCustomListBox::TWexCustomListBox(vcl::TComponent* a_Owner)
    : TWexCustomControl(a_Owner), m_Items(std::make_unique<vcl::TStringList>())
{
    SetColor(vcl::clWindow);
    SetTabStop(true);
    SetBounds(Left(), Top(), 121, 97);
}

TWexCustomListBox::~TWexCustomListBox() noexcept(false) = default;

vcl::TStringList& TWexCustomListBox::Items()
{
    UpdateScrollBar();
    Invalidate();
    return *m_Items;
}

void TWexCustomListBox::SetItems(const vcl::TStringList& a_Value)
{
    m_Items->Clear();
    for (int index = 0; index < a_Value.Count(); ++index)
    {
        m_Items->Add(a_Value.Strings(index));
    }
    UpdateScrollBar();
    Invalidate();
}

void TWexCustomListBox::SetItemHeight(int a_Value)
{
    // VisibleRows and ItemAtPos divide by the height, so zero and negative values are ignored.
    if (a_Value != m_ItemHeight && a_Value > 0)
    {
        m_ItemHeight = a_Value;
        UpdateScrollBar();
        Invalidate();
    }
}

void TWexCustomListBox::SetItemIndex(int a_Value)
{
    if (a_Value == m_ItemIndex)
    {
        return;
    }
    InvalidateItem(m_ItemIndex);
    if (a_Value < 0 || a_Value >= m_Items->Count())
    {
        m_ItemIndex = -1;
    }
    else
    {
        m_ItemIndex = a_Value;
        InvalidateItem(a_Value);
    }
    // Passes the requested value, not the stored one: SetItemIndex(-1) on a selected row clears
    // the selection and scrolls the list to the top.
    MakeVisible(a_Value);
    Changed();
}

// Moves only the tracking highlight: unlike SetItemIndex it neither scrolls nor fires OnChange.
void TWexCustomListBox::SetTrackIndex(int a_Value)
{
    if (a_Value == m_TrackIndex)
    {
        return;
    }
    InvalidateItem(m_TrackIndex);
    if (a_Value < 0 || a_Value >= m_Items->Count())
    {
        m_TrackIndex = -1;
        return;
    }
    m_TrackIndex = a_Value;
    InvalidateItem(a_Value);
}

void TWexCustomListBox::SetTopItem(int a_Value)
{
    // With 20 strings and 7 visible rows the top item stops at 13, leaving rows 13 to 19 in view.
    // When there are fewer strings than rows the difference is negative and the outer max gives 0.
    const int value = std::max(0, std::min(a_Value, m_Items->Count() - VisibleRows()));
    if (value == m_TopItem)
    {
        return;
    }
    if (HandleAllocated())
    {
        // The distance needs the old m_TopItem, so the scroll precedes the assignment: going from
        // 0 to 3 with 13-pixel rows moves the contents by -39, upwards. Only the uncovered strip
        // is invalidated.
        const RECT inner = InnerRect();
        ScrollWindowEx(Handle(), 0, (m_TopItem - value) * m_ItemHeight, &inner, &inner, nullptr, nullptr,
                       SW_INVALIDATE | SW_ERASE);
    }
    m_TopItem = value;
    UpdateScrollBar();
}

int TWexCustomListBox::VisibleRows()
{
    if (!HandleAllocated())
    {
        return 0;
    }
    const RECT inner = InnerRect();
    return (inner.bottom - inner.top) / m_ItemHeight;
}

int TWexCustomListBox::ItemAtPos(POINT a_Point)
{
    const RECT inner = InnerRect();
    if (!HandleAllocated() || PtInRect(&inner, a_Point) == FALSE)
    {
        return -1;
    }
    // A point 30 pixels below the inner top, with 13-pixel rows and top item 4, gives 30 / 13 + 4
    // = row 6. A row cut off at the bottom edge can be hit too, though VisibleRows does not count
    // it.
    const int index = (a_Point.y - inner.top) / m_ItemHeight + m_TopItem;
    return index < m_Items->Count() ? index : -1;
}

RECT TWexCustomListBox::ItemRect(int a_Index) const
{
    const RECT inner = InnerRect();
    const int top = inner.top + (a_Index - m_TopItem) * m_ItemHeight;
    return {inner.left, top, inner.right, top + m_ItemHeight};
}

void TWexCustomListBox::InvalidateItem(int a_Index)
{
    if (HandleAllocated())
    {
        const RECT row = ItemRect(a_Index);
        InvalidateRect(Handle(), &row, TRUE);
    }
}

void TWexCustomListBox::UpdateScrollBar()
{
    if (!HandleAllocated())
    {
        return;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // Windows limits the thumb to nMax - nPage + 1. For 20 strings and 7 rows that is 19 - 7 + 1 =
    // 13, the same limit SetTopItem keeps. SIF_DISABLENOSCROLL greys the bar instead of hiding it
    // when everything fits.
    info.nMax = m_Items->Count() - 1;
    info.nPos = m_TopItem;
    info.nPage = static_cast<UINT>(VisibleRows());
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
}

void TWexCustomListBox::CreateParams(TCreateParams& a_Params)
{
    TWexCustomControl::CreateParams(a_Params);
    a_Params.Style |= WS_VSCROLL;
}

void TWexCustomListBox::SortItems()
{
    // Switching sorting on orders the strings once; switching it off again lets later additions
    // keep the place they are given. The selected index is unchanged, so it may afterwards name
    // another string.
    m_Items->SetSorted(true);
    m_Items->SetSorted(false);
    Invalidate();
}

void TWexCustomListBox::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    TWexCustomControl::SetBounds(a_Left, a_Top, a_Width, a_Height);
    const int count = m_Items ? m_Items->Count() : 0;
    // Pulls the rows down when a taller box would leave empty space at the end. With 20 strings,
    // top item 15 and room now for 10 rows, 5 < 9 scrolls by -4 to 11, which SetTopItem then
    // limits to 10.
    if (count - m_TopItem < VisibleRows() - 1)
    {
        ScrollBy(count - m_TopItem - VisibleRows() + 1);
    }
    UpdateScrollBar();
}

void TWexCustomListBox::KeyNavigate(WORD a_Key, vcl::TShiftState /*a_Shift*/)
{
    int index = m_ItemIndex;
    switch (a_Key)
    {
    case VK_PRIOR:
        index -= VisibleRows();
        break;
    case VK_NEXT:
        index += VisibleRows();
        break;
    case VK_END:
        index = m_Items->Count() - 1;
        break;
    case VK_HOME:
        index = 0;
        break;
    case VK_UP:
        --index;
        break;
    case VK_DOWN:
        ++index;
        break;
    default:
        break;
    }
    // The lower limit is applied first, so an empty list ends at -1, no selection. Without a
    // selection in a filled list, Up and Down both lead to row 0.
    index = std::min(std::max(index, 0), m_Items->Count() - 1);
    SetItemIndex(index);
    if (m_Tracking)
    {
        SetTrackIndex(m_ItemIndex);
    }
}

void TWexCustomListBox::ScrollBy(int a_Delta)
{
    SetTopItem(m_TopItem + a_Delta);
}

void TWexCustomListBox::MakeVisible(int a_Index)
{
    if (!HandleAllocated())
    {
        return;
    }
    if (a_Index < m_TopItem)
    {
        SetTopItem(a_Index);
    }
    if (a_Index > m_TopItem + VisibleRows() - 1)
    {
        // Puts the row last in view: row 9 with 7 visible rows makes 3 the top item.
        SetTopItem(a_Index - VisibleRows() + 1);
    }
}

void TWexCustomListBox::Paint()
{
    vcl::TCanvas& canvas = Canvas();
    // One row more than VisibleRows, to cover the partly visible row at the bottom; the
    // intersection below crops it to the inner rectangle.
    const int last = m_TopItem + VisibleRows();
    for (int index = m_TopItem; index <= last; ++index)
    {
        RECT row = ItemRect(index);
        const RECT inner = InnerRect();
        IntersectRect(&row, &row, &inner);
        // Exactly one of the two indexes is highlighted, depending on m_Tracking.
        const bool highlighted = index < m_Items->Count() && ((index == m_ItemIndex && !m_Tracking) ||
                                                              (index == m_TrackIndex && m_Tracking));
        canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
        canvas.Brush().Color = highlighted ? vcl::clHighlight : Color();
        canvas.FillRect(row);
        if (index >= m_Items->Count())
        {
            continue;
        }
        // Set afresh for each row, as a highlighted row before it has changed the canvas font's
        // colour.
        canvas.Font().Assign(Font());
        if (highlighted)
        {
            canvas.Font().SetColor(vcl::clHighlightText);
        }
        canvas.TextRect(row, row.left + kTextIndent, row.top, m_Items->Strings(index));
        if (highlighted)
        {
            canvas.DrawFocusRect(row);
        }
    }
    // What lies below the last row and the part beside the rows stay in the face colour.
    canvas.Brush().Color = Color();
    const RECT inner = InnerRect();
    const RECT below{inner.left, ItemRect(last + 1).top, inner.right, inner.bottom};
    if (below.top < below.bottom)
    {
        canvas.FillRect(below);
    }
}

void TWexCustomListBox::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    // The key is passed by reference and the base class goes first, so navigation uses the key as
    // the base class leaves it.
    TWexCustomControl::KeyDown(a_Key, a_Shift);
    KeyNavigate(a_Key, a_Shift);
    if (a_Key == VK_UP || a_Key == VK_DOWN)
    {
        a_Key = 0; // the arrows are the list's own, not the dialog's
    }
}

void TWexCustomListBox::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    const int index = ItemAtPos({a_X, a_Y});
    if (index >= 0)
    {
        SetItemIndex(index);
    }
    TWexCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
    // The timer runs from press to release, also while the mouse is inside; AutoScroll does
    // nothing until the pointer leaves the rows at the top or bottom.
    SetTimer(Handle(), kScrollTimer, kScrollPeriod, nullptr);
}

void TWexCustomListBox::MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    const int index = ItemAtPos({a_X, a_Y});
    // Outside the rows both indexes stay as they are, and a drag is continued by the timer.
    if (index >= 0)
    {
        if ((a_Shift & vcl::ssLeft) != 0)
        {
            SetItemIndex(index);
        }
        if (m_Tracking)
        {
            SetTrackIndex(index);
        }
    }
    TWexCustomControl::MouseMove(a_Shift, a_X, a_Y);
}

void TWexCustomListBox::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    KillTimer(Handle(), kScrollTimer);
    TWexCustomControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
}

void TWexCustomListBox::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_GETDLGCODE:
        TWexCustomControl::WndProc(a_Message);
        // Added to the base class's answer; without it a dialog would take the arrow keys to move
        // the focus.
        a_Message.Result |= DLGC_WANTARROWS;
        return;
    case WM_TIMER:
        if (a_Message.WParam == kScrollTimer)
        {
            AutoScroll();
            a_Message.Result = 0;
            return;
        }
        break;
    case WM_VSCROLL:
        VerticalScroll(a_Message.WParam);
        a_Message.Result = 0;
        return;
    default:
        break;
    }
    TWexCustomControl::WndProc(a_Message);
}

void TWexCustomListBox::Changed()
{
    if (m_OnChange.Method != nullptr)
    {
        m_OnChange(this);
    }
}

void TWexCustomListBox::AutoScroll()
{
    // A timer message carries no mouse position, so the cursor is read and converted to client
    // coordinates. Only its height counts: leaving sideways does not scroll.
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(Handle(), &point);
    const RECT inner = InnerRect();
    if (point.y < inner.top)
    {
        KeyNavigate(VK_UP, 0);
    }
    else if (point.y >= inner.bottom)
    {
        KeyNavigate(VK_DOWN, 0);
    }
}

void TWexCustomListBox::VerticalScroll(WPARAM a_Request)
{
    const int thumb = static_cast<int16_t>((a_Request >> 16) & 0xFFFF);
    switch (static_cast<int>(a_Request & 0xFFFF))
    {
    case SB_LINEUP:
        ScrollBy(-1);
        break;
    case SB_LINEDOWN:
        ScrollBy(1);
        break;
    case SB_PAGEUP:
        ScrollBy(-VisibleRows());
        break;
    case SB_PAGEDOWN:
        ScrollBy(VisibleRows());
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position is a top row, turned into a distance so that this request also passes
        // through the virtual ScrollBy: thumb 12 with top item 5 scrolls by 7.
        ScrollBy(thumb - m_TopItem);
        break;
    default:
        break;
    }
}
