#pragma once
// Device-independent bitmaps: a header describing the pixels and the colour table that
// follows it, and DIB sections, bitmaps whose pixels the caller reaches directly.

#include "win32/Gdi.h"

struct BITMAPINFOHEADER
{
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative for rows stored top-down
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed; // 0: the whole table for the bit count
    DWORD biClrImportant;
};

struct RGBQUAD
{
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

// The colour table starts biSize bytes after the header's start.
struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;

// An uncompressed DIB section of 1, 4, 8 (with colour table), 24 or 32 bits per pixel whose
// pixels start zeroed; rows are padded to four bytes. Only DIB_RGB_COLORS tables and
// memory of its own (a_Section null) are offered; anything else gives null.
HBITMAP CreateDIBSection(HDC a_DeviceContext, const BITMAPINFO* a_Info, UINT a_Usage, void** a_Bits,
                         HANDLE a_Section, DWORD a_Offset);
