// The text printer on a started engine: characters on their own glyph sheet, layout
// into an area of the screen and drawing in a frame.
#include "ZephEngineTest.h"

#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephGame.h"
#include "ZephTestApplication.h"
#include "ZephTextPrinter.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Engine/kyEngineRecord.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Colour components run up to 255 in this type, not up to 1.
constexpr kyRGBA WHITE{255.0f, 255.0f, 255.0f, 255.0f};

// Tests call Start first and return at once when it gives false, because Printer and the sub level
// checks need the running engine. The sub level is held both here and by the game, so TearDown has
// to let go of it in both places.
class ZephTextPrinterTest : public zeph_engine_test::CZephEngineTest
{
protected:
    // The engine in 640 x 480 with the box room as the game's current sub level.
    bool Start(const std::string& a_Debug = std::string())
    {
        // Set before StartEngine, so that the switches are there when the engine comes up. a_Debug
        // holds whole lines with their newline, such as "DebugSkipFonts=1\n", which land in the
        // [Debug] section.
        m_DefaultIni = "[Debug]\n" + a_Debug;
        StartEngine();
        // Without an engine there is no room to enter, so m_SubLevel stays null and TearDown must
        // cope with that.
        if (m_Engine == nullptr)
            return false;
        m_SubLevel = EnterBoxRoom();
        ZephMakeSubLevelCurrentForTests(m_SubLevel);
        return true;
    }

    std::unique_ptr<CZephTextPrinter> Printer() const
    {
        // The size is a share of the screen's height: 0.05 x 480 gives glyphs of 24 pixels.
        auto printer = std::make_unique<CZephTextPrinter>("Arial", 0.05f, 0.0f, 0.01f, true);
        // The range is given from high to low on purpose; the first test shows that the order of
        // the ends makes no difference.
        printer->AddCharacters('~', ' ');
        return printer;
    }

    void TearDown() override
    {
        // Start may have failed before there was an application, so this asks whether one exists
        // before using its game.
        if (CZephApplication::FindInstance())
            CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
        // The fixture's own reference goes before the sub levels are exited and the application is
        // reset, so that none outlives them here.
        m_SubLevel = CZephEngine::SubLevelPointer();
        ExitEnteredSubLevels();
        ZephResetApplicationForTests();
        CZephEngineTest::TearDown();
    }

    // A log that was not written reads as an empty string, so a search for an expected message
    // then fails as a normal check.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    static std::string Text(const CZephTextPrinter::CharacterList& a_Characters)
    {
        // Joins the characters in list order and leaves their positions out of account. Line
        // breaks are characters of the list too, which is why the expected strings contain them.
        std::string text;
        for (const CZephTextCharacter* character : a_Characters)
            text += character->GetCharacter();
        return text;
    }

    // Lit pixels of the sheet's alpha channel.
    static int GlyphPixels(const CZephBitmap& a_Sheet)
    {
        kyBitmap* view = nullptr;
        // The alpha channel is a bitmap of its own and holds the glyph shapes, so the count does
        // not depend on the text colour.
        EXPECT_TRUE(kyBitmap_LockForWrite(kyBitmap_GetAlpha(a_Sheet.GetKyrrexBitmap()), &view, 0, 0));
        kyBitmap_Info info{};
        kyBitmap_GetInfo(view, &info, nullptr);
        const auto* bits = static_cast<const uint8_t*>(kyBitmap_GetBits(view));
        int lit = 0;
        // Alpha takes one byte per pixel, so Stride x Height bytes cover the whole sheet, row
        // padding included. Values up to 16 count as unlit.
        for (int i = 0; i < info.Stride * info.Height; ++i)
            lit += bits[i] > 16;
        kyBitmap_UnLock(view);
        return lit;
    }

    CZephEngine::SubLevelPointer m_SubLevel;
};

TEST_F(ZephTextPrinterTest, CharactersAreAddedOnceEitherWayRound)
{
    if (!Start())
        return;
    const std::unique_ptr<CZephTextPrinter> printer = Printer();
    // Space to tilde and the newline.
    EXPECT_EQ(printer->GetCharacterCount(), 96);
    // From ' ' (32) to '~' (126) there are 95 characters, and the newline makes 96. Adding the
    // range again the other way round, or one character of it, must leave that count alone.
    printer->AddCharacters(' ', '~');
    printer->AddCharacters('a', 'a');
    EXPECT_EQ(printer->GetCharacterCount(), 96);
    EXPECT_GT(GlyphPixels(*printer->GetCharactersBitmap()), 100);
    EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(printer->GetCharactersBitmap()));
    EXPECT_EQ(ZephFontSizeToPixels(0.05f), 24);
}

