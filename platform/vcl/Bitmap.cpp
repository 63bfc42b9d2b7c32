/*
 * Keeps a GDI bitmap selected into a memory context and swaps it whole whenever size, format or
 * content is replaced. Such a change first builds the new bitmap, throws EInvalidGraphic if that
 * fails, then hands it to Replace and ends in Changed, so a failure leaves the old pixels in
 * place. m_Bits is set only for colour bitmaps, and the pixel readers use it to choose between
 * direct memory access and GetPixel.
 */
#include "vcl/Bitmap.h"

#include "win32/GdiBlit.h"
#include "win32/GdiPaint.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vcl
{
namespace
{
// A 32-bit top-down section; null when it cannot be made.
HBITMAP MakeColorBitmap(HDC a_Context, int a_Width, int a_Height, uint8_t*& a_Bits)
{
    BITMAPINFO info{};
    // The negative height makes the section top-down, so row 0 is first in memory and ScanLine can
    // count from the top.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), a_Width, -a_Height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    // The section owns the pixel memory: a_Bits is valid only until the bitmap is deleted, and
    // stays null when the call fails.
    const HBITMAP bitmap = CreateDIBSection(a_Context, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    a_Bits = static_cast<uint8_t*>(bits);
    return bitmap;
}

// A monochrome bitmap of the size whose pixels are white where a_Source's pixels
// (within a_SourceWidth x a_SourceHeight) are white, black elsewhere.
HBITMAP MakeMonochromeBitmap(HDC a_Source, int a_SourceWidth, int a_SourceHeight, int a_Width, int a_Height)
{
    // CreateBitmap expects rows padded to 16 bits: a width of 16 gives 2 bytes, a width of 17
    // gives 4.
    const size_t stride = (static_cast<size_t>(a_Width) + 15) / 16 * 2;
    std::vector<uint8_t> bits(stride * static_cast<size_t>(a_Height), 0);
    for (int y = 0; y < std::min(a_Height, a_SourceHeight); ++y)
    {
        for (int x = 0; x < std::min(a_Width, a_SourceWidth); ++x)
        {
            if ((GetPixel(a_Source, x, y) & 0xFFFFFF) == 0xFFFFFF)
            {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1 of the row.
                bits[stride * static_cast<size_t>(y) + static_cast<size_t>(x / 8)] |=
                    static_cast<uint8_t>(0x80U >> (x % 8));
            }
        }
    }
    return CreateBitmap(a_Width, a_Height, 1, 1, bits.data());
}

// Copies the top-left part that both share from a_Source into a_Bitmap.
void CopyInto(HBITMAP a_Bitmap, HDC a_Source, int a_Width, int a_Height)
{
    const HDC target = CreateCompatibleDC(a_Source);
    const HGDIOBJ previous = SelectObject(target, a_Bitmap);
    BitBlt(target, 0, 0, a_Width, a_Height, a_Source, 0, 0, SRCCOPY);
    // A bitmap can be selected into only one context at a time, so it must leave this one before
    // Replace selects it into the bitmap's own.
    SelectObject(target, previous);
    DeleteDC(target);
}
} // namespace

// The canvas is built on m_Context, which works because m_Context is declared, and so initialised,
// before m_Canvas.
TBitmap::TBitmap() : m_Context(CreateCompatibleDC(nullptr)), m_Canvas(std::make_unique<TCanvas>(m_Context))
{
}

TBitmap::~TBitmap() noexcept(false)
{
    // The canvas goes first because it refers to the context; Replace then selects the context's
    // own bitmap back and deletes the pixels before the context itself is deleted.
    m_Canvas.reset();
    Replace(nullptr, 0, 0, false, nullptr);
    DeleteDC(m_Context);
}

void TBitmap::SetSize(int a_Width, int a_Height)
{
    // One side of 0 or less sets both to 0, so every empty size compares equal below and emptying
    // an empty bitmap fires no change.
    if (a_Width <= 0 || a_Height <= 0)
    {
        a_Width = a_Height = 0;
    }
    if (a_Width == m_Width && a_Height == m_Height)
    {
        return;
    }
    HBITMAP bitmap = nullptr;
    uint8_t* bits = nullptr;
    if (a_Width > 0 && m_Monochrome)
    {
        // The old pixels are read through m_Context, where the current bitmap is still selected;
        // the part beyond the old size keeps the zero bits, which are black.
        bitmap = MakeMonochromeBitmap(m_Context, m_Width, m_Height, a_Width, a_Height);
    }
    else if (a_Width > 0)
    {
        bitmap = MakeColorBitmap(m_Context, a_Width, a_Height, bits);
        if (bitmap != nullptr && !Empty())
        {
            CopyInto(bitmap, m_Context, std::min(a_Width, m_Width), std::min(a_Height, m_Height));
        }
    }
    // A null bitmap is an error only when a size was asked for; for an empty one it is the
    // expected value.
    if (a_Width > 0 && bitmap == nullptr)
    {
        throw EInvalidGraphic("Invalid bitmap size");
    }
    Replace(bitmap, a_Width, a_Height, m_Monochrome, bits);
    Changed();
}

void TBitmap::SetMonochrome(bool a_Value)
{
    if (a_Value == m_Monochrome)
    {
        return;
    }
    HBITMAP bitmap = nullptr;
    uint8_t* bits = nullptr;
    if (!Empty() && a_Value)
    {
        bitmap = MakeMonochromeBitmap(m_Context, m_Width, m_Height, m_Width, m_Height);
    }
    else if (!Empty())
    {
        bitmap = MakeColorBitmap(m_Context, m_Width, m_Height, bits);
        if (bitmap != nullptr)
        {
            // The blit turns 0 bits into the target's text colour and 1 bits into its background
            // colour; a new context has black and white there, so the picture keeps its look.
            CopyInto(bitmap, m_Context, m_Width, m_Height);
        }
    }
    if (!Empty() && bitmap == nullptr)
    {
        throw EInvalidGraphic("Invalid bitmap size");
    }
    // For an empty bitmap this only records the new format, which a later SetSize then uses.
    Replace(bitmap, m_Width, m_Height, a_Value, bits);
    Changed();
}

uint8_t* TBitmap::ScanLine(int a_Y)
{
    return const_cast<uint8_t*>(static_cast<const TBitmap*>(this)->ScanLine(a_Y));
}

const uint8_t* TBitmap::ScanLine(int a_Y) const
{
    if (m_Bits == nullptr || a_Y < 0 || a_Y >= m_Height)
    {
        return nullptr;
    }
    // Rows of 32-bit pixels need no padding, so a row is exactly m_Width * 4 bytes: with a width
    // of 10, row 3 starts at byte 120.
    return m_Bits + static_cast<size_t>(a_Y) * static_cast<size_t>(m_Width) * 4;
}

uint32_t TBitmap::PixelRgb(int a_X, int a_Y) const
{
    if (a_X < 0 || a_X >= m_Width || a_Y < 0 || a_Y >= m_Height)
    {
        return 0;
    }
    if (m_Bits != nullptr)
    {
        return reinterpret_cast<const uint32_t*>(ScanLine(a_Y))[a_X] & 0xFFFFFF;
    }
    const COLORREF color = GetPixel(m_Context, a_X, a_Y);
    // A COLORREF has red in the lowest byte, the stored pixels blue; red and blue change places,
    // so 0x0000FF becomes 0xFF0000.
    return (uint32_t{GetRValue(color)} << 16) | (uint32_t{GetGValue(color)} << 8) | GetBValue(color);
}

void TBitmap::SetTransparent(bool a_Value)
{
    if (a_Value != m_Transparent)
    {
        m_Transparent = a_Value;
        Changed();
    }
}

void TBitmap::SetTransparentMode(TTransparentMode a_Mode)
{
    if (a_Mode != m_TransparentMode)
    {
        m_TransparentMode = a_Mode;
        Changed();
    }
}

TColor TBitmap::TransparentColor() const
{
    if (m_TransparentMode == TTransparentMode::tmFixed)
    {
        return m_TransparentColor;
    }
    return Empty() ? clNone : static_cast<TColor>(GetPixel(m_Context, 0, m_Height - 1) & 0xFFFFFF);
}

void TBitmap::SetTransparentColor(TColor a_Color)
{
    // Setting the colour already stored still counts as a change in tmAuto mode, because the mode
    // has to become tmFixed.
    if (a_Color != m_TransparentColor || m_TransparentMode != TTransparentMode::tmFixed)
    {
        m_TransparentColor = a_Color;
        m_TransparentMode = TTransparentMode::tmFixed;
        Changed();
    }
}

void TBitmap::Assign(const TBitmap& a_Source)
{
    // Assigning a bitmap to itself changes nothing and fires no OnChange.
    if (&a_Source == this)
    {
        return;
    }
    HBITMAP bitmap = nullptr;
    uint8_t* bits = nullptr;
    if (!a_Source.Empty() && a_Source.m_Monochrome)
    {
        bitmap = MakeMonochromeBitmap(a_Source.m_Context, a_Source.m_Width, a_Source.m_Height,
                                      a_Source.m_Width, a_Source.m_Height);
    }
    else if (!a_Source.Empty())
    {
        bitmap = MakeColorBitmap(m_Context, a_Source.m_Width, a_Source.m_Height, bits);
        if (bitmap != nullptr)
        {
            // Both sections are top-down, 32 bits per pixel and of the same size, so one block
            // copy takes all rows, alpha included.
            std::memcpy(bits, a_Source.m_Bits, static_cast<size_t>(a_Source.m_Width) * a_Source.m_Height * 4);
        }
    }
    if (!a_Source.Empty() && bitmap == nullptr)
    {
        throw EInvalidGraphic("Invalid bitmap size");
    }
    Replace(bitmap, a_Source.m_Width, a_Source.m_Height, a_Source.m_Monochrome, bits);
    m_Transparent = a_Source.m_Transparent;
    m_TransparentMode = a_Source.m_TransparentMode;
    m_TransparentColor = a_Source.m_TransparentColor;
    // Comes after the transparency fields, so an OnChange handler sees the copy complete.
    Changed();
}

// Builds a colour bitmap whatever the format was before. Pictures of 32 bits are copied row by row
// with their fourth byte; other depths go through PixelRgb pixel by pixel.
void TBitmap::Assign(const TDIB& a_Source)
{
    uint8_t* bits = nullptr;
    const HBITMAP bitmap =
        a_Source.Empty() ? nullptr : MakeColorBitmap(m_Context, a_Source.Width(), a_Source.Height(), bits);
    if (!a_Source.Empty() && bitmap == nullptr)
    {
        throw EInvalidGraphic("Invalid bitmap size");
    }
    for (int y = 0; y < a_Source.Height(); ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(y) * a_Source.Width() * 4);
        if (a_Source.BitCount() == 32)
        {
            std::memcpy(row, a_Source.ScanLine(y), static_cast<size_t>(a_Source.Width()) * 4);
            continue;
        }
        for (int x = 0; x < a_Source.Width(); ++x)
        {
            row[x] = a_Source.PixelRgb(x, y);
        }
    }
    Replace(bitmap, a_Source.Width(), a_Source.Height(), false, bits);
    m_Transparent = a_Source.Transparent();
    m_TransparentMode = a_Source.TransparentMode();
    m_TransparentColor = a_Source.TransparentColor();
    Changed();
}

void TBitmap::LoadFromStream(TStream& a_Stream)
{
    TDIB picture;
    // Reading into a separate picture first means that a stream that fails to load leaves this
    // bitmap untouched.
    picture.LoadFromStream(a_Stream);
    const bool transparent = m_Transparent;
    const TTransparentMode mode = m_TransparentMode;
    const TColor color = m_TransparentColor;
    // Assign also takes the picture's transparency, so the bitmap's own three settings are saved
    // before it and put back after it.
    Assign(picture);
    m_Transparent = transparent;
    m_TransparentMode = mode;
    m_TransparentColor = color;
}

void TBitmap::SaveToStream(TStream& a_Stream) const
{
    if (Empty())
    {
        return;
    }
    TDIB picture;
    picture.SetSize(m_Width, m_Height, 32);
    for (int y = 0; y < m_Height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(picture.ScanLine(y));
        if (m_Bits != nullptr)
        {
            std::memcpy(row, ScanLine(y), static_cast<size_t>(m_Width) * 4);
            continue;
        }
        for (int x = 0; x < m_Width; ++x)
        {
            // A monochrome bitmap has no m_Bits to copy, so each pixel is widened to 32 bits.
            row[x] = PixelRgb(x, y);
        }
    }
    picture.SaveToStream(a_Stream);
}

void TBitmap::LoadFromFile(const std::string& a_FileName)
{
    TFileStream stream(a_FileName, TFileMode::fmOpenRead);
    LoadFromStream(stream);
}

void TBitmap::SaveToFile(const std::string& a_FileName) const
{
    TFileStream stream(a_FileName, TFileMode::fmCreate);
    SaveToStream(stream);
}

void TBitmap::Replace(HBITMAP a_Bitmap, int a_Width, int a_Height, bool a_Monochrome, uint8_t* a_Bits)
{
    if (a_Bitmap != nullptr || m_Bitmap != nullptr)
    {
        // The new bitmap, or the context's own when there is none, is selected before the old one
        // is deleted, because GDI does not delete a bitmap that is still selected.
        const HGDIOBJ previous = SelectObject(m_Context, a_Bitmap != nullptr ? a_Bitmap : m_ContextBitmap);
        if (m_Bitmap == nullptr)
        {
            // Only when no bitmap of ours was selected is the previous object the context's own;
            // it is kept for the day the bitmap is emptied or destroyed.
            m_ContextBitmap = previous;
        }
        else
        {
            DeleteObject(m_Bitmap);
        }
    }
    m_Bitmap = a_Bitmap;
    m_Bits = a_Bitmap != nullptr ? a_Bits : nullptr;
    m_Width = a_Bitmap != nullptr ? a_Width : 0;
    m_Height = a_Bitmap != nullptr ? a_Height : 0;
    m_Monochrome = a_Monochrome;
}

void TBitmap::Changed()
{
    if (m_OnChange.Method != nullptr)
    {
        m_OnChange(this);
    }
}
} // namespace vcl
