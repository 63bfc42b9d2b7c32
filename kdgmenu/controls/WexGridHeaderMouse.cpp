// The header's mouse: hover, click-sorting, dragging columns, resizing, the popup menu
// and hints; its keys go to the grid.
#include "WexCustomGrid2.h"
#include "WexGridHeaderWindows.h"

#include "vcl/Forms.h"

#include "win32/Message.h"
#include "win32/Window.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// Moves between these states: a left press takes idle to pressed or to resizing, pressed turns
// into dragging once the mouse has moved far enough, and the left release goes back to idle.
// MouseState() hands these values out, so they must stay as they are.
constexpr int kIdle = 0;
constexpr int kDragging = 1;
constexpr int kResizing = 2;
constexpr int kPressed = 3;

// Half-open test: the right and bottom edges are outside, so a point on the border shared by two
// adjoining headers belongs only to the right one.
bool Contains(const RECT& a_Rect, int a_X, int a_Y)
{
    return a_X >= a_Rect.left && a_X < a_Rect.right && a_Y >= a_Rect.top && a_Y < a_Rect.bottom;
}

// Fixed columns can't be dragged even with CanMove set. The hover test, the cursor and the start
// of a drag share this rule.
bool Movable(const TWexGridColumn& a_Column)
{
    return a_Column.CanMove && !a_Column.Fixed();
}
} // namespace

// Works out from scratch what a press at this point would act on. MouseDown relies on the
// m_ResizeColumn and m_HotColumn left here, and at most one of them is set.
void TWexGridHeader::IdleMove(int a_X, int a_Y)
{
    m_ResizeColumn = nullptr;
    m_HotColumn = nullptr;
    TWexGridColumn* under = nullptr;
    for (int index = 0; index < VisibleCount(); ++index)
    {
        TWexGridColumn* column = GetVisibleCol(index);
        const RECT& rect = column->HeaderRect;
        // The grip reaches two pixels to either side of the right edge: with right = 100 it takes
        // x from 98 to 102. The first matching column wins.
        if (m_ResizeColumn == nullptr && column->CanSize && rect.right - 3 < a_X && a_X < rect.right + 3)
        {
            m_ResizeColumn = column;
        }
    }
    // Runs only when no resize grip was hit, so near an edge resizing wins over sorting and
    // dragging. A column that can neither move nor sort never becomes hot.
    for (int index = 0; index < VisibleCount() && m_ResizeColumn == nullptr; ++index)
    {
        TWexGridColumn* column = GetVisibleCol(index);
        if ((Movable(*column) || column->CanSort()) && Contains(column->HeaderRect, a_X, a_Y))
        {
            m_HotColumn = column;
            break;
        }
    }
    // Also finds columns that aren't hot, so that their hint text can still be shown.
    for (int index = 0; index < VisibleCount(); ++index)
    {
        TWexGridColumn* column = GetVisibleCol(index);
        if (column->HeaderRect.left < a_X && a_X < column->HeaderRect.right)
        {
            under = column;
        }
    }
    SetCursor(m_ResizeColumn != nullptr                         ? vcl::crHSplit
              : m_HotColumn != nullptr && Movable(*m_HotColumn) ? crColumnMove
                                                                : vcl::crDefault);
    const TWexGridColumn* hinted = m_HotColumn != nullptr ? m_HotColumn : under;
    const std::string hint = hinted != nullptr ? hinted->HintText : std::string();
    if (ShowHeaderHints)
    {
        SetShowHint(!hint.empty());
        // Compares with the hint still set from the previous move, so SetHint has to come after
        // this. The place is worked out in screen coordinates when a new text appears, and
        // ShowHeaderHint uses it later. A non-empty text means that hinted isn't null.
        if (hint != Hint() && !hint.empty())
        {
            POINT at{hinted->HeaderRect.left + 4, hinted->HeaderRect.top - 18};
            ClientToScreen(Handle(), &at);
            m_HintPos = at;
        }
    }
    SetHint(hint);
}

