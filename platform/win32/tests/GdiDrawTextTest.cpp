/*
 * Checks bitmap sections, their selection into contexts and DrawTextA, mostly by looking at the
 * pixels left in memory. DibInfo builds the headers, and RampSection wraps an 8-bit section whose
 * bytes can be read as the coverage of the text. The drawing tests select a section into the
 * fixture's context, choose a font and colours, draw, and then count inked pixels in boxes.
 * Expected sizes come from Extent on the same context, so the font has to be selected before
 * anything is measured.
 */
#include "GdiTestSupport.h"

#include <array>
#include <utility>

namespace
{
using GdiDrawText = win32_test::GdiTest;

// A BITMAPINFO with room for a whole colour table.
struct DibInfo
{
    // Info() casts the whole struct to BITMAPINFO, so the header must stay first with the table
    // directly after it.
    BITMAPINFOHEADER Header{};
    std::array<RGBQUAD, 256> Colors{};

    // biClrUsed stays 0, which for 8 bits means a full table of 256 entries. A negative height
    // makes the section top-down.
    DibInfo(LONG a_Width, LONG a_Height, WORD a_BitCount)
    {
        Header.biSize = sizeof(BITMAPINFOHEADER);
        Header.biWidth = a_Width;
        Header.biHeight = a_Height;
        Header.biPlanes = 1;
        Header.biBitCount = a_BitCount;
        Header.biCompression = BI_RGB;
    }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(this); }
};

// An 8-bit top-down section whose entry i is the text colour times i / 255, as text is
// drawn into a grey ramp.
struct RampSection
{
    HBITMAP Bitmap = nullptr;
    BYTE* Bits = nullptr;
    LONG Width;
    LONG Stride;

    // Rows are padded to four bytes, so a width of 10 gives a stride of 12. The negative height
    // lets At count rows from the top.
    RampSection(LONG a_Width, LONG a_Height) : Width(a_Width), Stride((a_Width + 3) / 4 * 4)
    {
        DibInfo info(a_Width, -a_Height, 8);
        for (int index = 0; index < 256; ++index)
        {
            // RGBQUAD starts with blue, so entry 255 is RGB(255, 200, 0), the text colour the
            // tests set, and entry 128 is RGB(128, 100, 0). Text blended over black thus lands on
            // an index close to its coverage; another text colour would break that reading.
            info.Colors[index] =
                RGBQUAD{0, static_cast<BYTE>(index * 200 / 255), static_cast<BYTE>(index), 0};
        }
        void* bits = nullptr;
        Bitmap = CreateDIBSection(nullptr, info.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        Bits = static_cast<BYTE*>(bits);
    }
    BYTE At(LONG a_X, LONG a_Y) const { return Bits[a_Y * Stride + a_X]; }
    // Pixels other than 0 within a box.
    int Inked(LONG a_Left, LONG a_Top, LONG a_Right, LONG a_Bottom) const
    {
        int inked = 0;
        for (LONG y = a_Top; y < a_Bottom; ++y)
        {
            for (LONG x = a_Left; x < a_Right; ++x)
            {
                inked += At(x, y) != 0 ? 1 : 0;
            }
        }
        return inked;
    }
};

TEST_F(GdiDrawText, SectionsAreMadeOnlyFromHeadersThisLayerDraws)
{
    struct BadHeader
    {
        const char* What;
        void (*Spoil)(DibInfo&);
    };
    // Each entry spoils a valid 8 by 8 header of 8 bits in one respect, so a refusal can be traced
    // to it. 257 colours are one more than 8 bits can index, and 0x10000 by 0x10000 pixels need
    // 2^32 bytes.
    const BadHeader cases[] = {
        {"short header", [](DibInfo& a_Info) { a_Info.Header.biSize = 12; }},
        {"no width", [](DibInfo& a_Info) { a_Info.Header.biWidth = 0; }},
        {"negative width", [](DibInfo& a_Info) { a_Info.Header.biWidth = -8; }},
        {"no height", [](DibInfo& a_Info) { a_Info.Header.biHeight = 0; }},
        {"two planes", [](DibInfo& a_Info) { a_Info.Header.biPlanes = 2; }},
        {"compressed", [](DibInfo& a_Info) { a_Info.Header.biCompression = 1; }},
        {"7 bits", [](DibInfo& a_Info) { a_Info.Header.biBitCount = 7; }},
        {"table too long", [](DibInfo& a_Info) { a_Info.Header.biClrUsed = 257; }},
        {"too large", [](DibInfo& a_Info) { a_Info.Header.biWidth = a_Info.Header.biHeight = 0x10000; }},
    };
    for (const BadHeader& bad : cases)
    {
        SCOPED_TRACE(bad.What);
        DibInfo info(8, 8, 8);
        bad.Spoil(info);
        // The pointer starts as something other than null, so the check below shows that a failed
        // call clears it.
        void* bits = &info;
        EXPECT_EQ(CreateDIBSection(nullptr, info.Info(), DIB_RGB_COLORS, &bits, nullptr, 0), nullptr);
        EXPECT_EQ(bits, nullptr);
    }
    DibInfo good(5, 3, 24);
    // Its address only serves as a file mapping handle that is not null; sections backed by a
    // mapping are refused.
    int mapping = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, good.Info(), 1, nullptr, nullptr, 0), nullptr) << "palette indices";
    EXPECT_EQ(CreateDIBSection(nullptr, good.Info(), DIB_RGB_COLORS, nullptr, &mapping, 0), nullptr);
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);

    void* bits = nullptr;
    // The same header succeeds here, so the three refusals above come from the other arguments.
    const HBITMAP section = CreateDIBSection(nullptr, good.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(section, nullptr);
    // Rows of 15 bytes are padded to 16, and start zeroed.
    const std::array<BYTE, 48> zeros{};
    // Three rows of 16 bytes make up the 48 that are compared.
    EXPECT_EQ(std::memcmp(bits, zeros.data(), zeros.size()), 0);
    EXPECT_TRUE(DeleteObject(section));
}

