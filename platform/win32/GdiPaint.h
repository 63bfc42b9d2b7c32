#pragma once
// Brushes, pens and the shapes drawn with them: filled and framed rectangles, lines,
// focus rectangles, single pixels, the system colours and the frames of push, check
// and radio buttons.

#include "win32/Gdi.h"
#include "win32/Rect.h"

using HPEN = HGDIOBJ;

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;

// System colours, by index.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
constexpr int COLOR_3DLIGHT = 22;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;

// DrawFrameControl kinds and states.
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_SCROLLCOMBOBOX = 0x0005;
constexpr UINT DFCS_BUTTONCHECK = 0x0000;
constexpr UINT DFCS_BUTTONRADIO = 0x0004;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_CHECKED = 0x0400;
constexpr UINT DFCS_FLAT = 0x4000;

// Mixes of lines with the pixels under them (SetROP2).
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_COPYPEN = 13;

// Lines draw in the pen's colour (R2_COPYPEN) or as the inverse of pen xor pixel
// (R2_NOTXORPEN), so that a second line in the same place puts the pixels back. The
// former mix; 0 for an unknown context or mix.
int SetROP2(HDC a_DeviceContext, int a_Mix);
// The bounds of the part drawing may change (a paint's update area, else the whole
// surface); SIMPLEREGION (2), or 0 for an unknown context or one without pixels.
int GetClipBox(HDC a_DeviceContext, LPRECT a_Rect);
int GetROP2(HDC a_DeviceContext);

HBRUSH CreateSolidBrush(COLORREF a_Color);
// A brush that tiles the bitmap's pixels (copied) from the context's origin.
HBRUSH CreatePatternBrush(HBITMAP a_Bitmap);
// Solid pens of any width draw one-pixel lines; PS_NULL draws nothing.
HPEN CreatePen(int a_Style, int a_Width, COLORREF a_Color);

// The colour of a system colour index (0 for an unknown one) and a brush of it that
// is never deleted.
DWORD GetSysColor(int a_Index);
HBRUSH GetSysColorBrush(int a_Index);

// Fills with a brush (or a system colour index + 1 in its place); right and bottom
// stay outside.
int FillRect(HDC a_DeviceContext, const RECT* a_Rect, HBRUSH a_Brush);
// A one-pixel frame inside the rectangle with the brush.
int FrameRect(HDC a_DeviceContext, const RECT* a_Rect, HBRUSH a_Brush);
// The outline with the selected pen, the inside with the selected brush.
BOOL Rectangle(HDC a_DeviceContext, int a_Left, int a_Top, int a_Right, int a_Bottom);
// The ellipse inside the box: its ring in the selected pen (as wide as the pen), the
// inside with the selected brush.
BOOL Ellipse(HDC a_DeviceContext, int a_Left, int a_Top, int a_Right, int a_Bottom);
BOOL MoveToEx(HDC a_DeviceContext, int a_X, int a_Y, POINT* a_Previous);
// A line with the selected pen from the current position up to, not including, the
// end, which becomes the current position.
BOOL LineTo(HDC a_DeviceContext, int a_X, int a_Y);
// Inverts every other pixel of the rectangle's frame; a second call restores it.
BOOL DrawFocusRect(HDC a_DeviceContext, const RECT* a_Rect);
COLORREF SetPixel(HDC a_DeviceContext, int a_X, int a_Y, COLORREF a_Color);
// CLR_INVALID outside the pixels.
COLORREF GetPixel(HDC a_DeviceContext, int a_X, int a_Y);
// The frame of a push button, check box or radio button in its state, or an arrow
// button of a scroll bar (DFC_SCROLL, DFCS_SCROLLUP .. DFCS_SCROLLRIGHT) or the
// drop-down arrow button of a combo box (DFCS_SCROLLCOMBOBOX).
BOOL DrawFrameControl(HDC a_DeviceContext, LPRECT a_Rect, UINT a_Type, UINT a_State);
