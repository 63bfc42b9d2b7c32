#pragma once
// The parts of the data-aware grid: columns that each own an in-place editor (a
// data-aware control made without owner and freed by the column), the header, the
// header panel that also holds the fixed row for new objects, and the rows area. The
// panel and the rows area host the editors: they hear the editors' keys first and
// turn Enter, Esc, Tab and the arrows into the grid's posted messages.

#include "AppObjGridData.h"
#include "AppObjGridHeader.h"
#include "AWCInterface.h"
#include "LayOut.h"
#include "Owned.h"

#include <memory>

class TAWGrid2;
class TAWGridHeader;

class TAWGridColumn : public TAppObjGridColumn
{
public:
    // The grid makes the column's editor at once.
    TAWGridColumn(TAWGridHeader* a_Header, const TPropRef& a_PropRef);
    ~TAWGridColumn() noexcept(false) override;

    // The header as a TAWGridHeader ("GetHeader: Header must be a TAWGridHeader.").
    TAWGridHeader* GetHeader() const;
    bool Editable() const { return m_Editable; }
    void SetEditable(bool a_Value) { m_Editable = a_Value; }
    const TAWControlClass* EditorClass() const { return m_EditorClass; }
    vcl::TWinControl* Editor() const { return m_Editor.get(); }
    // Takes the new editor of a_Class (null with none), freeing the old one.
    void SetEditor(const TAWControlClass* a_Class, std::unique_ptr<vcl::TWinControl> a_Editor);

    // A new path gets a new editor.
    void AppPropRefChanged() override;

private:
    bool m_Editable = false;
    const TAWControlClass* m_EditorClass = nullptr;
    TOwned<vcl::TWinControl> m_Editor;
};

class TAWGridHeader : public TAppObjGridHeader
{
public:
    explicit TAWGridHeader(TAWGrid2* a_Grid);

    // The owner as a TAWGrid2 ("GetGrid: Owner must be a TAWGrid2.").
    TAWGrid2* GetAWGrid() const;
    TAWGridColumn* GetColumn(int a_Index) const { return static_cast<TAWGridColumn*>(Columns(a_Index)); }
    TAWGridColumn* GetVisibleColumn(int a_Index) const
    {
        return static_cast<TAWGridColumn*>(GetVisibleCol(a_Index));
    }

    std::unique_ptr<TAppObjGridColumn> CreateColumn(const TPropRef& a_PropRef) override;

protected:
    // Also re-selects the fixed row's column and moves a shown editor along.
    void UpdateGridScrollBars() override;
    // A fixed insert is stored first.
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
};

// Keys an in-place editor's host hears first; both hosts count no references.
class TAWInlineHost : public IInlineAWCHost
{
public:
    // Enter, Esc (while no list is dropped down) and Tab are eaten.
    void KeyPress(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled) override;
    // DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_WANTALLKEYS.
    void GetDlgCode(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled) override;
    vcl::HRESULT QueryInterface(const vcl::TGUID& a_Id, void** a_Object) override;
    int32_t _AddRef() override { return 1; }
    int32_t _Release() override { return 1; }

protected:
    ~TAWInlineHost() = default;
    // Tab: editing goes on in the cell reached; AWG_NEXTCELL to a_Target, backwards with Shift.
    static void PostNextCell(TAWGrid2& a_Grid, vcl::TWinControl& a_Target);
    static void Consume(vcl::TMessage& a_Message, bool& a_Handled);
};

class TAWGridPanel : public TWexGridPanel, public TAWInlineHost
{
public:
    using TWexGridPanel::KeyDown;
    using TWexGridPanel::KeyPress;

    explicit TAWGridPanel(TAWGrid2* a_Grid);

    // The owner as a TAWGrid2 ("GetGrid: Owner must be a TAWGrid2.").
    TAWGrid2* GetAWGrid() const;
    // The shown index of the fixed row's current column, and that column (null when
    // nothing is shown).
    int CurrentColumnIndex() const { return m_CurrentColumn; }
    TAWGridColumn* GetCurrentColumn() const;
    // Hides the editor, moves to the editable column at or after a_Index and shows it.
    void SetCurrentColumn(int a_Index);
    int SeperatorHeight() const { return m_SeperatorHeight; }
    void SetSeperatorHeight(int a_Value);
    // The fixed row: below the header, above the separator.
    RECT FixedRowRect() const;
    RECT SeparatorRect() const;
    // The shown column whose span holds x (both ends), or null.
    TAWGridColumn* ColumnAt(int a_X) const;
    // The first editable shown text column becomes current (else 0).
    void SelectFirstTextColumn();

    // The header, plus the fixed row and separator while they show.
    int FittingHeight() const override;

    // Enter posts AWG_POSTANDINSERT, Esc AWG_CANCEL (while no list is dropped down);
    // Tab moves the fixed row's column.
    void KeyDown(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled) override;

protected:
    void Paint() override;
    // Outside a fixed insert a click starts one; inside it picks the column.
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // AWG_NEXTCELL moves the fixed row's column.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void MoveColumn(bool a_Backwards);
    // The cell of shown column a_Index in the fixed row.
    RECT FixedCellRect(const TWexGridColumn& a_Column) const;

    int m_CurrentColumn = 0;
    int m_SeperatorHeight = 4;
};

class TAWGridData : public TAppObjGridData, public TAWInlineHost
{
public:
    using TAppObjGridData::KeyDown;
    using TAppObjGridData::KeyPress;

    explicit TAWGridData(TAWGrid2* a_Grid);

    // The owner as a TAWGrid2 ("GetGrid: Owner must be a TAWGrid2.").
    TAWGrid2* GetAWGrid() const;
    // The first shown column (or none) without a row.
    void ResetCurrentCell();

    // Enter posts AWG_POST, Esc AWG_CANCEL, Up and Down go on to the grid (while no
    // list is dropped down); Tab posts AWG_NEXTCELL to the grid.
    void KeyDown(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled) override;
    // A shown editor follows its cell.
    void TopRowChanged() override;

protected:
    // A fixed insert is stored first; a second click on the current cell edits it.
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
};