TEST_F(GdiDrawText, ABitmapIsSelectedIntoOneMemoryContextAtATime)
{
    RampSection section(16, 16);
    ASSERT_NE(section.Bitmap, nullptr);
    const HDC other = CreateCompatibleDC(m_Context);
    const HDC window = GetDC(nullptr);
    const HGDIOBJ original = SelectObject(m_Context, section.Bitmap);
    EXPECT_NE(original, nullptr);
    // The bitmap is still selected in m_Context, so a second context can't take it, and it can't
    // be deleted either. A window's context takes no bitmap at all.
    EXPECT_EQ(SelectObject(other, section.Bitmap), nullptr);
    EXPECT_EQ(SelectObject(window, section.Bitmap), nullptr);
    EXPECT_FALSE(DeleteObject(section.Bitmap));
    EXPECT_FALSE(DeleteDC(window)) << "a window's context is released, not deleted";
    // ReleaseDC is for contexts from GetDC, so it returns 0 for a memory context, which then still
    // has to be deleted.
    EXPECT_EQ(ReleaseDC(nullptr, other), 0);
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_EQ(ReleaseDC(nullptr, window), 1);
    // The released handle is dead and no longer serves as a model for a new context.
    EXPECT_EQ(CreateCompatibleDC(window), nullptr);
    // Deleting the context gives the bitmap back.
    EXPECT_TRUE(DeleteDC(m_Context));
    // The fixture's member must not keep the deleted handle, so it gets a new context.
    m_Context = CreateCompatibleDC(nullptr);
    EXPECT_TRUE(DeleteObject(section.Bitmap));
}

