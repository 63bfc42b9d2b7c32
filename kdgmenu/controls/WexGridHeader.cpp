/*
 * Keeps the grid's columns, their order, widths, sort list and horizontal scroll position, and
 * paints their headings. The column list owns the columns, while the sort list, the hot and resize
 * columns and the current cell hold plain pointers that must be dropped before a column is freed.
 * GetVisibleCol turns the list into the order on screen, and LayoutColumns stores the result in
 * each HeaderRect, which painting, scrolling and invalidating then rely on. A change of width,
 * order, visibility or left column therefore needs a new layout, which ColumnsChanged combines
 * with a repaint and new scroll bars. Settings are read from and written to the registry per
 * column, and the panel at the end follows the header's height.
 */
#include "WexGridHeader.h"

#include "WexCustomGrid2.h"
#include "WexGridHeaderWindows.h"

#include "vcl/SysUtils.h"

#include "win32/ScrollBars.h"
#include "win32/Window.h"

#include <algorithm>
#include <cmath>

TWexGridHeader::TWexGridHeader(TWexCustomGrid2* a_Grid) : TWexCustomControl(a_Grid)
{
    VCL_ASSERT(a_Grid != nullptr, ClassName() + ".CreateOnGrid:  Parameter cannot be nil");
    SetBorderStyle(TBorderStyle::bsNone);
    SetColor(a_Grid->HeaderColor());
    SetTabStop(false);
    SetBounds(0, 0, a_Grid->Width(), a_Grid->DefaultRowHeight());
    // The menu has no owner component, so the unique_ptr alone frees it. Every entry, separators
    // included, gets the same click handler.
    m_Menu = std::make_unique<vcl::TPopupMenu>(nullptr);
    const vcl::TNotifyEvent click = vcl::TNotifyEvent::Of<&TWexGridHeader::MenuClick>(this);
    for (const char* caption : {"&Oplopend sorteren", "&Aflopend sorteren", "-", "&Kolom verbergen",
                                "Kolom &vastzetten", "-", "&Beeldopties"})
    {
        m_Menu->Add(caption, click);
    }
    m_DropArrows = std::make_unique<TWexDropArrows>(this);
    m_FloatingColumn = std::make_unique<TWexFloatingColumn>(this);
    RegisterColumnMoveCursor();
}

TWexGridHeader::~TWexGridHeader() noexcept(false)
{
    MouseLeft();
    // The sort list points to the columns, so it is emptied before they are freed.
    m_SortList.clear();
    FreeColumns();
}

TWexCustomGrid2* TWexGridHeader::GetGrid() const
{
    auto* grid = dynamic_cast<TWexCustomGrid2*>(Owner());
    VCL_ASSERT(grid != nullptr, ClassName() + ".GetGrid: Owner must be a TWexCustomGrid2.");
    return grid;
}

// Gives null for an index out of range, unlike GetVisibleCol, which asserts.
TWexGridColumn* TWexGridHeader::Columns(int a_Index) const
{
    return a_Index >= 0 && a_Index < ColCount() ? m_Columns[static_cast<size_t>(a_Index)].get() : nullptr;
}

int TWexGridHeader::IndexOfColumn(const TWexGridColumn* a_Column) const
{
    for (int index = 0; index < ColCount(); ++index)
    {
        if (m_Columns[static_cast<size_t>(index)].get() == a_Column)
        {
            return index;
        }
    }
    return -1;
}

// The header takes ownership; the returned pointer is valid until the column is freed. Rectangles
// are laid out anew, but nothing is repainted here.
TWexGridColumn* TWexGridHeader::AddColumn(std::unique_ptr<TWexGridColumn> a_Column)
{
    m_Columns.push_back(std::move(a_Column));
    LayoutColumns();
    return m_Columns.back().get();
}

// Changes the order only, so the caller has to have the layout redone. An unknown column is
// ignored.
void TWexGridHeader::MoveColumn(TWexGridColumn* a_Column, int a_To)
{
    const int from = IndexOfColumn(a_Column);
    if (from == -1)
    {
        return;
    }
    TOwned<TWexGridColumn> column = std::move(m_Columns[static_cast<size_t>(from)]);
    m_Columns.erase(m_Columns.begin() + from);
    // The target counts in the list without the moved column. With A B C D, moving A to 2 leaves B
    // C D and gives B C A D; a target of 9 is clamped to 3, the end.
    const int to = std::clamp(a_To, 0, ColCount());
    m_Columns.insert(m_Columns.begin() + to, std::move(column));
}

