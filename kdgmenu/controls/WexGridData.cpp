/*
 * Draws the grid's rows and turns mouse and scroll messages into cell moves, row selection and
 * scrolling. Rows all have one height and are counted from m_TopRow, while a column's place across
 * comes from the HeaderRect its header lays out. A change of cell goes through MoveToCell, which
 * calls the grid's exit, change and enter methods in turn and scrolls the cell into view. The grid
 * answers for one data row at a time, so GotoRow comes before a row is painted or its object is
 * selected. Keys and mouse events are handed on to the grid.
 */
#include "WexGridData.h"

#include "WexCustomGrid2.h"

#include "AppObjListSelection.h"

#include "vcl/SysUtils.h"

#include "win32/GdiPaint.h"
#include "win32/Message.h"
#include "win32/ScrollBars.h"
#include "win32/Window.h"

#include <algorithm>
#include <optional>

namespace
{
constexpr WPARAM kTop = 6;
constexpr WPARAM kBottom = 7;

// Where a scroll request of the bar a_Bar moves a_Position, a page being a_Page steps,
// held within the bar's range; none for a request that does not scroll.
std::optional<int> ScrolledPosition(HWND a_Window, int a_Bar, WPARAM a_Request, int a_Position, int a_Page)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(a_Window, a_Bar, &info);
    int position = a_Position;
    switch (a_Request & 0xFFFF)
    {
    case SB_LINEUP:
        --position;
        break;
    case SB_LINEDOWN:
        ++position;
        break;
    case SB_PAGEUP:
        position -= a_Page;
        break;
    case SB_PAGEDOWN:
        position += a_Page;
        break;
    case SB_THUMBPOSITION:
        position = static_cast<int>((a_Request >> 16) & 0xFFFF);
        break;
    case kTop:
        position = info.nMin;
        break;
    case kBottom:
        position = info.nMax;
        break;
    default:
        // Ends up here for SB_THUMBTRACK and SB_ENDSCROLL, so dragging the thumb moves the rows
        // only when it is let go.
        return std::nullopt;
    }
    // In a range of 0 to 20, a page of 5 down from 18 gives 23 and is held at 20. The inner max
    // keeps the bounds in order, as clamp requires.
    return std::clamp(position, info.nMin, std::max(info.nMin, info.nMax));
}
} // namespace

TWexGridData::TWexGridData(TWexCustomGrid2* a_Grid)
    : TWexCustomControl(a_Grid), m_Selection(std::make_unique<TAppObjListSelection>())
{
    VCL_ASSERT(a_Grid != nullptr, ClassName() + ".CreateOnGrid:  Parameter cannot be nil");
    SetBorderStyle(TBorderStyle::bsNone);
    SetColor(a_Grid->Color());
    // The keyboard focus belongs to the grid; MouseDown gives it there as well.
    SetTabStop(false);
}

TWexGridData::~TWexGridData() noexcept(false)
{
    m_Selection->Clear();
}

TWexCustomGrid2* TWexGridData::GetGrid() const
{
    auto* grid = dynamic_cast<TWexCustomGrid2*>(Owner());
    VCL_ASSERT(grid != nullptr, ClassName() + ".GetGrid: Owner must be a TWexCustomGrid2.");
    return grid;
}

void TWexGridData::ClearSelection()
{
    m_Selection->Clear();
}

int TWexGridData::SelectedCount() const
{
    // Without MultiSelect the selection is not asked, and the answer is fixed.
    return GetGrid()->MultiSelect() ? m_Selection->GetSelectedCount() : 1;
}

int TWexGridData::RowHeight() const
{
    // At least 1, because VisibleRows and CellAt divide by it.
    return std::max(1, GetGrid()->DefaultRowHeight());
}

int TWexGridData::VisibleRows() const
{
    // Whole rows only: 105 pixels at height 20 give 5, and the part of a sixth row is left to the
    // painting loops, which go one further.
    return ClientHeight() / RowHeight();
}

int TWexGridData::PageRows() const
{
    // The distance from the top row to the last one to paint, not a count. Ten rows with 5 visible
    // give 5 at top row 0, so rows 0 to 5 are painted, and 1 at top row 8. An empty grid gives -1,
    // which PaintRows tests for.
    return std::min(m_RowCount - m_TopRow - 1, VisibleRows());
}

