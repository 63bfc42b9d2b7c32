#pragma once
// The one loop behind every block transfer and fill: each destination pixel in a box
// combined with a source pixel and the brush by a ternary raster operation.

#include "win32/GdiDeviceContext.h"
#include "win32/GdiObjects.h"

namespace win32::gdi
{
// A corner and extents; negative extents mirror.
struct BlitRect
{
    LONG X = 0;
    LONG Y = 0;
    LONG Width = 0;
    LONG Height = 0;
};

// Where source pixels come from: a rectangle of a section mapped onto the destination
// rectangle, mirrored where the extents' signs differ.
struct RasterSource
{
    const DibSection* Section = nullptr;
    BlitRect From;
    COLORREF Black = RGB(0, 0, 0);       // what a monochrome source's black becomes
    COLORREF White = RGB(255, 255, 255); // and its white
};

// Whether a raster operation reads the source, the pattern.
bool UsesSource(DWORD a_Rop);
bool UsesPattern(DWORD a_Rop);

// Combines the destination rectangle of the context's target with the source (when the operation reads one)
// and the selected brush. False when the context has no pixels or the target is below 24 bits.
bool Raster(const DeviceContext& a_Context, const BlitRect& a_To, const RasterSource* a_Source, DWORD a_Rop);
} // namespace win32::gdi