void TWexGridHeader::ClearColumns()
{
    m_SortList.clear();
    m_HotColumn = nullptr;
    m_ResizeColumn = nullptr;
    // The cell is stored directly instead of through MoveToCell, so no exit or enter runs on
    // columns about to go. The row number is kept.
    TWexGridCell cell = GetGrid()->Data().CurrentCell();
    cell.Column = nullptr;
    GetGrid()->Data().StoreCurrentCell(cell);
    FreeColumns();
}

void TWexGridHeader::FreeColumns()
{
    while (!m_Columns.empty())
    {
        // The column leaves the list before it is destroyed, so code run by its destruction no
        // longer finds it there. Columns go from last to first.
        TOwned<TWexGridColumn> column = std::move(m_Columns.back());
        m_Columns.pop_back();
        column.reset();
    }
}

// Visible is not looked at, just as in the first pass of GetVisibleCol, so the fixed columns have
// the indexes 0 to FixedCols() - 1 there.
int TWexGridHeader::FixedCols() const
{
    return static_cast<int>(std::count_if(m_Columns.begin(), m_Columns.end(),
                                          [](const auto& a_Column) { return a_Column->Fixed(); }));
}

// Counts columns scrolled off the left too, since m_LeftCol plays no part.
int TWexGridHeader::MaxVisibleCount() const
{
    return static_cast<int>(std::count_if(m_Columns.begin(), m_Columns.end(),
                                          [](const auto& a_Column) { return a_Column->Visible(); }));
}

int TWexGridHeader::MaxVisibleWidth() const
{
    int width = 0;
    for (const auto& column : m_Columns)
    {
        width += column->Visible() ? column->Width() : 0;
    }
    return width;
}

// Fixed columns come first, wherever they stand in the list; then the visible others, after
// skipping m_LeftCol of them. With A fixed, B, C hidden, D and E, and m_LeftCol 1, index 0 is A, B
// is skipped, index 1 is D and 2 is E. An index beyond the last asserts, so callers must stay
// below the shown count.
TWexGridColumn* TWexGridHeader::GetVisibleCol(int a_Index) const
{
    int number = 0;
    for (const auto& column : m_Columns)
    {
        if (column->Fixed() && number++ == a_Index)
        {
            return column.get();
        }
    }
    int skipped = 0;
    for (const auto& column : m_Columns)
    {
        if (column->Fixed() || !column->Visible())
        {
            continue;
        }
        if (skipped < m_LeftCol)
        {
            ++skipped;
        }
        else if (number++ == a_Index)
        {
            return column.get();
        }
    }
    VCL_ASSERT(false, ClassName() + ".GetVisibleCol: Column not found.");
    return nullptr;
}

void TWexGridHeader::LayoutColumns()
{
    for (const auto& column : m_Columns)
    {
        // A left of -1 marks a column that is not shown; InvalidateColumnHeader tests for it.
        column->HeaderRect = RECT{-1, -1, -1, -1};
    }
    int x = 0;
    for (int index = 0; index < VisibleCount(); ++index)
    {
        TWexGridColumn* column = GetVisibleCol(index);
        column->HeaderRect = RECT{x, 0, x + column->Width(), Height()};
        x += column->Width();
    }
}

// A value outside 0 to m_MaxLeftCol is ignored, not clamped. The rows are scrolled by the width of
// the columns that leave or enter, so that just the uncovered strip needs painting, while the
// header is repainted whole.
void TWexGridHeader::SetLeftCol(int a_Value)
{
    if (a_Value == m_LeftCol || a_Value > m_MaxLeftCol || a_Value < 0 || m_Columns.empty())
    {
        return;
    }
    TWexCustomGrid2& grid = *GetGrid();
    TWexGridData& data = grid.Data();
    RECT area{0, 0, data.ClientWidth(), data.ClientHeight()};
    const int fixed = FixedCols();
    if (fixed > 0)
    {
        // Fixed columns stay in place, so the scrolled area starts at the right edge of the last
        // one.
        area.left = GetVisibleCol(fixed - 1)->HeaderRect.right;
    }
    auto widths = [&](int a_Count)
    {
        int sum = 0;
        for (int index = fixed; index < fixed + a_Count && index < VisibleCount(); ++index)
        {
            sum += GetVisibleCol(index)->Width();
        }
        return sum;
    };
    int dx = 0;
    if (a_Value > m_LeftCol)
    {
        // Going right, the leaving columns must be measured before m_LeftCol changes; going left,
        // the entering ones can be measured only afterwards. With widths 50 and 80, going from 0
        // to 2 gives -130 and going back gives +130.
        dx = -widths(a_Value - m_LeftCol);
        m_LeftCol = a_Value;
        LayoutColumns();
    }
    else
    {
        const int steps = m_LeftCol - a_Value;
        m_LeftCol = a_Value;
        LayoutColumns();
        dx = widths(steps);
    }
    // While updates are disabled the new position and layout are kept, but neither scrolling nor
    // the scroll bar follows here.
    if (grid.DisableUpdateCount() == 0 && data.HandleAllocated())
    {
        ScrollWindowEx(data.Handle(), dx, 0, &area, &area, nullptr, nullptr, SW_INVALIDATE);
        Invalidate();
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, m_LeftCol, 0};
        SetScrollInfo(data.Handle(), SB_HORZ, &info, TRUE);
    }
}

