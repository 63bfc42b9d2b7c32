#pragma once
// Fonts and text: logical fonts made from a face name, height and weight, the glyph
// images and metrics of single characters, text extents and text drawing. Character
// codes are bytes of the Western code page.

#include "win32/Gdi.h"
#include "win32/Rect.h"

constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_SEMIBOLD = 600;
constexpr int FW_BOLD = 700;

constexpr DWORD ANSI_CHARSET = 0;
constexpr DWORD DEFAULT_CHARSET = 1;
constexpr DWORD OUT_DEFAULT_PRECIS = 0;
constexpr DWORD OUT_TT_ONLY_PRECIS = 7;
constexpr DWORD CLIP_DEFAULT_PRECIS = 0;
constexpr DWORD DEFAULT_QUALITY = 0;
constexpr DWORD NONANTIALIASED_QUALITY = 3;
constexpr DWORD ANTIALIASED_QUALITY = 4;

// A logical font. a_Height below 0 is the character height in pixels, above 0 the
// cell height, 0 a default size. Weights run from 0 (default) to 1000; italic,
// underline, strike-out, width, escapement and orientation are not offered. The face
// name (first 31 characters) picks the nearest installed face. Null on failure.
HFONT CreateFontA(int a_Height, int a_Width, int a_Escapement, int a_Orientation, int a_Weight,
                  DWORD a_Italic, DWORD a_Underline, DWORD a_StrikeOut, DWORD a_CharSet,
                  DWORD a_OutputPrecision, DWORD a_ClipPrecision, DWORD a_Quality, DWORD a_PitchAndFamily,
                  LPCSTR a_FaceName);

// A 16.16 fixed-point number.
struct FIXED
{
    WORD fract;
    short value;
};

// A 2 x 2 transformation of glyph outlines.
struct MAT2
{
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

struct GLYPHMETRICS
{
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin; // the black box's top-left corner from the origin, y upwards
    short gmCellIncX;
    short gmCellIncY;
};

// 1 bit per pixel, most significant bit first, rows padded to four bytes.
constexpr UINT GGO_BITMAP = 1;
// 1 byte per pixel with levels 0 to 64, rows padded to four bytes.
constexpr UINT GGO_GRAY8_BITMAP = 6;
constexpr DWORD GDI_ERROR = 0xFFFFFFFF;

// The image of one character of the selected font in a_Format, and its metrics. With
// no buffer (or a size of 0) only the byte size is returned; a buffer too small, an
// unknown format, a code above 255 or a missing metrics record or matrix give
// GDI_ERROR. A character without pixels (a space) has a 1 x 1 black box and 0 bytes.
DWORD GetGlyphOutlineA(HDC a_DeviceContext, UINT a_Char, UINT a_Format, GLYPHMETRICS* a_Metrics, DWORD a_Size,
                       LPVOID a_Buffer, const MAT2* a_Matrix);

// The width (sum of the advances) and cell height of the first a_Count characters.
BOOL GetTextExtentPoint32A(HDC a_DeviceContext, LPCSTR a_Text, int a_Count, SIZE* a_Size);

constexpr UINT DT_TOP = 0x0;
constexpr UINT DT_LEFT = 0x0;
constexpr UINT DT_CENTER = 0x1;
constexpr UINT DT_RIGHT = 0x2;
constexpr UINT DT_VCENTER = 0x4;
constexpr UINT DT_BOTTOM = 0x8;
constexpr UINT DT_WORDBREAK = 0x10;
constexpr UINT DT_SINGLELINE = 0x20;
constexpr UINT DT_EXPANDTABS = 0x40;
constexpr UINT DT_NOCLIP = 0x100;
constexpr UINT DT_CALCRECT = 0x400;
constexpr UINT DT_NOPREFIX = 0x800;
constexpr UINT DT_PATH_ELLIPSIS = 0x4000;
constexpr UINT DT_END_ELLIPSIS = 0x8000;

// Draws text into the rectangle with the selected font, text colour and background
// mode, clipped to the rectangle unless DT_NOCLIP. Lines end at "\n" (one line with
// DT_SINGLELINE, which alone places it with DT_VCENTER or DT_BOTTOM); DT_WORDBREAK
// also breaks them between words that would pass the right edge; DT_CENTER and
// DT_RIGHT align each line. "&" underlines the next character and "&&" is one "&"
// unless DT_NOPREFIX; tabs advance to the next eighth column with DT_EXPANDTABS; a
// line too wide ends in "..." (DT_END_ELLIPSIS) or keeps its last "\" part after
// "..." (DT_PATH_ELLIPSIS). DT_CALCRECT draws nothing and sets the rectangle's right
// and bottom to the text's extent. Pixels change in a DIB section selected into a
// memory context or in a window. a_Count -1 means up to the terminating zero. Returns
// the height of the text, 0 on failure.
int DrawTextA(HDC a_DeviceContext, LPCSTR a_Text, int a_Count, LPRECT a_Rect, UINT a_Format);

// Where TextOutA's point lies on the text: its left (TA_LEFT), right (TA_RIGHT) or
// centre (TA_CENTER) edge, at its top.
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT GDI_ERROR_ALIGN = 0xFFFFFFFF;
// The previous alignment; GDI_ERROR_ALIGN for an unknown context.
UINT SetTextAlign(HDC a_DeviceContext, UINT a_Align);
UINT GetTextAlign(HDC a_DeviceContext);

constexpr UINT ETO_CLIPPED = 4;
// One line of text at the point as the context's alignment places it, with the
// selected font, text colour and background mode; "&" is no prefix. With ETO_CLIPPED
// nothing outside a_Rect changes.
BOOL ExtTextOutA(HDC a_DeviceContext, int a_X, int a_Y, UINT a_Options, const RECT* a_Rect, LPCSTR a_Text,
                 UINT a_Count, const int* a_Widths);
BOOL TextOutA(HDC a_DeviceContext, int a_X, int a_Y, LPCSTR a_Text, int a_Count);
