/*
 * Maps a cell number to its rectangle in the strip, giving an empty one instead of dividing by
 * zero when a line has no cells.
 */
#include "KdHudIconDef.h"

#include "WexAssert.h"

kyRect KdGetHudIconCell(const CKdHudIconDef& a_Def, int a_Index)
{
    // clang-format off
    WEXASSERT_MSG(a_Def.m_TotalPerLine!=0, "Total icons per line is 0");
    // clang-format on
    if (a_Def.m_TotalPerLine == 0)
        return kyRect{0, 0, 0, 0};
    // With 4 cells per line, 16 x 16 cells and base 0, 0, cell 6 is column 2, row 1: left 32, top
    // 16.
    const int column = a_Index % a_Def.m_TotalPerLine;
    const int row = a_Index / a_Def.m_TotalPerLine;
    kyRect cell;
    cell.Left = a_Def.m_BaseX + column * a_Def.m_SizeX;
    cell.Right = cell.Left + a_Def.m_SizeX;
    cell.Top = a_Def.m_BaseY + row * a_Def.m_SizeY;
    cell.Bottom = cell.Top + a_Def.m_SizeY;
    return cell;
}
