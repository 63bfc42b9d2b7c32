/*
 * Changes the state of one column and tells the header or the grid what has to follow. Texts only
 * repaint the column's header, alignment and margin repaint the column, and width, visibility and
 * fixing make the header adjust its columns. The header's sort list decides which columns are
 * sorted on and in what order; the column itself keeps just its direction. Sorting by menu or
 * click makes several such changes between a push and a pop that hold back the sort update. The
 * settings go through a registry key the caller has opened.
 */
#include "WexGridColumn.h"

#include "WexCustomGrid2.h"

#include "vcl/SysUtils.h"

#include <algorithm>

TWexGridColumn::TWexGridColumn(TWexGridHeader* a_Header) : m_Header(a_Header)
{
    VCL_ASSERT(a_Header != nullptr, ClassName() + ".Create:  Parameter cannot be nil");
    TWexCustomGrid2* grid = a_Header->GetGrid();
    // Font and width are copied once; a later change in the grid does not come back here.
    m_Font.Assign(grid->Font());
    m_Width = grid->DefaultColWidth;
}

TWexGridColumn::~TWexGridColumn() = default;

void TWexGridColumn::InvalidateHeader()
{
    m_Header->InvalidateColumnHeader(this);
}

void TWexGridColumn::SetAlignment(uint8_t a_Value)
{
    m_Alignment = a_Value;
    m_Header->GetGrid()->InvalidateColumn(this);
}

void TWexGridColumn::SetMargin(int a_Value)
{
    m_Margin = a_Value;
    m_Header->GetGrid()->InvalidateColumn(this);
}

void TWexGridColumn::SetCanSort(bool a_Value)
{
    m_CanSort = a_Value;
    InvalidateHeader();
}

void TWexGridColumn::SetTitle(const std::string& a_Value)
{
    m_Title = a_Value;
    InvalidateHeader();
}

void TWexGridColumn::SetSubTitle(const std::string& a_Value)
{
    m_SubTitle = a_Value;
    InvalidateHeader();
}

void TWexGridColumn::SetWidth(int a_Value)
{
    // The comparison uses the value before the limit: asking for 10 at width 15 stores 15 again
    // and still adjusts the columns.
    if (!CanSize || a_Value == m_Width)
    {
        return;
    }
    m_Width = std::max(a_Value, MIN_COLUMN_WIDTH);
    m_Header->AdjustColumnWidths(this);
    m_Header->ColumnsChanged();
}

void TWexGridColumn::StoreWidth(int a_Value)
{
    m_Width = std::max(a_Value, MIN_COLUMN_WIDTH);
}

void TWexGridColumn::SetVisible(bool a_Value)
{
    if (a_Value == m_Visible || m_Fixed)
    {
        return;
    }
    m_Visible = a_Value;
    m_Header->SortOrderChanged();
    m_Header->AdjustColumnWidths(nullptr);
    m_Header->ColumnsChanged();
    if (m_Header->OnColumnVisibleChanged)
    {
        m_Header->OnColumnVisibleChanged(m_Header, this);
    }
}

void TWexGridColumn::SetFixed(bool a_Value)
{
    if (a_Value == m_Fixed)
    {
        return;
    }
    if (a_Value)
    {
        // Must come before m_Fixed is set, because SetVisible ignores a fixed column and a hidden
        // one would stay hidden.
        SetVisible(true);
        m_Fixed = true;
        // The target needs a FixedCols that already counts this column, hence m_Fixed first: with
        // two others fixed it is 3 - 1 = 2, just behind them.
        m_Header->MoveColumn(this, m_Header->FixedCols() - 1);
    }
    else
    {
        m_Fixed = false;
        // Here the column must no longer be counted: with two left fixed it lands at 2, the first
        // place after them.
        m_Header->MoveColumn(this, m_Header->FixedCols());
    }
    m_Header->ColumnsChanged();
}

