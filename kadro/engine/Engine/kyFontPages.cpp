// Glyph pages: characters rendered by the system's fonts and placed in 256 x 256
// palettised bitmaps of the engine.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyEngine.h"
#include "Engine/kyFontGdi.h"
#include "Engine/kyFontRecord.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"
#include "win32/GdiText.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
constexpr int kPageLimit = KY_FONT_PAGE_SIZE - 1;
constexpr DWORD kGlyphBufferSize = 32 * 1024;
constexpr int kGrayLevels = 64;
constexpr uint8_t kInk = 255;

// A character's image as the system renders it, in a buffer that the glyphs of one
// call share.
struct SystemGlyph
{
    GLYPHMETRICS Metrics;
    UINT Format;
    std::vector<BYTE> Data = std::vector<BYTE>(kGlyphBufferSize);
    DWORD Size = 0; // as many bytes as the system gave
};

bool FetchGlyph(HDC a_Context, uint8_t a_Code, UINT a_Format, SystemGlyph* a_Glyph)
{
    static const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    a_Glyph->Format = a_Format;
    const DWORD size = GetGlyphOutlineA(a_Context, a_Code, a_Format, &a_Glyph->Metrics, kGlyphBufferSize,
                                        a_Glyph->Data.data(), &kIdentity);
    a_Glyph->Size = size == GDI_ERROR ? 0 : size;
    return size != GDI_ERROR;
}

// The glyph in grey when the font is antialiased and the system offers it, else in one bit.
bool FetchGlyph(const kyFont& a_Font, HDC a_Context, uint8_t a_Code, SystemGlyph* a_Glyph)
{
    if (a_Font.Antialias && FetchGlyph(a_Context, a_Code, GGO_GRAY8_BITMAP, a_Glyph))
        return true;
    return FetchGlyph(a_Context, a_Code, GGO_BITMAP, a_Glyph);
}

// The page value of one pixel of the system's image; bytes it did not give are blank.
uint8_t PixelValue(const SystemGlyph& a_Glyph, size_t a_RowBytes, int a_X, int a_Y)
{
    const bool oneBit = a_Glyph.Format == GGO_BITMAP;
    const size_t offset = a_Y * a_RowBytes + (oneBit ? a_X / 8 : a_X);
    if (offset >= a_Glyph.Size)
        return 0;
    const BYTE value = a_Glyph.Data[offset];
    if (oneBit)
        return (value & (0x80 >> (a_X % 8))) ? kInk : 0;
    return value >= kGrayLevels ? kInk : static_cast<uint8_t>(value * 4);
}

// Bytes per row of the system's image: four-byte rows of one bit or one byte per pixel.
size_t RowBytes(const SystemGlyph& a_Glyph)
{
    const size_t width = a_Glyph.Metrics.gmBlackBoxX;
    return a_Glyph.Format == GGO_BITMAP ? (width + 31) / 32 * 4 : (width + 3) / 4 * 4;
}

// A page has room at its position, or else at the start of its next row (which it then
// takes); rows are as tall as their tallest glyph, and at least the font's size.
bool MakeRoom(kyFont_Page& a_Page, const kyFont& a_Font, int a_Width, int a_Height)
{
    if (kPageLimit - a_Page.Y >= a_Height && kPageLimit - a_Page.X >= a_Width)
        return true;
    a_Page.X = 0;
    a_Page.Y += std::max<int>(a_Font.Size, a_Page.RowHeight);
    a_Page.RowHeight = 0;
    return kPageLimit - a_Page.Y >= a_Height && a_Width <= kPageLimit;
}

// Level 0 of a page, all transparent.
bool ClearPage(kyBitmap* a_Bitmap)
{
    kyBitmap* view = nullptr;
    if (!kyBitmap_LockForWrite(a_Bitmap, &view, 0, 0))
        return false;
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    void* bits = kyBitmap_GetBits(view);
    if (bits)
        std::memset(bits, 0, size_t(info.Stride) * info.Height * kyPixelFormat_BytesPerPixel(info.Format));
    kyBitmap_UnLock(view);
    return bits != nullptr;
}

// A grey ramp: entry i is (i, i, i, i).
kyPalette* MakeRampPalette()
{
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, 256);
    for (int i = 0; palette && i < 256; ++i)
        kyPalette_SetEntryColor(palette, i, i, i, i, i);
    return palette;
}

kyFont_Page* NewPage(kyFont& a_Font)
{
    auto* page = static_cast<kyFont_Page*>(kyRam_AllocateClear(sizeof(kyFont_Page)));
    if (!page)
    {
        KY_FONT_ERROR("kyFont_AddCharacters: out of memory");
        return nullptr;
    }
    page->Bitmap = kyBitmap_CreateFromInfo(KY_FONT_PAGE_SIZE, KY_FONT_PAGE_SIZE, 1, KY_PIXELFORMAT_8BIT_PAL);
    page->Palette = MakeRampPalette();
    const bool made = page->Bitmap && page->Palette && kyBitmap_SetPalette(page->Bitmap, page->Palette) &&
                      kyBitmap_SetColorKey(page->Bitmap, true, 0, false) && ClearPage(page->Bitmap) &&
                      kyEngine_AddBitmap(a_Font.Engine, page->Bitmap);
    if (!made)
    {
        KY_FONT_ERROR("kyFont_AddCharacters: cannot make a glyph page");
        kyBitmap_Destroy(&page->Bitmap);
        kyPalette_Destroy(&page->Palette);
        kyRam_Free(page);
        return nullptr;
    }
    page->Next = a_Font.Pages;
    a_Font.Pages = page;
    return page;
}