TEST_F(ZephTextPrinterTest, TextsAreLaidOutWordByWordIntoTheArea)
{
    if (!Start())
        return;
    const std::unique_ptr<CZephTextPrinter> printer = Printer();
    struct LayoutCase
    {
        const char* Text;
        float Right;
        const char* Laid;
    };
    // The laid-out text can differ from the input: a newline comes out as a blank followed by the
    // line break, so "a\nb" becomes "a \nb".
    const LayoutCase cases[] = {
        {"a\nb", 1.0f, "a \nb"},
        {"", 1.0f, ""},
        {"one two", 1.0f, "one two"},
        // A word wider than the area gets a line break before it, even at the start.
        {"wide", 0.01f, "\nwide"},
    };
    for (const LayoutCase& test : cases)
    {
        CZephTextPrinter::CharacterList laid;
        printer->PrintTextToScreen(test.Text, 0.0f, test.Right, 0.0f, 1.0f, laid);
        EXPECT_EQ(Text(laid), test.Laid) << test.Text;
    }
}

TEST_F(ZephTextPrinterTest, CharactersThatWereNotAddedAreLaidOutAsTheBlankAndReportedOncePerCharacter)
{
    if (!Start())
        return;
    const std::unique_ptr<CZephTextPrinter> printer = Printer();
    struct LayoutCase
    {
        const char* Text;
        const char* Laid;
    };
    // The printer works byte by byte. The two bytes \xC3\xAB are therefore two unknown characters
    // and give two blanks, and the tab is replaced like the others.
    const LayoutCase cases[] = {
        {"\xE9", " "},
        {"na\xEFve caf\xE9", "na ve caf "},
        {"a\tb", "a b"},
        {"\xC3\xAB!", "  !"},
    };
    for (const LayoutCase& test : cases)
    {
        CZephTextPrinter::CharacterList laid;
        printer->PrintTextToScreen(test.Text, 0.0f, 1.0f, 0.0f, 1.0f, laid);
        EXPECT_EQ(Text(laid), test.Laid) << test.Text;
    }
    // Read after all cases: \xE9 occurs in the first and again in the second, so a report per text
    // instead of per character would show up here.
    const std::string log = ErrorLog();
    // The codes are those of signed characters: \xE9 is 233 - 256 = -23, \xEF is -17, the tab is
    // 9, \xC3 is -61 and \xAB is -85.
    for (const int code : {-23, -17, 9, -61, -85})
    {
        const std::string report =
            "Character " + std::to_string(code) + " is not in the text printer; a blank is printed instead.";
        const size_t at = log.find(report);
        EXPECT_NE(at, std::string::npos) << code;
        // Searching on from just behind the first hit finds a second report if there is one.
        EXPECT_EQ(log.find(report, at + 1), std::string::npos) << code << " is reported once";
    }
    EXPECT_EQ(printer->GetCharacterCount(), 96) << "nothing is added";
}

TEST_F(ZephTextPrinterTest, ATextThatDoesNotFitIsCutAfterItsLastWholeWord)
{
    if (!Start())
        return;
    const std::unique_ptr<CZephTextPrinter> printer = Printer();
    const float lineHeight = printer->GetFont()->GetTextHeight("one");
    CZephTextPrinter::CharacterList laid;
    // The area is measured with the printer's own font: 1.2 times the width of "one two" has no
    // room for "three" on the same line, and 1.5 line heights have no room for a second line.
    printer->PrintTextToScreen("one two three", 0.0f, printer->GetFont()->GetTextWidth("one two") * 1.2f,
                               0.0f, lineHeight * 1.5f, laid);
    EXPECT_EQ(Text(laid), "one two \n");
    EXPECT_NE(ErrorLog().find("Text is too long to fit in area. Part that still fits: \"one two \""),
              std::string::npos);
    // The list still holds the text laid out above, so the empty result also shows that the call
    // replaces its contents. The bottom (0.4) lies above the top (0.5), and in such an area not
    // even an empty text fits.
    printer->PrintTextToScreen("", 0.0f, 1.0f, 0.5f, 0.4f, laid);
    EXPECT_EQ(Text(laid), "");
    EXPECT_NE(ErrorLog().find("Part that still fits: \"\""), std::string::npos);
}

