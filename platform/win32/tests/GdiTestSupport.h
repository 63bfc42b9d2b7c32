#pragma once
// A fixture for tests of the drawing calls: a fresh drawing state per test, a memory
// device context, and fonts selected into it.

#include "win32/GdiBitmap.h"
#include "win32/GdiState.h"
#include "win32/GdiText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace win32_test
{
// A font as the engine makes them: character height a_Size pixels.
inline HFONT MakeFont(const char* a_FaceName, int a_Size, int a_Weight = FW_NORMAL,
                      DWORD a_Quality = DEFAULT_QUALITY)
{
    return CreateFontA(-a_Size, 0, 0, 0, a_Weight, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                       CLIP_DEFAULT_PRECIS, a_Quality, 0, a_FaceName);
}

constexpr MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

class GdiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win32::gdi::Reset();
        m_Context = CreateCompatibleDC(nullptr);
        ASSERT_NE(m_Context, nullptr);
    }

    void TearDown() override
    {
        DeleteDC(m_Context);
        win32::gdi::Reset();
    }

    // Makes a font and selects it into the context.
    HFONT UseFont(const char* a_FaceName, int a_Size, int a_Weight = FW_NORMAL,
                  DWORD a_Quality = DEFAULT_QUALITY)
    {
        const HFONT font = MakeFont(a_FaceName, a_Size, a_Weight, a_Quality);
        EXPECT_NE(font, nullptr);
        EXPECT_NE(SelectObject(m_Context, font), nullptr);
        return font;
    }

    // The image of one character in a format, with its metrics; GDI_ERROR fails the test.
    std::vector<BYTE> Glyph(UINT a_Char, UINT a_Format, GLYPHMETRICS* a_Metrics)
    {
        const DWORD size = GetGlyphOutlineA(m_Context, a_Char, a_Format, a_Metrics, 0, nullptr, &kIdentity);
        EXPECT_NE(size, GDI_ERROR);
        std::vector<BYTE> image(size == GDI_ERROR ? 0 : size);
        if (!image.empty())
        {
            EXPECT_EQ(
                GetGlyphOutlineA(m_Context, a_Char, a_Format, a_Metrics, size, image.data(), &kIdentity),
                size);
        }
        return image;
    }

    SIZE Extent(const char* a_Text)
    {
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32A(m_Context, a_Text, static_cast<int>(std::strlen(a_Text)), &size));
        return size;
    }

    HDC m_Context = nullptr;
};
} // namespace win32_test
