#pragma once
// Block transfers: rectangles of pixels copied, stretched or combined with the
// destination and the selected brush by a raster operation, and the monochrome
// bitmaps used as masks.

#include "win32/GdiBitmap.h"

// Raster operations: each is the truth table of pattern, source and destination.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD MERGECOPY = 0x00C000CA;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;
// The pattern where the source is white, the destination where it is black.
constexpr DWORD ROP_PATTERN_WHERE_SOURCE = 0x00E20746;

// A bitmap of a_Width x a_Height: 1 plane of 1 bit (monochrome: black and white
// take the text and background colours of the context it is drawn into) or of 32
// bits; a_Bits (rows padded to two bytes, top row first) fills it when not null.
HBITMAP CreateBitmap(int a_Width, int a_Height, UINT a_Planes, UINT a_BitCount, const void* a_Bits);

// Each combines the destination rectangle with the source and the selected brush by
// a_Rop, clipped to the destination's pixels (and its paint area) and to the source;
// FALSE when a context is unknown or has no pixels. Only 24- and 32-bit destinations
// change.
BOOL BitBlt(HDC a_Destination, int a_X, int a_Y, int a_Width, int a_Height, HDC a_Source, int a_SourceX,
            int a_SourceY, DWORD a_Rop);
// Negative extents mirror; each destination pixel takes the nearest source pixel.
BOOL StretchBlt(HDC a_Destination, int a_X, int a_Y, int a_Width, int a_Height, HDC a_Source, int a_SourceX,
                int a_SourceY, int a_SourceWidth, int a_SourceHeight, DWORD a_Rop);
// The brush alone (operations that read no source).
BOOL PatBlt(HDC a_Destination, int a_X, int a_Y, int a_Width, int a_Height, DWORD a_Rop);
// The source is an uncompressed DIB of 1, 4, 8, 24 or 32 bits in a_Bits described by
// a_Info; source y counts from the top. Returns the rows copied, 0 on failure.
int StretchDIBits(HDC a_Destination, int a_X, int a_Y, int a_Width, int a_Height, int a_SourceX,
                  int a_SourceY, int a_SourceWidth, int a_SourceHeight, const void* a_Bits,
                  const BITMAPINFO* a_Info, UINT a_Usage, DWORD a_Rop);
