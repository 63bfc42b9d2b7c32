/*
 * Builds the column, header, new-object panel and rows area of the editing grid, and the key
 * handling that the panel and rows area share. The parts find the grid through their owner and
 * leave editor work to it: a column has its editor made on construction and destroyed on
 * destruction, while the header and rows area have it moved when the layout or top row changes.
 * Keys from an editor are turned into posted messages and then consumed, so the grid acts on them
 * later. Mouse clicks either store a fixed insert first, start one, or ask for editing of the
 * current cell.
 */
#include "AWGridParts.h"

#include "AWGrid2.h"

#include "AppObjList.h"
#include "PropString.h"

#include "vcl/SysUtils.h"

#include "win32/EditMessages.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"

namespace
{
template <class T> T* OwnerAs(const vcl::TComponent& a_Part, const std::string& a_Context)
{
    auto* owner = dynamic_cast<T*>(a_Part.Owner());
    VCL_ASSERT(owner != nullptr, a_Context);
    return owner;
}

TAWGrid2* AWGridOf(const vcl::TComponent& a_Part)
{
    return OwnerAs<TAWGrid2>(a_Part, a_Part.ClassName() + ".GetGrid: Owner must be a TAWGrid2.");
}

bool ShiftHeld()
{
    // GetKeyState sets the high bit of its short while the key is down, which makes the result
    // negative.
    return GetKeyState(VK_SHIFT) < 0;
}
} // namespace

// --- TAWGridColumn

TAWGridColumn::TAWGridColumn(TAWGridHeader* a_Header, const TPropRef& a_PropRef)
    : TAppObjGridColumn(a_Header, a_PropRef)
{
    // The base constructor has stored the property path by now, which the grid reads to choose the
    // control. The grid's list must be assigned, or this asserts.
    a_Header->GetAWGrid()->CreateInlineEditor(*this);
}

TAWGridColumn::~TAWGridColumn() noexcept(false)
{
    // Reaches the grid through the header, so both must still exist when a column is destroyed.
    GetHeader()->GetAWGrid()->DestroyInlineEditor(*this);
}

TAWGridHeader* TAWGridColumn::GetHeader() const
{
    auto* header = dynamic_cast<TAWGridHeader*>(TAppObjGridColumn::GetHeader());
    VCL_ASSERT(header != nullptr, "TAWGridColumn.GetHeader: Header must be a TAWGridHeader.");
    return header;
}

// Takes ownership and frees the previous editor. The class is kept only together with an editor,
// so the two are either both set or both null, given a class with each editor.
void TAWGridColumn::SetEditor(const TAWControlClass* a_Class, std::unique_ptr<vcl::TWinControl> a_Editor)
{
    m_Editor = std::move(a_Editor);
    m_EditorClass = m_Editor != nullptr ? a_Class : nullptr;
}

// Another path can mean another control, so the editor is made anew. It is started inline at once
// only if the rows area has its window; before that, the window's creation does it.
void TAWGridColumn::AppPropRefChanged()
{
    TAWGrid2& grid = *GetHeader()->GetAWGrid();
    grid.DestroyInlineEditor(*this);
    grid.CreateInlineEditor(*this);
    if (grid.Data().HandleAllocated())
    {
        grid.InitInlineEditor(*this);
    }
}

// --- TAWGridHeader

TAWGridHeader::TAWGridHeader(TAWGrid2* a_Grid) : TAppObjGridHeader(a_Grid)
{
}

TAWGrid2* TAWGridHeader::GetAWGrid() const
{
    return AWGridOf(*this);
}

// Lets the base header make columns that carry editors.
std::unique_ptr<TAppObjGridColumn> TAWGridHeader::CreateColumn(const TPropRef& a_PropRef)
{
    return std::make_unique<TAWGridColumn>(this, a_PropRef);
}

void TAWGridHeader::UpdateGridScrollBars()
{
    TAppObjGridHeader::UpdateGridScrollBars();
    TAWGrid2& grid = *GetAWGrid();
    grid.GetPanel()->SelectFirstTextColumn();
    // Editing goes on while columns shift, so the editor moves along. PositionInlineEditor asserts
    // in browse, hence the test.
    if (!grid.IsBrowsing())
    {
        grid.PositionInlineEditor();
    }
}

void TAWGridHeader::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TAWGrid2& grid = *GetAWGrid();
    if (grid.State() == AWGS_FIXEDINSERT)
    {
        // Stores the new object before the base class acts on the click.
        grid.Post();
    }
    TAppObjGridHeader::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

// --- TAWInlineHost