// Starts a resize or a press on the column that the last idle move found; the point itself isn't
// tested again here.
void TWexGridHeader::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWexCustomGrid2& grid = *GetGrid();
    // The focus goes to the grid rather than to the header, as the grid handles the keys.
    if (grid.CanFocus() && !grid.Focused())
    {
        grid.SetFocus();
    }
    TWexCustomControl::MouseDown(a_Button, a_Shift, a_X, a_Y);
    if (a_Button != vcl::TMouseButton::mbLeft || m_MouseState != kIdle)
    {
        return;
    }
    // The header keeps the mouse while a column is pressed, dragged or resized, also
    // over the floating column and outside the strip.
    if (m_ResizeColumn != nullptr || m_HotColumn != nullptr)
    {
        SetCapture(Handle());
    }
    if (m_ResizeColumn != nullptr)
    {
        m_MouseState = kResizing;
        m_ResizeLeftLine = m_ResizeColumn->HeaderRect.left;
        m_ResizeLine = m_ResizeColumn->HeaderRect.right;
        // Marks both edges of the column. The left line stays put until the release, while the
        // right one follows the mouse.
        DrawResizeLine(m_ResizeLeftLine);
        DrawResizeLine(m_ResizeLine);
    }
    else if (m_HotColumn != nullptr)
    {
        m_HotColumn->PaintState = 1;
        m_MouseState = kPressed;
        m_PressPoint = POINT{a_X, a_Y};
        InvalidateColumnHeader(m_HotColumn);
    }
}

void TWexGridHeader::MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWexCustomControl::MouseMove(a_Shift, a_X, a_Y);
    switch (m_MouseState)
    {
    case kIdle:
        IdleMove(a_X, a_Y);
        break;
    case kPressed:
        // Both limits come to six pixels: after a press at x = 50, x = 55 is still a click and x =
        // 56 starts the drag. A column that only sorts never gets past this test.
        if (Movable(*m_HotColumn) &&
            (std::abs(a_X - m_PressPoint.x) > 5 || std::abs(a_Y - m_PressPoint.y) >= 6))
        {
            m_MouseState = kDragging;
            m_HotColumn->PaintState = 2;
            InvalidateColumnHeader(m_HotColumn);
            MoveFloatingColumn(POINT{a_X, a_Y});
            m_DropArrows->SetHeaderHeight(Height());
            m_FloatingColumn->SetColumn(m_HotColumn);
            ShowPopupWindow(*m_FloatingColumn, true);
        }
        else if (!Contains(m_HotColumn->HeaderRect, a_X, a_Y))
        {
            m_HotColumn->PaintState = 0;
            m_MouseState = kIdle;
            InvalidateColumnHeader(m_HotColumn);
            m_HotColumn = nullptr;
        }
        break;
    case kDragging:
        // Past either end, each mouse move scrolls by one column. This comes before
        // MoveFloatingColumn so that the drop index is taken from the new layout.
        if (a_X < 0)
        {
            SetLeftCol(m_LeftCol - 1);
        }
        else if (a_X > Width())
        {
            SetLeftCol(m_LeftCol + 1);
        }
        MoveFloatingColumn(POINT{a_X, a_Y});
        UpdateWindow(Handle());
        break;
    case kResizing:
        // Drawing at the old place again erases the line, so m_ResizeLine must hold the last drawn
        // position until then. The new one stays at least 2 right of the column's left edge: with
        // left = 100 and the mouse at 60 the line stops at 102.
        DrawResizeLine(m_ResizeLine);
        m_ResizeLine = std::max(a_X, m_ResizeColumn->HeaderRect.left + 2);
        DrawResizeLine(m_ResizeLine);
        break;
    default:
        break;
    }
}