// The position is the sort priority, 0 being the first; -1 means the column is not sorted on.
int TWexGridHeader::SortIndexOf(const TWexGridColumn* a_Column) const
{
    const auto found = std::find(m_SortList.begin(), m_SortList.end(), a_Column);
    return found == m_SortList.end() ? -1 : static_cast<int>(found - m_SortList.begin());
}

// The index is clamped to the list's ends. Duplicates are not looked for, so the caller must keep
// a column from being entered twice: RemoveSort erases one entry.
void TWexGridHeader::InsertSort(int a_Index, TWexGridColumn* a_Column)
{
    m_SortList.insert(m_SortList.begin() + std::clamp(a_Index, 0, SortCount()), a_Column);
}

void TWexGridHeader::RemoveSort(TWexGridColumn* a_Column)
{
    const auto found = std::find(m_SortList.begin(), m_SortList.end(), a_Column);
    if (found != m_SortList.end())
    {
        m_SortList.erase(found);
    }
}

void TWexGridHeader::ColumnsChanged()
{
    Invalidate();
    LayoutColumns();
    // Before the rows area has a window there are no scroll bars to set, so just the layout is
    // done.
    if (GetGrid()->Data().HandleAllocated())
    {
        UpdateGridScrollBars();
    }
}

void TWexGridHeader::SortOrderChanged()
{
    if (m_DisableSortOrderCount == 0)
    {
        DoSortOrderChanged();
    }
}

// Calls nest, and only the one that brings the count back to 0 repaints: after two pushes the
// first pop does nothing. That repaint comes whether or not the order changed in between.
void TWexGridHeader::PopDisableUpdateSortOrder()
{
    VCL_ASSERT(m_DisableSortOrderCount > 0,
               ClassName() + ".PopDisableUpdateSortOrder: " +
                   "PopDisableUpdateSortOrder called without prior PushDisableUpdateSortOrder.");
    if (--m_DisableSortOrderCount == 0)
    {
        DoSortOrderChanged();
    }
}

void TWexGridHeader::DoSortOrderChanged()
{
    Invalidate();
    GetGrid()->Data().Invalidate();
}

void TWexGridHeader::UpdateGridScrollBars()
{
    TWexCustomGrid2& grid = *GetGrid();
    grid.Data().UpdateScrollBars();
    grid.Data().Invalidate();
    grid.Panel().Invalidate();
}

void TWexGridHeader::InvalidateColumnHeader(const TWexGridColumn* a_Column)
{
    if (a_Column != nullptr && a_Column->HeaderRect.left != -1)
    {
        InvalidateControlRect(this, a_Column->HeaderRect, true);
    }
}

namespace
{
// Rounds a half to the even neighbour.
int RoundEven(double a_Value)
{
    return static_cast<int>(std::nearbyint(a_Value));
}
} // namespace

