/*
 * Builds the grid from its panel, header and rows area, lays these out and passes property changes
 * on to them. SetParts takes ownership and connects the parts, and Realign places them again after
 * each change of size. The setters store a value and then have the affected parts recalculate or
 * repaint; they use the parts unchecked, so the parts must exist first. Cell and row notifications
 * leave through the Do methods, which skip events without a handler.
 */
#include "WexCustomGrid2.h"

#include "WexGridSettingsForm.h"

#include "vcl/SysUtils.h"

#include "win32/Window.h"

#include <algorithm>
#include <cstdlib>

vcl::TBitmap& SharedGridBuffer()
{
    // One bitmap serves all grids and is created on first use, so a grid must be done with its
    // contents before another one paints through it.
    static vcl::TBitmap buffer;
    return buffer;
}

TWexCustomGrid2::TWexCustomGrid2(vcl::TComponent* a_Owner, TNoParts) : TWexCustomControl(a_Owner)
{
    SetColor(vcl::clWindow);
    // No parts exist yet; the null test in Realign is what lets SetBounds run here.
    SetBounds(Left(), Top(), 350, 200);
    SetTabStop(true);
}

TWexCustomGrid2::TWexCustomGrid2(vcl::TComponent* a_Owner) : TWexCustomGrid2(a_Owner, TNoParts{})
{
    // A virtual call in a constructor reaches this class's version, not a derived one. That is why
    // derived grids start from the TNoParts constructor and call their own CreateParts.
    CreateParts();
}

TWexCustomGrid2::~TWexCustomGrid2() noexcept(false)
{
    // The header is a child of the panel, so it goes before the panel does.
    m_Data.reset();
    m_Header.reset();
    m_Panel.reset();
}

void TWexCustomGrid2::CreateParts()
{
    SetParts(std::make_unique<TWexGridData>(this), std::make_unique<TWexGridHeader>(this));
}

void TWexCustomGrid2::SetParts(std::unique_ptr<TWexGridData> a_Data, std::unique_ptr<TWexGridHeader> a_Header,
                               std::unique_ptr<TWexGridPanel> a_Panel)
{
    // Realign tests only m_Panel and then uses the header and rows as well, so all three are
    // stored before anything can trigger a layout.
    m_Data = std::move(a_Data);
    m_Header = std::move(a_Header);
    m_Panel = a_Panel != nullptr ? std::move(a_Panel) : std::make_unique<TWexGridPanel>(this);
    m_Panel->SetParent(this);
    m_Header->SetParent(m_Panel.get());
    m_Data->SetParent(this);
    Realign();
}

void TWexCustomGrid2::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    TWexCustomControl::SetBounds(a_Left, a_Top, a_Width, a_Height);
    Realign();
}

void TWexCustomGrid2::Realign()
{
    if (m_Panel == nullptr)
    {
        return;
    }
    const RECT inner = InnerRect();
    const int width = inner.right - inner.left;
    const int panelHeight = m_Panel->FittingHeight();
    m_Panel->SetBounds(inner.left, inner.top, width, panelHeight);
    m_Header->SetBounds(0, 0, width, m_Header->Height());
    m_Header->SetVisible(m_ShowHeader);
    // A sunken 350 x 200 grid has 346 x 196 inside. With a panel 20 high the rows start at 22 and
    // are 176 high; a panel taller than the grid leaves them 0, not a negative height.
    m_Data->SetBounds(inner.left, inner.top + panelHeight, width,
                      std::max(0, inner.bottom - inner.top - panelHeight));
}

void TWexCustomGrid2::SetAlterColor(vcl::TColor a_Value)
{
    m_AlterColor = a_Value;
    m_Data->Invalidate();
}

void TWexCustomGrid2::SetAutoSizeColumns(bool a_Value)
{
    if (a_Value == m_AutoSizeColumns)
    {
        return;
    }
    m_AutoSizeColumns = a_Value;
    if (a_Value)
    {
        // The sideways scroll position returns to the first column before the widths are adjusted.
        // Switching the option off leaves the widths as they are.
        m_Header->SetMaxLeftCol(0);
        m_Data->UpdateScrollBars();
        m_Header->SetLeftCol(0);
        m_Header->AdjustColumnWidths(nullptr);
    }
}

void TWexCustomGrid2::SetDefaultRowHeight(int a_Value)
{
    // Zero and negative heights become 1, so a row keeps some height.
    m_DefaultRowHeight = std::max(1, a_Value);
    m_Header->AdjustHeight();
    m_Data->UpdateScrollBars();
    m_Data->Invalidate();
}

void TWexCustomGrid2::SetGridLineColor(vcl::TColor a_Value)
{
    m_GridLineColor = a_Value;
    m_Data->Invalidate();
}

