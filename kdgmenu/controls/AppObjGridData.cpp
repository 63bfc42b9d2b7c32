/*
 * Treats a row number as the list's record number: GotoRow moves the list cursor by the difference
 * and loads that record into the grid's current object. DataChanged takes row count and position
 * from the list, while SyncRow takes the position alone. Row selection, painting and the
 * multi-select test run between PushDisableUpdateCurrentAppObj and its pop, which is also reached
 * when an exception passes through. A missing, closed or empty list counts as having no rows, and
 * row -1 then stands for no current row.
 */
#include "AppObjGridData.h"

#include "AppObjGrid2.h"

#include "AppObj.h"
#include "AppObjList.h"
#include "AppObjListSelection.h"

#include "vcl/SysUtils.h"

TAppObjGridData::TAppObjGridData(TAppObjGrid2* a_Grid) : TWexGridData(a_Grid)
{
}

TAppObjGrid2* TAppObjGridData::GetAppObjGrid() const
{
    auto* grid = dynamic_cast<TAppObjGrid2*>(Owner());
    VCL_ASSERT(grid != nullptr, ClassName() + ".GetGrid: Owner must be a TAppObjGrid2.");
    return grid;
}

bool TAppObjGridData::HasRows() const
{
    TAppObjList* list = GetAppObjGrid()->AppObjList();
    return list != nullptr && list->GetActive() && !list->CheckEmpty();
}

void TAppObjGridData::DataChanged()
{
    TAppObjGrid2& grid = *GetAppObjGrid();
    TAppObjList* list = grid.AppObjList();
    const bool active = list != nullptr && list->GetActive();
    SetRowCount(active ? list->GetCount() : 0);
    const int row = active ? list->GetRecordnr() : -1;
    // Without a current column the row alone is no cell: the first shown column comes
    // with it.
    TWexGridHeader& header = grid.Header();
    if (grid.CurrentColumn() == nullptr && header.VisibleCount() > 0)
    {
        // With the cursor on record 4 and no current column, the cell becomes the first visible
        // column at row 4; with zero rows it becomes row -1, whatever record number the list
        // reports.
        MoveToCell(TWexGridCell{header.GetVisibleCol(0), RowCount() == 0 ? -1 : row});
    }
    else
    {
        SetRow(row);
    }
    UpdateScrollBars();
    Invalidate();
}

void TAppObjGridData::SyncRow()
{
    SetRow(HasRows() ? GetAppObjGrid()->AppObjList()->GetRecordnr() : -1);
}

void TAppObjGridData::GotoRow(int a_Row)
{
    if (!HasRows())
    {
        return;
    }
    TAppObjGrid2& grid = *GetAppObjGrid();
    TAppObjList& list = *grid.AppObjList();
    if (a_Row != list.GetRecordnr())
    {
        // MoveBy takes a distance: from record 3, row 10 is a move of 7 and row 1 a move of -2.
        list.MoveBy(a_Row - list.GetRecordnr());
    }
    // Loading also happens when the cursor did not move, so the current object matches the record
    // in either case.
    list.LoadAppObj(grid.CurrentAppObj());
}

bool TAppObjGridData::IsRowSelected(int a_Row)
{
    TAppObjGrid2& grid = *GetAppObjGrid();
    // With single selection a comparison is enough and the cursor stays put. Multi-selection has
    // to load the row's object to judge it, which leaves the cursor on a_Row.
    if (!grid.MultiSelect())
    {
        return a_Row == Row();
    }
    if (a_Row < 0 || a_Row >= RowCount() || !HasRows())
    {
        return false;
    }
    TAppObjList& list = *grid.AppObjList();
    list.PushDisableUpdateCurrentAppObj();
    bool selected = false;
    try
    {
        GotoRow(a_Row);
        selected = IsCurrentObjectSelected();
    }
    catch (...)
    {
        list.PopDisableUpdateCurrentAppObj();
        throw;
    }
    list.PopDisableUpdateCurrentAppObj();
    return selected;
}

void TAppObjGridData::DoSelectRow(vcl::TShiftState a_Flags, int a_Row)
{
    if (!HasRows())
    {
        return;
    }
    TAppObjList& list = *GetAppObjGrid()->AppObjList();
    list.PushDisableUpdateCurrentAppObj();
    try
    {
        TWexGridData::DoSelectRow(a_Flags, a_Row);
    }
    catch (...)
    {
        list.PopDisableUpdateCurrentAppObj();
        throw;
    }
    list.PopDisableUpdateCurrentAppObj();
}

void TAppObjGridData::Paint()
{
    if (!HasRows())
    {
        TWexGridData::Paint();
        return;
    }
    TAppObjList& list = *GetAppObjGrid()->AppObjList();
    const int32_t remembered = list.GetRecordnr();
    list.PushDisableUpdateCurrentAppObj();
    // The cursor moves back while updates are still disabled; popping first would let that move
    // count as a change of the current object.
    auto restore = [&]()
    {
        if (list.GetRecordnr() != remembered)
        {
            list.MoveBy(remembered - list.GetRecordnr());
        }
        list.PopDisableUpdateCurrentAppObj();
    };
    try
    {
        TWexGridData::Paint();
    }
    catch (...)
    {
        restore();
        throw;
    }
    restore();
}

void TAppObjGridData::Click()
{
    TWexGridData::Click();
    TAppObjGrid2& grid = *GetAppObjGrid();
    const auto* column = static_cast<const TAppObjGridColumn*>(grid.CurrentColumn());
    // HasRows comes before GetCurrentAppObj in the call below, so a click on an empty grid raises
    // no event.
    if (grid.OnCellClick && HasRows() && column != nullptr)
    {
        grid.OnCellClick(&grid, CurrentCell(),
                         grid.AppObjList()->GetCurrentAppObj()->GetPropByRef(column->AppPropRef()));
    }
}