// Fits the shown columns to the client width, changing only those with CanSize. Without a column,
// or with one that is last or not shown, all sizable columns share the space in proportion: 300
// wide with 60 not sizable leaves 240, so widths 100 and 60 become 150 and 90. Otherwise the
// columns up to and including a_Column keep their widths and those to its right share the rest.
void TWexGridHeader::AdjustColumnWidths(TWexGridColumn* a_Column)
{
    TWexCustomGrid2& grid = *GetGrid();
    if (!grid.AutoSizeColumns() || !grid.Data().HandleAllocated())
    {
        return;
    }
    const int fullWidth = grid.Data().ClientWidth();
    const int shown = VisibleCount();
    std::vector<TWexGridColumn*> columns;
    for (int index = 0; index < shown; ++index)
    {
        columns.push_back(GetVisibleCol(index));
    }
    const auto at = std::find(columns.begin(), columns.end(), a_Column);
    // The test for the end must precede at + 1, which may not be formed from the end iterator.
    if (a_Column == nullptr || at == columns.end() || at + 1 == columns.end())
    {
        int width = fullWidth;
        int sizable = 0;
        for (const TWexGridColumn* column : columns)
        {
            if (column->CanSize)
            {
                sizable += column->Width();
            }
            else
            {
                width -= column->Width();
            }
        }
        // With no sizable columns the sum is 0 and would be the divisor below.
        if (sizable != 0)
        {
            for (TWexGridColumn* column : columns)
            {
                if (column->CanSize)
                {
                    column->StoreWidth(RoundEven(static_cast<double>(column->Width()) * width / sizable));
                }
            }
        }
    }
    else
    {
        int before = 0;
        for (auto column = columns.begin(); column <= at; ++column)
        {
            before += (*column)->Width();
        }
        // With a client width of 400 and 200 up to a_Column, 200 is left; a column of 50 that is
        // not sizable brings that to 150, which sizable widths of 60 and 40 divide into 90 and 60.
        int rest = fullWidth - before;
        int sizable = 0;
        for (auto column = at + 1; column != columns.end(); ++column)
        {
            if ((*column)->CanSize)
            {
                sizable += (*column)->Width();
            }
            else
            {
                rest -= (*column)->Width();
            }
        }
        if (sizable != 0)
        {
            bool raised = false;
            int newWidths = 0;
            for (auto column = at + 1; column != columns.end(); ++column)
            {
                if ((*column)->CanSize)
                {
                    const int width = RoundEven(static_cast<double>((*column)->Width()) * rest / sizable);
                    raised = raised || width < MIN_COLUMN_WIDTH;
                    (*column)->StoreWidth(width);
                    // The width is read back after storing, so the sum holds what the column
                    // really kept.
                    newWidths += (*column)->Width();
                }
            }
            // When a share fell below the minimum, a_Column takes up the difference: if 30 was
            // left but the columns kept 40, it becomes 10 narrower.
            if (raised)
            {
                a_Column->StoreWidth(a_Column->Width() + rest - newWidths);
            }
        }
    }
    // The last column absorbs the rounding. Three equal columns in 100 pixels each round to 33,
    // and the last becomes 100 - 66 = 34.
    if (!columns.empty() && columns.back()->CanSize)
    {
        int before = 0;
        for (auto column = columns.begin(); column + 1 != columns.end(); ++column)
        {
            before += (*column)->Width();
        }
        columns.back()->StoreWidth(fullWidth - before);
    }
    ColumnsChanged();
}

// Looks at the shown columns only, so scrolling sideways can change the answer and with it the
// header's height.
bool TWexGridHeader::HasSubTitles() const
{
    for (int index = 0; index < VisibleCount(); ++index)
    {
        if (!GetVisibleCol(index)->SubTitle().empty())
        {
            return true;
        }
    }
    return false;
}

void TWexGridHeader::AdjustHeight()
{
    TWexCustomGrid2& grid = *GetGrid();
    int height = grid.DefaultRowHeight();
    if (HasSubTitles())
    {
        Canvas().Font().Assign(Font());
        height += Canvas().TextHeight("qQ");
    }
    // Paint calls this method, so the comparison is what ends the cycle: the repaint after a
    // resize finds the height already right. The layout is redone because each HeaderRect reaches
    // down to Height().
    if (height != Height())
    {
        SetBounds(Left(), Top(), Width(), height);
        LayoutColumns();
        grid.Panel().AdjustHeight();
    }
}

void TWexGridHeader::Paint()
{
    AdjustHeight();
    TWexCustomGrid2& grid = *GetGrid();
    vcl::TCanvas& canvas = Canvas();
    canvas.Brush().Color = grid.HeaderColor();
    canvas.FillRect(ClientRect());
    int right = 0;
    for (int index = 0; index < VisibleCount(); ++index)
    {
        TWexGridColumn& column = *GetVisibleCol(index);
        const RECT rect = column.HeaderRect;
        right = rect.right;
        // The font is set before measuring, because drawing the previous column may have changed
        // it. The hint holds the full title and subtitle when either was cut, and is empty when
        // both fit.
        canvas.Font().Assign(grid.Font());
        const std::string title = canvas.EndEllipsis(column.Title(), rect);
        const std::string subTitle = canvas.EndEllipsis(column.SubTitle(), rect);
        column.HintText = title != column.Title() || subTitle != column.SubTitle()
                              ? column.Title() + (column.SubTitle().empty() ? "" : " - " + column.SubTitle())
                              : std::string();
        grid.DrawHeaderCell(canvas, rect, column);
        grid.DrawHeaderText(canvas, rect, column);
    }
    // The strip to the right of the last column gets an empty face, so the header looks
    // continuous.
    if (right < Width())
    {
        DrawButtonFace(canvas, RECT{right, 0, Width(), Height()}, grid.HeaderColors(), 4);
    }
}

