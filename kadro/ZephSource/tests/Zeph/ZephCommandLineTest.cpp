// The command line: options by either prefix and any case, their operands, logged errors
// with the usage text, and the viewer's file dialog.
#include "ZephCommandLine.h"
#include "ZephEngineTest.h"
#include "ZephTestApplication.h"

#include "WexTraceCapture.h"
#include "ZephApplication.h"

#include "win32/OpenFileDialog.h"

#include <gmock/gmock.h>

#include <cfloat>
#include <string>
#include <vector>

namespace
{
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using zeph_engine_test::IniValue;

// The gamma in force before any option is read. It equals the value written to Player1.ini below
// and differs from the values the tests pass to -gamma, so an untouched gamma can be told from a
// changed one.
constexpr float PLAYER_GAMMA = 1.25f;

// One entry for each traced line, newline included. The tests compare the whole list in order, so
// a changed word in the usage text must be changed here too.
const std::vector<std::string> USAGE_LINES = {
    "Usage: \n",
    "-map <<file>>\n",
    "       Loads <<file>> emulating the (silly) behavior of Kview\n",
    "       The file is expected to be in a subdirectory Levels\n",
    "       NB: Do *not* specify the extension for the file (.bsp)\n",
    "\n",
    "-file <<file>>\n",
    "       Loads <<file>> (exactly as specified, fullpaths allowed\n",
    "       NB: you *must* specify the extension for the file too.\n",
    "\n",
    "-gamma <<number>>\n",
    "       Sets the gamma correction to <<number>>\n",
};

// One command line with the state expected after parsing it. Options the text does not name are
// expected to keep the values the test starts with.
struct SCommandLineCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* Name;
    const char* Text;
    const char* WorldFileName;
    bool IsViewer;
    float Gamma;
    // The one logged error, or empty.
    const char* Error;
    // Can be true without an error, as for -? and /H, which just ask for the text.
    bool Usage;
};

const SCommandLineCase COMMAND_LINES[] = {
    {"Empty", "", "", true, PLAYER_GAMMA, "", false},
    {"OnlySpaces", "   ", "", true, PLAYER_GAMMA, "", false},
    {"GameWithDash", "-game", "", false, PLAYER_GAMMA, "", false},
    {"GameWithSlashInCapitals", "/GAME", "", false, PLAYER_GAMMA, "", false},
    {"BareWord", "game", "", true, PLAYER_GAMMA, "Unknown argument 'game'.", true},
    {"Map", "-map level1_1", "Levels\\level1_1.bsp", true, PLAYER_GAMMA, "", false},
    {"MapInMixedCase", "/MaP x", "Levels\\x.bsp", true, PLAYER_GAMMA, "", false},
    {"MapLast", "-map", "Levels\\.bsp", true, PLAYER_GAMMA, "Missing filename after 'map' command.", true},
    {"FileWithFullPath", "-file C:\\x\\y.bsp", "C:\\x\\y.bsp", true, PLAYER_GAMMA, "", false},
    {"FileLastEmptiesTheName", "-map a -file", "", true, PLAYER_GAMMA,
     "Missing filename after 'file' command.", true},
    {"OperandBeginningWithDash", "-file -game", "-game", true, PLAYER_GAMMA, "", false},
    {"LaterOptionWins", "-map a -MAP b", "Levels\\b.bsp", true, PLAYER_GAMMA, "", false},
    {"Gamma", "-gamma 1.5", "", true, 1.5f, "", false},
    {"GammaNotANumber", "-gamma abc", "", true, PLAYER_GAMMA,
     "Command 'gamma' must be followed by a valid number.", true},
    {"GammaLast", "/Gamma", "", true, PLAYER_GAMMA, "Command 'Gamma' must be followed by a valid number.",
     true},
    {"GammaInfinite", "-gamma inf", "", true, PLAYER_GAMMA,
     "Command 'gamma' must be followed by a valid number.", true},
    {"UnknownOptionIgnored", "-x", "", true, PLAYER_GAMMA, "", false},
    {"QuestionMark", "-?", "", true, PLAYER_GAMMA, "", true},
    {"HelpInCapitals", "/H", "", true, PLAYER_GAMMA, "", true},
    {"TwoSpacesAreOneSeparator", "-map  a", "Levels\\a.bsp", true, PLAYER_GAMMA, "", false},
    {"TabBelongsToTheToken", "-map\tx", "", true, PLAYER_GAMMA, "", false},
    {"AnyOrder", "-game -map x -gamma 2", "Levels\\x.bsp", false, 2.0f, "", false},
    {"ErrorsDoNotStopTheRest", "x -game -gamma y -file z.bsp", "z.bsp", false, PLAYER_GAMMA,
     "Unknown argument 'x'.", true},
};

