// The help agent's help topics: the help-context file read once at start-up, its lines
// and errors, lookups, and the help pop-up of a topic.

#include "MenuTest.h"

#include "AgentHelp.h"

#include "vcl/Forms.h"
#include "vcl/SysUtils.h"
#include "win32/Help.h"
#include "win32/HelpWindow.h"
#include "win32/Keyboard.h"

namespace
{
using AgentHelpTest = MenuTest;

// The text of the assertion failure that a_Action raises; empty without one.
template <class Action> std::string FailureOf(Action a_Action)
{
    // Only assertion failures become text. Any other exception passes through and fails the test,
    // so a wrong kind of error is not mistaken for the expected one.
    try
    {
        a_Action();
    }
    catch (const vcl::EAssertionFailed& a_Error)
    {
        return a_Error.what();
    }
    return "";
}

bool Contains(const std::string& a_Text, const std::string& a_Part)
{
    return a_Text.find(a_Part) != std::string::npos;
}

std::string WindowText(HWND a_Window)
{
    // Zero-filled, so the result is an empty text if nothing is written. Titles are cut to 255
    // characters.
    char text[256] = {};
    GetWindowTextA(a_Window, text, sizeof(text));
    return text;
}

// Follows the file name through its life: refused while the file is missing, accepted once,
// refused a second time, and forgotten after finalization.
TEST_F(AgentHelpTest, TheHelpContextFileIsSetOnceAndMustExist)
{
    const auto setFile = [] { SetHelpContextFile(".\\Agent\\Kadro.ghc"); };
    EXPECT_TRUE(Contains(FailureOf(setFile), "Help context file not found"));
    // Puts the help state back to unset, so the attempt below starts afresh after the failed one.
    TFinalizationList::Finalize();
    m_Folder.WriteFile("Agent/Kadro.ghc", "GLOBAL CONST TFRMMAINSCREEN = 1\r\n");
    EXPECT_EQ(FailureOf(setFile), "");
    EXPECT_EQ(HelpContextFile(), ".\\Agent\\Kadro.ghc");
    // The file has the name in capitals, so this also shows that the lookup ignores case.
    EXPECT_EQ(GetHelpContext("tfrmMainScreen"), 1);
    // The very same path is refused too: what counts is that a file is set, not which one.
    EXPECT_TRUE(Contains(FailureOf(setFile), "Help context file already set"));
    TFinalizationList::Finalize();
    EXPECT_EQ(HelpContextFile(), "");
    // Without a file the lookup raises the assertion instead of returning 0, the answer for an
    // unknown name.
    EXPECT_TRUE(Contains(FailureOf([] { GetHelpContext("TFRMMAINSCREEN"); }), "No help context file set"));
}

TEST_F(AgentHelpTest, EntriesAreReadWhateverTheCaseAndSpacing)
{
    THelpContextList list;
    // Mixes both line endings, an empty line, REM in either case and extra blanks. In "HELP_NAME
    // =12" the 1 stands right after the separator and is dropped, which leaves 2.
    ReadHelpContexts(list, "REM the menu's topics\r\n"
                           "\r\n"
                           "GLOBAL CONST HELP_MAIN = 12\r\n"
                           "global const help_options = 7\n"
                           "GLOBAL CONST HELP_NAME =12\n"
                           "GLOBAL CONST  HELP_KEYS   =   301  \r\n"
                           "rem done\r\n");
    // The character right after "=" is its blank, whatever it is.
    const THelpContextList expected{
        {"HELP_MAIN", 12}, {"HELP_OPTIONS", 7}, {"HELP_NAME", 2}, {"HELP_KEYS", 301}};
    EXPECT_EQ(list, expected);
    EXPECT_EQ(FindHelpContext(&list, "help_main"), 12);
    // An unknown name gives 0 and no failure.
    EXPECT_EQ(FindHelpContext(&list, "HELP_UNKNOWN"), 0);
}

TEST_F(AgentHelpTest, BadLinesNameTheirLineNumber)
{
    struct Case
    {
        const char* Text;
        const char* Failure;
    };
    // One leading blank is enough to lose the prefix. Line numbers start at 1 and count REM lines,
    // so the bad third line is reported as 3. "GLOBAL CONST= 12" has its "=" directly after the
    // prefix, with no name between, and is reported as a missing separator.
    const Case cases[] = {
        {" GLOBAL CONST HELP_MAIN = 12", "No prefix on line 1"},
        {"REM x\nGLOBAL CONST HELP_MAIN = 12\nHELP_KEYS = 3", "No prefix on line 3"},
        {"GLOBAL CONST HELP_MAIN 12", "No separator on line 1"},
        {"GLOBAL CONST= 12", "No separator on line 1"},
    };
    for (const Case& item : cases)
    {
        // A new list for each case, so entries read before a failure cannot affect the next one.
        THelpContextList list;
        const std::string failure = FailureOf([&] { ReadHelpContexts(list, item.Text); });
        EXPECT_TRUE(Contains(failure, item.Failure)) << item.Text;
        // The message also names the function that raised it.
        EXPECT_TRUE(Contains(failure, "<ReadHelpContexts>")) << failure;
    }
    // A number that is no integer is the conversion error.
    for (const char* text :
         {"\nGLOBAL CONST HELP_MAIN = twelve", "GLOBAL CONST HELP_MAIN =", "GLOBAL CONST HELP_MAIN = "})
    {
        // The three texts have a word, nothing at all, and a lone blank after the "=". The last
        // fails like the second, because that blank is skipped and no digits remain.
        THelpContextList list;
        EXPECT_THROW(ReadHelpContexts(list, text), vcl::EConvertError) << text;
    }
}

// Checks both the recorded help calls and the window that appears, for a known and an unknown
// name.
TEST_F(AgentHelpTest, AHelpPopupShowsTheTopicOfItsNameAndKeepsTheApplicationsHelpFile)
{
    m_Folder.WriteFile("Agent/Kadro.ghc", "GLOBAL CONST HELP_MAIN = 12\r\n");
    m_Folder.WriteFile("Agent/Kadro.HLP", "HELPFILE 1\r\nTOPIC 12 Het hoofdmenu\r\nKies een knop.\r\n");
    SetHelpContextFile(".\\Agent\\Kadro.ghc");
    // Set to a different file beforehand, so the check below can tell that the pop-up leaves the
    // application's own help file alone.
    vcl::Application().SetHelpFile("Menu.hlp");
    // Drops calls recorded earlier, so that exactly the two made below are counted.
    win32::ClearHelpCalls();

    ShowHelpPopup(".\\Agent\\Kadro.HLP", "Help_Main");
    ShowHelpPopup(".\\Agent\\Kadro.HLP", "HELP_NOWHERE");

    // An ASSERT, because the lines below index the list and must not run when it is shorter.
    ASSERT_EQ(win32::HelpCalls().size(), 2u);
    EXPECT_EQ(win32::HelpCalls()[0].File, ".\\Agent\\Kadro.HLP");
    EXPECT_EQ(win32::HelpCalls()[0].Command, HELP_CONTEXTPOPUP);
    EXPECT_EQ(win32::HelpCalls()[0].Data, 12u);
    // The unknown name still leads to a call, with topic 0.
    EXPECT_EQ(win32::HelpCalls()[1].Data, 0u);
    EXPECT_EQ(vcl::Application().HelpFile(), "Menu.hlp");
    // Command 8 is the value of HELP_CONTEXTPOPUP, and 12 is the number the context file gives
    // HELP_MAIN.
    EXPECT_TRUE(Contains(m_DebugOutput, "WinHelp .\\Agent\\Kadro.HLP command 8 data 12"));
    // The unknown name asked for topic 0, which the file lacks: the window says so.
    ASSERT_NE(win32::help::HelpWindow(), nullptr);
    EXPECT_EQ(WindowText(win32::help::HelpWindow()), "Help");
    ShowHelpPopup(".\\Agent\\Kadro.HLP", "HELP_MAIN");
    // The title comes from the "TOPIC 12" line of the help file, so the topic was found by its
    // number.
    EXPECT_EQ(WindowText(win32::help::HelpWindow()), "Het hoofdmenu");
    // Escape closes the window, which also keeps it from staying open into later tests.
    SendMessageA(win32::help::HelpWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(win32::help::HelpWindow(), nullptr);
    win32::ClearHelpCalls();
}
} // namespace