RECT TWexGridData::CellRect(const TWexGridCell& a_Cell) const
{
    if (a_Cell.Column == nullptr || a_Cell.Row == -1)
    {
        return RECT{-1, -1, -1, -1};
    }
    const int height = RowHeight();
    const int lines = GetGrid()->GridLines() ? 1 : 0;
    const int top = height * (a_Cell.Row - m_TopRow);
    // With grid lines the last pixel right and below is left to the line. Row 3 at top row 1 and
    // height 20 runs from 40 to 59, and PaintBackground draws its line at 59.
    return RECT{a_Cell.Column->HeaderRect.left, top, a_Cell.Column->HeaderRect.right - lines,
                top + height - lines};
}

RECT TWexGridData::RowRect(int a_Row) const
{
    const TWexGridHeader& header = GetGrid()->Header();
    const int height = RowHeight();
    const int lines = GetGrid()->GridLines() ? 1 : 0;
    const int top = height * (a_Row - m_TopRow);
    if (header.VisibleCount() == 0)
    {
        // With no column shown there is no header edge to go by, so the row reaches one pixel past
        // the client area on both sides.
        return RECT{-1, top, ClientWidth() + 1, top + height - lines};
    }
    return RECT{header.GetVisibleCol(0)->HeaderRect.left, top,
                header.GetVisibleCol(header.VisibleCount() - 1)->HeaderRect.right, top + height - lines};
}

TWexGridCell TWexGridData::CellAt(int a_X, int a_Y) const
{
    TWexGridCell cell;
    const TWexGridHeader& header = GetGrid()->Header();
    for (int index = 0; index < header.VisibleCount() && cell.Column == nullptr; ++index)
    {
        TWexGridColumn* column = header.GetVisibleCol(index);
        // Both edges count as inside, so a point on an edge shared by two columns goes to the left
        // one.
        if (column->HeaderRect.left <= a_X && a_X <= column->HeaderRect.right)
        {
            cell.Column = column;
        }
    }
    // A negative a_Y is sorted out first, because the division rounds toward zero and would make
    // -5 the top row. At height 20 and top row 10, a_Y 45 gives row 12.
    const int row = a_Y < 0 ? -1 : a_Y / RowHeight() + m_TopRow;
    cell.Row = row >= m_TopRow && row < m_RowCount ? row : -1;
    return cell;
}

void TWexGridData::InvalidateCell(const TWexGridCell& a_Cell)
{
    if (a_Cell.Column != nullptr && a_Cell.Row != -1)
    {
        InvalidateControlRect(this, CellRect(a_Cell), true);
    }
}

void TWexGridData::InvalidateRow(int a_Row)
{
    if (a_Row == -1)
    {
        return;
    }
    const int height = RowHeight();
    const int lines = GetGrid()->GridLines() ? 1 : 0;
    const int top = height * (a_Row - m_TopRow);
    // Covers the whole client width, also right of the last column.
    InvalidateControlRect(this, RECT{0, top, ClientWidth(), top + height - lines}, true);
}

void TWexGridData::SetRow(int a_Value)
{
    // Without rows the result is -1, which sends MoveToCell to DoNoCell.
    const int row = m_RowCount == 0 ? -1 : std::clamp(a_Value, 0, m_RowCount - 1);
    MoveToCell(TWexGridCell{m_CurrentCell.Column, row});
}

void TWexGridData::SetTopRow(int a_Value)
{
    // The outer max comes last, so an empty grid, whose last row would be -1, gets top row 0.
    const int value = std::max(0, std::min(a_Value, m_RowCount - 1));
    if (value != m_TopRow)
    {
        // Positive when going up: from top row 10 to 7 it is 3, and the picture moves down three
        // rows.
        const int delta = m_TopRow - value;
        m_TopRow = value;
        // While updates are held back only m_TopRow changes; UpdateScrollBars sets the bar's
        // position when it next runs.
        if (GetGrid()->DisableUpdateCount() == 0 && HandleAllocated())
        {
            const RECT client{0, 0, ClientWidth(), ClientHeight()};
            // Pixels still valid are moved, and SW_INVALIDATE leaves only the uncovered strip to
            // be painted.
            ScrollWindowEx(Handle(), 0, RowHeight() * delta, &client, &client, nullptr, nullptr,
                           SW_INVALIDATE);
            SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, m_TopRow, 0};
            SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
        }
    }
    TopRowChanged();
}