void TAWInlineHost::Consume(vcl::TMessage& a_Message, bool& a_Handled)
{
    // Clearing the key as well as setting the flag keeps later handlers of this message from
    // acting on it.
    a_Message.WParam = 0;
    a_Handled = true;
}

// The target decides what the message does: the panel moves along the fixed row, the grid goes to
// the next cell. Shift is read now because it may be released before the posted message is
// handled. ContinueEditing is set only when an existing object is being edited, not for an insert.
void TAWInlineHost::PostNextCell(TAWGrid2& a_Grid, vcl::TWinControl& a_Target)
{
    a_Grid.ContinueEditing = a_Grid.State() == AWGS_EDIT;
    PostMessageA(a_Target.Handle(), AWG_NEXTCELL, ShiftHeld() ? 1 : 0, 0);
}

// Swallows the characters that belong to keys handled in KeyDown. With a list dropped down, Enter
// and Escape are left to the editor, but Tab is still taken.
void TAWInlineHost::KeyPress(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled)
{
    const auto key = static_cast<char>(a_Message.WParam);
    if (((key == '\r' || key == 27) && !a_DroppedDown) || key == '\t')
    {
        Consume(a_Message, a_Handled);
    }
}

void TAWInlineHost::GetDlgCode(vcl::TMessage& a_Message, bool, bool& a_Handled)
{
    // Without these flags, dialog key handling could keep Tab, Enter, Escape and the arrows for
    // itself, and KeyDown would not see them.
    a_Message.Result = DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
    a_Handled = true;
}

vcl::HRESULT TAWInlineHost::QueryInterface(const vcl::TGUID& a_Id, void** a_Object)
{
    if (a_Id == IID_IInlineAWCHost || a_Id == vcl::IID_IInterface)
    {
        *a_Object = static_cast<IInlineAWCHost*>(this);
        return vcl::S_OK;
    }
    *a_Object = nullptr;
    return vcl::E_NOINTERFACE;
}

// --- TAWGridPanel

TAWGridPanel::TAWGridPanel(TAWGrid2* a_Grid) : TWexGridPanel(a_Grid)
{
}

TAWGrid2* TAWGridPanel::GetAWGrid() const
{
    return AWGridOf(*this);
}

// The index can be out of date after columns are hidden: index 3 with three shown columns gives
// null.
TAWGridColumn* TAWGridPanel::GetCurrentColumn() const
{
    const TAWGridHeader& header = *GetAWGrid()->GetHeader();
    return m_CurrentColumn >= 0 && m_CurrentColumn < header.VisibleCount()
               ? header.GetVisibleColumn(m_CurrentColumn)
               : nullptr;
}

// With a client height of 60, a header of 20 and a separator of 4, the fixed row runs from 20 to
// 56 and SeparatorRect from 56 to 60.
RECT TAWGridPanel::FixedRowRect() const
{
    const TAWGrid2& grid = *GetAWGrid();
    RECT rect = ClientRect();
    if (grid.ShowHeader())
    {
        rect.top = grid.Header().Height();
    }
    rect.bottom -= m_SeperatorHeight;
    return rect;
}

RECT TAWGridPanel::SeparatorRect() const
{
    RECT rect = ClientRect();
    rect.top = rect.bottom - m_SeperatorHeight;
    return rect;
}

TAWGridColumn* TAWGridPanel::ColumnAt(int a_X) const
{
    const TAWGridHeader& header = *GetAWGrid()->GetHeader();
    int left = 0;
    for (int index = 0; index < header.VisibleCount(); ++index)
    {
        TAWGridColumn* column = header.GetVisibleColumn(index);
        // A shared edge goes to the left column: with widths 50 and 80, x = 50 gives the first
        // column, 51 to 130 the second, and 131 none.
        if (a_X >= left && a_X <= left + column->Width())
        {
            return column;
        }
        left += column->Width();
    }
    return nullptr;
}

void TAWGridPanel::SetCurrentColumn(int a_Index)
{
    if (a_Index == m_CurrentColumn)
    {
        return;
    }
    TAWGrid2& grid = *GetAWGrid();
    // Hiding comes before the index changes and showing after it, since both look up the column
    // through the current index. The stored index can differ from a_Index, because
    // GetEditableColumn moves on from a column that is not editable.
    grid.HideInlineEditor();
    m_CurrentColumn = grid.GetEditableColumn(grid.GetHeader()->GetVisibleColumn(a_Index))->VisibleIndex();
    grid.ShowInlineEditor();
}