class ZephCommandLineTest : public CZephTest
{
protected:
    // A log that was not written reads as empty, which is what the rows without an error expect.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }
};

class ZephCommandLineParseTest : public ZephCommandLineTest,
                                 public ::testing::WithParamInterface<SCommandLineCase>
{
};

TEST_P(ZephCommandLineParseTest, OptionsErrorsAndUsage)
{
    const SCommandLineCase& row = GetParam();
    // Has to exist before the parser runs, or the usage lines would not be captured.
    CWexTraceCapture trace;
    // Start values in the order file name, viewer, gamma. The parser changes just what the text
    // asks for.
    SZephCommandLine options{"", true, PLAYER_GAMMA};
    ZephParseCommandLine(row.Text, options);

    EXPECT_EQ(options.WorldFileName, row.WorldFileName);
    EXPECT_EQ(options.IsViewer, row.IsViewer);
    EXPECT_FLOAT_EQ(options.Gamma, row.Gamma);
    // Any log contains an empty string, so the search below proves nothing for a row without an
    // error. Such a row needs this check for an empty log.
    if (*row.Error == '\0')
    {
        EXPECT_THAT(ErrorLog(), IsEmpty());
    }
    else
    {
        EXPECT_THAT(ErrorLog(), HasSubstr(std::string("ZephCommandLine.cpp (")))
            << "logged with the parser's file and line";
    }
    EXPECT_THAT(ErrorLog(), HasSubstr(row.Error));
    if (row.Usage)
    {
        EXPECT_THAT(trace.Lines(), ElementsAreArray(USAGE_LINES)) << "the usage text once, at the end";
    }
    else
    {
        EXPECT_THAT(trace.Lines(), IsEmpty());
    }
}

// Names the tests after their rows, so a failure points to its command line instead of to an
// index.
INSTANTIATE_TEST_SUITE_P(Lines, ZephCommandLineParseTest, ::testing::ValuesIn(COMMAND_LINES),
                         [](const ::testing::TestParamInfo<SCommandLineCase>& a_Info)
                         { return a_Info.param.Name; });

TEST_F(ZephCommandLineTest, EveryErrorIsLoggedAndTheUsageTracedOnce)
{
    CWexTraceCapture trace;
    SZephCommandLine options{"", true, PLAYER_GAMMA};
    // The parser reports 'a', then takes -map as the number for -gamma and reports that as well.
    // Nothing is left to act as a -map option, so the file name stays empty. Two errors still give
    // one usage text.
    ZephParseCommandLine("a -gamma -map", options);
    const std::string log = ErrorLog();
    EXPECT_THAT(log, HasSubstr("Unknown argument 'a'."));
    EXPECT_THAT(log, HasSubstr("Command 'gamma' must be followed by a valid number."))
        << "the operand is the next token, whatever it looks like";
    EXPECT_EQ(options.WorldFileName, "") << "-map was the gamma's operand";
    EXPECT_THAT(trace.Lines(), ElementsAreArray(USAGE_LINES));
}