int TWexGridColumn::SortIndex() const
{
    return m_Header->SortIndexOf(this);
}

void TWexGridColumn::SetSortIndex(int a_Value)
{
    // Taken out first, so a sorted column moves instead of standing in the list twice, and the
    // limit below is the count without it. From a list of three, the value 5 puts the column at 2,
    // the end.
    m_Header->RemoveSort(this);
    if (a_Value != -1)
    {
        m_Header->InsertSort(std::min(a_Value, m_Header->SortCount()), this);
    }
    InvalidateHeader();
    m_Header->SortOrderChanged();
}

void TWexGridColumn::SetSortOrder(uint8_t a_Value)
{
    if (a_Value != m_SortOrder)
    {
        m_SortOrder = a_Value;
        InvalidateHeader();
        m_Header->SortOrderChanged();
    }
}

// Not sorted: the only sort column in a_Order; sorted the other way: a_Order; sorted
// this way: no longer sorted.
void TWexGridColumn::Sort(uint8_t a_Order)
{
    // Each SetSortIndex and SetSortOrder below reports a new sort order; the push holds that back
    // until the list is complete. The pop has to follow on every way out, also after an exception.
    m_Header->PushDisableUpdateSortOrder();
    try
    {
        if (SortIndex() == -1)
        {
            while (m_Header->SortCount() > 0)
            {
                // Removing entry 0 moves the next one up, so the loop ends with an empty list.
                m_Header->SortColumn(0)->SetSortIndex(-1);
            }
            SetSortOrder(a_Order);
            SetSortIndex(0);
        }
        else if (m_SortOrder != a_Order)
        {
            SetSortOrder(a_Order);
        }
        else
        {
            SetSortIndex(-1);
        }
    }
    catch (...)
    {
        m_Header->PopDisableUpdateSortOrder();
        throw;
    }
    m_Header->PopDisableUpdateSortOrder();
}

void TWexGridColumn::SortAscending()
{
    Sort(0);
}

void TWexGridColumn::SortDescending()
{
    Sort(1);
}

// Plain clicks on an unsorted column make it the only one, ascending, then flip it between
// descending and ascending without ever removing it. In a list of several, a plain click flips
// this column and keeps the others. With a_Add the column joins at the end, ascending, or leaves
// the list.
void TWexGridColumn::ClickSort(bool a_Add)
{
    m_Header->PushDisableUpdateSortOrder();
    try
    {
        const bool sorted = SortIndex() != -1;
        if (!sorted && !a_Add)
        {
            while (m_Header->SortCount() > 0)
            {
                m_Header->SortColumn(0)->SetSortIndex(-1);
            }
            SetSortOrder(0);
            SetSortIndex(0);
        }
        else if (!sorted)
        {
            SetSortOrder(0);
            SetSortIndex(m_Header->SortCount());
        }
        else if (a_Add)
        {
            SetSortIndex(-1);
        }
        else
        {
            SetSortOrder(m_SortOrder == 0 ? 1 : 0);
        }
    }
    catch (...)
    {
        m_Header->PopDisableUpdateSortOrder();
        throw;
    }
    m_Header->PopDisableUpdateSortOrder();
}

int TWexGridColumn::VisibleIndex() const
{
    for (int index = 0; index < m_Header->VisibleCount(); ++index)
    {
        if (m_Header->GetVisibleCol(index) == this)
        {
            return index;
        }
    }
    return -1;
}

void TWexGridColumn::MoveToVisibleIndex(int a_Index)
{
    if (a_Index == -1)
    {
        return;
    }
    const int own = VisibleIndex();
    const int count = m_Header->VisibleCount();
    if (a_Index >= 0 && a_Index < own)
    {
        m_Header->MoveColumn(this, m_Header->IndexOfColumn(m_Header->GetVisibleCol(a_Index)));
    }
    else if (a_Index > own && a_Index < count)
    {
        // Taking the column out moves the later ones one place left, hence the - 1. With A B C D
        // all shown, moving A to 2 finds C at 2 and targets 1, giving B A C D.
        m_Header->MoveColumn(this, m_Header->IndexOfColumn(m_Header->GetVisibleCol(a_Index)) - 1);
    }
    else if (a_Index == count)
    {
        // The end of the whole list, behind hidden columns too.
        m_Header->MoveColumn(this, m_Header->ColCount() - 1);
    }
    else
    {
        return;
    }
    m_Header->Invalidate();
    m_Header->ColumnsChanged();
}