TEST_F(GdiDrawText, TextIsDrawnInTheTextColourWithinItsRectangle)
{
    RampSection section(128, 64);
    SelectObject(m_Context, section.Bitmap);
    UseFont("Arial", 20);
    SetTextColor(m_Context, RGB(255, 200, 0));
    // Black is entry 0 of the ramp, so filling the background of the text cells adds nothing to
    // the ink counts.
    SetBkColor(m_Context, RGB(0, 0, 0));
    RECT rect{10, 5, 100, 40};
    const LONG lineHeight = Extent("x").cy;
    EXPECT_EQ(DrawTextA(m_Context, "Hallo", -1, &rect, DT_LEFT | DT_TOP), lineHeight);
    EXPECT_GT(section.Inked(10, 5, 100, 5 + lineHeight), 50);
    // Ink in the whole section less ink in the rectangle must leave nothing.
    EXPECT_EQ(section.Inked(0, 0, 128, 64) - section.Inked(10, 5, 100, 40), 0) << "ink outside the rectangle";
    // Full coverage maps to the text colour's entry, edges to the ramp between.
    int full = 0;
    int between = 0;
    for (LONG y = 5; y < 5 + lineHeight; ++y)
    {
        for (LONG x = 10; x < 100; ++x)
        {
            full += section.At(x, y) >= 250 ? 1 : 0;
            between += section.At(x, y) > 20 && section.At(x, y) < 230 ? 1 : 0;
        }
    }
    EXPECT_GT(full, 30);
    EXPECT_GT(between, 5);
    // The width drawn is the text's extent.
    LONG right = 0;
    // Scans single columns and ends with the last inked one. Adding 1 and taking off the left edge
    // of 10 makes it a width; the tolerance of 3 allows for blank space beside the outer letters.
    for (LONG x = 10; x < 100; ++x)
    {
        right = section.Inked(x, 5, x + 1, 40) != 0 ? x : right;
    }
    EXPECT_NEAR(right + 1 - 10, Extent("Hallo").cx, 3);
}

TEST_F(GdiDrawText, WordBreakPutsWordsThatPassTheRightEdgeOnTheNextLine)
{
    RampSection section(200, 120);
    SelectObject(m_Context, section.Bitmap);
    UseFont("Arial", 16);
    SetTextColor(m_Context, RGB(255, 200, 0));
    const LONG lineHeight = Extent("x").cy;
    // Just wide enough for two short words, so a third one has to move to the next line.
    const LONG width = Extent("one two").cx + 2;
    struct BreakCase
    {
        const char* Text;
        UINT Format;
        int Lines;
    };
    // Without DT_WORDBREAK only line ends break the text, and "\r\n" counts as one. A word wider
    // than the line stays whole and the next word follows below it. Empty text still has the
    // height of one line.
    const BreakCase cases[] = {
        {"one two three", DT_WORDBREAK, 2},
        {"one two three", 0, 1},
        {"one\ntwo\r\nthree", 0, 3},
        {"one two one two one", DT_WORDBREAK, 3},
        {"extraordinarily x", DT_WORDBREAK, 2},
        {"", 0, 1},
    };
    for (const BreakCase& text : cases)
    {
        SCOPED_TRACE(text.Text);
        RECT rect{0, 0, width, 120};
        EXPECT_EQ(DrawTextA(m_Context, text.Text, -1, &rect, text.Format), text.Lines * lineHeight);
    }
    // The second line of a broken text holds the word that did not fit.
    std::fill(section.Bits, section.Bits + section.Stride * 120, 0);
    RECT rect{0, 0, width, 120};
    DrawTextA(m_Context, "one two three", -1, &rect, DT_WORDBREAK);
    EXPECT_GT(section.Inked(0, lineHeight, width, 2 * lineHeight), 20);
    // The space at the break is dropped, so the word starts at the left edge and nothing is inked
    // past its own width.
    EXPECT_EQ(section.Inked(Extent("three").cx + 2, lineHeight, width, 2 * lineHeight), 0);
    EXPECT_EQ(section.Inked(0, 2 * lineHeight, 200, 120), 0);
    // A count draws only that many characters.
    EXPECT_EQ(DrawTextA(m_Context, "one\ntwo", 3, &rect, 0), lineHeight);
}

