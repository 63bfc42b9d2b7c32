#pragma once
// CKdHudIconDef: one icon definition of "HudIcon.INI": a strip bitmap cut into equal
// cells, and the kind of icon that draws from it. A plain record, copied by value into
// the icon list, which loads and drops the bitmap as the HUD enters and leaves sub levels.

#include "WexNumber.h"
#include "WexRC.h"
#include "ZephBitmap.h"

#include "Bitmap/kyBitmapTypes.h"

#include <string>

// The icon kinds by "Type".
constexpr int KD_HUD_ICON_PLAIN = 0;
constexpr int KD_HUD_ICON_NUMBER = 1;
constexpr int KD_HUD_ICON_PLAIN_2 = 2;
constexpr int KD_HUD_ICON_ANIMATION = 3;
constexpr int KD_HUD_ICON_PLAIN_4 = 4;
constexpr int KD_HUD_ICON_CONTAINER = 5;

struct CKdHudIconDef
{
    std::string m_Name;
    std::string m_BitMapName;
    std::string m_AlphaBitMapName;
    // Null outside a sub level and for a definition without a bitmap.
    CWexRCPointer<CZephBitmap> m_Bitmap;
    int m_BaseX = 0;
    int m_BaseY = 0;
    int m_SizeX = 0;
    int m_SizeY = 0;
    int m_TotalPerLine = 0;
    int m_Total = 0;
    int m_Type = KD_HUD_ICON_PLAIN;
};

// Cell a_Index of the strip in bitmap pixels, row by row; a definition without cells per
// line fails "a_Def.m_TotalPerLine!=0".
kyRect KdGetHudIconCell(const CKdHudIconDef& a_Def, int a_Index);
