#pragma once
// Types shared by bitmaps, palettes, blits and the bitmap users: the information
// record of a bitmap (or of one of its levels, or of a palette) and the rectangle.

#include <cstdint>

struct kyBitmap;
struct kyPalette;

// Up to eight mip levels, 0 the largest.
constexpr int KY_BITMAP_MAX_MIPS = 8;

struct kyBitmap_Info
{
    int32_t Width;
    int32_t Height;
    int32_t Stride; // pixels per row of level 0, at least Width
    int32_t Format; // pixel-format number
    int32_t MinimumMip;
    int32_t MaximumMip;
    int32_t HasColorKey;
    uint32_t ColorKey;  // a pixel value of Format; a palette index for a palettised format
    kyPalette* Palette; // not owned by the record
};

// A rectangle; Right and Bottom are exclusive.
struct kyRect
{
    int32_t Left;
    int32_t Right;
    int32_t Top;
    int32_t Bottom;
};
