/*
 * Shows rows of cells in an owner-drawn list box below a header whose sections give the columns
 * their widths. The matrix box keeps the number and widths of the columns; the grid box passes
 * changes to it and to the header, and a section dragged wider comes back through SetColWidth.
 * After such a change the last column takes the width left over. The list items are empty strings
 * that only supply the number of rows, so drawing works from row and column indexes. Construct
 * must have run before the parts are used.
 */
#include "WexGridBox.h"

#include "CursorStack.h"

#include "win32/Message.h"

#include <algorithm>

TWexCustomMatrixBox::TWexCustomMatrixBox(vcl::TComponent* a_Owner) : vcl::TCustomListBox(a_Owner)
{
    SetControlStyle(ControlStyle() | vcl::csCaptureMouse);
    SetStyle(vcl::TListBoxStyle::lbOwnerDrawFixed);
    SetBounds(Left(), Top(), 100, 100);
}

TWexCustomGridBox* TWexCustomMatrixBox::GridBox() const
{
    // Null when the parent is no grid box; the mouse handlers test for that.
    return dynamic_cast<TWexCustomGridBox*>(Parent());
}

void TWexCustomMatrixBox::SetRowCount(int a_Value)
{
    if (a_Value == Items().Count())
    {
        return;
    }
    PushCursor(vcl::crHourGlass);
    BeginUpdate();
    // The update lock and the cursor are taken back on both ways out, so the handler repeats the
    // two calls before it passes the exception on.
    try
    {
        Items().Clear();
        for (int row = 0; row < a_Value; ++row)
        {
            Items().Add("");
        }
        m_RowCount = a_Value;
    }
    catch (...)
    {
        EndUpdate();
        PopCursor();
        throw;
    }
    EndUpdate();
    PopCursor();
}

int TWexCustomMatrixBox::ColWidth(int a_Index) const
{
    return a_Index >= 0 && a_Index < MAX_COLUMNS ? m_ColWidths[static_cast<size_t>(a_Index)] : 0;
}

void TWexCustomMatrixBox::SetColWidth(int a_Index, int a_Width)
{
    if (a_Index >= 0 && a_Index < MAX_COLUMNS)
    {
        m_ColWidths[static_cast<size_t>(a_Index)] = a_Width;
        Invalidate();
    }
}

void TWexCustomMatrixBox::SetGridLines(bool a_Value)
{
    if (a_Value != m_GridLines)
    {
        m_GridLines = a_Value;
        Invalidate();
    }
}

void TWexCustomMatrixBox::DrawItem(int a_Index, const RECT& a_Rect, vcl::TOwnerDrawState a_State)
{
    Canvas().FillRect(a_Rect);
    // Each cell begins at the right of the one before, and the first at -1. Widths 50 and 30 give
    // cells -1 to 49 and 49 to 79, so the line at a cell's right edge falls on the last pixel of
    // its column.
    int left = -1;
    for (int col = 0; col < m_ColCount; ++col)
    {
        const RECT cell{left, a_Rect.top, left + ColWidth(col), a_Rect.bottom};
        DrawCell(col, a_Index, a_State, cell);
        left = cell.right;
    }
}

void TWexCustomMatrixBox::DrawCell(int, int, vcl::TOwnerDrawState, const RECT& a_Rect)
{
    if (!m_GridLines)
    {
        return;
    }
    Canvas().Pen().Color = vcl::clSilver;
    Canvas().MoveTo(a_Rect.right, a_Rect.top);
    Canvas().LineTo(a_Rect.right, a_Rect.bottom - 1);
    // LineTo leaves out its end point, so the line goes one pixel past the left edge to fill it.
    Canvas().LineTo(a_Rect.left - 1, a_Rect.bottom - 1);
}

void TWexCustomMatrixBox::MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    vcl::TCustomListBox::MouseDown(a_Button, a_Shift, a_X, a_Y);
    if (TWexCustomGridBox* box = GridBox(); box != nullptr)
    {
        // The point is passed on as the list has it, without the header's height added.
        box->MouseDown(a_Button, a_Shift, a_X, a_Y);
    }
}

void TWexCustomMatrixBox::MouseMove(vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    vcl::TCustomListBox::MouseMove(a_Shift, a_X, a_Y);
    if (TWexCustomGridBox* box = GridBox(); box != nullptr)
    {
        box->MouseMove(a_Shift, a_X, a_Y);
    }
    const int row = ItemAtPos(POINT{a_X, a_Y});
    // Below the last row ItemAtPos gives -1, and the row selected last stays selected.
    if (row != -1)
    {
        SetItemIndex(row);
    }
}

void TWexCustomMatrixBox::MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y)
{
    vcl::TCustomListBox::MouseUp(a_Button, a_Shift, a_X, a_Y);
    if (TWexCustomGridBox* box = GridBox(); box != nullptr)
    {
        box->MouseUp(a_Button, a_Shift, a_X, a_Y);
    }
}

// A virtual call made in a constructor does not reach the descendant, so Construct here would make
// the plain matrix box. A descendant with its own CreateMatrixBox therefore takes this constructor
// and calls Construct itself.
TWexCustomGridBox::TWexCustomGridBox(vcl::TComponent* a_Owner, TDeferParts) : TWexCustomControl(a_Owner)
{
    SetControlStyle(ControlStyle() & ~vcl::csCaptureMouse);
    SetBounds(Left(), Top(), 100, 100);
}

TWexCustomGridBox::TWexCustomGridBox(vcl::TComponent* a_Owner) : TWexCustomGridBox(a_Owner, TDeferParts{})
{
    Construct();
}