void TWexGridHeader::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWexCustomControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
    if (a_Button == vcl::TMouseButton::mbLeft && GetCapture() == Handle())
    {
        ReleaseCapture();
    }
    if (a_Button == vcl::TMouseButton::mbRight)
    {
        PopupHeaderMenu(a_X, a_Y);
    }
    else if (a_Button == vcl::TMouseButton::mbLeft && m_MouseState == kResizing)
    {
        m_MouseState = kIdle;
        // Both lines are drawn a second time to remove them, before the new width changes what
        // lies beneath.
        DrawResizeLine(m_ResizeLeftLine);
        DrawResizeLine(m_ResizeLine);
        TWexGridColumn* column = m_ResizeColumn;
        column->SetWidth(m_ResizeLine - column->HeaderRect.left);
        if (column->Width() > Width())
        {
            column->SetWidth(Width());
        }
    }
    else if (a_Button == vcl::TMouseButton::mbLeft && m_HotColumn != nullptr)
    {
        TWexGridColumn* column = m_HotColumn;
        ShowPopupWindow(*m_FloatingColumn, false);
        ShowPopupWindow(*m_DropArrows, false);
        // PaintState is 1 only for a press that hasn't become a drag (then it is 2). A column that
        // is merely hovered has 0 and isn't sorted. This and the drop index must be read before
        // the resets below.
        const bool clicked = column->PaintState == 1;
        const int drop = m_MouseState == kDragging ? m_DropIndex : -1;
        column->PaintState = 0;
        InvalidateColumnHeader(column);
        m_MouseState = kIdle;
        m_DropIndex = -1;
        // With Ctrl held, ClickSort gets true. By now the header is idle again, so code run by the
        // sort or the move finds no drag in progress.
        if (clicked && column->CanSort())
        {
            column->ClickSort((a_Shift & vcl::ssCtrl) != 0);
        }
        column->MoveToVisibleIndex(drop);
    }
    if (HandleAllocated())
    {
        UpdateWindow(Handle());
    }
}

// Ends a press or drag without sorting or moving the column. With PaintState and m_DropIndex
// reset, a button release that still arrives counts neither as a click nor as a drop.
void TWexGridHeader::CancelMouse()
{
    if (m_HotColumn == nullptr)
    {
        return;
    }
    ShowPopupWindow(*m_FloatingColumn, false);
    ShowPopupWindow(*m_DropArrows, false);
    InvalidateColumnHeader(m_HotColumn);
    m_HotColumn->PaintState = 0;
    m_MouseState = kIdle;
    m_DropIndex = -1;
    SetCursor(vcl::crDefault);
    if (GetCapture() == Handle())
    {
        ReleaseCapture();
    }
}

// Centres the floating copy on the mouse and updates the drop index and arrows. The header's own
// height stands in while the copy has none.
void TWexGridHeader::MoveFloatingColumn(POINT a_Point)
{
    const int floating = m_FloatingColumn->Height() > 0 ? m_FloatingColumn->Height() : Height();
    const int x = std::clamp(a_Point.x, 0, Width());
    // Keeps about three pixels of the copy over the header. With both heights 20, y stays within
    // -7 to 27, so the copy's top runs from -17 to 17. The max keeps the upper bound from falling
    // below the lower one, which std::clamp doesn't allow.
    const int y =
        std::clamp(a_Point.y, 3 - floating / 2, std::max(3 - floating / 2, Height() + floating / 2 - 3));
    m_DropIndex = DropIndexAt(x);
    ShowDropArrows();
    POINT corner{x - m_FloatingColumn->Width() / 2, y - floating / 2};
    ClientToScreen(Handle(), &corner);
    m_FloatingColumn->SetBounds(corner.x, corner.y, m_FloatingColumn->Width(), m_FloatingColumn->Height());
}

// The result is a gap between columns, from 0 to VisibleCount(), or -1 when there are no columns
// or none is hit.
int TWexGridHeader::DropIndexAt(int a_X) const
{
    const int count = VisibleCount();
    if (count == 0)
    {
        return -1;
    }
    int index = -1;
    if (a_X < GetVisibleCol(0)->HeaderRect.left)
    {
        index = 0;
    }
    else if (a_X >= GetVisibleCol(count - 1)->HeaderRect.right)
    {
        index = count;
    }
    else
    {
        for (int at = 0; at < count; ++at)
        {
            const RECT& rect = GetVisibleCol(at)->HeaderRect;
            if (rect.left <= a_X && a_X < rect.right)
            {
                // The right half of a column means the gap after it: for a first column from 0 to
                // 100, x = 50 gives 0 and x = 51 gives 1.
                index = at + (a_X > (rect.left + rect.right) / 2 ? 1 : 0);
                break;
            }
        }
    }
    // Nothing may be dropped among the fixed columns: with two of them, 0 and 1 become 2. The -1
    // is passed through unchanged.
    return index != -1 && index < FixedCols() ? FixedCols() : index;
}