void TAWGridPanel::SetSeperatorHeight(int a_Value)
{
    if (a_Value != m_SeperatorHeight)
    {
        m_SeperatorHeight = a_Value;
        // The separator is part of FittingHeight, so the panel must be resized too.
        AdjustHeight();
        Invalidate();
    }
}

void TAWGridPanel::SelectFirstTextColumn()
{
    TAWGrid2& grid = *GetAWGrid();
    TAppObjList* list = grid.AppObjList();
    if (list == nullptr)
    {
        return;
    }
    const TAWGridHeader& header = *grid.GetHeader();
    // The fallback when no shown column is both editable and a string. With a read-only string, an
    // editable number and an editable string, index 2 is chosen.
    m_CurrentColumn = 0;
    for (int index = 0; index < header.VisibleCount(); ++index)
    {
        const TAWGridColumn* column = header.GetVisibleColumn(index);
        if (column->Editable() &&
            dynamic_cast<const TStringPropDesc*>(
                list->GetAppObjDesc()->GetPropDescByPropRef(column->AppPropRef())) != nullptr)
        {
            m_CurrentColumn = index;
            break;
        }
    }
    AdjustHeight();
    Invalidate();
}

int TAWGridPanel::FittingHeight() const
{
    const TAWGrid2& grid = *GetAWGrid();
    int height = TWexGridPanel::FittingHeight();
    const TAppObjList* list = grid.AppObjList();
    // Room for the fixed row is added only for an active list that inserts sorted. A base height
    // of 20, rows of 18 and a separator of 4 then give 42.
    if (grid.FixedVisible() && list != nullptr && list->GetActive() && list->GetInsertStyle() == IS_SORTED)
    {
        height += grid.DefaultRowHeight() + m_SeperatorHeight;
    }
    return height;
}

void TAWGridPanel::KeyDown(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled)
{
    TAWGrid2& grid = *GetAWGrid();
    switch (a_Message.WParam)
    {
    case VK_RETURN:
    case VK_ESCAPE:
        if (!a_DroppedDown)
        {
            // Enter here stores the object and starts the next one, so that several can be entered
            // in a row; in the rows area it only stores.
            PostMessageA(grid.Handle(), a_Message.WParam == VK_RETURN ? AWG_POSTANDINSERT : AWG_CANCEL, 0, 0);
            Consume(a_Message, a_Handled);
        }
        break;
    case VK_TAB:
        PostNextCell(grid, *this);
        Consume(a_Message, a_Handled);
        break;
    default:
        break;
    }
}

void TAWGridPanel::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TAWGrid2& grid = *GetAWGrid();
    // The first click starts the insert; once it is running, a click picks the column, and one
    // beyond the last column changes nothing.
    if (grid.State() != AWGS_FIXEDINSERT)
    {
        grid.Insert();
    }
    else if (const TAWGridColumn* column = ColumnAt(a_X))
    {
        SetCurrentColumn(column->VisibleIndex());
    }
    TWexGridPanel::MouseDown(a_Button, a_Shift, a_X, a_Y);
}

// Stops at either end instead of wrapping round. With only columns 1 and 3 editable, forward from
// 1 goes to 3, and forward from 3 stays there.
void TAWGridPanel::MoveColumn(bool a_Backwards)
{
    const TAWGridHeader& header = *GetAWGrid()->GetHeader();
    const int step = a_Backwards ? -1 : 1;
    for (int index = m_CurrentColumn + step; index >= 0 && index < header.VisibleCount(); index += step)
    {
        if (header.GetVisibleColumn(index)->Editable())
        {
            SetCurrentColumn(index);
            return;
        }
    }
}

void TAWGridPanel::WndProc(vcl::TMessage& a_Message)
{
    if (a_Message.Msg == AWG_NEXTCELL)
    {
        MoveColumn(a_Message.WParam == 1);
        return;
    }
    TWexGridPanel::WndProc(a_Message);
}

// Covers the column's full width including the grid line, unlike the editor's bounds.
RECT TAWGridPanel::FixedCellRect(const TWexGridColumn& a_Column) const
{
    const RECT fixedRow = FixedRowRect();
    return RECT{a_Column.HeaderRect.left, fixedRow.top, a_Column.HeaderRect.right, fixedRow.bottom};
}

