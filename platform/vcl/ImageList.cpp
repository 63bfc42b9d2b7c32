/*
 * Keeps each image as an array of pixels with a transparency flag beside each one. Adding appends
 * an empty slot and then replaces it, and both kinds of replacement build the image in Make,
 * differing only in their test for transparency. The arrays are laid out for the current Width and
 * Height, which is why a new size empties the list. Drawing combines image and target in an
 * offscreen surface, then copies the result back in one step.
 */
#include "vcl/ImageList.h"

#include "vcl/Offscreen.h"

#include "win32/GdiBlit.h"

#include <algorithm>
#include <utility>

namespace vcl
{
TImageList::TImageList(TComponent* a_Owner) : TImageList(a_Owner, 16, 16)
{
}

TImageList::TImageList(TComponent* a_Owner, int a_Width, int a_Height)
    : TComponent(a_Owner), m_Width(std::max(a_Width, 1)), m_Height(std::max(a_Height, 1))
{
}

void TImageList::SetSize(int a_Width, int a_Height)
{
    a_Width = std::max(a_Width, 1);
    a_Height = std::max(a_Height, 1);
    if (a_Width != m_Width || a_Height != m_Height)
    {
        m_Width = a_Width;
        m_Height = a_Height;
        Clear();
    }
}

template <class Mask> TImageList::TImage TImageList::Make(const TBitmap* a_Image, Mask a_Transparent) const
{
    const size_t count = static_cast<size_t>(m_Width) * static_cast<size_t>(m_Height);
    // Every pixel starts black and opaque; what a_Image does not cover, or all of it when null,
    // stays so.
    TImage image{std::vector<uint32_t>(count, 0), std::vector<bool>(count, false)};
    if (a_Image == nullptr)
    {
        return image;
    }
    const int width = std::min(m_Width, a_Image->Width());
    const int height = std::min(m_Height, a_Image->Height());
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Rows follow each other without padding: in a list 16 wide, pixel (3, 2) is at 2 * 16
            // + 3 = 35.
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x);
            image.Pixels[at] = a_Image->PixelRgb(x, y);
            image.Transparent[at] = a_Transparent(x, y, image.Pixels[at]);
        }
    }
    return image;
}

int TImageList::Add(const TBitmap* a_Image, const TBitmap* a_Mask)
{
    // The slot has to exist first, since Replace reaches it through At, which throws for an index
    // past the end.
    m_Images.push_back(TImage{});
    Replace(Count() - 1, a_Image, a_Mask);
    return Count() - 1;
}

int TImageList::AddMasked(const TBitmap& a_Image, TColor a_MaskColor)
{
    m_Images.push_back(TImage{});
    ReplaceMasked(Count() - 1, a_Image, a_MaskColor);
    return Count() - 1;
}

void TImageList::Replace(int a_Index, const TBitmap* a_Image, const TBitmap* a_Mask)
{
    // Only exact white counts as transparent; a light grey mask pixel stays opaque. With a null
    // image the mask is not consulted.
    At(a_Index) = Make(a_Image, [&](int a_X, int a_Y, uint32_t)
                       { return a_Mask != nullptr && a_Mask->PixelRgb(a_X, a_Y) == 0xFFFFFF; });
}

void TImageList::ReplaceMasked(int a_Index, const TBitmap& a_Image, TColor a_MaskColor)
{
    // The key is settled once, before the pixels are compared, and a pixel has to equal it exactly
    // to be transparent.
    const uint32_t key =
        a_MaskColor == clDefault ? a_Image.PixelRgb(0, a_Image.Height() - 1) : RgbPixelOf(a_MaskColor);
    At(a_Index) = Make(&a_Image, [&](int, int, uint32_t a_Pixel) { return a_Pixel == key; });
}

void TImageList::Delete(int a_Index)
{
    if (a_Index == -1)
    {
        Clear();
        return;
    }
    // Called only for its range check: erasing at an index outside the vector would be undefined.
    // The -1 case is handled earlier because At would throw for it.
    At(a_Index);
    m_Images.erase(m_Images.begin() + a_Index);
}

void TImageList::Draw(TCanvas& a_Canvas, int a_X, int a_Y, int a_Index) const
{
    if (a_Index < 0 || a_Index >= Count())
    {
        return;
    }
    const TImage& image = m_Images[a_Index];
    const HDC target = a_Canvas.Handle();
    const TOffscreen surface(target, m_Width, m_Height);
    uint32_t* pixels = surface.Pixels();
    if (pixels == nullptr)
    {
        return;
    }
    // The surface starts as a copy of the target, so a transparent pixel that the loop skips shows
    // what was there before.
    BitBlt(surface.Context(), 0, 0, m_Width, m_Height, target, a_X, a_Y, SRCCOPY);
    const uint32_t background = m_BkColor == clNone ? 0 : RgbPixelOf(m_BkColor);
    for (size_t at = 0; at < image.Pixels.size(); ++at)
    {
        if (!image.Transparent[at])
        {
            pixels[at] = image.Pixels[at];
        }
        else if (m_BkColor != clNone)
        {
            pixels[at] = background;
        }
    }
    BitBlt(target, a_X, a_Y, m_Width, m_Height, surface.Context(), 0, 0, SRCCOPY);
}

void TImageList::GetBitmap(int a_Index, TBitmap& a_Bitmap) const
{
    const TImage& image = At(a_Index);
    // The rows below are written as 32-bit pixels, so the format and size are set before the first
    // ScanLine.
    a_Bitmap.SetMonochrome(false);
    a_Bitmap.SetSize(m_Width, m_Height);
    const uint32_t background = m_BkColor == clNone ? 0 : RgbPixelOf(m_BkColor);
    for (int y = 0; y < m_Height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(a_Bitmap.ScanLine(y));
        for (int x = 0; x < m_Width; ++x)
        {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(m_Width) + static_cast<size_t>(x);
            row[x] = image.Transparent[at] ? background : image.Pixels[at];
        }
    }
}

TImageList::TImage& TImageList::At(int a_Index)
{
    // The const overload does the check; the cast only takes off the const that as_const added.
    return const_cast<TImage&>(std::as_const(*this).At(a_Index));
}

const TImageList::TImage& TImageList::At(int a_Index) const
{
    if (a_Index < 0 || a_Index >= Count())
    {
        throw EInvalidGraphic("Invalid image list index");
    }
    return m_Images[a_Index];
}
} // namespace vcl
