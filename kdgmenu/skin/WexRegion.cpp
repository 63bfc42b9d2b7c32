/*
 * Turns a picture into a window region in three steps: it draws the picture on a bitmap, gathers
 * the pixels to keep into rectangles, and unites these with GDI. The two public functions differ
 * only in the key and mask they compare with.
 */
#include "WexRegion.h"

#include "vcl/Bitmap.h"

#include <algorithm>
#include <vector>

namespace
{
// The pixel's colour as a colour value: red in the lowest byte.
uint32_t ColourOf(uint32_t a_Pixel)
{
    // Swaps the red and blue bytes and drops the top one: pixel 0x00FF8000 becomes 0x000080FF.
    return ((a_Pixel >> 16) & 0xFF) | (a_Pixel & 0xFF00) | ((a_Pixel & 0xFF) << 16);
}

// The runs of each row; a run that repeats the one above it at the same place grows
// that rectangle downwards, so that tall shapes make few rectangles.
std::vector<RECT> RunsOf(const vcl::TBitmap& a_Bitmap, uint32_t a_Key, uint32_t a_Mask)
{
    const auto cutOut = [&](int a_X, int a_Y)
    { return (ColourOf(a_Bitmap.PixelRgb(a_X, a_Y)) & a_Mask) == a_Key; };
    std::vector<RECT> done;
    // Holds the rectangles that reach down to the previous row and may still grow. A run from 2 to
    // 5 in rows 0 to 2 grows from {2, 0, 5, 1} to {2, 0, 5, 3}, and moves to the finished ones
    // when row 3 has no such run.
    std::vector<RECT> open;
    for (int y = 0; y < a_Bitmap.Height(); ++y)
    {
        std::vector<RECT> row;
        int x = 0;
        while (x < a_Bitmap.Width())
        {
            while (x < a_Bitmap.Width() && cutOut(x, y))
                ++x;
            const int start = x;
            while (x < a_Bitmap.Width() && !cutOut(x, y))
                ++x;
            // A row that ends in the cut-out colour leaves an empty run here, which is skipped.
            // Right and bottom are exclusive, as GDI expects.
            if (x > start)
                row.push_back({start, y, x, y + 1});
        }
        for (RECT& run : row)
        {
            const auto above = std::find_if(open.begin(), open.end(),
                                            [&](const RECT& a_Open)
                                            { return a_Open.left == run.left && a_Open.right == run.right; });
            if (above != open.end())
                run.top = above->top;
        }
        for (const RECT& previous : open)
            if (std::none_of(row.begin(), row.end(),
                             [&](const RECT& a_Run) {
                                 return a_Run.top == previous.top && a_Run.left == previous.left &&
                                        a_Run.right == previous.right;
                             }))
                done.push_back(previous);
        open = std::move(row);
    }
    // Rectangles that touch the bottom edge have no later row to close them.
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

HRGN RegionOfRuns(const vcl::TGraphic& a_Picture, uint32_t a_Key, uint32_t a_Mask)
{
    if (a_Picture.Empty())
        return nullptr;
    vcl::TBitmap bitmap;
    bitmap.SetSize(a_Picture.Width(), a_Picture.Height());
    a_Picture.Draw(bitmap.Canvas(), {0, 0, a_Picture.Width(), a_Picture.Height()});
    HRGN region = nullptr;
    for (const RECT& rect : RunsOf(bitmap, a_Key, a_Mask))
    {
        HRGN part = CreateRectRgnIndirect(&rect);
        // The first rectangle becomes the result itself and must not be deleted; later ones are
        // merged in and freed. Without any rectangle the result stays null.
        if (region == nullptr)
        {
            region = part;
            continue;
        }
        CombineRgn(region, region, part, RGN_OR);
        DeleteObject(part);
    }
    return region;
}
} // namespace

HRGN RegionFromGraphic(const vcl::TGraphic& a_Picture, vcl::TColor a_Colour)
{
    // The key is masked like the pixels, since a key with higher bits set could never match.
    return RegionOfRuns(a_Picture, static_cast<uint32_t>(a_Colour) & 0xFFFFFF, 0xFFFFFF);
}

HRGN RegionFromGraphicExact(const vcl::TGraphic& a_Picture, vcl::TColor a_Colour)
{
    return RegionOfRuns(a_Picture, static_cast<uint32_t>(a_Colour), 0xFFFFFFFF);
}