void TWexGridData::MoveToCell(const TWexGridCell& a_Cell)
{
    TWexCustomGrid2& grid = *GetGrid();
    if (a_Cell.Row == -1 || a_Cell.Column == nullptr)
    {
        grid.DoNoCell();
        return;
    }
    if (a_Cell == m_CurrentCell)
    {
        return;
    }
    // A copy, since m_CurrentCell changes below while the old cell is still needed.
    const TWexGridCell old = m_CurrentCell;
    const bool rowChanged = a_Cell.Row != old.Row;
    const bool colChanged = a_Cell.Column != old.Column;
    // The exit call comes while the old cell is still current, and the enter call last, after the
    // new one has been scrolled into view.
    grid.DoExitCell(old, rowChanged, colChanged);
    if (HandleAllocated())
    {
        InvalidateCursor(old, rowChanged);
    }
    grid.SetCurrentCell(a_Cell);
    grid.DoRowColChange(rowChanged, colChanged);
    if (HandleAllocated())
    {
        // From here on m_CurrentCell is read instead of a_Cell, so the repaint and the scrolling
        // follow the cell that is current by then.
        InvalidateCursor(m_CurrentCell, rowChanged);
        ScrollInView(m_CurrentCell);
    }
    grid.DoEnterCell(m_CurrentCell, rowChanged, colChanged);
}

void TWexGridData::InvalidateCursor(const TWexGridCell& a_Cell, bool a_RowChanged)
{
    if (!GetGrid()->RowSelect())
    {
        InvalidateCell(a_Cell);
    }
    else if (a_RowChanged)
    {
        InvalidateRow(a_Cell.Row);
    }
}

void TWexGridData::ScrollInView(const TWexGridCell& a_Cell)
{
    if (a_Cell.Row == -1)
    {
        return;
    }
    if (a_Cell.Row < m_TopRow)
    {
        SetTopRow(a_Cell.Row);
        return;
    }
    if (a_Cell.Row > m_TopRow + VisibleRows() - 1)
    {
        // Puts the row last among the whole rows: row 12 with 5 visible gives top row 8, showing 8
        // to 12.
        SetTopRow(a_Cell.Row - VisibleRows() + 1);
        return;
    }
    TWexCustomGrid2& grid = *GetGrid();
    if (grid.RowSelect() || a_Cell.Column == nullptr)
    {
        return;
    }
    TWexGridHeader& header = grid.Header();
    const TWexGridColumn& column = *a_Cell.Column;
    // HeaderRect changes only when the columns are laid out, so each step calls LayoutColumns
    // before the test is made again. A column not shown has -1 as its left edge and so keeps the
    // loop going until it appears.
    while (column.HeaderRect.left < 0 && header.LeftCol() > 0)
    {
        header.SetLeftCol(header.LeftCol() - 1);
        header.LayoutColumns();
    }
    bool scrolled = false;
    // The test for left > 0 stops a column wider than the client area once it has reached the left
    // edge.
    while (column.HeaderRect.right > ClientWidth() && column.HeaderRect.left > 0 &&
           header.LeftCol() < header.MaxLeftCol())
    {
        header.SetLeftCol(header.LeftCol() + 1);
        header.LayoutColumns();
        scrolled = true;
    }
    // The last step pushed the column out of view, so one step is taken back.
    if (scrolled && column.HeaderRect.left < 0)
    {
        header.SetLeftCol(header.LeftCol() - 1);
    }
}