TEST_F(ZephTextPrinterTest, PrintersOfOneFaceKeepTheirOwnGlyphs)
{
    if (!Start())
        return;
    const std::unique_ptr<CZephTextPrinter> first = Printer();
    // Counted before the second printer exists, as the value that the first sheet must keep.
    const int glyphs = GlyphPixels(*first->GetCharactersBitmap());
    const std::unique_ptr<CZephTextPrinter> second = Printer();
    EXPECT_NE(first->GetCharactersBitmap(), second->GetCharactersBitmap());
    EXPECT_EQ(GlyphPixels(*first->GetCharactersBitmap()), glyphs);
    // Setting the colour wipes the printer's own sheet, which makes it a good probe: if both
    // printers shared glyphs, the first one would lose its pixels as well.
    second->SetTextColor(WHITE);
    EXPECT_EQ(GlyphPixels(*second->GetCharactersBitmap()), 0);
    EXPECT_EQ(GlyphPixels(*first->GetCharactersBitmap()), glyphs);
}

TEST_F(ZephTextPrinterTest, PrintersMadeAgainAndAgainAddNoGlyphPagesToTheEngine)
{
    if (!Start())
        return;
    // As the hero of every sub level loaded makes his cut scene's printer.
    const kyBitmapList* engineBitmaps = m_Engine->GetEngine()->Bitmaps;
    // This printer is destroyed at the end of the statement. It lets the engine add whatever the
    // first use of the face needs, so that the count taken next is a steady starting point.
    Printer();
    const int bitmaps = kyBitmapList_GetCount(engineBitmaps);
    for (int load = 2; load <= 5; ++load)
    {
        const std::unique_ptr<CZephTextPrinter> printer = Printer();
        // Guards against a hollow success: a printer without glyphs would not add pages either.
        EXPECT_GT(GlyphPixels(*printer->GetCharactersBitmap()), 100) << load;
        EXPECT_EQ(kyBitmapList_GetCount(engineBitmaps), bitmaps) << load;
    }
}

TEST_F(ZephTextPrinterTest, LaidOutTextIsDrawnGlyphByGlyph)
{
    if (!Start())
        return;
    const auto printer = std::make_unique<CZephTextPrinter>("Arial", 0.05f, 0.0f, 0.01f, true);
    // The colour first: it erases what was placed before.
    printer->SetTextColor(WHITE);
    printer->AddCharacters(' ', '~');
    CZephTextPrinter::CharacterList laid;
    printer->PrintTextToScreen("HHHH HHHH", 0.1f, 0.9f, 0.1f, 0.9f, laid);
    // The characters are drawn between BeginFrame and EndFrame, and the screen is read after the
    // frame has ended.
    ASSERT_TRUE(m_Engine->BeginFrame());
    printer->PrintCharacters(*m_Engine, laid, 0.1f, 0.9f, 0.1f, 0.9f, 255);
    ASSERT_TRUE(m_Engine->EndFrame());
    int white = 0;
    // The block starts at the corner of the print area: 0.1 x 640 = 64 and 0.1 x 480 = 48. Its 42
    // rows are enough for a first line of 24-pixel glyphs.
    for (int y = 48; y < 90; ++y)
        for (int x = 64; x < 300; ++x)
            white += zeph_engine_test::IsColor(ScreenPixel(x, y), {255, 255, 255});
    EXPECT_GT(white, 50);
}

TEST_F(ZephTextPrinterTest, WithoutFontsThePrinterAddsNothingAndSaysSo)
{
    if (!Start("DebugSkipFonts=1\n"))
        return;
    CZephTextPrinter printer("Arial", 0.05f, 0.0f, 0.0f, true);
    EXPECT_TRUE(printer.GetFont().IsNull());
    EXPECT_EQ(printer.GetCharacterCount(), 0);
    // rfind with position 0 matches at the start alone, so the name may go on after this prefix.
    EXPECT_EQ(printer.GetCharactersBitmap()->GetName().rfind("NoFont's Characters", 0), 0u);
    EXPECT_NE(ErrorLog().find("Can't add characters to text printer if there is no font."),
              std::string::npos);
}
} // namespace
