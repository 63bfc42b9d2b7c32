/*
 * Checks the life of font handles and the measuring of text with them. Most tests make a font
 * through the shared helpers, select it into the fixture's context and compare extents, since a
 * measure depends on the font selected at that moment. Deleting depends on selection too: a font
 * has to be replaced in the context before its handle can go. One test looks beneath the handles
 * at the records that fonts have in common.
 */
#include "GdiTestSupport.h"

#include "win32/GdiObjects.h"

#include <string>

namespace
{
using GdiFont = win32_test::GdiTest;
using win32_test::MakeFont;

TEST_F(GdiFont, BadArgumentsMakeNoFont)
{
    struct BadFont
    {
        int Height;
        int Weight;
    };
    // The weights lie just outside the range of 0 to 1000, and the heights are too large in either
    // direction.
    const BadFont cases[] = {{-16, -1}, {-16, 1001}, {-20000, 400}, {20000, 400}};
    for (const BadFont& bad : cases)
    {
        SCOPED_TRACE(testing::Message() << bad.Height << " " << bad.Weight);
        EXPECT_EQ(CreateFontA(bad.Height, 0, 0, 0, bad.Weight, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial"),
                  nullptr);
    }
    // Unknown and over-long face names still make a font of the nearest face.
    const HFONT unknown = MakeFont("No Such Face", 16);
    // 70 characters are more than the 31 that a LOGFONT face name can hold.
    const HFONT longName = MakeFont(std::string(70, 'x').c_str(), 16);
    EXPECT_NE(unknown, nullptr);
    EXPECT_NE(longName, nullptr);
    EXPECT_TRUE(DeleteObject(unknown));
    EXPECT_TRUE(DeleteObject(longName));
    // The handle died with the first deletion, so a second one fails.
    EXPECT_FALSE(DeleteObject(unknown));
}

TEST_F(GdiFont, SelectingHandsBackThePreviousFontAndGuardsSelectedOnes)
{
    const HFONT first = MakeFont("Arial", 16);
    const HFONT second = MakeFont("Arial", 24);
    // Each SelectObject returns the font it replaces, and the checks follow that chain from the
    // stock font through both fonts and back.
    const HGDIOBJ system = SelectObject(m_Context, first);
    EXPECT_EQ(system, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(SelectObject(m_Context, second), first);
    EXPECT_FALSE(DeleteObject(second)) << "a selected font stays";
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_EQ(SelectObject(m_Context, system), second);
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_TRUE(DeleteObject(system)) << "stock objects are never deleted";
    // Selecting a deleted font fails and leaves the system font in place, which the measure at the
    // end uses.
    EXPECT_EQ(SelectObject(m_Context, second), nullptr);
    EXPECT_EQ(SelectObject(nullptr, system), nullptr);
    // The system font measures text too.
    EXPECT_GT(Extent("Text").cx, 0);
}

TEST_F(GdiFont, ExtentsAreTheSumOfTheAdvancesAndTheCellHeight)
{
    struct ExtentCase
    {
        const char* Face;
        int Size;
        int Weight;
    };
    const ExtentCase cases[] = {{"Arial", 12, FW_NORMAL},
                                {"Arial", 32, FW_BOLD},
                                {"Times New Roman", 20, 0},
                                {"Courier New", 16, FW_NORMAL}};
    for (const ExtentCase& font : cases)
    {
        SCOPED_TRACE(testing::Message() << font.Face << " " << font.Size);
        const HFONT made = UseFont(font.Face, font.Size, font.Weight);
        const char* text = "Wij gaan, je?";
        LONG advances = 0;
        // Adds up the advance of each glyph; the extent must equal that sum, so no kerning between
        // letters is applied.
        for (const char* character = text; *character != 0; ++character)
        {
            GLYPHMETRICS metrics{};
            Glyph(static_cast<BYTE>(*character), GGO_GRAY8_BITMAP, &metrics);
            advances += metrics.gmCellIncX;
        }
        const SIZE extent = Extent(text);
        EXPECT_EQ(extent.cx, advances);
        // The cell holds the character height and the accents and descenders around it.
        EXPECT_GT(extent.cy, font.Size);
        // For size 12 the two bounds allow heights from 13 to 19.
        EXPECT_LT(extent.cy, font.Size * 3 / 2 + 2);
        // Starts at 1 by 1, so the zero width is seen to be written. Empty text still has the full
        // cell height.
        SIZE none{1, 1};
        EXPECT_TRUE(GetTextExtentPoint32A(m_Context, "", 0, &none));
        EXPECT_EQ(none.cx, 0);
        EXPECT_EQ(none.cy, extent.cy);
        // The stock font goes in first, because a selected font can't be deleted.
        SelectObject(m_Context, GetStockObject(SYSTEM_FONT));
        DeleteObject(made);
    }
}

TEST_F(GdiFont, PositiveHeightsAreCellHeightsAndWeightsAndFamiliesShow)
{
    // A positive height is that of the whole cell, accents and descenders included, so a line
    // measures about 30.
    const HFONT cell = CreateFontA(30, 0, 0, 0, 0, 0, 0, 0, ANSI_CHARSET, OUT_TT_ONLY_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, "Arial");
    SelectObject(m_Context, cell);
    EXPECT_NEAR(Extent("x").cy, 30, 1);

    UseFont("Arial", 24, FW_NORMAL);
    const LONG regular = Extent("Bold words").cx;
    UseFont("Arial", 24, FW_BOLD);
    EXPECT_GT(Extent("Bold words").cx, regular);

    UseFont("Courier New", 24);
    // In a fixed-width face narrow and wide letters advance alike; the same strings differ in
    // Arial below.
    EXPECT_EQ(Extent("iiii").cx, Extent("WWWW").cx);
    UseFont("Arial", 24);
    EXPECT_LT(Extent("iiii").cx, Extent("WWWW").cx);
}

// A program makes the same font for every measure (the engine does for each text
// height): fonts made alike share one record and the advances it has measured, and a
// font outlives the deletion of another made alike.
TEST_F(GdiFont, FontsMadeAlikeShareOneRecordThatOutlivesEachHandle)
{
    // Looks up the record beneath a handle; the result of FindObject is dereferenced, so the
    // handle must be live.
    const auto record = [](HFONT a_Font) { return win32::gdi::FontOf(*win32::gdi::FindObject(a_Font)); };
    const HFONT font = UseFont("Arial", 16);
    const SIZE measured = Extent("Measured");
    const HFONT alike = MakeFont("Arial", 16);
    EXPECT_EQ(record(alike), record(font));
    struct Other
    {
        const char* What;
        HFONT Font;
    };
    // Each font differs from the first in a single property, which shows that all four take part
    // in the comparison.
    const Other others[] = {{"height", MakeFont("Arial", 17)},
                            {"weight", MakeFont("Arial", 16, FW_BOLD)},
                            {"face", MakeFont("Courier New", 16)},
                            {"quality", MakeFont("Arial", 16, FW_NORMAL, NONANTIALIASED_QUALITY)}};
    for (const Other& other : others)
    {
        EXPECT_NE(record(other.Font), record(font)) << other.What;
        EXPECT_TRUE(DeleteObject(other.Font));
    }
    // Selecting the twin also releases the first font, which can then be deleted. The same measure
    // afterwards shows that the shared record is still there.
    SelectObject(m_Context, alike);
    EXPECT_TRUE(DeleteObject(font));
    const SIZE again = Extent("Measured");
    EXPECT_EQ(again.cx, measured.cx);
    EXPECT_EQ(again.cy, measured.cy);
}

TEST_F(GdiFont, ExtentsRefuseBadArguments)
{
    UseFont("Arial", 16);
    SIZE size{};
    // Unlike DrawTextA, this call does not take -1 to mean the whole text.
    EXPECT_FALSE(GetTextExtentPoint32A(m_Context, "abc", -1, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(m_Context, nullptr, 3, &size));
    EXPECT_FALSE(GetTextExtentPoint32A(m_Context, "abc", 3, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32A(nullptr, "abc", 3, &size));
}
} // namespace