void TWexGridData::UpdateScrollBars()
{
    TWexCustomGrid2& grid = *GetGrid();
    if (!HandleAllocated() || grid.DisableUpdateCount() > 0)
    {
        return;
    }
    TWexGridHeader& header = grid.Header();
    auto setRange = [&](int a_Bar, int a_Max)
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, std::max(0, a_Max), 0, 0, 0};
        SetScrollInfo(Handle(), a_Bar, &info, FALSE);
    };
    auto vertical = [&]()
    {
        if (VisibleRows() < m_RowCount)
        {
            // The last position shows the last page: 30 rows with 10 visible give 20, and top row
            // 20 shows rows 20 to 29.
            setRange(SB_VERT, m_RowCount - VisibleRows());
        }
        else
        {
            setRange(SB_VERT, 0);
            SetTopRow(0);
        }
    };
    if (grid.AutoSizeColumns())
    {
        vertical();
        setRange(SB_HORZ, 0);
    }
    else
    {
        setRange(SB_HORZ, 0);
        setRange(SB_VERT, 0);
        // A bar that appears takes room from the client area and can make the other one necessary.
        // Both ranges start at 0, which hides the bars, and the second pass measures again with
        // what the first has shown.
        for (int pass = 0; pass < 2; ++pass)
        {
            if (ClientWidth() < header.MaxVisibleWidth() && header.VisibleCount() > 0)
            {
                int edge = header.GetVisibleCol(header.VisibleCount() - 1)->HeaderRect.right;
                // Starts at LeftCol because the right edge is measured with that many columns
                // already scrolled away.
                int count = header.LeftCol();
                const int fixed = header.FixedCols();
                // Counts how many columns must leave on the left until the last one fits. Four
                // shown columns of 100 in a client width of 200, none fixed and LeftCol 0, go from
                // 400 to 300 to 200, so the result is 2. The limit keeps at least one scrolling
                // column.
                while (edge > ClientWidth() && count < header.MaxVisibleCount() - fixed - 1)
                {
                    // Fixed columns do not scroll, so the index skips them.
                    const int shown = count + fixed - header.LeftCol();
                    if (shown >= 0 && shown < header.VisibleCount())
                    {
                        edge -= header.GetVisibleCol(shown)->Width();
                    }
                    ++count;
                }
                header.SetMaxLeftCol(count);
                setRange(SB_HORZ, count);
            }
            else
            {
                setRange(SB_HORZ, 0);
                header.SetMaxLeftCol(0);
                // Everything fits, so columns scrolled away earlier come back.
                header.SetLeftCol(0);
            }
            vertical();
        }
    }
    // The ranges were set without redrawing; the two positions come last and draw the bars once
    // with the final values.
    SCROLLINFO horizontal{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, header.LeftCol(), 0};
    SetScrollInfo(Handle(), SB_HORZ, &horizontal, TRUE);
    SCROLLINFO verticalPos{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, m_TopRow, 0};
    SetScrollInfo(Handle(), SB_VERT, &verticalPos, TRUE);
}

void TWexGridData::ClientSized()
{
    if (m_Sizing || !HandleAllocated())
    {
        return;
    }
    // UpdateScrollBars can show or hide a bar, which changes the client area and sends WM_SIZE
    // again from within this call. The flag stops that recursion and is reset after an exception
    // too.
    m_Sizing = true;
    try
    {
        UpdateScrollBars();
        GetGrid()->Header().AdjustColumnWidths(nullptr);
    }
    catch (...)
    {
        m_Sizing = false;
        throw;
    }
    m_Sizing = false;
}

bool TWexGridData::IsCurrentObjectSelected() const
{
    // Answers for the row the grid's data stands on, so the caller uses GotoRow first. Without an
    // object it counts as not selected.
    const TAppObj* object = GetGrid()->CurrentRowAppObj();
    return object != nullptr && m_Selection->IsSelected(object);
}

void TWexGridData::SelectCurrentObject(bool a_Selected)
{
    if (const TAppObj* object = GetGrid()->CurrentRowAppObj(); object != nullptr)
    {
        m_Selection->SetSelected(object, a_Selected);
    }
}

// Has to run before the selection is cleared, since it asks which rows are selected. It leaves the
// data on the last row it visited.
void TWexGridData::InvalidateSelectedRows()
{
    for (int row = m_TopRow; row <= m_TopRow + PageRows(); ++row)
    {
        GotoRow(row);
        if (IsCurrentObjectSelected())
        {
            InvalidateRow(row);
        }
    }
}