// The application's side: members filled from the command line and the dialog.
class ZephCommandLineApplicationTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        // Written here so that it is in place before a test first asks for the application, which
        // starts with this gamma.
        m_Game.WriteFile("Settings/Player1.ini", "[Display]\nGamma=1.25\n");
        // The dialog tests need a file that exists; its content is not a real level.
        m_Game.WriteFile("Levels/box.bsp", "world");
    }

    void TearDown() override
    {
        // The responder holds a pointer to this fixture and must not outlive it.
        win32::ResetOpenFileDialogForTests();
        CZephEngineTest::TearDown();
    }

    // Answers the next dialogs with that name, remembering the request.
    void Answer(const std::string& a_Chosen, bool a_Confirm = true)
    {
        // Name and answer are captured by value, because the dialog opens after this method has
        // returned.
        win32::SetOpenFileResponder(
            [this, a_Chosen, a_Confirm](const OPENFILENAMEA& a_Request, std::string& a_Name)
            {
                m_Request = a_Request;
                // The copied request still points to the caller's buffer, and that buffer receives
                // the chosen name afterwards. The name offered has to be saved as a string now.
                m_Offered = a_Request.lpstrFile;
                a_Name = a_Chosen;
                return a_Confirm;
            });
    }

    OPENFILENAMEA m_Request{};
    std::string m_Offered;
};

TEST_F(ZephCommandLineApplicationTest, TheCommandLineIsTracedAndFillsTheApplication)
{
    CZephApplication* application = CZephApplication::Instance();
    EXPECT_TRUE(application->GetIsViewer());
    EXPECT_EQ(application->GetWorldFileName(), "");
    EXPECT_FLOAT_EQ(application->GetGamma(), PLAYER_GAMMA);

    CWexTraceCapture trace;
    // Two spaces, to show that the traced line holds the text as given and not the separated
    // options.
    application->SetCommandLine("-game  -map x");
    application->ProcessCommandLine();
    EXPECT_EQ(trace.Lines().front(), "CZephApplication::ProcessCommandLine(): '-game  -map x'\n");
    EXPECT_EQ(application->GetCommandLine(), "-game  -map x");
    EXPECT_FALSE(application->GetIsViewer());
    EXPECT_EQ(application->GetWorldFileName(), "Levels\\x.bsp");
    EXPECT_FLOAT_EQ(application->GetGamma(), PLAYER_GAMMA) << "the player's gamma stays without -gamma";

    // As a format string, %s%n would read and write through arguments that are not there. It has
    // no prefix, so it also goes through the error log as an unknown argument.
    application->SetCommandLine("-gamma 0.5 %s%n");
    application->ProcessCommandLine();
    EXPECT_FLOAT_EQ(application->GetGamma(), 0.5f);
    EXPECT_THAT(trace.Text(), HasSubstr("'-gamma 0.5 %s%n'")) << "the text is never a format";
    EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""), HasSubstr("Unknown argument '%s%n'."));
}