// The first page with room, newest first; a new page when none has.
kyFont_Page* PageWithRoom(kyFont& a_Font, int a_Width, int a_Height)
{
    if (a_Width > kPageLimit || a_Height > kPageLimit)
    {
        KY_FONT_ERROR("kyFont_AddCharacters: the glyph is larger than a page");
        return nullptr;
    }
    for (kyFont_Page* page = a_Font.Pages; page; page = page->Next)
        if (MakeRoom(*page, a_Font, a_Width, a_Height))
            return page;
    return NewPage(a_Font);
}

// The font's pages that are in the driver, taken out of it, so that glyphs are written
// into the pages' own pixels (which the driver copies with the colour of the moment).
std::vector<kyBitmap*> DetachPages(const kyFont& a_Font)
{
    std::vector<kyBitmap*> detached;
    for (kyFont_Page* page = a_Font.Pages; page; page = page->Next)
        if (kyBitmap_GetDriverHandle(page->Bitmap) && kyBitmap_DetachDriver(page->Bitmap, false))
            detached.push_back(page->Bitmap);
    return detached;
}

bool AttachPages(const std::vector<kyBitmap*>& a_Pages, kyDriverTable* a_Driver)
{
    bool attachedAll = true;
    for (kyBitmap* page : a_Pages)
        attachedAll = kyBitmap_AttachToDriver(page, a_Driver, 0) && attachedAll;
    if (!attachedAll)
        KY_FONT_ERROR("kyFont_AddCharacters: cannot give a glyph page back to the driver");
    return attachedAll;
}

// Writes the glyph's pixels, palette indices, at the page's position.
bool RenderIntoPage(kyFont_Page& a_Page, const SystemGlyph& a_Glyph)
{
    kyBitmap* view = nullptr;
    if (!kyBitmap_LockForWrite(a_Page.Bitmap, &view, 0, 0))
        return false;
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    auto* bits = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    const bool indexed =
        bits && kyPixelFormat_IsPaletted(info.Format) && kyPixelFormat_BytesPerPixel(info.Format) == 1;
    if (indexed)
    {
        const int width = static_cast<int>(a_Glyph.Metrics.gmBlackBoxX);
        const int height = static_cast<int>(a_Glyph.Metrics.gmBlackBoxY);
        const size_t rowBytes = RowBytes(a_Glyph);
        for (int y = 0; y < height; ++y)
        {
            uint8_t* row = bits + size_t(a_Page.Y + y) * info.Stride + a_Page.X;
            for (int x = 0; x < width; ++x)
                row[x] = PixelValue(a_Glyph, rowBytes, x, y);
        }
    }
    kyBitmap_UnLock(view);
    return indexed;
}

// Renders one character into a page; a_Glyph is the buffer of the call.
bool AddCharacter(kyFont& a_Font, HDC a_Context, uint8_t a_Code, SystemGlyph& a_Glyph)
{
    if (!FetchGlyph(a_Font, a_Context, a_Code, &a_Glyph))
    {
        KY_FONT_ERROR("kyFont_AddCharacters: GetGlyphOutlineA failed");
        return false;
    }
    const GLYPHMETRICS& metrics = a_Glyph.Metrics;
    const int width = static_cast<int>(metrics.gmBlackBoxX);
    const int height = static_cast<int>(metrics.gmBlackBoxY);
    // The room taken is the advance, or the black box where it is wider.
    kyFont_Page* page = PageWithRoom(a_Font, std::max<int>(metrics.gmCellIncX, width), height);
    if (!page)
        return false;
    if (!RenderIntoPage(*page, a_Glyph))
    {
        KY_FONT_ERROR("kyFont_AddCharacters: cannot write the glyph page");
        return false;
    }
    a_Font.Glyphs[a_Code] = kyFont_Glyph{page,
                                         page->X,
                                         page->X + width,
                                         page->Y,
                                         page->Y + height,
                                         metrics.gmptGlyphOrigin.x,
                                         metrics.gmptGlyphOrigin.y,
                                         metrics.gmCellIncX};
    page->X += width;
    page->RowHeight = std::max(page->RowHeight, height);
    return true;
}
} // namespace

bool kyFont_AddCharacters(kyFont* a_Font, uint8_t a_First, uint8_t a_Last)
{
    if (!a_Font)
    {
        KY_FONT_ERROR("kyFont_AddCharacters: no font");
        return false;
    }
    const kyFont_Glyph* first = a_Font->Glyphs + a_First;
    const kyFont_Glyph* end = a_Font->Glyphs + a_Last + 1;
    // Characters are rendered once; the pages stay in the driver when all are there.
    if (a_Last < a_First ||
        std::all_of(first, end, [](const kyFont_Glyph& a_Glyph) { return a_Glyph.Page != nullptr; }))
        return true;
    const kyFont_GdiFont system(*a_Font);
    if (!system.IsValid())
        return false;
    const std::vector<kyBitmap*> detached = DetachPages(*a_Font);
    bool addedAll = true;
    SystemGlyph glyph;
    for (int code = a_First; code <= a_Last; ++code)
        if (!a_Font->Glyphs[code].Page)
            addedAll = AddCharacter(*a_Font, system.Context(), static_cast<uint8_t>(code), glyph) && addedAll;
    return AttachPages(detached, kyEngine_GetDriver(a_Font->Engine)) && addedAll;
}
