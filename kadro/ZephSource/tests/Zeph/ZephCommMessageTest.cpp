// The communicator's messages: keys and texts of named and text messages, opacity, and
// the layout made once at the first print.
#include "ZephCommTest.h"

#include "ZephCommMessage.h"
#include "ZephLanguage.h"
#include "ZephText.h"
#include "ZephTextPrinter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
// Builds messages by text number or by name, checks key, text, opacity and say count, then prints
// some and counts the white pixels on the screen. A test that needs a language file writes it
// before Start and before the message is built, since a message takes its text at construction.
// The first print makes the character layout and later prints reuse it.
class ZephCommMessageTest : public zeph_comm_test::CZephCommTest
{
protected:
    // White lit pixels of the screen's area (pixels of 640 x 480).
    int WhitePixels(int a_Left, int a_Right, int a_Top, int a_Bottom) const
    {
        // a_Right and a_Bottom are exclusive. A match adds 1, a miss 0.
        int white = 0;
        for (int y = a_Top; y < a_Bottom; ++y)
            for (int x = a_Left; x < a_Right; ++x)
                white += zeph_engine_test::IsColor(ScreenPixel(x, y), {255, 255, 255});
        return white;
    }

    void PrintFrame(CZephCommMessage& a_Message, const CZephTextPrinter& a_Printer, float a_Top,
                    float a_Width)
    {
        // Positions are fractions of the screen: left 0.1 is pixel 64, and with top 0.1 the
        // rectangle covers rows 48 to 192. A failed ASSERT leaves this helper but not the test
        // that called it.
        ASSERT_TRUE(m_Engine->BeginFrame());
        a_Message.Print(*m_Engine, a_Printer, 0.1f, 0.1f + a_Width, a_Top, a_Top + 0.3f);
        ASSERT_TRUE(m_Engine->EndFrame());
    }
};

TEST_F(ZephCommMessageTest, TextMessagesAreKeyedByNumberArgumentAndArticle)
{
    if (!Start())
        return;
    struct SCase
    {
        int Number;
        const char* Argument;
        bool Definite;
        const char* Key;
    };
    // An empty argument keeps its place in the key, hence the two colons in a row.
    const SCase cases[] = {
        {4, "", false, "DoorWontOpen::FALSE"},
        {4, "key", true, "DoorWontOpen:key:TRUE"},
        {4, "key", false, "DoorWontOpen:key:FALSE"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.Key);
        EXPECT_EQ(ZephMakeTextMessageKey(test.Number, test.Argument, test.Definite), test.Key);
        const CZephCommMessage message(test.Number, test.Argument, test.Definite, 3);
        EXPECT_EQ(message.GetKey(), test.Key);
        EXPECT_EQ(message.GetText(), ZephGetText(test.Number, test.Argument, test.Definite));
        EXPECT_EQ(message.GetSayLimit(), 3);
        EXPECT_EQ(message.GetSayCount(), 0);
        EXPECT_EQ(message.GetAlpha(), 0.0f);
        EXPECT_FALSE(message.GetInitedChars());
    }
}

TEST_F(ZephCommMessageTest, NamedMessagesTakeTheLanguageFileTextOnceAtConstruction)
{
    m_Game.WriteFile("Settings/LanguageEN.ini", "[Text]\r\nTextHello=Hello there\r\n");
    if (!Start())
        return;
    const CZephCommMessage hello("Hello", 0);
    EXPECT_EQ(hello.GetKey(), "Hello");
    EXPECT_EQ(hello.GetText(), "Hello there");
    EXPECT_EQ(hello.GetSayLimit(), 0);
    // A name without an entry in the language file gives an empty text, while the key is still the
    // name.
    const CZephCommMessage absent("Absent", 0);
    EXPECT_EQ(absent.GetKey(), "Absent");
    EXPECT_EQ(absent.GetText(), "");

    // Built while the language is English, so it must keep the English text after the switch to
    // Dutch.
    const CZephCommMessage door(4, "", false, 0);
    CZephGame::SetLanguage(ZEPH_LANGUAGE_DUTCH);
    EXPECT_EQ(door.GetText(), ZephGetEnglishText(4));
    // Text 4's English fallback is in the language file now; text 5 is not there yet.
    EXPECT_EQ(CZephCommMessage(4, "", false, 0).GetText(), ZephGetEnglishText(4));
    // If both languages had the same text 5, the next check could not tell which one was used.
    EXPECT_NE(ZephGetDutchText(5), ZephGetEnglishText(5));
    EXPECT_EQ(CZephCommMessage(5, "", false, 0).GetText(), ZephGetDutchText(5));
}

TEST_F(ZephCommMessageTest, AlphaIsClampedAndSaysAreCounted)
{
    if (!Start())
        return;
    CZephCommMessage message("Hello", 2);
    // Opacity is kept within 0 to 255, and a NaN becomes 0. The fraction in 127.5 survives, so the
    // value is not rounded.
    for (const auto& [given, stored] : std::vector<std::pair<float, float>>{
             {300.0f, 255.0f}, {-5.0f, 0.0f}, {127.5f, 127.5f}, {std::nanf(""), 0.0f}, {0.0f, 0.0f}})
    {
        message.SetAlpha(given);
        EXPECT_EQ(message.GetAlpha(), stored) << given;
    }
    message.IncreaseSayCount();
    message.IncreaseSayCount();
    EXPECT_EQ(message.GetSayCount(), 2);
}

TEST_F(ZephCommMessageTest, TheLayoutOfTheFirstPrintIsKept)
{
    m_Game.WriteFile("Settings/LanguageEN.ini", "[Text]\r\nTextBars=HHHH HHHH\r\n");
    if (!Start())
        return;
    const auto printer = std::make_unique<CZephTextPrinter>("Arial", 0.05f, 0.0f, 0.01f, true);
    printer->SetTextColor({255.0f, 255.0f, 255.0f, 255.0f});
    // Covers the letters and the space of the text, which must be known to the printer before it
    // prints.
    printer->AddCharacters(' ', '~');
    CZephCommMessage message("Bars", 0);

    // Invisible at alpha 0, but laid out all the same.
    PrintFrame(message, *printer, 0.1f, 0.8f);
    ASSERT_TRUE(message.GetInitedChars());
    EXPECT_EQ(WhitePixels(64, 576, 48, 192), 0);
    // Copied so that the pointers can be compared after the second print.
    const std::vector<CZephTextCharacter*> laid(message.GetCharacters().begin(),
                                                message.GetCharacters().end());
    // Eight letters and the space between them, which gets a character of its own.
    EXPECT_EQ(laid.size(), 9u);

    // A later print in a rectangle too narrow for the text keeps the first layout and
    // draws it where it is told.
    message.SetAlpha(255.0f);
    // 0.05 of the width is 32 pixels, far too little for nine characters, so a new layout would
    // differ. Top 0.6 moves the text to rows 288 to 432.
    PrintFrame(message, *printer, 0.6f, 0.05f);
    EXPECT_EQ(
        std::vector<CZephTextCharacter*>(message.GetCharacters().begin(), message.GetCharacters().end()),
        laid);
    // Counted over the old width of 64 to 576, since the kept layout reaches beyond the narrow
    // rectangle.
    EXPECT_GT(WhitePixels(64, 576, 288, 432), 50);
    EXPECT_EQ(WhitePixels(64, 576, 48, 192), 0);
}
} // namespace