void TWexCustomGrid2::SetGridLines(bool a_Value)
{
    m_GridLines = a_Value;
    m_Data->Invalidate();
    m_Panel->Invalidate();
}

void TWexCustomGrid2::SetHeaderColor(int a_Index, vcl::TColor a_Value)
{
    m_HeaderColors[static_cast<size_t>(std::clamp(a_Index, 0, 4))] = a_Value;
    if (a_Index == 0)
    {
        m_Header->SetColor(a_Value);
    }
    m_Header->Invalidate();
}

void TWexCustomGrid2::SetHideSelection(bool a_Value)
{
    m_HideSelection = a_Value;
    m_Data->InvalidateRow(Row());
}

void TWexCustomGrid2::SetMultiSelect(bool a_Value)
{
    m_MultiSelect = a_Value;
    if (a_Value)
    {
        // MultiSelect implies RowSelect. The field is set directly here, while SetRowSelect(false)
        // comes back through SetMultiSelect(false), which leaves m_RowSelect alone, so the two
        // setters cannot loop.
        m_RowSelect = true;
    }
    else
    {
        m_Data->ClearSelection();
    }
    m_Data->Invalidate();
}

void TWexCustomGrid2::SetRowSelect(bool a_Value)
{
    m_RowSelect = a_Value;
    if (!a_Value && m_MultiSelect)
    {
        SetMultiSelect(false);
    }
    m_Data->InvalidateRow(Row());
}

void TWexCustomGrid2::SetShowHeader(bool a_Value)
{
    m_ShowHeader = a_Value;
    m_Panel->AdjustHeight();
    Realign();
}

void TWexCustomGrid2::PopDisableUpdateGrid()
{
    VCL_ASSERT(m_DisableUpdateCount > 0,
               ClassName() + ".PopDisableUpdateGrid: " +
                   "PopDisableUpdateGrid called without prior PushDisableUpdateGrid.");
    // Pushes nest: after two of them the first pop only counts down, and the second refreshes
    // everything.
    if (--m_DisableUpdateCount == 0)
    {
        m_Data->UpdateScrollBars();
        Invalidate();
        m_Data->Invalidate();
        m_Header->Invalidate();
    }
}

void TWexCustomGrid2::ShowSettingsForm()
{
    ShowGridSettingsDialog(*this);
}

void TWexCustomGrid2::InvalidateColumn(const TWexGridColumn* a_Column)
{
    // A left edge of -1 is taken as a column without a place in the header, so there is nothing to
    // repaint.
    if (a_Column == nullptr || a_Column->HeaderRect.left == -1)
    {
        return;
    }
    RECT rect = ClientRect();
    rect.left = a_Column->HeaderRect.left;
    rect.right = a_Column->HeaderRect.right;
    InvalidateControlRect(this, rect, false);
    InvalidateControlRect(m_Data.get(), RECT{rect.left, 0, rect.right, m_Data->Height()}, false);
}

void TWexCustomGrid2::SelectRow(int a_Mode, int a_Row)
{
    // The mode is the index into this table, which is why the range is asserted before it is used.
    static constexpr vcl::TShiftState kModes[] = {0, vcl::ssShift, vcl::ssCtrl};
    VCL_ASSERT(a_Mode >= 0 && a_Mode <= 2, ClassName() + ".SelectRow:" + " Unhandled case-part");
    m_Data->DoSelectRow(kModes[a_Mode], a_Row);
}

void TWexCustomGrid2::SetCurrentColumn(TWexGridColumn* a_Column)
{
    if (a_Column != nullptr)
    {
        m_Data->MoveToCell(TWexGridCell{a_Column, Row()});
    }
}

void TWexCustomGrid2::DoRowColChange(bool a_RowChanged, bool a_ColChanged)
{
    // When both changed, the row event comes before the column event.
    if (a_RowChanged && OnRowChange.Method != nullptr)
    {
        OnRowChange(this);
    }
    if (a_ColChanged && OnColChange.Method != nullptr)
    {
        OnColChange(this);
    }
}

void TWexCustomGrid2::DoEnterCell(const TWexGridCell& a_Cell, bool a_RowChanged, bool a_ColChanged)
{
    if (OnEnterCell)
    {
        OnEnterCell(this, a_Cell, a_RowChanged, a_ColChanged);
    }
}

void TWexCustomGrid2::DoExitCell(const TWexGridCell& a_Cell, bool a_RowChanged, bool a_ColChanged)
{
    if (OnExitCell)
    {
        OnExitCell(this, a_Cell, a_RowChanged, a_ColChanged);
    }
}

void TWexCustomGrid2::SetDefaultSettings()
{
    if (OnSetDefaultSettings.Method != nullptr)
    {
        OnSetDefaultSettings(this);
    }
}