namespace
{
// These names must stay in step with ReadSettings and WriteSettings, or the check answers for
// other values than those stored.
constexpr const char* kIntegerValues[] = {"Alignment", "Margin", "SortIndex", "SortOrder", "Width"};
constexpr const char* kBooleanValues[] = {"CanMove", "CanSize", "CanSort", "Fixed", "Visible"};
} // namespace

// Only ever turns a_Complete to false, so the caller starts with true and can pass the same flag
// through several columns.
void TWexGridColumn::IsSettingsComplete(vcl::TRegistry& a_Registry, bool& a_Complete)
{
    for (const char* name : kIntegerValues)
        a_Complete = a_Complete && a_Registry.ValueExists(name);
    for (const char* name : kBooleanValues)
        a_Complete = a_Complete && a_Registry.ValueExists(name);
    a_Complete = a_Complete && a_Registry.ValueExists("Title");
}

// A value missing from the key leaves its property as it is. Fixed is read before Visible, so a
// column read as fixed stays visible whatever the key says.
void TWexGridColumn::ReadSettings(vcl::TRegistry& a_Registry)
{
    if (a_Registry.ValueExists("Alignment"))
        SetAlignment(static_cast<uint8_t>(a_Registry.ReadInteger("Alignment")));
    if (a_Registry.ValueExists("CanMove"))
        CanMove = a_Registry.ReadBool("CanMove");
    if (a_Registry.ValueExists("CanSize"))
        CanSize = a_Registry.ReadBool("CanSize");
    if (a_Registry.ValueExists("CanSort"))
        SetCanSort(a_Registry.ReadBool("CanSort"));
    if (a_Registry.ValueExists("Fixed"))
        SetFixed(a_Registry.ReadBool("Fixed"));
    if (a_Registry.ValueExists("Margin"))
        SetMargin(a_Registry.ReadInteger("Margin"));
    if (a_Registry.ValueExists("SortIndex"))
        SetSortIndex(a_Registry.ReadInteger("SortIndex"));
    if (a_Registry.ValueExists("SortOrder"))
        SetSortOrder(static_cast<uint8_t>(a_Registry.ReadInteger("SortOrder")));
    if (a_Registry.ValueExists("Title"))
        SetTitle(a_Registry.ReadString("Title"));
    if (a_Registry.ValueExists("Visible"))
        SetVisible(a_Registry.ReadBool("Visible"));
    if (a_Registry.ValueExists("Width"))
        StoreWidth(a_Registry.ReadInteger("Width"));
}

void TWexGridColumn::WriteSettings(vcl::TRegistry& a_Registry)
{
    a_Registry.WriteInteger("Alignment", m_Alignment);
    a_Registry.WriteBool("CanMove", CanMove);
    a_Registry.WriteBool("CanSize", CanSize);
    a_Registry.WriteBool("CanSort", m_CanSort);
    a_Registry.WriteBool("Fixed", m_Fixed);
    a_Registry.WriteInteger("Margin", m_Margin);
    // An unsorted column writes -1, which ReadSettings turns back into leaving the sort list.
    a_Registry.WriteInteger("SortIndex", SortIndex());
    a_Registry.WriteInteger("SortOrder", m_SortOrder);
    a_Registry.WriteString("Title", m_Title);
    a_Registry.WriteBool("Visible", m_Visible);
    a_Registry.WriteInteger("Width", m_Width);
}
