#pragma once
// TfrmWexGridSettings: the grid's column and sort dialog. One page chooses which
// columns show and in which order, the other up to three sort columns, each ascending
// or descending. It reads a grid, and on OK the grid lets it write the choices back.
// The form owns its controls; it keeps the grid it read (not owned).

#include "WexCustomGrid2.h"

#include "vcl/Bevel.h"
#include "vcl/CheckListBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Form.h"
#include "vcl/Label.h"
#include "vcl/PageControl.h"
#include "vcl/PaintBox.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"

#include <array>

class TWexGlyphButton2;

class TfrmWexGridSettings : public vcl::TForm
{
public:
    // A centred dialog of 561 x 374 client pixels.
    explicit TfrmWexGridSettings(vcl::TComponent* a_Owner);
    ~TfrmWexGridSettings() noexcept(false) override;

    // 0 the columns page, 1 the sort page.
    void SelectPage(TShowTab a_Tab);
    void LoadFromGrid(TWexCustomGrid2& a_Grid);
    // The order, visibility and sorting of the list into the grid's columns.
    void ApplyToGrid(TWexCustomGrid2& a_Grid);

    vcl::TPageControl* tabMain;
    vcl::TTabSheet* tabColumns;
    vcl::TTabSheet* tabSortOrder;
    vcl::TLabel* lblColumns;
    vcl::TCheckListBox* lstColumns;
    TWexGlyphButton2* btnSelectAll;
    TWexGlyphButton2* btnUnselectAll;
    vcl::TBevel* bvlSeperator;
    vcl::TLabel* lblMoveColumn;
    TWexGlyphButton2* btnMoveUp;
    TWexGlyphButton2* btnMoveDown;
    std::array<vcl::TLabel*, 3> lblSort{};
    std::array<vcl::TPaintBox*, 3> pboSort{};
    std::array<vcl::TComboBox*, 3> cboSortColumn{};
    std::array<vcl::TPanel*, 3> pnlSortOrder{};
    std::array<vcl::TRadioButton*, 3> optSortAsc{};
    std::array<vcl::TRadioButton*, 3> optSortDesc{};
    TWexGlyphButton2* btnOk;
    TWexGlyphButton2* btnCancel;
    TWexGlyphButton2* btnHelp;

    void lstColumnsClick(vcl::TObject* a_Sender);
    void btnSelectAllClick(vcl::TObject* a_Sender);
    void btnUnselectAllClick(vcl::TObject* a_Sender);
    void btnMoveUpClick(vcl::TObject* a_Sender);
    void btnMoveDownClick(vcl::TObject* a_Sender);
    void cboSortColumnChange(vcl::TObject* a_Sender);
    void pboSortPaint(vcl::TObject* a_Sender);
    void optSortClick(vcl::TObject* a_Sender);
    void btnOKClick(vcl::TObject* a_Sender);

private:
    void UpdateMoveButtons();
    void UpdateSortControls();
    // The column an entry or a combo names; null for "(geen)".
    TWexGridColumn* ColumnOf(int a_Entry) const;
    TWexGridColumn* SortColumnOf(int a_Level);
    bool Shown(int a_Entry) const;

    TWexCustomGrid2* m_Grid = nullptr;
    bool m_Loading = false;
};

// Shows the grid's settings dialog modally and applies it on OK; true on OK.
bool ShowGridSettingsDialog(TWexCustomGrid2& a_Grid);
