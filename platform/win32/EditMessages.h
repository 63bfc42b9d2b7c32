#pragma once
// The messages, styles and dialog codes of edit fields.

#include "win32/Types.h"

// Styles: the alignment of the text and the multi-line kind.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;

// EM_GETSEL: WParam and LParam point at the start and end (may be null); the result
// packs them in its low and high words. EM_SETSEL: WParam start, LParam end (-1 the end
// of the text; a start of -1 removes the selection). EM_GETRECT: LParam a RECT* that
// receives the formatting rectangle; EM_SETRECTNP: LParam a RECT* that becomes it.
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_GETRECT = 0x00B2;
constexpr UINT EM_SETRECTNP = 0x00B4;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_SETREADONLY = 0x00CF;

// What a control asks of the dialog keys (WM_GETDLGCODE).
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_BUTTON = 0x2000;
