#include "WexRegion.h"

#include "vcl/Bitmap.h"

namespace
{
// The pixel's colour as a colour value: red in the lowest byte.
uint32_t ColourOf(uint32_t a_Pixel)
{
    return ((a_Pixel >> 16) & 0xFF) | (a_Pixel & 0xFF00) | ((a_Pixel & 0xFF) << 16);
}

HRGN RegionOfRuns(const vcl::TGraphic& a_Picture, uint32_t a_Key, uint32_t a_Mask)
{
    if (a_Picture.Empty())
        return nullptr;
    vcl::TBitmap bitmap;
    bitmap.SetSize(a_Picture.Width(), a_Picture.Height());
    a_Picture.Draw(bitmap.Canvas(), {0, 0, a_Picture.Width(), a_Picture.Height()});
    const auto cutOut = [&](int a_X, int a_Y) { return (ColourOf(bitmap.PixelRgb(a_X, a_Y)) & a_Mask) == a_Key; };
    HRGN region = nullptr;
    for (int y = 0; y < bitmap.Height(); ++y)
    {
        int x = 0;
        while (x < bitmap.Width())
        {
            while (x < bitmap.Width() && cutOut(x, y))
                ++x;
            const int start = x;
            while (x < bitmap.Width() && !cutOut(x, y))
                ++x;
            if (x == start)
                continue;
            HRGN run = CreateRectRgn(start, y, x, y + 1);
            if (region == nullptr)
            {
                region = run;
                continue;
            }
            CombineRgn(region, region, run, RGN_OR);
            DeleteObject(run);
        }
    }
    return region;
}
} // namespace

HRGN RegionFromGraphic(const vcl::TGraphic& a_Picture, vcl::TColor a_Colour)
{
    return RegionOfRuns(a_Picture, static_cast<uint32_t>(a_Colour) & 0xFFFFFF, 0xFFFFFF);
}

HRGN RegionFromGraphicExact(const vcl::TGraphic& a_Picture, vcl::TColor a_Colour)
{
    return RegionOfRuns(a_Picture, static_cast<uint32_t>(a_Colour), 0xFFFFFFFF);
}