TEST_F(ZephCommandLineApplicationTest, TheDialogAsksForALevelFileAndRemembersTheChoice)
{
    // Written before the application is created, so that its remembered name starts as old.bsp.
    m_Game.WriteFile("VEDUZUV.INI", "[Application]\nLastFileNameUsed=old.bsp\n");
    CZephApplication* application = CZephApplication::Instance();
    Answer("box.bsp");
    ASSERT_TRUE(application->SelectLevelFile());

    EXPECT_EQ(m_Request.hwndOwner, nullptr);
    EXPECT_STREQ(m_Request.lpstrTitle, "Select a .BSP file to view");
    // The filter is a list of strings separated by nulls, so it is compared by length. The text
    // with its four nulls takes 26 characters, and the 27th is the extra null that ends the list.
    EXPECT_EQ(std::string(m_Request.lpstrFilter, 27), std::string("Level files\0*.bsp\0All\0*.*\0", 27));
    // Filters are counted from 1, so this is the .bsp filter.
    EXPECT_EQ(m_Request.nFilterIndex, 1u);
    EXPECT_STREQ(m_Request.lpstrInitialDir, ".\\Levels");
    EXPECT_EQ(m_Offered, "old.bsp");
    EXPECT_EQ(m_Request.nMaxFile, 512u);
    EXPECT_EQ(m_Request.nMaxFileTitle, 512u);
    // The two existence flags make the dialog refuse a missing file, on which the test of failed
    // dialogs relies.
    EXPECT_EQ(m_Request.Flags, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR);

    // The answer was just box.bsp; it is completed with the initial folder Levels.
    EXPECT_EQ(application->GetWorldFileName(), "\\Levels\\box.bsp") << "the full name";
    EXPECT_EQ(application->GetLastFileNameUsed().GetValue(), "\\Levels\\box.bsp");
    EXPECT_EQ(IniValue(m_Game, "VEDUZUV.INI", "Application", "LastFileNameUsed"), "old.bsp")
        << "written when the application goes";
    // Freeing the application writes the remembered name, so the ini file is read again after it.
    // The pointer must not be used from here on.
    CZephApplication::FreeInstance(*application);
    EXPECT_EQ(IniValue(m_Game, "VEDUZUV.INI", "Application", "LastFileNameUsed"), "\\Levels\\box.bsp");
}

TEST_F(ZephCommandLineApplicationTest, ACancelledOrFailedDialogChangesNothing)
{
    struct SAnswer
    {
        const char* Name;
        const char* Chosen;
        bool Confirm;
        // False leaves no responder installed, so there is nobody to answer the dialog.
        bool Responder;
    };
    // The cancelled case names a file that exists, so the cancelling alone must make it fail. From
    // Levels, two steps up lead out of the game folder.
    const SAnswer answers[] = {
        {"cancelled", "box.bsp", false, true}, {"file missing", "none.bsp", true, true},
        {"a folder", ".\\Levels", true, true}, {"outside the game folder", "..\\..\\box.bsp", true, true},
        {"no one to ask", "", true, false},
    };
    CZephApplication* application = CZephApplication::Instance();
    // Gives the application a file name first. With an empty one, a failed dialog that cleared the
    // name would go unnoticed.
    application->SetCommandLine("-map x");
    application->ProcessCommandLine();
    for (const SAnswer& answer : answers)
    {
        SCOPED_TRACE(answer.Name);
        if (answer.Responder)
            Answer(answer.Chosen, answer.Confirm);
        else
            win32::ResetOpenFileDialogForTests();
        // The application is shared by the cases, so a change made by one would also show in those
        // after it.
        EXPECT_FALSE(application->SelectLevelFile());
        EXPECT_EQ(application->GetWorldFileName(), "Levels\\x.bsp");
        EXPECT_EQ(application->GetLastFileNameUsed().GetValue(), "");
    }
}

TEST_F(ZephCommandLineTest, DialogAnswersThatDoNotFitTheBuffersAreRefused)
{
    win32::SetOpenFileResponder(
        [](const OPENFILENAMEA&, std::string& a_Name)
        {
            a_Name = "Settings\\x.ini";
            return true;
        });
    // The full name \Settings\x.ini has 15 characters and needs 16 with its null, so it does not
    // fit in 8 but does in 64.
    char file[8] = {};
    OPENFILENAMEA request{};
    request.lpstrFile = file;
    request.nMaxFile = sizeof(file);
    EXPECT_EQ(GetOpenFileNameA(&request), FALSE);
    // A refused answer must leave no part of the name in the buffer.
    EXPECT_STREQ(file, "");
    char large[64] = {};
    request.lpstrFile = large;
    request.nMaxFile = sizeof(large);
    // The request has no flags set, so a file that was not created is accepted.
    EXPECT_EQ(GetOpenFileNameA(&request), TRUE) << "no existence check asked";
    EXPECT_STREQ(large, "\\Settings\\x.ini");
    // Done by hand, since this fixture does not reset the dialog in a TearDown of its own.
    win32::ResetOpenFileDialogForTests();
}
} // namespace
