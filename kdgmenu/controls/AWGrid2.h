#pragma once
// TAWGrid2: the application-object grid that edits its list's objects in place. Each
// editable column has a data-aware control from the control layouts; the control of
// the current column is bound to the edited object and shown over the current cell
// (or over the fixed row under the header when new objects are entered there), and
// the grid stores or abandons the object through the list's Post and Cancel. Keys
// that must wait for the editor's own key handling arrive as posted messages.

#include "AppObjGrid2.h"
#include "AWGridParts.h"

#include <cstdint>
#include <string>

class IAppObjInlineLayOut;

enum TAWGridAllowedInlineAction : uint8_t
{
    AIA_DELETE,
    AIA_EDIT,
    AIA_INSERT,
};
using TAWGridAllowedInlineActions = uint8_t;
constexpr TAWGridAllowedInlineActions InlineActionBit(TAWGridAllowedInlineAction a_Action)
{
    return static_cast<TAWGridAllowedInlineActions>(1U << a_Action);
}
constexpr TAWGridAllowedInlineActions AIA_ALL =
    InlineActionBit(AIA_DELETE) | InlineActionBit(AIA_EDIT) | InlineActionBit(AIA_INSERT);

// The grid's editing states.
constexpr uint8_t AWGS_BROWSE = 0;
constexpr uint8_t AWGS_EDIT = 1;
constexpr uint8_t AWGS_INSERT = 2;
constexpr uint8_t AWGS_FIXEDINSERT = 3;

// The grid's private messages, posted so that they run after the editor's key handling.
constexpr UINT AWG_POSTANDINSERT = 0x1601;
constexpr UINT AWG_POST = 0x1602;
constexpr UINT AWG_CANCEL = 0x1603;
// wParam 1 goes backwards; sent to the panel it moves the fixed row's column.
constexpr UINT AWG_NEXTCELL = 0x1604;
constexpr UINT AWG_EDIT = 0x1605;

class TAWGrid2 : public TAppObjGrid2
{
public:
    explicit TAWGrid2(vcl::TComponent* a_Owner);
    // Disconnects the list while the editors' columns can still reach the grid.
    ~TAWGrid2() noexcept(false) override;

    TAWGridAllowedInlineActions AllowedInlineActions = AIA_ALL;
    bool Allows(TAWGridAllowedInlineAction a_Action) const
    {
        return (AllowedInlineActions & InlineActionBit(a_Action)) != 0;
    }
    bool FixedVisible() const { return m_FixedVisible; }
    void SetFixedVisible(bool a_Value);
    bool FixedShownForInsert() const { return m_FixedShownForInsert; }
    bool ContinueEditing = false;
    uint8_t State() const { return m_State; }
    bool IsBrowsing() const { return m_State == AWGS_BROWSE; }
    // Edit or insert in the rows area (not the fixed row).
    bool IsEditingRow() const { return m_State == AWGS_EDIT || m_State == AWGS_INSERT; }
    std::string NewItemText = "[nieuw]";

    // The parts as their data-aware kinds (asserted).
    TAWGridData* GetData() const;
    TAWGridHeader* GetHeader() const;
    TAWGridPanel* GetPanel() const;

    // The object being edited: the list's current object; asserts in browse.
    TAppObj* GetEditObj() const;
    bool HasEditableColumns() const;
    // The fixed row's column in a fixed insert, else the current column.
    TAWGridColumn* GetEditColumn() const;
    // a_Column when editable, else the next editable shown one, wrapping round.
    TAWGridColumn* GetEditableColumn(TWexGridColumn* a_Column) const;

    // Editing the current object (with AIA_EDIT and an editable column).
    void Edit();
    // A new object, in the fixed row when the list inserts sorted (with AIA_INSERT).
    void Insert();
    // Stores the edited object; refused values leave the editors shown.
    void Post();
    // Abandons the edited object.
    void Cancel();
    // The next (or previous) editable cell, on to the next (previous) row.
    void NextCell(bool a_Backwards);

    // The in-place editor operations, per column.
    void CreateInlineEditor(TAWGridColumn& a_Column);
    void DestroyInlineEditor(TAWGridColumn& a_Column);
    void InitInlineEditor(TAWGridColumn& a_Column);
    void ShowInlineEditor();
    void HideInlineEditor();
    void PositionInlineEditor();
    void ConnectInlineEditors();
    void DisconnectInlineEditors();
    void ValidateInlineEditors();

    // AutoSizeColumns stays on.
    void SetAutoSizeColumns(bool) override {}
    // The row being edited shows the values being typed.
    void DrawCell(vcl::TCanvas& a_Canvas, const TWexGridCell& a_Cell, int a_State,
                  const RECT& a_Rect) override;
    void DoEnterCell(const TWexGridCell& a_Cell, bool a_RowChanged, bool a_ColChanged) override;
    void DoExitCell(const TWexGridCell& a_Cell, bool a_RowChanged, bool a_ColChanged) override;
    void SetCurrentCell(const TWexGridCell& a_Cell) override;
    void DoNoCell() override;
    void DoBeforeListChange() override;
    void DoAfterListChange() override;
    void DoAfterPost() override { ContinueEditing = false; }

protected:
    void CreateParts() override;
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    // The five private messages; the window's creation starts the editors inline.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void CreateEditor(TAWGridColumn& a_Column, const TAWControlClass& a_Class, TAppProp& a_Prop);
    void DoConnectInlineEditor(TAWGridColumn& a_Column);
    void DoDisconnectInlineEditor(TAWGridColumn& a_Column);
    void InitInlineEditors();
    // Every property of the new object takes its default.
    void InitNewAppObj(TAppObj& a_AppObj);
    // The edited object's property at the column's path (contained objects made).
    TAppProp* EditProp(const TAWGridColumn& a_Column) const;
    // The rows area's DataChanged with the list's positioning pushed.
    void RowsChanged();
    void FocusGrid();
    void EndFixedInsert();
    void PostEdits();

    bool m_FixedVisible = false;
    bool m_FixedShownForInsert = false;
    TAppLayOut* m_LayOutRegistry;
    uint8_t m_State = AWGS_BROWSE;
};
