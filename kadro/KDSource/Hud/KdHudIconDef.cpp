#include "KdHudIconDef.h"

#include "WexAssert.h"

#include <cmath>
#include <limits>

kyRect KdGetHudIconCell(const CKdHudIconDef& a_Def, int a_Index)
{
    // clang-format off
    WEXASSERT_MSG(a_Def.m_TotalPerLine!=0, "Total icons per line is 0");
    // clang-format on
    if (a_Def.m_TotalPerLine == 0)
        return kyRect{0, 0, 0, 0};
    const int column = a_Index % a_Def.m_TotalPerLine;
    const int row = a_Index / a_Def.m_TotalPerLine;
    kyRect cell;
    cell.Left = a_Def.m_BaseX + column * a_Def.m_SizeX;
    cell.Right = cell.Left + a_Def.m_SizeX;
    cell.Top = a_Def.m_BaseY + row * a_Def.m_SizeY;
    cell.Bottom = cell.Top + a_Def.m_SizeY;
    return cell;
}

int KdTruncate(float a_Value)
{
    if (std::isnan(a_Value))
        return 0;
    if (a_Value <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (a_Value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(a_Value);
}
