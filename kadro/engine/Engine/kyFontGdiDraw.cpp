// Text drawn into a bitmap by the system's text drawing, for fonts without glyphs.
#include "Bitmap/kyBitmap.h"
#include "Engine/kyFontGdi.h"
#include "Engine/kyFontRecord.h"
#include "Engine/kyPixelFormat.h"
#include "win32/GdiBitmap.h"
#include "win32/GdiText.h"

#include <algorithm>
#include <array>

namespace
{
// An 8-bit top-down DIB section whose entry i is the colour times i / 255.
struct RampInfo
{
    // BITMAPINFO itself declares room for a single colour. This struct starts the same way with
    // all 256 entries behind the header, so its address can be passed as a BITMAPINFO pointer.
    BITMAPINFOHEADER Header;
    std::array<RGBQUAD, 256> Colors;
};

// A memory context drawing into a DIB section of the bitmap's size (rows rounded up to
// four pixels) with the font, in the colour over opaque black.
class TextCanvas
{
public:
    TextCanvas(const kyFont_GdiFont& a_Font, int a_Width, int a_Height, const std::array<int, 4>& a_Color)
        : m_Width(a_Width), m_Height(a_Height), m_Stride((a_Width + 3) / 4 * 4),
          m_Context(CreateCompatibleDC(a_Font.Context()))
    {
        RampInfo info{};
        // The negative height makes row 0 the top row. The stride is given as the width because
        // DIB rows end on four-byte borders: a width of 5 gives (5 + 3) / 4 * 4 = 8.
        info.Header = {sizeof(BITMAPINFOHEADER), m_Stride, -a_Height, 1, 8, BI_RGB, 0, 0, 0, 256, 0};
        // RGBQUAD starts with blue, so the components go in backwards. A component of 200 becomes
        // 200 * 128 / 255 = 100 in entry 128.
        for (int i = 0; i < 256; ++i)
            info.Colors[i] =
                RGBQUAD{static_cast<BYTE>(a_Color[2] * i / 255), static_cast<BYTE>(a_Color[1] * i / 255),
                        static_cast<BYTE>(a_Color[0] * i / 255), 0};
        void* bits = nullptr;
        m_Section = CreateDIBSection(m_Context, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                     &bits, nullptr, 0);
        // The pixels belong to the section, so this pointer is valid only until m_Section is
        // deleted.
        m_Bits = static_cast<const uint8_t*>(bits);
        // Leaving here keeps both previous handles null, which Draw takes as failure; the
        // destructor still frees whichever object was made.
        if (!m_Context || !m_Section)
            return;
        m_PreviousBitmap = SelectObject(m_Context, m_Section);
        m_PreviousFont = SelectObject(m_Context, a_Font.Font());
        SetTextColor(m_Context, RGB(a_Color[0], a_Color[1], a_Color[2]));
        SetBkColor(m_Context, RGB(0, 0, 0));
        SetBkMode(m_Context, OPAQUE);
    }

    ~TextCanvas()
    {
        // What was selected goes back first, since the section must not be deleted while the
        // context holds it. The font is only deselected, as it belongs to the kyFont_GdiFont.
        if (m_PreviousFont)
            SelectObject(m_Context, m_PreviousFont);
        if (m_PreviousBitmap)
            SelectObject(m_Context, m_PreviousBitmap);
        if (m_Section)
            DeleteObject(m_Section);
        if (m_Context)
            DeleteDC(m_Context);
    }

    TextCanvas(const TextCanvas&) = delete;
    TextCanvas& operator=(const TextCanvas&) = delete;

    bool Draw(const char* a_Text, const kyRect& a_Rect, uint32_t a_Flags)
    {
        if (!m_PreviousBitmap || !m_PreviousFont)
            return false;
        // Right and Bottom count as part of the rectangle here, while RECT excludes its edges:
        // Left 0 and Right 9 become 0 to 10, ten pixels.
        RECT rect{a_Rect.Left, a_Rect.Top, a_Rect.Right + 1, a_Rect.Bottom + 1};
        return DrawTextA(m_Context, a_Text, -1, &rect, (a_Flags & KY_FONT_WORDBREAK) ? DT_WORDBREAK : 0) != 0;
    }

    // The palette index at a pixel of the bitmap's size.
    uint8_t At(int a_X, int a_Y) const { return m_Bits[size_t(a_Y) * m_Stride + a_X]; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }

private:
    int m_Width;
    int m_Height;
    LONG m_Stride;
    HDC m_Context;
    HBITMAP m_Section = nullptr;
    const uint8_t* m_Bits = nullptr;
    HGDIOBJ m_PreviousBitmap = nullptr;
    HGDIOBJ m_PreviousFont = nullptr;
};

// Level 0 of the bitmap becomes the canvas: palette indices as they are into a
// palettised bitmap, else the colour times index / 255, opaque.
bool CopyCanvas(const TextCanvas& a_Canvas, const std::array<int, 4>& a_Color, kyBitmap* a_Target)
{
    kyBitmap* view = nullptr;
    if (!kyBitmap_LockForWrite(a_Target, &view, 0, 0))
        return false;
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    auto* bits = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    const int bytes = kyPixelFormat_BytesPerPixel(info.Format);
    const bool indices = kyPixelFormat_IsPaletted(info.Format);
    // The smaller of the two sizes bounds the copy. Null bits skip the loop, but the view is still
    // unlocked before false is returned.
    for (int y = 0; bits && y < std::min(info.Height, a_Canvas.Height()); ++y)
    {
        // The stride is in pixels, hence the factor: with a stride of 16 and 2 bytes per pixel,
        // row 3 starts at byte 96.
        uint8_t* cursor = bits + size_t(y) * info.Stride * bytes;
        for (int x = 0; x < std::min(info.Width, a_Canvas.Width()); ++x)
        {
            const int index = a_Canvas.At(x, y);
            // kyPixelFormat_WriteColor moves the cursor past the pixel itself, as the increment
            // does for an index.
            if (indices)
                *cursor++ = static_cast<uint8_t>(index);
            else
                kyPixelFormat_WriteColor(info.Format, &cursor, a_Color[0] * index / 255,
                                         a_Color[1] * index / 255, a_Color[2] * index / 255, 255);
        }
    }
    kyBitmap_UnLock(view);
    return bits != nullptr;
}
} // namespace

// Replaces the whole of level 0, not only the rectangle, so earlier content is lost around the
// text too.
bool kyFont_DrawTextWithSystem(const kyFont& a_Font, const char* a_Text, const kyRect& a_Rect,
                               const std::array<int, 4>& a_Color, uint32_t a_Flags, kyBitmap* a_Target)
{
    kyBitmap_Info own{};
    kyBitmap_GetInfo(a_Target, nullptr, &own);
    const kyFont_GdiFont system(a_Font);
    if (!system.IsValid())
        return false;
    // Declared after the system font so that it is destroyed first: its context must let go of the
    // font before the font is deleted.
    TextCanvas canvas(system, own.Width, own.Height, a_Color);
    if (!canvas.Draw(a_Text, a_Rect, a_Flags))
    {
        KY_FONT_ERROR("kyFont_DrawTextToBitmap: DrawTextA failed");
        return false;
    }
    if (!CopyCanvas(canvas, a_Color, a_Target))
    {
        KY_FONT_ERROR("kyFont_DrawTextToBitmap: cannot write the bitmap");
        return false;
    }
    return true;
}