void TWexGridData::DoSelectRow(vcl::TShiftState a_Flags, int a_Row)
{
    TWexCustomGrid2& grid = *GetGrid();
    if (!grid.MultiSelect() || a_Row == -1)
    {
        return;
    }
    if ((a_Flags & vcl::ssShift) != 0)
    {
        InvalidateSelectedRows();
        m_Selection->Clear();
        // Runs from the anchor to the clicked row, both included: anchor 5 and row 2 select 5, 4,
        // 3, 2. The anchor stays, so the next Shift click spans from the same row again.
        const int step = a_Row >= m_Anchor ? 1 : -1;
        for (int row = m_Anchor;; row += step)
        {
            GotoRow(row);
            SelectCurrentObject(true);
            InvalidateRow(row);
            if (row == a_Row)
            {
                break;
            }
        }
    }
    else if ((a_Flags & vcl::ssCtrl) != 0)
    {
        GotoRow(a_Row);
        // Flips this row alone and moves neither the other selected rows nor the anchor.
        SelectCurrentObject(!IsCurrentObjectSelected());
        InvalidateRow(a_Row);
    }
    else
    {
        if (m_Selection->GetSelectedCount() == 1)
        {
            InvalidateRow(m_Anchor);
        }
        else
        {
            InvalidateSelectedRows();
        }
        m_Selection->Clear();
        GotoRow(a_Row);
        SelectCurrentObject(true);
        // Only a plain click sets the anchor from which a later Shift click extends.
        m_Anchor = a_Row;
        InvalidateRow(a_Row);
    }
}

void TWexGridData::CreateParams(TCreateParams& a_Params)
{
    TWexCustomControl::CreateParams(a_Params);
    // Both bars belong to the window from the start; their ranges decide whether they show.
    a_Params.Style |= WS_VSCROLL | WS_HSCROLL;
}

void TWexGridData::PaintWindow(HDC a_Context)
{
    if (GetGrid()->DisableUpdateCount() > 0)
    {
        return;
    }
    TWexCustomControl::PaintWindow(a_Context);
}

void TWexGridData::Paint()
{
    TWexCustomGrid2& grid = *GetGrid();
    RECT clip{};
    if (GetClipBox(Canvas().Handle(), &clip) == 0)
    {
        // GetClipBox returns 0 when it fails, and then the whole client area is painted.
        clip = ClientRect();
    }
    if (!grid.DoubleBuffer)
    {
        PaintBackground(Canvas());
        PaintRows(Canvas(), clip);
        return;
    }
    vcl::TBitmap& buffer = SharedGridBuffer();
    // The buffer is shared, so its size and its whole background are set again at each paint. A
    // bitmap of at least 1 x 1 is asked for even when the control has no size.
    buffer.SetSize(std::max(1, Width()), std::max(1, Height()));
    PaintBackground(buffer.Canvas());
    PaintRows(buffer.Canvas(), clip);
    Canvas().Draw(0, 0, buffer);
}

void TWexGridData::PaintBackground(vcl::TCanvas& a_Canvas)
{
    TWexCustomGrid2& grid = *GetGrid();
    const int height = RowHeight();
    const int width = ClientWidth();
    for (int slot = 0; slot <= VisibleRows(); ++slot)
    {
        // The colour follows the row's number and not its place on screen, so stripes move along
        // when scrolling: at top row 3, slot 1 is row 4 and gets AlterColor.
        a_Canvas.Brush().Color = (m_TopRow + slot) % 2 == 0 ? grid.AlterColor() : grid.Color();
        a_Canvas.FillRect(RECT{0, height * slot, width, height * (slot + 1)});
    }
    const TWexGridHeader& header = grid.Header();
    if (grid.GridLines())
    {
        a_Canvas.Pen().Color = grid.GridLineColor();
        for (int slot = 0; slot <= VisibleRows(); ++slot)
        {
            a_Canvas.MoveTo(0, height * (slot + 1) - 1);
            a_Canvas.LineTo(width, height * (slot + 1) - 1);
        }
        for (int index = 0; index < header.VisibleCount(); ++index)
        {
            const int x = header.GetVisibleCol(index)->HeaderRect.right - 1;
            a_Canvas.MoveTo(x, 0);
            a_Canvas.LineTo(x, Height());
        }
    }
    const int fixed = header.FixedCols();
    if (fixed > 0)
    {
        // The edge of the fixed columns is a second line beside the grid line: with a right edge
        // of 100 they stand at 98 and 99, and without grid lines it takes 99 itself.
        const int x = header.GetVisibleCol(fixed - 1)->HeaderRect.right - 1 - (grid.GridLines() ? 1 : 0);
        a_Canvas.MoveTo(x, 0);
        a_Canvas.LineTo(x, Height());
    }
}

