// The grid's drawing: header faces and texts, sort symbols, cell texts and the rows.
#include "WexCustomGrid2.h"
#include "WexGridHeaderWindows.h"

#include "AppObjListSelection.h"

#include "vcl/SysUtils.h"

#include "win32/GdiText.h"

#include <string>

// The rectangle is a copy, so the margins taken off below do not reach the caller. Nothing here
// fills the background, which must already be painted.
void TWexCustomGrid2::DrawCellText(vcl::TCanvas& a_Canvas, RECT a_Rect, int a_Alignment, int a_Margin,
                                   const std::string& a_Text)
{
    static constexpr UINT kAlignments[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    // This check must come before the table is indexed: 0 is left, 1 right and 2 centred.
    VCL_ASSERT(a_Alignment >= 0 && a_Alignment <= 2,
               ClassName() + ".DrawCellText: " + " Unhandled case-part");
    const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                       kAlignments[static_cast<size_t>(a_Alignment)];
    a_Rect.left += a_Margin;
    a_Rect.right -= a_Margin;
    std::string text = a_Text;
    // Only the first line is drawn, with dots for the rest: "one\r\ntwo" becomes "one...".
    const size_t lineBreak = text.find("\r\n");
    if (lineBreak != std::string::npos)
    {
        text = text.substr(0, lineBreak) + "...";
    }
    const HDC context = a_Canvas.Handle();
    SetBkMode(context, TRANSPARENT);
    SetBkColor(context, vcl::ColorToRGB(a_Canvas.Brush().Color));
    SetTextColor(context, vcl::ColorToRGB(a_Canvas.Font().Color()));
    DrawTextA(context, text.c_str(), static_cast<int>(text.size()), &a_Rect, flags);
}

// Draws the symbol as two single-colour bitmaps at the same point. It ends 4 pixels before the
// right edge: a right edge of 100 and a bitmap 8 wide give x 88. An index of -1 means no number;
// other indexes are shown one higher, so 0 reads as 1.
void TWexCustomGrid2::DrawSortSymbol(vcl::TCanvas& a_Canvas, const RECT& a_Rect, int a_Index, int a_Kind)
{
    VCL_ASSERT(a_Kind >= 0 && a_Kind <= 2, ClassName() + ".DrawSortSymbol: " + " Unhandled case-part");
    const vcl::TBitmap& light = SortSymbolBitmap(a_Kind, true);
    const vcl::TBitmap& shadow = SortSymbolBitmap(a_Kind, false);
    const POINT at{a_Rect.right - light.Width() - 4, (a_Rect.top + a_Rect.bottom - light.Height()) / 2};
    DrawMonoBitmap(a_Canvas, at, light, HeaderHighlight());
    DrawMonoBitmap(a_Canvas, at, shadow, HeaderShadow());
    if (a_Index == -1)
    {
        return;
    }
    const std::string number = std::to_string(a_Index + 1);
    a_Canvas.Font().SetName("Small Fonts");
    a_Canvas.Font().SetSize(6);
    a_Canvas.Font().SetColor(HeaderShadow());
    // A clear brush keeps the number from wiping the face behind it. Brush style and font are put
    // back for whatever is drawn next.
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsClear;
    a_Canvas.TextOut(at.x - 1 - a_Canvas.TextWidth(number), a_Rect.top + 1, number);
    a_Canvas.Brush().Style = vcl::TBrushStyle::bsSolid;
    a_Canvas.Font().Assign(Font());
}

void TWexCustomGrid2::DrawHeaderCell(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexGridColumn& a_Column)
{
    a_Canvas.Brush().Color = HeaderColor();
    a_Canvas.Font().Assign(Font());
    int kind = 4;
    if (a_Column.PaintState == 1)
    {
        kind = 1;
    }
    else if (a_Column.PaintState == 2)
    {
        kind = 3;
        a_Canvas.Font().SetColor(Header3DLight());
    }
    DrawButtonFace(a_Canvas, a_Rect, m_HeaderColors, kind);
    // The shift follows the drawing of the face and changes the local copy, so it moves just the
    // sort symbol.
    if (a_Column.PaintState == 1 || a_Column.PaintState == 2)
    {
        OffsetRect(&a_Rect, 1, 1);
    }
    const int sortIndex = a_Column.SortIndex();
    if (!a_Column.CanSort())
    {
        if ((HeaderSymbols & HS_CANNOT_SORT) != 0)
        {
            DrawSortSymbol(a_Canvas, a_Rect, -1, 2);
        }
    }
    else if (sortIndex != -1 && (HeaderSymbols & HS_SORTED) != 0)
    {
        DrawSortSymbol(a_Canvas, a_Rect, (HeaderSymbols & HS_SORTORDER) != 0 ? sortIndex : -1,
                       a_Column.SortOrder());
    }
}

void TWexCustomGrid2::DrawHeaderText(vcl::TCanvas& a_Canvas, RECT a_Rect, TWexGridColumn& a_Column)
{
    // Set again because DrawSortSymbol puts back the grid's font, colour included, once it has
    // drawn a number.
    if (a_Column.PaintState == 2)
    {
        a_Canvas.Font().SetColor(Header3DLight());
    }
    if (m_Header->HasSubTitles())
    {
        // In a rectangle from 0 to 40 the title gets 0 to 20 and the subtitle 16 to 40, so the
        // lower band starts 4 pixels inside the upper one.
        const int half = (a_Rect.bottom - a_Rect.top) / 2;
        DrawCellText(a_Canvas, RECT{a_Rect.left, a_Rect.top, a_Rect.right, a_Rect.top + half}, 0,
                     a_Column.Margin(), a_Column.Title());
        DrawCellText(a_Canvas, RECT{a_Rect.left, a_Rect.bottom - half - 4, a_Rect.right, a_Rect.bottom}, 0,
                     a_Column.Margin(), a_Column.SubTitle());
    }
    else
    {
        DrawCellText(a_Canvas, a_Rect, 0, a_Column.Margin(), a_Column.Title());
    }
}

// Assigning the font first keeps the highlight text colour of one cell from carrying over to the
// next. An unselected cell gets no fill here. Without focus a selection is filled in the header's
// shadow colour, and it is left out if HideSelection is on without MultiSelect.
void TWexCustomGrid2::DrawCellBackground(vcl::TCanvas& a_Canvas, const TWexGridCell&, int a_State,
                                         const RECT& a_Rect)
{
    a_Canvas.Font().Assign(Font());
    const bool focused = Focused();
    if ((a_State & CELL_SELECTED) != 0 && (focused || !m_HideSelection || m_MultiSelect))
    {
        a_Canvas.Brush().Color = focused ? vcl::clHighlight : HeaderShadow();
        a_Canvas.FillRect(a_Rect);
        a_Canvas.Font().SetColor(vcl::clHighlightText);
    }
    if ((a_State & CELL_FOCUSED) != 0 && !m_RowSelect)
    {
        a_Canvas.DrawFocusRect(a_Rect);
    }
}

// With MultiSelect the selection is read from the grid's current object, so the data must be
// positioned on a_Row before this is called.
void TWexCustomGrid2::PaintRow(vcl::TCanvas& a_Canvas, int a_Row, const RECT& a_Clip)
{
    const bool focused = Focused();
    const bool current = a_Row == Row();
    const bool selectedObject = m_MultiSelect && m_Data->IsCurrentObjectSelected();
    int state = 0;
    for (int index = 0; index < m_Header->VisibleCount(); ++index)
    {
        TWexGridColumn* column = m_Header->GetVisibleCol(index);
        const TWexGridCell cell{column, a_Row};
        const RECT rect = m_Data->CellRect(cell);
        const bool onCursor = current && (column == CurrentColumn() || m_RowSelect);
        // Computed before the clip test, so that the row's focus rectangle below has the right
        // state even when the last column lies outside the clip.
        state = (focused && onCursor ? CELL_FOCUSED : 0) |
                ((m_MultiSelect ? selectedObject : onCursor) ? CELL_SELECTED : 0);
        RECT meet{};
        if (IntersectRect(&meet, &rect, &a_Clip))
        {
            DrawCellBackground(a_Canvas, cell, state, rect);
            DrawCell(a_Canvas, cell, state, rect);
        }
    }
    // With RowSelect one rectangle surrounds the whole row, which is why DrawCellBackground leaves
    // out the one per cell. All columns then share one state, so the last one can stand for the
    // row.
    if (focused && m_RowSelect && current)
    {
        a_Canvas.Brush().Color = (state & CELL_SELECTED) != 0 ? vcl::clHighlight : vcl::clWhite;
        a_Canvas.DrawFocusRect(m_Data->RowRect(a_Row));
    }
}

// Paints row 0 as a selected cursor row through DrawCellBackground alone; DrawCell is not called,
// so no object is needed.
void TWexCustomGrid2::PaintEmptyRow(vcl::TCanvas& a_Canvas)
{
    for (int index = 0; index < m_Header->VisibleCount(); ++index)
    {
        const TWexGridCell cell{m_Header->GetVisibleCol(index), 0};
        DrawCellBackground(a_Canvas, cell, CELL_SELECTED | CELL_FOCUSED, m_Data->CellRect(cell));
    }
    if (m_RowSelect)
    {
        a_Canvas.Brush().Color = vcl::clHighlight;
        a_Canvas.DrawFocusRect(m_Data->RowRect(0));
    }
}
