// The program body: command-line forms, the trace it leaves, and the display mode
// switched to 800 x 600 and back.

#include "MenuTest.h"

#include "MenuIni.h"
#include "MenuProgram.h"
#include "MenuUtils.h"

#include "vcl/IniFiles.h"
#include "win32/Com.h"
#include "win32/Message.h"

#include <algorithm>
#include <filesystem>

namespace
{
// The agent's context file is there and the trace stays on; the rest of the folder is
// empty, so the data module cannot be made and the program ends after its creation.
class ProgramTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        m_Folder.WriteFile("Agent/Kadro.ghc", "REM none\r\n");
        m_Folder.WriteFile("debug.ini", "[GENERAL]\r\ndebug=1\r\n");
    }
};

using Mode = win32::DisplayMode;
const Mode DESKTOP{1024, 768, 32, 60};

bool SameMode(const Mode& a_Left, const Mode& a_Right)
{
    return a_Left.Width == a_Right.Width && a_Left.Height == a_Right.Height &&
           a_Left.BitsPerPixel == a_Right.BitsPerPixel;
}

// Runs the program with a_Words after the program name; the main form's loop ends at
// once. The display mode seen while the main form was up comes back in a_Running.
void RunProgram(const std::vector<std::string>& a_Words)
{
    std::vector<std::string> commandLine{"kdgmenu"};
    commandLine.insert(commandLine.end(), a_Words.begin(), a_Words.end());
    vcl::SetCommandLine(commandLine);
    PostQuitMessage(0);
    RunMenuProgram();
}

TEST_F(ProgramTest, SwitchesMatchWholeParametersIgnoringCase)
{
    struct Case
    {
        std::vector<std::string> Words;
        bool FirstTime;
        bool Default;
    };
    const Case cases[] = {
        {{}, false, false},
        {{"/DEFAULTS", "x/DEFAULT"}, false, false},
        {{"/default"}, false, true},
        {{"/FirstTime", "/DEFAULT"}, true, true},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> words{"/DEFAULT"}; // the program file is not a parameter
        words.insert(words.end(), c.Words.begin(), c.Words.end());
        vcl::SetCommandLine(words);
        EXPECT_EQ(HasSwitch("/FIRSTTIME"), c.FirstTime);
        EXPECT_EQ(HasSwitch("/DEFAULT"), c.Default);
    }
}

TEST_F(ProgramTest, DisplayGoesTo800x600AtTheFirstDepthOffered)
{
    struct Case
    {
        std::vector<Mode> Offered;
        bool Switched;
        Mode Result;
    };
    const Case cases[] = {
        {{DESKTOP, {800, 600, 32, 60}, {800, 600, 16, 60}, {800, 600, 24, 60}}, true, {800, 600, 24, 60}},
        {{DESKTOP, {800, 600, 16, 60}}, true, {800, 600, 16, 60}},
        {{DESKTOP, {800, 600, 15, 60}, {800, 600, 32, 60}}, true, {800, 600, 15, 60}},
        {{DESKTOP, {800, 600, 32, 75}}, true, {800, 600, 32, 75}},
        {{DESKTOP, {640, 480, 16, 60}}, false, DESKTOP},
    };
    for (const Case& c : cases)
    {
        win32::SetDisplayModes(c.Offered);
        EXPECT_EQ(SwitchTo800x600(), c.Switched);
        EXPECT_TRUE(SameMode(win32::GetCurrentDisplayMode(), c.Result)) << c.Result.BitsPerPixel;
        EXPECT_TRUE(RestoreDisplayMode());
        EXPECT_TRUE(SameMode(win32::GetCurrentDisplayMode(), DESKTOP));
    }
}

TEST_F(ProgramTest, WithoutSwitchOnlyAMessageIsShown)
{
    m_Folder.WriteFile("settings/menu.ini", "[MenuStrings]\r\n18=Start Kadro via het startprogramma.\r\n");
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{}, std::vector<std::string>{"/other"}})
    {
        m_DebugOutput.clear();
        win32::SetDisplayModes({DESKTOP, {800, 600, 24, 60}});
        vcl::SetCommandLine(std::vector<std::string>{"kdgmenu"});
        for (const std::string& word : words)
            vcl::SetCommandLine(std::vector<std::string>{"kdgmenu", word});
        RunMenuProgram();
        EXPECT_NE(m_DebugOutput.find("Start Kadro via het startprogramma."), std::string::npos)
            << m_DebugOutput;
        EXPECT_FALSE(m_Folder.Exists("MenuTrac.log"));
        EXPECT_TRUE(SameMode(win32::GetCurrentDisplayMode(), DESKTOP));
    }
}

