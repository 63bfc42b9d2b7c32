#pragma once
// The rows area of the application-object grid: rows are the objects of the grid's
// list, positioned by moving the list's cursor; painting leaves the cursor where it was.

#include "WexGridData.h"

class TAppObjGrid2;

class TAppObjGridData : public TWexGridData
{
public:
    explicit TAppObjGridData(TAppObjGrid2* a_Grid);

    // The owner as a TAppObjGrid2 ("GetGrid: Owner must be a TAppObjGrid2.").
    TAppObjGrid2* GetAppObjGrid() const;

    void DoSelectRow(vcl::TShiftState a_Flags, int a_Row) override;
    // Moves the list to the row and loads its object into the grid's current object.
    void GotoRow(int a_Row) override;
    bool IsRowSelected(int a_Row) override;
    void SyncRow() override;
    // Row count and current row from the list.
    void DataChanged() override;

protected:
    void Paint() override;
    void Click() override;

private:
    // The list is set, open and not empty.
    bool HasRows() const;
};
