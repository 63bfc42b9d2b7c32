#pragma once
// TWexCustomGrid2: the control library's owner-drawn grid. It holds a panel with the
// column header on top and the rows area below, knows rows only by number and draws
// cells through virtual operations; a derived grid over an application-object list
// supplies the data. The grid owns its panel, header (with the columns) and rows area.
// Column settings are kept under RootKey\RootName in the current user's registry.

#include "Owned.h"
#include "WexCustomControl.h"
#include "WexGridColumn.h"
#include "WexGridData.h"
#include "WexGridHeader.h"
#include "WexWin32Utils.h"

#include "vcl/Menus.h"

#include <functional>
#include <string>

class TAppObj;

// The off-screen bitmap that every double-buffered grid paints its rows through.
vcl::TBitmap& SharedGridBuffer();

// Bits of HeaderSymbols.
constexpr uint8_t HS_CANNOT_SORT = 1;
constexpr uint8_t HS_SORTED = 2;
constexpr uint8_t HS_SORTORDER = 4;

enum class TShowTab
{
    ST_COLUMNS,
    ST_SORTORDER,
};

using TCellChangeEvent = std::function<void(vcl::TObject* a_Sender, const TWexGridCell& a_Cell,
                                            bool a_RowChange, bool a_ColChange)>;

class TWexCustomGrid2 : public TWexCustomControl
{
public:
    explicit TWexCustomGrid2(vcl::TComponent* a_Owner);
    ~TWexCustomGrid2() noexcept(false) override;

    TWexGridHeader& Header() const { return *m_Header; }
    TWexGridData& Data() const { return *m_Data; }
    TWexGridPanel& Panel() const { return *m_Panel; }

    vcl::TColor AlterColor() const { return m_AlterColor; }
    void SetAlterColor(vcl::TColor a_Value);
    bool AutoSizeColumns() const { return m_AutoSizeColumns; }
    virtual void SetAutoSizeColumns(bool a_Value);
    int DefaultColWidth = 64;
    int DefaultRowHeight() const { return m_DefaultRowHeight; }
    void SetDefaultRowHeight(int a_Value);
    bool DoubleBuffer = false;
    vcl::TColor GridLineColor() const { return m_GridLineColor; }
    void SetGridLineColor(vcl::TColor a_Value);
    bool GridLines() const { return m_GridLines; }
    void SetGridLines(bool a_Value);
    // The five header colours in DrawButtonFace's order.
    TFacePalette HeaderColors() const { return m_HeaderColors; }
    vcl::TColor HeaderColor() const { return m_HeaderColors[0]; }
    vcl::TColor HeaderHighlight() const { return m_HeaderColors[1]; }
    vcl::TColor HeaderShadow() const { return m_HeaderColors[2]; }
    vcl::TColor Header3DLight() const { return m_HeaderColors[3]; }
    vcl::TColor Header3DShadow() const { return m_HeaderColors[4]; }
    void SetHeaderColor(int a_Index, vcl::TColor a_Value);
    THeaderMenuSet HeaderMenu = HEADER_MENU_ALL;
    uint8_t HeaderSymbols = HS_CANNOT_SORT | HS_SORTED | HS_SORTORDER;
    bool HideSelection() const { return m_HideSelection; }
    void SetHideSelection(bool a_Value);
    bool MultiSelect() const { return m_MultiSelect; }
    // On turns RowSelect on; off empties the selection.
    void SetMultiSelect(bool a_Value);
    bool RowSelect() const { return m_RowSelect; }
    // Off turns MultiSelect off.
    void SetRowSelect(bool a_Value);
    std::string RootKey;
    // The component's Name until another is assigned.
    std::string RootName() const { return m_RootName.empty() ? Name() : m_RootName; }
    void SetRootName(const std::string& a_Value) { m_RootName = a_Value == Name() ? std::string() : a_Value; }
    std::string SettingsCaption = "Beeldopties";
    TShowTab SettingsShowTab = TShowTab::ST_COLUMNS;
    int SettingsHelpID = 0;
    bool ShowHeader() const { return m_ShowHeader; }
    void SetShowHeader(bool a_Value);
    bool ShowHeaderHint() const { return m_Header->ShowHeaderHints; }
    void SetShowHeaderHint(bool a_Value) { m_Header->ShowHeaderHints = a_Value; }
    // The rows' popup menu (not owned).
    vcl::TPopupMenu* PopupMenu() const { return m_PopupMenu; }
    void SetPopupMenu(vcl::TPopupMenu* a_Menu) { m_PopupMenu = a_Menu; }

    vcl::TNotifyEvent OnColChange;
    vcl::TNotifyEvent OnRowChange;
    TCellChangeEvent OnEnterCell;
    TCellChangeEvent OnExitCell;
    vcl::TNotifyEvent OnSetDefaultSettings;

    // The object of the row being painted or selected; set by the derived GotoRow.
    TAppObj* CurrentRowAppObj() const { return m_CurrentRowAppObj; }
    void SetCurrentRowAppObj(TAppObj* a_AppObj) { m_CurrentRowAppObj = a_AppObj; }