void TWexGridHeader::ShowDropArrows()
{
    if (m_DropIndex == -1 || m_HotColumn == nullptr)
    {
        return;
    }
    const int count = VisibleCount();
    const int own = m_HotColumn->VisibleIndex();
    // The gaps on both sides of the dragged column leave it where it is: for column 2 these are 2
    // and 3. No arrows are shown there.
    if (m_DropIndex == own || m_DropIndex == own + 1 || count == 0)
    {
        ShowPopupWindow(*m_DropArrows, false);
        return;
    }
    // The gap after the last column has no column of its own, so the last one's right edge is
    // used: with three columns, index 3 points at the right edge of column 2.
    const TWexGridColumn* reference = GetVisibleCol(std::min(m_DropIndex, count - 1));
    const int edge = m_DropIndex == count ? reference->HeaderRect.right : reference->HeaderRect.left;
    POINT corner{edge - TWexDropArrows::kWidth / 2 - 1, reference->HeaderRect.top - 10};
    ClientToScreen(Handle(), &corner);
    m_DropArrows->SetBounds(corner.x, corner.y, m_DropArrows->Width(), m_DropArrows->Height());
    ShowPopupWindow(*m_DropArrows, true);
}

// Black in not-xor mode inverts the pixels, so a second call with the same x restores them. Calls
// must therefore come in pairs, with no repaint of that area in between.
void TWexGridHeader::DrawResizeLine(int a_X)
{
    TWexCustomGrid2& grid = *GetGrid();
    const HDC context = GetDC(grid.Handle());
    vcl::TCanvas canvas(context);
    canvas.Pen().Mode = vcl::TPenMode::pmNotXor;
    canvas.Pen().Color = vcl::clBlack;
    canvas.MoveTo(a_X, 0);
    canvas.LineTo(a_X, grid.Height());
    // Takes the context away from the canvas before it is released, as it belongs to the window
    // and not to the canvas.
    canvas.SetHandle(nullptr);
    ReleaseDC(grid.Handle(), context);
}

void TWexGridHeader::PopupHeaderMenu(int a_X, int a_Y)
{
    if (m_Columns.empty())
    {
        return;
    }
    TWexCustomGrid2& grid = *GetGrid();
    TWexGridColumn* column = nullptr;
    for (int index = 0; index < VisibleCount(); ++index)
    {
        if (Contains(GetVisibleCol(index)->HeaderRect, a_X, a_Y))
        {
            column = GetVisibleCol(index);
        }
    }
    vcl::TPopupMenu& menu = *m_Menu;
    auto item = [&](int a_Index) -> vcl::TMenuItem& { return *menu.Items(a_Index); };
    const bool entries[5] = {(grid.HeaderMenu & HeaderMenuBit(HM_SORT_ASCENDING)) != 0,
                             (grid.HeaderMenu & HeaderMenuBit(HM_SORT_DESCENDING)) != 0,
                             (grid.HeaderMenu & HeaderMenuBit(HM_HIDE_COLUMN)) != 0,
                             (grid.HeaderMenu & HeaderMenuBit(HM_FIX_COLUMN)) != 0,
                             (grid.HeaderMenu & HeaderMenuBit(HM_SETTINGS_FORM)) != 0};
    item(0).Visible = entries[0];
    item(1).Visible = entries[1];
    item(3).Visible = entries[2];
    item(4).Visible = entries[3];
    item(6).Visible = entries[4];
    // Items 2 and 5 divide the groups; each shows only if there is an entry in the groups on both
    // sides of it.
    item(2).Visible = (entries[0] || entries[1]) && (entries[2] || entries[3]);
    item(5).Visible = (entries[2] || entries[3]) && entries[4];
    for (const int index : {0, 1, 3, 4})
    {
        item(index).Enabled = column != nullptr;
        item(index).Checked = false;
        // MenuClick finds the column again through this visible index; -1 means that the click hit
        // no column.
        item(index).Tag = column != nullptr ? column->VisibleIndex() : -1;
    }
    if (column != nullptr)
    {
        const bool sorted = column->SortIndex() != -1;
        item(0).Checked = sorted && column->SortOrder() == 0;
        item(1).Checked = sorted && column->SortOrder() == 1;
        item(0).Enabled = column->CanSort();
        item(1).Enabled = column->CanSort();
        // A fixed column can't be hidden, nor can the only one shown.
        item(3).Enabled = !column->Fixed() && VisibleCount() > 1;
        item(4).Checked = column->Fixed();
    }
    POINT at{a_X, a_Y};
    ClientToScreen(Handle(), &at);
    menu.Popup(at.x, at.y);
}