void TWexGridData::PaintRows(vcl::TCanvas& a_Canvas, const RECT& a_Clip)
{
    TWexCustomGrid2& grid = *GetGrid();
    const int pages = PageRows();
    if (pages == -1)
    {
        if (grid.Focused())
        {
            grid.PaintEmptyRow(a_Canvas);
        }
        return;
    }
    for (int row = m_TopRow; row <= m_TopRow + pages; ++row)
    {
        RECT rect = RowRect(row);
        RECT meet{};
        // Rows outside the clip are skipped before GotoRow, which spares moving the data for them.
        if (IntersectRect(&meet, &rect, &a_Clip))
        {
            GotoRow(row);
            grid.PaintRow(a_Canvas, row, a_Clip);
        }
    }
}

void TWexGridData::VerticalScroll(WPARAM a_Request)
{
    if (const std::optional<int> row = ScrolledPosition(Handle(), SB_VERT, a_Request, m_TopRow, PageRows()))
        SetTopRow(*row);
}

void TWexGridData::HorizontalScroll(WPARAM a_Request)
{
    TWexGridHeader& header = GetGrid()->Header();
    // A page counts as one column, so a click beside the thumb moves as far as one on an arrow.
    if (const std::optional<int> column = ScrolledPosition(Handle(), SB_HORZ, a_Request, header.LeftCol(), 1))
        header.SetLeftCol(*column);
}

void TWexGridData::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWexCustomGrid2& grid = *GetGrid();
    if (grid.CanFocus() && !grid.Focused())
    {
        grid.SetFocus();
    }
    if (a_Button != vcl::TMouseButton::mbMiddle)
    {
        const TWexGridCell cell = CellAt(a_X, a_Y);
        // A right click in a selected row leaves the selection and the current cell alone; in an
        // unselected row it acts like a left click.
        if (a_Button == vcl::TMouseButton::mbLeft || !IsRowSelected(cell.Row))
        {
            if (cell.Column != nullptr && cell.Row != -1)
            {
                DoSelectRow(a_Shift & (vcl::ssShift | vcl::ssCtrl), cell.Row);
            }
            // The selection is settled first, so the grid's exit and enter calls already meet the
            // new one. A click outside the cells gets here as well and ends in DoNoCell.
            MoveToCell(cell);
        }
    }
    // The grid expects its own coordinates, hence this control's offset is added.
    grid.GridMouseDown(a_Button, a_Shift, a_X + Left(), a_Y + Top());
}

void TWexGridData::MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWexCustomControl::MouseMove(a_Shift, a_X, a_Y);
    GetGrid()->GridMouseMove(a_Shift, a_X + Left(), a_Y + Top());
}

void TWexGridData::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TWexCustomControl::MouseUp(a_Button, a_Shift, a_X, a_Y);
    GetGrid()->GridMouseUp(a_Button, a_Shift, a_X + Left(), a_Y + Top());
}

void TWexGridData::KeyDown(WORD& a_Key, vcl::TShiftState a_Shift)
{
    GetGrid()->GridKeyDown(a_Key, a_Shift);
}

void TWexGridData::KeyUp(WORD& a_Key, vcl::TShiftState a_Shift)
{
    GetGrid()->GridKeyUp(a_Key, a_Shift);
}

void TWexGridData::KeyPress(char& a_Key)
{
    GetGrid()->GridKeyPress(a_Key);
}

void TWexGridData::Click()
{
    GetGrid()->GridClick();
}

void TWexGridData::WndProc(vcl::TMessage& a_Message)
{
    switch (a_Message.Msg)
    {
    case WM_SIZE:
        // The base class takes in the new size before ClientSized measures the client area.
        TWexCustomControl::WndProc(a_Message);
        ClientSized();
        return;
    case WM_VSCROLL:
        VerticalScroll(a_Message.WParam);
        break;
    case WM_HSCROLL:
        HorizontalScroll(a_Message.WParam);
        break;
    case WM_ERASEBKGND:
        if (GetGrid()->DoubleBuffer)
        {
            // Tells Windows that the background is done; the buffer covers the area anyway, and
            // erasing first would flicker.
            a_Message.Result = 1;
            return;
        }
        break;
    default:
        break;
    }
    TWexCustomControl::WndProc(a_Message);
}
