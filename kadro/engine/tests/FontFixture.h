#pragma once
// Fixture of the font tests: an engine per test (see EngineFixture.h), fonts freed and
// the drawing state of the system forgotten after each, and helpers to read glyph
// pages and bitmaps.

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyFont.h"
#include "Engine/kyFontRecord.h"
#include "Engine/kyPixelFormat.h"
#include "EngineFixture.h"
#include "win32/GdiState.h"

#include <functional>
#include <string>
#include <vector>

namespace font_test
{
constexpr kyRGBA kWhite{255, 255, 255, 255};

class FontTest : public engine_test::EngineTest
{
protected:
    void TearDown() override
    {
        kyFont_DestroyAll(nullptr);
        win32::gdi::Reset();
    }

    kyFont* MakeFont(int a_Size, bool a_Antialias = true, const char* a_Face = "Arial")
    {
        kyFont* font = kyFont_Create(m_Engine, a_Face, a_Size, 400, a_Antialias);
        EXPECT_NE(font, nullptr);
        return font;
    }

    static std::vector<kyFont_Page*> Pages(const kyFont* a_Font)
    {
        std::vector<kyFont_Page*> pages;
        for (kyFont_Page* page = a_Font->Pages; page; page = page->Next)
            pages.push_back(page);
        return pages;
    }

    // Calls a_Visit with every pixel of level 0 of a bitmap read in a format.
    static void ForEachPixel(kyBitmap* a_Bitmap, int a_Format,
                             const std::function<void(int a_X, int a_Y, uint32_t a_Pixel)>& a_Visit)
    {
        kyBitmap* view = nullptr;
        ASSERT_TRUE(kyBitmap_LockForRead(a_Bitmap, &view, 0, 0, a_Format, false, 0));
        kyBitmap_Info info{};
        kyBitmap_GetInfo(view, &info, nullptr);
        const auto* bits = static_cast<const uint8_t*>(kyBitmap_GetBits(view));
        const int bytes = kyPixelFormat_BytesPerPixel(a_Format);
        for (int y = 0; y < info.Height; ++y)
            for (int x = 0; x < info.Width; ++x)
            {
                const uint8_t* cursor = bits + (size_t(y) * info.Stride + x) * bytes;
                a_Visit(x, y, kyPixelFormat_ReadPixel(a_Format, &cursor));
            }
        kyBitmap_UnLock(view);
    }

    // A bitmap in "32 bit ARGB" with every pixel a_Fill.
    static kyBitmap* MakeTarget(int a_Width, int a_Height, uint32_t a_Fill)
    {
        kyBitmap* target = kyBitmap_CreateFromInfo(a_Width, a_Height, 1, KY_PIXELFORMAT_32BIT_ARGB);
        kyBitmap* view = nullptr;
        EXPECT_TRUE(kyBitmap_LockForWrite(target, &view, 0, 0));
        auto* bits = static_cast<uint32_t*>(kyBitmap_GetBits(view));
        std::fill(bits, bits + a_Width * a_Height, a_Fill);
        kyBitmap_UnLock(view);
        return target;
    }
};
} // namespace font_test
