// The help call: the help file's topics, the help window that shows one (its title,
// scrolling, closing) and what the call answers for files and topics it cannot show.
#include "win32/Help.h"
#include "TempGameFolder.h"
#include "win32/HelpFile.h"
#include "win32/HelpWindow.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/ScrollBars.h"
#include "win32/WindowSystem.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using win32::help::HelpTextView;
using win32::help::HelpWindow;
using win32::help::ParseHelpFile;

// One text with many forms of input: a comment line, blank lines around and between topics, spaces
// on both sides of a title, and line ends with and without a carriage return.
constexpr const char* TWO_TOPICS = "HELPFILE 1\r\n"
                                   "; the start\r\n"
                                   "TOPIC 1 Het begin\r\n"
                                   "\r\n"
                                   "Kies een knop.\r\n"
                                   "Dan nog een.\r\n"
                                   "\r\n"
                                   "TOPIC 20   Je naam  \n"
                                   "Twaalf tekens.\n";

// The buffer starts as zeros, so a call that writes nothing gives an empty string.
std::string WindowText(HWND a_Window)
{
    char text[256] = {};
    GetWindowTextA(a_Window, text, sizeof(text));
    return text;
}

// The position belongs to the text view inside the help window, not to the window itself. The
// structure's size must be filled in before the call, and the position reads 0 if nothing is
// written.
int ScrollPosition()
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(HelpTextView(), SB_VERT, &info);
    return info.nPos;
}

TEST(HelpFileTest, TopicsKeepTheirNumbersTitlesAndTexts)
{
    const auto file = ParseHelpFile(TWO_TOPICS);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->Topics.size(), 2u);
    const win32::help::Topic* first = file->Find(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Title, "Het begin");
    EXPECT_EQ(first->Text, "Kies een knop.\r\nDan nog een.") << "blank lines at the ends dropped";
    ASSERT_NE(file->Find(20), nullptr);
    EXPECT_EQ(file->Find(20)->Title, "Je naam");
    EXPECT_EQ(file->Find(20)->Text, "Twaalf tekens.");
    // A number without a topic gives null, so callers have to check before they use the title or
    // text.
    EXPECT_EQ(file->Find(2), nullptr);
}

TEST(HelpFileTest, DamagedFilesAreRefused)
{
    // Each text has one fault, and a single fault refuses the whole file instead of just the topic
    // it is in. 2147483648 is one more than the largest signed 32-bit number.
    const struct
    {
        const char* What;
        const char* Text;
    } cases[] = {
        {"empty", ""},
        {"no signature", "TOPIC 1 Begin\r\nTekst\r\n"},
        {"another version", "HELPFILE 2\r\nTOPIC 1 Begin\r\n"},
        {"text before the first topic", "HELPFILE 1\r\nlos\r\nTOPIC 1 Begin\r\n"},
        {"no number", "HELPFILE 1\r\nTOPIC Begin\r\n"},
        {"no title", "HELPFILE 1\r\nTOPIC 3\r\n"},
        {"blank title", "HELPFILE 1\r\nTOPIC 3    \r\n"},
        {"number glued to the title", "HELPFILE 1\r\nTOPIC 3x Begin\r\n"},
        {"number too large", "HELPFILE 1\r\nTOPIC 2147483648 Begin\r\n"},
        {"negative number", "HELPFILE 1\r\nTOPIC -1 Begin\r\n"},
        {"number used twice", "HELPFILE 1\r\nTOPIC 4 Een\r\nTOPIC 4 Twee\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseHelpFile(c.Text).has_value()) << c.What;
    // The signature line alone makes a file valid, so a missing topic is a matter for the caller
    // and not for the parser.
    EXPECT_TRUE(ParseHelpFile("HELPFILE 1\r\n").has_value()) << "a file without topics is readable";
}

// Gives each test its own host, window system and empty list of help calls. The host comes first
// and goes last, so the window system is reset while a host is still there.
class HelpCallTest : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        win32::ClearHelpCalls();
    }
    void TearDown() override
    {
        win32::ClearHelpCalls();
        win32::ResetWindowSystem();
        host::ResetHost();
    }
};