void TAWGridPanel::Paint()
{
    TAWGrid2& grid = *GetAWGrid();
    if (!grid.FixedVisible())
    {
        return;
    }
    vcl::TCanvas& canvas = Canvas();
    canvas.Brush().Color = grid.Color();
    canvas.FillRect(FixedRowRect());
    DrawButtonFace(canvas, SeparatorRect(), grid.HeaderColors(), 4);
    const TAWGridHeader& header = *grid.GetHeader();
    for (int index = 0; index < header.VisibleCount(); ++index)
    {
        TAWGridColumn& column = *header.GetVisibleColumn(index);
        const RECT cell = FixedCellRect(column);
        if (grid.GridLines())
        {
            canvas.Pen().Color = grid.GridLineColor();
            canvas.MoveTo(cell.right - 1, cell.top);
            canvas.LineTo(cell.right - 1, cell.bottom);
        }
        if (grid.State() == AWGS_FIXEDINSERT)
        {
            // The new object is drawn with row -1, and its present values are copied into
            // CurrentAppObj before each cell is drawn.
            grid.CurrentAppObj()->Assign(grid.GetEditObj());
            grid.DrawCell(canvas, TWexGridCell{&column, -1}, 0, cell);
        }
        else if (index == m_CurrentColumn)
        {
            canvas.Font().Assign(grid.Font());
            grid.DrawCellText(canvas, cell, column.Alignment(), column.Margin(), grid.NewItemText);
        }
    }
}

// --- TAWGridData

TAWGridData::TAWGridData(TAWGrid2* a_Grid) : TAppObjGridData(a_Grid)
{
}

TAWGrid2* TAWGridData::GetAWGrid() const
{
    return AWGridOf(*this);
}

void TAWGridData::ResetCurrentCell()
{
    const TWexGridHeader& header = GetAWGrid()->Header();
    // Row -1 means no current row; the column is the first shown one, or null when none is shown.
    StoreCurrentCell(TWexGridCell{header.VisibleCount() > 0 ? header.GetVisibleCol(0) : nullptr, -1});
}

void TAWGridData::KeyDown(vcl::TMessage& a_Message, bool a_DroppedDown, bool& a_Handled)
{
    TAWGrid2& grid = *GetAWGrid();
    const WPARAM key = a_Message.WParam;
    switch (key)
    {
    case VK_RETURN:
    case VK_ESCAPE:
        if (!a_DroppedDown)
        {
            PostMessageA(grid.Handle(), key == VK_RETURN ? AWG_POST : AWG_CANCEL, 0, 0);
            Consume(a_Message, a_Handled);
        }
        break;
    case VK_UP:
    case VK_DOWN:
        if (!a_DroppedDown)
        {
            // An arrow key leaves the row, and this flag is set only if an existing object was
            // being edited. The key itself is posted to the grid, whose own key handling then does
            // the move. With a list dropped down, the arrows stay with the editor.
            grid.ContinueEditing = grid.State() == AWGS_EDIT;
            PostMessageA(grid.Handle(), WM_KEYDOWN, key, 0);
            Consume(a_Message, a_Handled);
        }
        break;
    case VK_TAB:
        PostNextCell(grid, grid);
        Consume(a_Message, a_Handled);
        break;
    default:
        break;
    }
}

void TAWGridData::TopRowChanged()
{
    // Casts without asserting, unlike GetAWGrid, so a call while the owner is not yet, or no
    // longer, a TAWGrid2 is simply ignored.
    TAWGrid2* grid = dynamic_cast<TAWGrid2*>(Owner());
    if (grid != nullptr && grid->IsEditingRow())
    {
        grid->PositionInlineEditor();
        if (const TAWGridColumn* column = grid->GetEditColumn();
            column != nullptr && column->Editor() != nullptr)
        {
            // Repainted after the move, so that no scrolled pixels stay behind in it.
            column->Editor()->Invalidate();
        }
    }
}

void TAWGridData::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    TAWGrid2& grid = *GetAWGrid();
    if (grid.State() == AWGS_FIXEDINSERT)
    {
        grid.Post();
    }
    else if (grid.IsBrowsing())
    {
        const TWexGridCell cell = CellAt(a_X, a_Y);
        // Only a click on the cell that is already current starts editing; with RowSelect any
        // column of the current row will do. The test for -1 matters because a click outside the
        // rows would otherwise match a grid without a current row.
        if (cell.Row != -1 && cell.Row == Row() && (grid.RowSelect() || cell.Column == CurrentCell().Column))
        {
            // Posted, so that the base class finishes with the click before the editor appears.
            PostMessageA(grid.Handle(), AWG_EDIT, 0, 0);
        }
    }
    // A row reached with the mouse does not go on editing, unlike one reached with Tab or the
    // arrows.
    grid.ContinueEditing = false;
    TAppObjGridData::MouseDown(a_Button, a_Shift, a_X, a_Y);
}