void TWexGridHeader::MenuClick(vcl::TObject* a_Sender)
{
    vcl::TPopupMenu& menu = *m_Menu;
    const auto* chosen = static_cast<vcl::TMenuItem*>(a_Sender);
    int entry = -1;
    for (int index = 0; index < menu.Count(); ++index)
    {
        entry = menu.Items(index) == chosen ? index : entry;
    }
    TWexCustomGrid2& grid = *GetGrid();
    // Handled before the Tag check because the settings entry needs no column and gets no Tag when
    // the menu opens.
    if (entry == 6)
    {
        grid.ShowSettingsForm();
        return;
    }
    // Rejects -1 as well as an index that no longer fits the columns now shown.
    if (chosen->Tag < 0 || chosen->Tag >= VisibleCount())
    {
        return;
    }
    TWexGridColumn* column = GetVisibleCol(chosen->Tag);
    switch (entry)
    {
    case 0:
        column->SortAscending();
        break;
    case 1:
        column->SortDescending();
        break;
    case 3:
        column->SetVisible(false);
        grid.Invalidate();
        break;
    case 4:
        column->SetFixed(!column->Fixed());
        grid.Invalidate();
        break;
    default:
        break;
    }
}

void TWexGridHeader::MouseEntered()
{
    // A second enter without a leave must not save the header's own handler as the previous one,
    // or MouseLeft could never restore the real one. The lambda holds this, so it must not stay
    // installed longer than the header lives.
    if (!m_HintHandlerSet)
    {
        m_SavedShowHint = vcl::Application().OnShowHint();
        vcl::Application().SetOnShowHint(
            [this](std::string& a_HintStr, bool& a_CanShow, vcl::THintInfo& a_HintInfo)
            { ShowHeaderHint(a_HintStr, a_CanShow, a_HintInfo); });
        m_HintHandlerSet = true;
    }
}

void TWexGridHeader::MouseLeft()
{
    if (m_HintHandlerSet)
    {
        vcl::Application().SetOnShowHint(m_SavedShowHint);
        m_SavedShowHint = nullptr;
        m_HintHandlerSet = false;
    }
}

void TWexGridHeader::ShowHeaderHint(std::string&, bool&, vcl::THintInfo& a_HintInfo)
{
    // Hints of other controls also come through here while the handler is installed, and they keep
    // their own position.
    if (a_HintInfo.HintControl == this)
    {
        a_HintInfo.HintPos = m_HintPos;
    }
}

void TWexGridHeader::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    GetGrid()->GridKeyDown(a_Key, a_Shift);
}

void TWexGridHeader::KeyUp(WORD& a_Key, vcl::TShiftState a_Shift)
{
    GetGrid()->GridKeyUp(a_Key, a_Shift);
}

void TWexGridHeader::KeyPress(char& a_Key)
{
    GetGrid()->GridKeyPress(a_Key);
}

void TWexGridHeader::WndProc(vcl::TMessage& a_Message)
{
    // Windows sends this when something such as a dialog takes over the mouse. Like the enter and
    // leave messages, it still goes on to the base class.
    if (a_Message.Msg == WM_CANCELMODE)
    {
        if (m_MouseState != kIdle)
        {
            CancelMouse();
        }
    }
    else if (a_Message.Msg == vcl::CM_MOUSEENTER)
    {
        MouseEntered();
    }
    else if (a_Message.Msg == vcl::CM_MOUSELEAVE)
    {
        MouseLeft();
    }
    TWexCustomControl::WndProc(a_Message);
}