    // While above 0 the rows neither paint, scroll nor update their scroll bars; the
    // pop that reaches 0 updates the scroll bars and repaints.
    void PushDisableUpdateGrid() { ++m_DisableUpdateCount; }
    void PopDisableUpdateGrid();
    int DisableUpdateCount() const { return m_DisableUpdateCount; }
    // The settings dialog, modal; on OK it writes its choices into the columns.
    void ShowSettingsForm();
    void InvalidateColumn(const TWexGridColumn* a_Column);
    // Mode 0 plain, 1 Shift, 2 Ctrl.
    void SelectRow(int a_Mode, int a_Row);
    // Moves to that column in the current row; ignored for none.
    void SetCurrentColumn(TWexGridColumn* a_Column);
    TWexGridColumn* CurrentColumn() const { return m_Data->CurrentCell().Column; }
    int Row() const { return m_Data->Row(); }

    // Alignment 0 left, 1 right, 2 centre; the text up to a line break, then "...".
    void DrawCellText(vcl::TCanvas& a_Canvas, RECT a_Rect, int a_Alignment, int a_Margin,
                      const std::string& a_Text);
    // Kind 0 ascending, 1 descending, 2 cannot sort; a_Index + 1 beside it unless -1.
    void DrawSortSymbol(vcl::TCanvas& a_Canvas, const RECT& a_Rect, int a_Index, int a_Kind);
    void PaintRow(vcl::TCanvas& a_Canvas, int a_Row, const RECT& a_Clip);
    void PaintEmptyRow(vcl::TCanvas& a_Canvas);
    // The grid's key handling (the rows and the header hand theirs here).
    void GridKeyDown(WORD& a_Key, vcl::TShiftState a_Shift);
    void GridKeyUp(WORD& a_Key, vcl::TShiftState a_Shift);
    void GridKeyPress(char& a_Key);
    void GridClick() { Click(); }
    void GridMouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
    {
        MouseDown(a_Button, a_Shift, a_X, a_Y);
    }
    void GridMouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y) { MouseMove(a_Shift, a_X, a_Y); }
    void GridMouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
    {
        MouseUp(a_Button, a_Shift, a_X, a_Y);
    }
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;
    // Places the panel and the rows after a size or header height change.
    void Realign();

    // The grid's drawing and cell operations, overridden by the derived grids.
    virtual void DrawHeaderCell(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexGridColumn& a_Column);
    virtual void DrawHeaderText(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexGridColumn& a_Column);
    virtual void DrawCellBackground(vcl::TCanvas& a_Canvas, const TWexGridCell& a_Cell, int a_State,
                                    const RECT& a_Rect);
    virtual void DrawCell(vcl::TCanvas&, const TWexGridCell&, int, const RECT&) {}
    virtual void DoRowColChange(bool a_RowChanged, bool a_ColChanged);
    virtual void DoEnterCell(const TWexGridCell& a_Cell, bool a_RowChanged, bool a_ColChanged);
    virtual void DoExitCell(const TWexGridCell& a_Cell, bool a_RowChanged, bool a_ColChanged);
    virtual void SetCurrentCell(const TWexGridCell& a_Cell) { m_Data->StoreCurrentCell(a_Cell); }
    virtual void DoNoCell() {}
    virtual void SetDefaultSettings();

protected:
    struct TNoParts
    {
    };
    // For derived grids, whose constructors end with their own CreateParts.
    TWexCustomGrid2(vcl::TComponent* a_Owner, TNoParts);
    // Makes the rows area, the header and the panel.
    virtual void CreateParts();
    // Takes the parts a CreateParts made; without a panel it makes the plain one.
    void SetParts(std::unique_ptr<TWexGridData> a_Data, std::unique_ptr<TWexGridHeader> a_Header,
                  std::unique_ptr<TWexGridPanel> a_Panel = nullptr);

    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void KeyUp(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void KeyPress(char& a_Key) override;
    void WndProc(vcl::TMessage& a_Message) override;
    void Paint() override {}

private:
    void KeyMove(WORD a_Key, vcl::TShiftState a_Shift);
    void ScrollKey(WORD a_Key);
    void SelectClamped(int a_Row, bool a_Shift);
    void FocusChanged();

    TOwned<TWexGridPanel> m_Panel;
    TOwned<TWexGridHeader> m_Header;
    TOwned<TWexGridData> m_Data;
    vcl::TColor m_AlterColor = vcl::clScrollBar;
    bool m_AutoSizeColumns = false;
    int m_DefaultRowHeight = 18;
    vcl::TColor m_GridLineColor = vcl::clSilver;
    bool m_GridLines = true;
    TFacePalette m_HeaderColors = StandardButtonColors;
    bool m_HideSelection = false;
    bool m_MultiSelect = false;
    bool m_RowSelect = false;
    std::string m_RootName;
    bool m_ShowHeader = true;
    vcl::TPopupMenu* m_PopupMenu = nullptr;
    TAppObj* m_CurrentRowAppObj = nullptr;
    int m_DisableUpdateCount = 0;
};