TEST_F(HelpCallTest, ATopicShowsInTheHelpWindowUnderItsTitle)
{
    m_Game.WriteFile("Agent/Kadro.HLP", TWO_TOPICS);
    // The file was written with a forward slash, while the call names it as the game would, with a
    // leading dot and backslashes; both have to lead to the same file.
    EXPECT_TRUE(WinHelpA(nullptr, ".\\Agent\\Kadro.HLP", HELP_CONTEXTPOPUP, 20));
    ASSERT_NE(HelpWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(HelpWindow()));
    EXPECT_EQ(WindowText(HelpWindow()), "Je naam");
    EXPECT_EQ(GetForegroundWindow(), HelpWindow());

    // A second topic replaces the first in the same window; the window's name after
    // ">" is not part of the file's name.
    const HWND window = HelpWindow();
    // The same handle afterwards shows that the window is used again, so a handle taken earlier
    // stays valid until the window closes.
    EXPECT_TRUE(WinHelpA(nullptr, ".\\Agent\\Kadro.HLP>first", HELP_CONTEXT, 1));
    EXPECT_EQ(HelpWindow(), window);
    EXPECT_EQ(WindowText(window), "Het begin");
    EXPECT_TRUE(WinHelpA(nullptr, ".\\Agent\\Kadro.HLP", HELP_CONTENTS, 0));
    EXPECT_EQ(WindowText(window), "Het begin") << "the contents are the first topic";

    // Quitting destroys the window instead of hiding it: the old handle is no longer a window
    // either.
    EXPECT_TRUE(WinHelpA(nullptr, ".\\Agent\\Kadro.HLP", HELP_QUIT, 0));
    EXPECT_EQ(HelpWindow(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    // The list holds every call, the quit included, and has the name exactly as it was passed,
    // with the part after ">".
    ASSERT_EQ(win32::HelpCalls().size(), 4u);
    EXPECT_EQ(win32::HelpCalls()[1].File, ".\\Agent\\Kadro.HLP>first");
}

TEST_F(HelpCallTest, ALongTopicScrollsAndTheWindowCloses)
{
    // Eighty lines are more than the window shows at once; a short text would leave the position
    // at 0 whatever key was sent.
    std::string text = "HELPFILE 1\r\nTOPIC 5 Lang\r\n";
    for (int line = 0; line < 80; ++line)
        text += "Regel " + std::to_string(line) + " van een lange uitleg.\r\n";
    m_Game.WriteFile("Lang.hlp", text);
    ASSERT_TRUE(WinHelpA(nullptr, "Lang.hlp", HELP_CONTEXT, 5));
    const HWND window = HelpWindow();
    EXPECT_EQ(ScrollPosition(), 0);
    SendMessageA(window, WM_KEYDOWN, VK_DOWN, 0);
    // The position after one line step is the measure for the page step, which has to go further.
    const int line = ScrollPosition();
    EXPECT_GT(line, 0);
    SendMessageA(window, WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_GT(ScrollPosition(), line);
    SendMessageA(window, WM_KEYDOWN, VK_END, 0);
    const int end = ScrollPosition();
    // This goes straight to the text view, as from its scroll bar, while the keys are sent to the
    // window around it.
    SendMessageA(HelpTextView(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(ScrollPosition(), end) << "the end is the end";
    // The turn is in the high word of the parameter. A positive one is away from the user and
    // scrolls back, so the position gets smaller.
    SendMessageA(window, WM_MOUSEWHEEL, static_cast<WPARAM>(WHEEL_DELTA) << 16, 0);
    EXPECT_LT(ScrollPosition(), end);
    SendMessageA(window, WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(ScrollPosition(), 0);

    // Escape closes it, and so do the close box's message and the Close button.
    SendMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(HelpWindow(), nullptr);
    // Each way of closing needs a new window, and its handle is asked for again because the old
    // one died with the window before.
    ASSERT_TRUE(WinHelpA(nullptr, "Lang.hlp", HELP_CONTEXT, 5));
    SendMessageA(HelpWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(HelpWindow(), nullptr);
    ASSERT_TRUE(WinHelpA(nullptr, "Lang.hlp", HELP_CONTEXT, 5));
    // The point is in the window's client area, x in the low word and y in the high one. It has to
    // lie on the Close button, so a change to the window's layout means changing these numbers.
    SendMessageA(HelpWindow(), WM_LBUTTONUP, 0, MAKELPARAM(380, 296));
    EXPECT_EQ(HelpWindow(), nullptr);
}

TEST_F(HelpCallTest, WhatCannotBeShownIsSaidInTheWindowAndAnsweredFalse)
{
    m_Game.WriteFile("Menu.hlp", TWO_TOPICS);
    // Its first line is not the signature, so the file is found but cannot be parsed.
    m_Game.WriteFile("Kapot.hlp", "geen hulp\r\n");
    // The last field says whether a help window must be open after the call. The answer is false
    // in every row; a request for a topic shows its failure in the window, an unknown command does
    // not.
    const struct
    {
        const char* What;
        const char* File;
        UINT Command;
        UINT_PTR Data;
        bool Window;
    } cases[] = {
        {"missing file", "Nergens.hlp", HELP_CONTEXT, 1, true},
        {"damaged file", "Kapot.hlp", HELP_CONTEXTPOPUP, 1, true},
        {"missing topic", "Menu.hlp", HELP_CONTEXTPOPUP, 0, true},
        {"file outside the game folder", "..\\Menu.hlp", HELP_CONTEXT, 1, true},
        {"command not known", "Menu.hlp", 0x0105, 1, false},
    };
    // The loop sends no HELP_QUIT between the rows, so the last one also asks that the window of
    // the row before is gone by then.
    for (const auto& c : cases)
    {
        win32::ClearHelpCalls();
        EXPECT_FALSE(WinHelpA(nullptr, c.File, c.Command, c.Data)) << c.What;
        EXPECT_EQ(HelpWindow() != nullptr, c.Window) << c.What;
        if (c.Window)
        {
            // With no topic to show, the title is the general one instead of a topic's.
            EXPECT_EQ(WindowText(HelpWindow()), "Help") << c.What;
        }
    }
    EXPECT_FALSE(WinHelpA(nullptr, nullptr, HELP_CONTEXT, 1));
}
} // namespace
