/*
 * Turns the block transfer calls into one call of win32::gdi::Raster, which does the pixel work.
 * BitBlt, StretchBlt and PatBlt go through Transfer, which resolves the contexts and packs the
 * source into a RasterSource. StretchDIBits has no source context and builds a temporary section
 * from the caller's memory instead. CreateBitmap makes its bitmaps as DIB sections, so they serve
 * as sources and targets like other sections.
 */
#include "win32/GdiBlit.h"

#include "win32/GdiDeviceContext.h"
#include "win32/GdiObjects.h"
#include "win32/GdiRaster.h"

#include <cstring>

namespace
{
using win32::gdi::BlitRect;
using win32::gdi::DeviceContext;
using win32::gdi::DibSection;
using win32::gdi::RasterSource;

// The source of a transfer from a context: its pixels with the destination's colours
// for monochrome ones.
bool SourceOf(HDC a_Source, const DeviceContext& a_Destination, const BlitRect& a_From,
              RasterSource& a_Result)
{
    const DeviceContext* source = win32::gdi::FindDeviceContext(a_Source);
    a_Result.Section = source != nullptr ? win32::gdi::DrawingTarget(*source) : nullptr;
    a_Result.From = a_From;
    a_Result.Black = a_Destination.TextColor;
    a_Result.White = a_Destination.BkColor;
    return a_Result.Section != nullptr;
}

BOOL Transfer(HDC a_Destination, const BlitRect& a_To, HDC a_Source, const BlitRect& a_From, DWORD a_Rop)
{
    const DeviceContext* destination = win32::gdi::FindDeviceContext(a_Destination);
    if (destination == nullptr)
    {
        return FALSE;
    }
    RasterSource source;
    // The source handle is looked up only when the operation reads a source, which is why PatBlt
    // can pass null.
    if (win32::gdi::UsesSource(a_Rop) && !SourceOf(a_Source, *destination, a_From, source))
    {
        return FALSE;
    }
    return win32::gdi::Raster(*destination, a_To, &source, a_Rop) ? TRUE : FALSE;
}
} // namespace

HBITMAP CreateBitmap(int a_Width, int a_Height, UINT a_Planes, UINT a_BitCount, const void* a_Bits)
{
    // Sizes must be positive here because the height is negated below: a negative one would turn
    // into a bottom-up section.
    if (a_Width <= 0 || a_Height <= 0 || a_Planes != 1 || (a_BitCount != 1 && a_BitCount != 32))
    {
        return nullptr;
    }
    // BITMAPINFO has room for one colour only, so this layout puts both entries of a 1-bit table
    // right behind the header, where biSize says the table starts. Bit 0 is black and bit 1 white.
    // The negated height makes the rows run top-down, the order of a_Bits.
    struct
    {
        BITMAPINFOHEADER Header;
        RGBQUAD Colors[2];
    } info{{sizeof(BITMAPINFOHEADER), a_Width, -a_Height, 1, static_cast<WORD>(a_BitCount), BI_RGB, 0, 0, 0,
            0, 0},
           {{0, 0, 0, 0}, {255, 255, 255, 0}}};
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&info),
                                            DIB_RGB_COLORS, &bits, nullptr, 0);
    DibSection* section = bitmap != nullptr ? win32::gdi::FindObject(bitmap)->Pixels.get() : nullptr;
    if (section == nullptr)
    {
        return nullptr;
    }
    // CreateDIBSection does not touch this flag, so it has to be set here.
    section->Monochrome = a_BitCount == 1;
    if (a_Bits != nullptr)
    {
        // The given rows are padded to two bytes, the section's to four.
        const size_t givenStride = (static_cast<size_t>(a_Width) * a_BitCount + 15) / 16 * 2;
        // A 1-bit row 10 pixels wide takes 2 bytes in a_Bits and 4 in the section; copying the
        // smaller count stays inside both rows, and the rest keeps its zeros. At 32 bits the two
        // strides are equal.
        for (int y = 0; y < a_Height; ++y)
        {
            std::memcpy(section->Pixels.data() + section->RowOffset(y),
                        static_cast<const BYTE*>(a_Bits) + givenStride * static_cast<size_t>(y),
                        std::min(givenStride, section->Stride));
        }
    }
    return bitmap;
}

BOOL BitBlt(HDC a_Destination, int a_X, int a_Y, int a_Width, int a_Height, HDC a_Source, int a_SourceX,
            int a_SourceY, DWORD a_Rop)
{
    return Transfer(a_Destination, {a_X, a_Y, a_Width, a_Height}, a_Source,
                    {a_SourceX, a_SourceY, a_Width, a_Height}, a_Rop);
}

BOOL StretchBlt(HDC a_Destination, int a_X, int a_Y, int a_Width, int a_Height, HDC a_Source, int a_SourceX,
                int a_SourceY, int a_SourceWidth, int a_SourceHeight, DWORD a_Rop)
{
    return Transfer(a_Destination, {a_X, a_Y, a_Width, a_Height}, a_Source,
                    {a_SourceX, a_SourceY, a_SourceWidth, a_SourceHeight}, a_Rop);
}

BOOL PatBlt(HDC a_Destination, int a_X, int a_Y, int a_Width, int a_Height, DWORD a_Rop)
{
    // With source operations turned away here, the null context and empty rectangle below go
    // unused.
    if (win32::gdi::UsesSource(a_Rop))
    {
        return FALSE;
    }
    return Transfer(a_Destination, {a_X, a_Y, a_Width, a_Height}, nullptr, {}, a_Rop);
}

int StretchDIBits(HDC a_Destination, int a_X, int a_Y, int a_Width, int a_Height, int a_SourceX,
                  int a_SourceY, int a_SourceWidth, int a_SourceHeight, const void* a_Bits,
                  const BITMAPINFO* a_Info, UINT a_Usage, DWORD a_Rop)
{
    const DeviceContext* destination = win32::gdi::FindDeviceContext(a_Destination);
    DibSection picture;
    if (destination == nullptr || a_Bits == nullptr || a_Info == nullptr || a_Usage != DIB_RGB_COLORS ||
        !win32::gdi::DescribeDib(*a_Info, picture))
    {
        return 0;
    }
    // DescribeDib has bounded this product, so it cannot overflow. The whole picture is copied,
    // however small the source rectangle, so a_Bits must hold all its rows.
    const size_t size = picture.Stride * static_cast<size_t>(picture.Height);
    picture.Pixels.assign(static_cast<const BYTE*>(a_Bits), static_cast<const BYTE*>(a_Bits) + size);
    RasterSource source;
    source.Section = &picture;
    source.From = {a_SourceX, a_SourceY, a_SourceWidth, a_SourceHeight};
    if (!win32::gdi::Raster(*destination, {a_X, a_Y, a_Width, a_Height}, &source, a_Rop))
    {
        return 0;
    }
    // The height asked for without its sign, not the rows left after clipping: -20 returns 20.
    return std::abs(a_SourceHeight);
}