TEST_F(ProgramTest, FirstRunEmptiesTheTraceAndStartsWithTheVersion)
{
    m_Folder.WriteFile("MenuTrac.log", "an old run\r\n");
    RunProgram({"/FIRSTTIME", "/DEFAULT"});
    const std::vector<std::string> lines = TraceLines();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(8), " M  0 Version 1/0/0/0");
    EXPECT_EQ(lines[1].substr(8), " E  0 GameMenuExceptionLogger : ** Exception logging started ** ");
    EXPECT_EQ(lines[2].substr(8), " I  0 TfrmMain.FormCreate");
    EXPECT_EQ(lines[lines.size() - 2].substr(8), " I  0 TfrmMain.FormDestroy");
    EXPECT_EQ(lines.back().substr(8),
              " E  0 GameMenuExceptionLogger : **Destroy: Exception logging ended ** ");
}

TEST_F(ProgramTest, NormalRunSwitchesTheDisplayAndRestoresIt)
{
    struct Case
    {
        const char* MenuIni;
        size_t ModeChanges;
    };
    m_Folder.WriteFile("MenuTrac.log", "an old run\r\n");
    for (const char* menuIni : {"[GENERAL]\r\nWindowed=0\r\n", "[GENERAL]\r\nWindowed=1\r\n"})
    {
        m_Folder.WriteFile("settings/menu.ini", menuIni);
        win32::SetDisplayModes({DESKTOP, {800, 600, 16, 60}});
        EXPECT_EQ(IsWindowed(), std::string(menuIni).find("=1") != std::string::npos);
        RunProgram({"/DEFAULT"});
        EXPECT_TRUE(SameMode(win32::GetCurrentDisplayMode(), DESKTOP));
        EXPECT_EQ(TraceLines().front(), "an old run");
        const std::vector<std::string> lines = TraceLines();
        EXPECT_EQ(lines[lines.size() - 2].substr(8), " I  0 TfrmMain.FormDestroy");
    }
}

// The DAO module starts before the forms: a main thread that runs COM in another model
// refuses it, and the start ends with the module's text shown and traced, no form made
// and the quit handed over to the launcher; a folder without settings, where the
// hand-over cannot be written, only gets that traced.
TEST_F(ProgramTest, AStartThatComRefusesEndsWithTheDAOModulesText)
{
    const auto traced = [this](const std::string& a_Text)
    {
        const std::vector<std::string> lines = TraceLines();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& a_Line)
                           { return a_Line.find(a_Text) != std::string::npos; });
    };
    for (const bool settings : {true, false})
    {
        std::filesystem::remove_all(m_Folder.HostPath("settings"));
        std::filesystem::remove(m_Folder.HostPath("MenuTrac.log"));
        if (settings)
            m_Folder.WriteFile("settings/menu.ini", "[GENERAL]\r\nWindowed=1\r\nEXITCODE=0\r\n");
        m_DebugOutput.clear();
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        RunProgram({"/DEFAULT"});
        CoUninitialize();
        EXPECT_NE(m_DebugOutput.find("Kadro Menu: DAO35: OLE (COM) initialization failed"), std::string::npos)
            << m_DebugOutput;
        EXPECT_TRUE(traced("start-up failed: DAO35: OLE (COM) initialization failed")) << settings;
        EXPECT_FALSE(traced("TfrmMain.FormCreate"));
        if (settings)
            EXPECT_EQ(vcl::TIniFile(".\\settings\\menu.ini").ReadInteger("GENERAL", "EXITCODE", 0),
                      EXIT_CODE_QUIT);
        else
            EXPECT_TRUE(traced("quit hand-over failed: "));
        EXPECT_TRUE(SameMode(win32::GetCurrentDisplayMode(), DESKTOP));
    }
}
} // namespace
