#pragma once
// TWexGridHeader: the column header strip of the custom grid. It owns the grid's
// columns in display order and keeps the sort list (the sort columns by priority, not
// owned), lays the shown columns out from LeftCol, paints their faces and sort
// symbols, stores the column settings in the registry, and handles the mouse:
// click-sorting, dragging a column with a floating copy and drop arrows, resizing with
// a not-xor tracking line, its popup menu and hints. TWexGridPanel holds the header
// above the rows.

#include "Owned.h"
#include "WexCustomControl.h"
#include "WexGridColumn.h"

#include "vcl/Forms.h"
#include "vcl/Menus.h"

#include <functional>
#include <memory>
#include <vector>

class TWexCustomGrid2;
class TWexFloatingColumn;
class TWexDropArrows;

using TColumnVisibleChangedEvent = std::function<void(vcl::TObject* a_Sender, TWexGridColumn* a_Column)>;

// Entries of the header menu.
constexpr int HM_SORT_ASCENDING = 0;
constexpr int HM_SORT_DESCENDING = 1;
constexpr int HM_HIDE_COLUMN = 2;
constexpr int HM_FIX_COLUMN = 3;
constexpr int HM_SETTINGS_FORM = 4;
using THeaderMenuSet = uint8_t;
constexpr THeaderMenuSet HeaderMenuBit(int a_Entry)
{
    return static_cast<THeaderMenuSet>(1U << a_Entry);
}
constexpr THeaderMenuSet HEADER_MENU_ALL = 0x1F;

// The cursor number of the column-move cursor in the screen's cursor table.
constexpr vcl::TCursor crColumnMove = 42;

class TWexGridHeader : public TWexCustomControl
{
public:
    // a_Grid must be given ("CreateOnGrid:  Parameter cannot be nil").
    explicit TWexGridHeader(TWexCustomGrid2* a_Grid);
    ~TWexGridHeader() noexcept(false) override;

    // The owner; it must be a TWexCustomGrid2 ("GetGrid: Owner must be a TWexCustomGrid2.").
    TWexCustomGrid2* GetGrid() const;

    // Drag-and-drop over the part is the grid's: handed on to it with the point moved
    // into the grid's client coordinates; as the header lies at the grid's top, only x
    // moves (and y for the end of a drag).
    void DragOver(vcl::TObject* a_Source, int a_X, int a_Y, vcl::TDragState a_State, bool& a_Accept) override;
    void DragDrop(vcl::TObject* a_Source, int a_X, int a_Y) override;
    void DoStartDrag() override;
    void DoEndDrag(vcl::TObject* a_Target, int a_X, int a_Y) override;

    // Columns in display order.
    int ColCount() const { return static_cast<int>(m_Columns.size()); }
    TWexGridColumn* Columns(int a_Index) const;
    int IndexOfColumn(const TWexGridColumn* a_Column) const;
    // Appends a column made on this header.
    TWexGridColumn* AddColumn(std::unique_ptr<TWexGridColumn> a_Column);
    // Takes the column out of the list and puts it in at a_To.
    void MoveColumn(TWexGridColumn* a_Column, int a_To);
    // Empties the sort list, leaves the grid without a current column, then frees the
    // columns.
    void ClearColumns();

    int FixedCols() const;
    int MaxVisibleCount() const;
    int MaxVisibleWidth() const;
    // The columns shown now: MaxVisibleCount minus LeftCol.
    int VisibleCount() const { return MaxVisibleCount() - m_LeftCol; }
    // The fixed columns first, then the visible ones after the first LeftCol; a_Index
    // outside them asserts "GetVisibleCol: Column not found.".
    TWexGridColumn* GetVisibleCol(int a_Index) const;
    int LeftCol() const { return m_LeftCol; }
    // Scrolls the rows and the header by whole columns; ignored outside 0 .. MaxLeftCol.
    void SetLeftCol(int a_Value);
    int MaxLeftCol() const { return m_MaxLeftCol; }
    void SetMaxLeftCol(int a_Value) { m_MaxLeftCol = a_Value; }

    // The sort list.
    int SortCount() const { return static_cast<int>(m_SortList.size()); }
    TWexGridColumn* SortColumn(int a_Index) const { return m_SortList[static_cast<size_t>(a_Index)]; }
    int SortIndexOf(const TWexGridColumn* a_Column) const;
    void InsertSort(int a_Index, TWexGridColumn* a_Column);
    void RemoveSort(TWexGridColumn* a_Column);
    void ClearSort() { m_SortList.clear(); }