// An empty result means there is no place for settings, and both loading and saving test for it.
std::string TWexGridHeader::SettingsKey() const
{
    const TWexCustomGrid2& grid = *GetGrid();
    const std::string name = grid.RootName();
    if (grid.RootKey.empty() || name.empty())
    {
        return {};
    }
    std::string key = grid.RootKey + "\\" + name;
    // A leading backslash makes the registry open the key from the root. Without it, opening
    // Column1 on the same object after Column0 would search below Column0.
    return key.front() == '\\' ? key : "\\" + key;
}

// Stored settings count only as a whole: the number of columns must match and each column must
// find its values. The check stops at the first failure and leaves another key open, so
// LoadSettings opens the main key again.
bool TWexGridHeader::IsSettingsComplete(vcl::TRegistry& a_Registry)
{
    const std::string key = SettingsKey();
    if (!a_Registry.OpenKey(key, false) || !a_Registry.ValueExists("ColumnCount") ||
        a_Registry.ReadInteger("ColumnCount") != ColCount())
    {
        return false;
    }
    bool complete = true;
    for (int index = 0; index < ColCount() && complete; ++index)
    {
        complete = a_Registry.OpenKey(key + "\\Column" + std::to_string(index), false);
        if (complete)
        {
            Columns(index)->IsSettingsComplete(a_Registry, complete);
        }
    }
    return complete;
}

void TWexGridHeader::LoadSettings()
{
    TWexCustomGrid2& grid = *GetGrid();
    const std::string key = SettingsKey();
    vcl::TRegistry registry;
    if (key.empty() || !IsSettingsComplete(registry))
    {
        grid.SetDefaultSettings();
        return;
    }
    registry.OpenKey(key, false);
    const int count = registry.ReadInteger("ColumnCount");
    // Sort changes made while the columns are read are held back, giving one repaint at the pop.
    // The failure path must pop and restore automatic sizing as well, or the grid would stay in
    // this state.
    PushDisableUpdateSortOrder();
    const bool autoSize = grid.AutoSizeColumns();
    try
    {
        grid.SetAutoSizeColumns(false);
        for (int index = 0; index < count && index < ColCount(); ++index)
        {
            if (registry.OpenKey(key + "\\Column" + std::to_string(index), false))
            {
                Columns(index)->ReadSettings(registry);
            }
        }
        AdjustColumnWidths(nullptr);
        ColumnsChanged();
    }
    catch (...)
    {
        PopDisableUpdateSortOrder();
        grid.SetAutoSizeColumns(autoSize);
        throw;
    }
    PopDisableUpdateSortOrder();
    grid.SetAutoSizeColumns(autoSize);
}

// The keys are created when absent, and nothing is saved if the main key cannot be opened. Each
// column is stored under its current index.
void TWexGridHeader::SaveSettings()
{
    const std::string key = SettingsKey();
    vcl::TRegistry registry;
    if (key.empty() || !registry.OpenKey(key, true))
    {
        return;
    }
    registry.WriteInteger("ColumnCount", ColCount());
    for (int index = 0; index < ColCount(); ++index)
    {
        if (registry.OpenKey(key + "\\Column" + std::to_string(index), true))
        {
            Columns(index)->WriteSettings(registry);
        }
    }
}

TWexGridPanel::TWexGridPanel(TWexCustomGrid2* a_Grid) : TWexCustomControl(a_Grid)
{
    SetBorderStyle(TBorderStyle::bsNone);
    SetBounds(0, 0, a_Grid->Width(), a_Grid->DefaultRowHeight());
}

TWexCustomGrid2* TWexGridPanel::GetGrid() const
{
    auto* grid = dynamic_cast<TWexCustomGrid2*>(Owner());
    VCL_ASSERT(grid != nullptr, ClassName() + ".GetGrid: Owner must be a TWexCustomGrid2.");
    return grid;
}

// A hidden header gives 0, which collapses the panel.
int TWexGridPanel::FittingHeight() const
{
    const TWexCustomGrid2& grid = *GetGrid();
    return grid.ShowHeader() ? grid.Header().Height() : 0;
}

// A new height makes the grid realign its parts; an unchanged one does nothing, so repeated calls
// from the header's painting cost little.
void TWexGridPanel::AdjustHeight()
{
    TWexCustomGrid2& grid = *GetGrid();
    const int height = FittingHeight();
    if (height != Height())
    {
        SetBounds(Left(), Top(), Width(), height);
        grid.Realign();
    }
}
