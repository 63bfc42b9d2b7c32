#pragma once
// TWexGridData: the rows area of the custom grid, below the header. It keeps the
// current cell, the top row, the row count and the multi-row selection (of the grid's
// application objects), paints the rows through the grid's drawing operations, keeps
// the scroll ranges, and hands keys, clicks and mouse events to the grid. Its data
// comes from a derived area that positions a list on a row (GotoRow). It owns the
// selection.

#include "WexCustomControl.h"
#include "WexGridColumn.h"

#include <memory>

class TAppObjListSelection;
class TWexCustomGrid2;

// Bits of a cell's paint state.
constexpr int CELL_SELECTED = 1;
constexpr int CELL_FOCUSED = 2;

class TWexGridData : public TWexCustomControl
{
public:
    // a_Grid must be given ("CreateOnGrid:  Parameter cannot be nil").
    explicit TWexGridData(TWexCustomGrid2* a_Grid);
    ~TWexGridData() noexcept(false) override;

    // The owner; it must be a TWexCustomGrid2 ("GetGrid: Owner must be a TWexCustomGrid2.").
    TWexCustomGrid2* GetGrid() const;

    // Drag-and-drop over the part is the grid's: handed on to it with the point moved
    // into the grid's client coordinates.
    void DragOver(vcl::TObject* a_Source, int a_X, int a_Y, vcl::TDragState a_State, bool& a_Accept) override;
    void DragDrop(vcl::TObject* a_Source, int a_X, int a_Y) override;
    void DoStartDrag() override;
    void DoEndDrag(vcl::TObject* a_Target, int a_X, int a_Y) override;

    const TWexGridCell& CurrentCell() const { return m_CurrentCell; }
    void StoreCurrentCell(const TWexGridCell& a_Cell) { m_CurrentCell = a_Cell; }
    int Row() const { return m_CurrentCell.Row; }
    // Clamped to 0 .. RowCount - 1 (-1 without rows), then MoveToCell.
    void SetRow(int a_Value);
    int TopRow() const { return m_TopRow; }
    // Clamped; scrolls the window by whole rows.
    void SetTopRow(int a_Value);
    int RowCount() const { return m_RowCount; }
    void SetRowCount(int a_Value) { m_RowCount = a_Value; }
    int Anchor() const { return m_Anchor; }
    TAppObjListSelection& Selection() { return *m_Selection; }
    void ClearSelection();
    // The selection's count with MultiSelect, else 1.
    int SelectedCount() const;
    // The grid's current row object (none without data) in the selection.
    bool IsCurrentObjectSelected() const;
    void SelectCurrentObject(bool a_Selected);

    int RowHeight() const;
    int VisibleRows() const;
    // Rows after TopRow that painting covers; -1 when none is at or after TopRow.
    int PageRows() const;
    RECT CellRect(const TWexGridCell& a_Cell) const;
    RECT RowRect(int a_Row) const;
    TWexGridCell CellAt(int a_X, int a_Y) const;
    void InvalidateCell(const TWexGridCell& a_Cell);
    void InvalidateRow(int a_Row);

    // The one way the cursor moves: exit, set, enter, scroll into view.
    void MoveToCell(const TWexGridCell& a_Cell);
    void ScrollInView(const TWexGridCell& a_Cell);
    void UpdateScrollBars();

    // Called after every assignment of TopRow.
    virtual void TopRowChanged() {}
    // Flags: vcl::ssShift and vcl::ssCtrl; only with MultiSelect and a row.
    virtual void DoSelectRow(vcl::TShiftState a_Flags, int a_Row);
    // Positions the underlying data on the row (the grid's current object).
    virtual void GotoRow(int) {}
    virtual bool IsRowSelected(int) { return false; }
    virtual void SyncRow() {}
    virtual void DataChanged() {}

protected:
    // Both scroll bars.
    void CreateParams(TCreateParams& a_Params) override;
    void Paint() override;
    void PaintWindow(HDC a_Context) override;
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void KeyUp(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void KeyPress(char& a_Key) override;
    void Click() override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    // The cursor's cell, or with RowSelect its row when the row changes.
    void InvalidateCursor(const TWexGridCell& a_Cell, bool a_RowChanged);
    void PaintBackground(vcl::TCanvas& a_Canvas);
    void PaintRows(vcl::TCanvas& a_Canvas, const RECT& a_Clip);
    void VerticalScroll(WPARAM a_Request);
    void HorizontalScroll(WPARAM a_Request);
    // A new client size (the bounds or a scroll bar shown or hidden): the scroll bars
    // and the fitted column widths follow, once at a time.
    void ClientSized();
    // Invalidates the visible rows whose objects are selected.
    void InvalidateSelectedRows();

    TWexGridCell m_CurrentCell;
    int m_TopRow = 0;
    int m_RowCount = 0;
    int m_Anchor = 0;
    std::unique_ptr<TAppObjListSelection> m_Selection;
    bool m_Sizing = false;
};