    // Invalidate, LayoutColumns, then the grid's scroll bars when the rows have a window.
    void ColumnsChanged();
    // The sort-order hook, unless sort-order updates are pushed.
    void SortOrderChanged();
    void PushDisableUpdateSortOrder() { ++m_DisableSortOrderCount; }
    // The pop that reaches 0 runs the hook.
    void PopDisableUpdateSortOrder();
    void InvalidateColumnHeader(const TWexGridColumn* a_Column);
    // Fits the shown columns to the rows' width while the grid auto-sizes; a_Column is
    // the one the user resized, or null.
    void AdjustColumnWidths(TWexGridColumn* a_Column);
    // The row height, plus a text line when a shown column has a sub-title.
    void AdjustHeight();
    bool HasSubTitles() const;
    // The column settings under the grid's registry key; without RootKey and RootName
    // loading sets the defaults.
    void LoadSettings();
    void SaveSettings();
    // The key path, empty when RootKey or RootName is empty.
    std::string SettingsKey() const;

    bool ShowHeaderHints = false;
    TColumnVisibleChangedEvent OnColumnVisibleChanged;

    // The header menu (entries 0 to 6) and its last column.
    vcl::TPopupMenu& HeaderMenu() { return *m_Menu; }
    // Shows the menu for the header's client point, as a right button release does.
    void PopupHeaderMenu(int a_X, int a_Y);
    // The insertion index among the shown columns for a header x.
    int DropIndexAt(int a_X) const;
    // 0 idle, 1 dragging, 2 resizing, 3 pressed.
    int MouseState() const { return m_MouseState; }
    int DropIndex() const { return m_DropIndex; }
    TWexDropArrows& DropArrows() { return *m_DropArrows; }
    TWexFloatingColumn& FloatingColumn() { return *m_FloatingColumn; }

    // Lays the shown columns out from x 0; the others get (-1,-1,-1,-1).
    virtual void LayoutColumns();

protected:
    // Invalidates the header and the rows; TAppObjGridHeader applies the sort.
    virtual void DoSortOrderChanged();
    // The rows' scroll bars, then the rows and panel repaint.
    virtual void UpdateGridScrollBars();

    void Paint() override;
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void KeyUp(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void KeyPress(char& a_Key) override;
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void IdleMove(int a_X, int a_Y);
    void MoveFloatingColumn(POINT a_Point);
    void ShowDropArrows();
    void DrawResizeLine(int a_X);
    void CancelMouse();
    void MenuClick(vcl::TObject* a_Sender);
    // While the mouse is over the header its handler places the application's hints.
    void MouseEntered();
    void MouseLeft();
    void ShowHeaderHint(std::string& a_HintStr, bool& a_CanShow, vcl::THintInfo& a_HintInfo);
    bool IsSettingsComplete(vcl::TRegistry& a_Registry);
    // Newest first, each column out of the list before it goes: a column whose
    // in-place editor raises on its free passes that on and leaves the rest listed.
    void FreeColumns();

    std::vector<TOwned<TWexGridColumn>> m_Columns;
    std::vector<TWexGridColumn*> m_SortList;
    int m_LeftCol = 0;
    int m_MaxLeftCol = 0;
    int m_DisableSortOrderCount = 0;
    int m_MouseState = 0;
    TWexGridColumn* m_HotColumn = nullptr;
    TWexGridColumn* m_ResizeColumn = nullptr;
    POINT m_PressPoint{};
    int m_ResizeLine = 0;
    int m_ResizeLeftLine = 0;
    int m_DropIndex = -1;
    POINT m_HintPos{};
    vcl::TShowHintEvent m_SavedShowHint;
    bool m_HintHandlerSet = false;
    std::unique_ptr<vcl::TPopupMenu> m_Menu;
    std::unique_ptr<TWexDropArrows> m_DropArrows;
    std::unique_ptr<TWexFloatingColumn> m_FloatingColumn;
};

// The strip above the rows that holds the header; as high as the header while it shows.
class TWexGridPanel : public TWexCustomControl
{
public:
    explicit TWexGridPanel(TWexCustomGrid2* a_Grid);
    TWexCustomGrid2* GetGrid() const;
    // Takes the fitting height and realigns the grid when it changed.
    virtual void AdjustHeight();
    // The header's height while it shows, else 0.
    virtual int FittingHeight() const;
};