TEST_F(GdiDrawText, OpaqueBackgroundsFillTheTextCellsOfTrueColourSections)
{
    DibInfo info(64, 32, 32); // bottom-up
    void* bits = nullptr;
    const HBITMAP section = CreateDIBSection(nullptr, info.Info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(m_Context, section);
    UseFont("Arial", 20);
    SetTextColor(m_Context, RGB(0, 0, 255));
    SetBkColor(m_Context, RGB(10, 20, 30));
    // SetBkMode returns the mode it replaces, so a new context turns out to be opaque. The second
    // call restores that mode, which the background checks below need, and the refused value 7
    // leaves it in place.
    EXPECT_EQ(SetBkMode(m_Context, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(m_Context, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetBkMode(m_Context, 7), 0);
    RECT rect{0, 0, 64, 32};
    const LONG lineHeight = DrawTextA(m_Context, "HH", -1, &rect, 0);
    // Turns picture coordinates into an address in the bottom-up section: (0, 0) is at byte 31 *
    // 64 * 4 = 7936.
    const auto pixel = [&](LONG a_X, LONG a_Y)
    { return static_cast<const BYTE*>(bits) + (31 - a_Y) * 64 * 4 + a_X * 4; };
    // Row 0 of the picture is the last row in memory; the cell's corner has the background.
    EXPECT_EQ(pixel(0, 0)[0], 30);
    EXPECT_EQ(pixel(0, 0)[2], 10);
    EXPECT_EQ(pixel(0, lineHeight)[0], 0) << "below the cell";
    EXPECT_EQ(pixel(Extent("HH").cx, 0)[0], 0) << "right of the cell";
    int blue = 0;
    for (LONG x = 0; x < Extent("HH").cx; ++x)
    {
        // Counts pixels of the pure text colour halfway down the line, where the four upright
        // strokes of "HH" cross; the background has 30 and 10 in these two bytes.
        blue += pixel(x, lineHeight / 2)[0] == 255 && pixel(x, lineHeight / 2)[2] == 0 ? 1 : 0;
    }
    EXPECT_GE(blue, 4);
}

TEST_F(GdiDrawText, LinesAreAlignedMeasuredPrefixedAndShortened)
{
    RampSection section(200, 60);
    SelectObject(m_Context, section.Bitmap);
    UseFont("Arial", 16);
    SetTextColor(m_Context, RGB(255, 200, 0));
    SetBkMode(m_Context, TRANSPARENT);
    const LONG lineHeight = Extent("x").cy;
    const LONG width = Extent("Menu").cx;
    // Ink from the first to the last inked column of the whole section.
    const auto inkedColumns = [&]
    {
        LONG first = -1;
        LONG last = -1;
        for (LONG x = 0; x < 200; ++x)
        {
            if (section.Inked(x, 0, x + 1, 60) != 0)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        return std::pair{first, last};
    };
    const struct
    {
        UINT Format;
        LONG Left;
    } alignments[] = {{DT_LEFT, 0}, {DT_CENTER, (200 - width) / 2}, {DT_RIGHT, 200 - width}};
    // The section is cleared each time, or ink from the previous alignment would move the first
    // column.
    for (const auto& alignment : alignments)
    {
        std::fill(section.Bits, section.Bits + section.Stride * 60, 0);
        RECT rect{0, 0, 200, 60};
        DrawTextA(m_Context, "Menu", -1, &rect, alignment.Format | DT_SINGLELINE | DT_VCENTER);
        EXPECT_NEAR(inkedColumns().first, alignment.Left, 3) << alignment.Format;
        // A line centred in 60 rows leaves (60 - lineHeight) / 2 rows free above it.
        EXPECT_EQ(section.Inked(0, 0, 200, (60 - lineHeight) / 2), 0) << "centred vertically";
    }

    // DT_CALCRECT keeps the left top corner and moves the right and bottom edges to fit the text,
    // so a rectangle of one pixel is enough to start from.
    RECT measured{10, 10, 11, 11};
    EXPECT_EQ(DrawTextA(m_Context, "Menu\nMenu", -1, &measured, DT_CALCRECT), 2 * lineHeight);
    EXPECT_EQ(measured.right, 10 + width);
    EXPECT_EQ(measured.bottom, 10 + 2 * lineHeight);
    RECT single{0, 0, 1, 1};
    // DT_SINGLELINE ignores the line feed, so both words stand side by side and are wider than
    // one.
    DrawTextA(m_Context, "Menu\nMenu", -1, &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_GT(single.right, width);
    RECT prefixed{0, 0, 1, 1};
    // The ampersand marks the next letter and takes no width; DT_NOPREFIX makes it ordinary text,
    // and a doubled one counts as a single character.
    DrawTextA(m_Context, "&Menu", -1, &prefixed, DT_CALCRECT);
    EXPECT_EQ(prefixed.right, width);
    DrawTextA(m_Context, "&Menu", -1, &prefixed, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(prefixed.right, Extent("&Menu").cx);
    DrawTextA(m_Context, "a&&b", -1, &prefixed, DT_CALCRECT);
    EXPECT_EQ(prefixed.right, Extent("a&b").cx);

    // The underline of "&M" lies under the M, below the base line.
    std::fill(section.Bits, section.Bits + section.Stride * 60, 0);
    RECT rect{0, 0, 200, 60};
    // Drawing the same letter with and without the mark leaves only the underline as the
    // difference: one row of pixels as wide as the letter's extent.
    DrawTextA(m_Context, "&M", -1, &rect, 0);
    const int withLine = section.Inked(0, 0, 200, 60);
    std::fill(section.Bits, section.Bits + section.Stride * 60, 0);
    DrawTextA(m_Context, "M", -1, &rect, 0);
    EXPECT_EQ(withLine - section.Inked(0, 0, 200, 60), Extent("M").cx);

    // One pixel more than "Menu..." needs, so no further letter of the long word fits in front of
    // the dots.
    const LONG narrow = Extent("Menu...").cx + 1;
    RECT shortened{0, 0, narrow, 60};
    DrawTextA(m_Context, "Menuprogramma", -1, &shortened, DT_CALCRECT | DT_END_ELLIPSIS | DT_SINGLELINE);
    EXPECT_EQ(shortened.right, Extent("Menu...").cx);
    RECT path{0, 0, Extent("C...\\b.ini").cx, 60};
    // The dots replace the middle of the path, here "\long", while the last part stays whole.
    DrawTextA(m_Context, "C\\long\\b.ini", -1, &path, DT_CALCRECT | DT_PATH_ELLIPSIS | DT_SINGLELINE);
    EXPECT_EQ(path.right, Extent("C...\\b.ini").cx);
    RECT wrapped{0, 0, 1000, 0};
    DrawTextA(m_Context, "Menu Menu", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wrapped.right, Extent("Menu Menu").cx) << "a narrower text narrows the rectangle";
    // One "Menu" fits but two don't, so the text breaks and the right edge moves in to the wider
    // line.
    wrapped = {0, 0, width + 1, 0};
    DrawTextA(m_Context, "Menu Menu", -1, &wrapped, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(wrapped.right, width);
    EXPECT_EQ(wrapped.bottom, 2 * lineHeight);
    RECT tabbed{0, 0, 1, 1};
    DrawTextA(m_Context, "a\tb", -1, &tabbed, DT_CALCRECT | DT_EXPANDTABS);
    // The tab runs to the next stop at eight characters: "a" takes the first, and seven spaces
    // bring "b" to the ninth.
    EXPECT_EQ(tabbed.right, Extent("a       b").cx);
}

TEST_F(GdiDrawText, BadArgumentsDrawNothing)
{
    RampSection section(32, 32);
    SelectObject(m_Context, section.Bitmap);
    RECT rect{0, 0, 32, 32};
    EXPECT_EQ(DrawTextA(m_Context, "x", -1, &rect, 0x80 /* tab stops */), 0);
    // Only -1 stands for text that ends at its null character; other negative counts are refused.
    EXPECT_EQ(DrawTextA(m_Context, "x", -2, &rect, 0), 0);
    EXPECT_EQ(DrawTextA(m_Context, nullptr, -1, &rect, 0), 0);
    EXPECT_EQ(DrawTextA(m_Context, "x", -1, nullptr, 0), 0);
    EXPECT_EQ(DrawTextA(nullptr, "x", -1, &rect, 0), 0);
    EXPECT_EQ(section.Inked(0, 0, 32, 32), 0);
    // A context without a section measures and draws nowhere.
    const HDC screen = GetDC(nullptr);
    // The height is still returned, although there is no section to draw into.
    EXPECT_GT(DrawTextA(screen, "x", -1, &rect, 0), 0);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(nullptr, 0), CLR_INVALID);
}
} // namespace