TWexCustomGridBox::~TWexCustomGridBox() noexcept(false)
{
    // Freed here while the object is still a whole grid box, because the header's handlers hold
    // this.
    m_Header.reset();
    m_MatrixBox.reset();
}

void TWexCustomGridBox::Construct()
{
    m_MatrixBox = CreateMatrixBox();
    m_MatrixBox->SetParent(this);
    m_MatrixBox->SetTabStop(false);
    m_Header = std::make_unique<vcl::THeaderControl>(this);
    m_Header->SetParent(this);
    // The handlers only call the virtual methods, so a descendant overrides those and leaves the
    // events alone.
    m_Header->OnDrawSection = [this](vcl::THeaderControl* a_Header, vcl::THeaderSection& a_Section,
                                     const RECT& a_Rect, bool a_Pressed)
    { DrawSection(*a_Header, a_Section, a_Rect, a_Pressed); };
    m_Header->OnSectionClick = [this](vcl::THeaderControl* a_Header, vcl::THeaderSection& a_Section)
    { SectionClick(*a_Header, a_Section); };
    m_Header->OnSectionResize = [this](vcl::THeaderControl* a_Header, vcl::THeaderSection& a_Section)
    { SectionResize(*a_Header, a_Section); };
    m_Header->OnSectionTrack = [this](vcl::THeaderControl* a_Header, vcl::THeaderSection& a_Section,
                                      int a_Width, vcl::TSectionTrackState a_State)
    { SectionTrack(*a_Header, a_Section, a_Width, a_State); };
    // The bounds were set before the parts existed, so they are laid out now for the first time.
    Realign();
}

std::unique_ptr<TWexCustomMatrixBox> TWexCustomGridBox::CreateMatrixBox()
{
    return std::make_unique<TWexCustomMatrixBox>(this);
}

void TWexCustomGridBox::Realign()
{
    // SetBounds already runs in the constructor, before Construct has made the parts.
    if (m_MatrixBox == nullptr || m_Header == nullptr)
    {
        return;
    }
    const RECT inner = InnerRect();
    const int width = inner.right - inner.left;
    // A hidden header takes no room but keeps its own height for later. With 100 pixels inside and
    // a header of 17, the matrix box gets 83, or 100 when the header is hidden.
    const int headerHeight = m_ShowHeader ? m_Header->Height() : 0;
    m_Header->SetVisible(m_ShowHeader);
    m_Header->SetBounds(inner.left, inner.top, width, m_Header->Height());
    m_MatrixBox->SetBounds(inner.left, inner.top + headerHeight, width,
                           std::max(0, inner.bottom - inner.top - headerHeight));
}

void TWexCustomGridBox::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    TWexCustomControl::SetBounds(a_Left, a_Top, a_Width, a_Height);
    Realign();
}

void TWexCustomGridBox::SetShowHeader(bool a_Value)
{
    m_ShowHeader = a_Value;
    Realign();
}

void TWexCustomGridBox::SetColCount(int a_Value)
{
    m_MatrixBox->SetColCount(a_Value);
    if (a_Value == m_Header->SectionCount())
    {
        return;
    }
    m_Header->ClearSections();
    // The division drops the remainder: 100 pixels over 3 columns give 33 each, and
    // AdjustColumnWidths then makes the last one 34. Zero columns must not reach the division.
    const int width = a_Value > 0 ? m_MatrixBox->Width() / a_Value : 0;
    for (int col = 0; col < a_Value; ++col)
    {
        vcl::THeaderSection& section = m_Header->AddSection();
        section.Style = vcl::THeaderSectionStyle::hsOwnerDraw;
        m_MatrixBox->SetColWidth(col, width);
        // Read back from the matrix box, which holds 0 for a column past MAX_COLUMNS.
        section.SetWidth(m_MatrixBox->ColWidth(col));
    }
    AdjustColumnWidths();
}

void TWexCustomGridBox::SetColWidth(int a_Index, int a_Width)
{
    m_MatrixBox->SetColWidth(a_Index, a_Width);
    AdjustColumnWidths();
    if (vcl::THeaderSection* section = m_Header->Sections(a_Index); section != nullptr)
    {
        // Read after the adjustment, since the last column may just have been given another width
        // than a_Width.
        section->SetWidth(m_MatrixBox->ColWidth(a_Index));
    }
}

void TWexCustomGridBox::AdjustColumnWidths()
{
    const int count = ColCount();
    int rest = m_MatrixBox->Width();
    for (int col = 0; col + 1 < count; ++col)
    {
        rest -= ColWidth(col);
    }
    // When the other columns already fill the width, nothing is left over and the last one keeps
    // the width it has.
    if (rest > 0 && count > 0)
    {
        m_MatrixBox->SetColWidth(count - 1, rest);
        if (vcl::THeaderSection* section = m_Header->Sections(count - 1); section != nullptr)
        {
            section->SetWidth(rest);
        }
    }
}

void TWexCustomGridBox::SectionResize(vcl::THeaderControl&, vcl::THeaderSection& a_Section)
{
    SetColWidth(a_Section.Index(), a_Section.Width());
}

void TWexCustomGridBox::SetFocus()
{
    m_MatrixBox->SetFocus();
}

void TWexCustomGridBox::WndProc(vcl::TMessage& a_Message)
{
    TWexCustomControl::WndProc(a_Message);
    // The message is tested first, so others that arrive before Construct do not touch the matrix
    // box.
    if (a_Message.Msg == WM_SETFOCUS && m_MatrixBox->CanFocus())
    {
        m_MatrixBox->SetFocus();
    }
}
