// The application's run: the level structure into the game with the start sub level
// current behind the loading screen, the main loop's frames and sub-level requests, and
// the ways a start ends: a quit inside a nested loop, a cancelled driver choice and an
// error, each followed by the orderly shutdown.
#include "ZephGameTest.h"

#include "WexTraceCapture.h"
#include "ZephClock.h"
#include "ZephFileSystem.h"

#include "ZephDriverSelectDialog.h"

#include "win32/DebugOutput.h"
#include "win32/Dialog.h"

#include <gmock/gmock.h>

namespace zeph_game_test
{
namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// The tests enter the start-up at different depths. Some call InitializeLevels or MainLoop on a
// game made by StartGame, others use PrepareStart and let Start run from the driver choice to the
// shutdown. In both cases the ini and world files have to be written first, because the start-up
// reads its levels and settings from them.
class ZephStartTest : public CZephGameTest
{
protected:
    void WriteGameIni(const std::string& a_Text) const { m_Game.WriteFile("Settings/GAME.INI", a_Text); }

    // The application's game after the start-up's level work.
    CRecordingGame* InitializeLevels(const std::string& a_CommandLine)
    {
        CZephApplication* application = CZephApplication::Instance();
        // The command line has to be processed before the levels are set up, since a -map in it
        // decides which sub level the game starts in.
        application->SetCommandLine(a_CommandLine);
        application->ProcessCommandLine();
        application->InitializeLevelStructure();
        return Game();
    }

    // The settings of a start on the built driver, chosen in its dialog as the headless
    // host answers it; false when the driver is not built.
    bool PrepareStart()
    {
        if (!InstallGlide())
            return false;
        m_Game.WriteFile("VEDUZUV.INI", std::string("[Engine]\nDriver=") +
                                            zeph_engine_test::GLIDE_DRIVER_NAME + "\nMode=640x480\n");
        m_Game.WriteFile("Bitmaps/black.bmp", zeph_engine_test::BitmapFile(8, 8, {0, 0, 0}));
        m_Game.WriteFile("Bitmaps/fade.bmp", zeph_engine_test::BitmapFile(8, 8, {0, 0, 0}));
        m_Game.WriteFile("Levels/Level1_1.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
        // With automatic selection off the driver is chosen through the dialog, so a test can
        // cancel it there.
        CZephEngine::SetAutoSelectDriverAllowed(false);
        return true;
    }
};

TEST_F(ZephStartTest, TheStartSubLevelOfTheStructureBecomesCurrentBehindTheLoadingScreen)
{
    // Start number 2 picks the second sub level of Level1, and the clock speed of 2 in its own
    // section shows later that this section was read.
    WriteGameIni("[General]\nNrLevels=2\n[Level1]\nNrSubLevels=2\n[Level2]\nNrSubLevels=1\n"
                 "[Run]\nStartSubLevelNumber=2\n[SubLevel1_2]\nClockSpeed=2\n");
    // The world file beside the program and in the levels folder: wherever entering looks.
    const std::string world = worldfiles::WriteWorld(worldfiles::BoxRoom());
    m_Game.WriteFile("Level1_2.bsp", world);
    m_Game.WriteFile("Levels/Level1_2.bsp", world);
    StartGame("[Debug]\nDebugGameState=1\n");
    // A skip inside StartGame only leaves that helper, so the test has to return by itself before
    // it touches a game that is not there.
    if (IsSkipped())
        return;
    // Capturing starts after StartGame, so the state change found below comes from the level work.
    CWexTraceCapture capture;
    CRecordingGame* game = InitializeLevels("-game");
    // Without -map the game holds just the two levels of the ini file and no ad-hoc one.
    ASSERT_EQ(game->GetLevelCount(), 2);
    EXPECT_EQ(game->GetLevel(0)->GetName(), "Level1");
    EXPECT_EQ(game->GetLevel(1)->GetSubLevelCount(), 1);
    EXPECT_EQ(game->GetCurrentLevel()->GetName(), "Level1");
    EXPECT_EQ(game->GetCurrentSubLevel()->GetName(), "SubLevel1_2");
    EXPECT_FLOAT_EQ(ZephGetGameClock().GetClockSpeed(), 2.0f);
    EXPECT_EQ(game->GetCurrentState(), GS_LOADING);
    EXPECT_EQ(TestState(GS_LOADING)->m_Enters, 1);
    EXPECT_EQ(m_Engine->GetSubLevelCount(), 2) << "the empty sub level and the start sub level";
    EXPECT_THAT(capture.Text(), HasSubstr(": SetCurrentState( GS_LOADING )"));
    EXPECT_TRUE(game->GetCurrentSubLevel()->HasKyrrexWorld()) << "the start sub level is entered";
}

TEST_F(ZephStartTest, AWorldFileOfTheRunIsPlayedInTheAdHocSubLevelEvenInGameMode)
{
    WriteGameIni("[General]\nNrLevels=1\n[SubLevel1_1]\nClockSpeed=3\n");
    m_Game.WriteFile("Levels/x.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
    StartGame();
    if (IsSkipped())
        return;
    CRecordingGame* game = InitializeLevels("-game -map x");
    // One level from the ini file plus the ad-hoc level added for the world file.
    EXPECT_EQ(game->GetLevelCount(), 2);
    EXPECT_EQ(game->GetCurrentLevel()->GetName(), ZEPH_AD_HOC_LEVEL_NAME);
    EXPECT_EQ(game->GetCurrentSubLevel()->GetName(), ZEPH_AD_HOC_SUB_LEVEL_NAME);
    // The bare name x from the command line has been given its folder and extension.
    EXPECT_EQ(game->GetCurrentSubLevel()->GetWorldFileName(), "Levels\\x.bsp");
    // A speed of 3 here would mean that the section of SubLevel1_1 had been used.
    EXPECT_FLOAT_EQ(ZephGetGameClock().GetClockSpeed(), 1.0f) << "the ad-hoc section's default";
}

TEST_F(ZephStartTest, WithoutAStartSubLevelTheStartUpFails)
{
    WriteGameIni("[General]\nNrLevels=0\n");
    StartGame();
    if (IsSkipped())
        return;
    // With no levels there is nothing to make current, and the start-up asserts instead of going
    // on without a level.
    EXPECT_WEXASSERT(InitializeLevels("-game"), "currentLevel.IsNotNull()");
}

TEST_F(ZephStartTest, TheMainLoopRunsFramesAndHandsTheSubLevelRequestOnceTakenOut)
{
    StartGame();
    if (IsSkipped())
        return;
    CZephApplication* application = CZephApplication::Instance();
    CRecordingGame* game = Game();
    game->SetCurrentState(GS_GAME);
    application->GetMainWindow()->SetApplicationActive(true);
    std::vector<std::string> requestsSeen;
    CTestState* state = TestState(GS_GAME);
    // Runs once a frame. The first frame sees no request and places one; the second sees what the
    // loop left of it and asks to quit, so the loop ends after two frames.
    state->m_OnFrame = [&]
    {
        requestsSeen.push_back(game->m_NewSubLevelName);
        if (requestsSeen.size() == 1)
            game->m_NewSubLevelName = "SubLevel1_2";
        else
            Input()->m_Quit = true;
    };
    application->MainLoop();
    EXPECT_THAT(requestsSeen, ElementsAre("", "")) << "the refused change leaves no request behind";
    // The quit given through the input has reached the application's own flag.
    EXPECT_TRUE(application->GetQuit());
    EXPECT_EQ(ReadValue("VEDUZUV.INI", "Application", "Console"), std::nullopt)
        << "written when the application goes";
    // The setting already has its value in memory, though the ini file does not hold it yet.
    EXPECT_EQ(application->GetConsoleSetting().GetValue(), "0");
}

TEST_F(ZephStartTest, TheActivationCallbackTracesTheWindowsState)
{
    StartGame();
    if (IsSkipped())
        return;
    CWexMainWindow* window = CZephApplication::Instance()->GetMainWindow();
    window->SetActivateCallback(OnActivateApplication);
    // The callback is set and the capture started before the first change, so both changes are
    // traced. Searching for the two lines as one text also proves their order.
    CWexTraceCapture capture;
    window->SetApplicationActive(false);
    window->SetApplicationActive(true);
    EXPECT_THAT(capture.Text(),
                HasSubstr("OnActivateApplication() : active 0\nOnActivateApplication() : active 1"));
}

TEST_F(ZephStartTest, AQuitInsideTheLoadingFadesEndsInTheOrderlyShutdown)
{
    if (!PrepareStart())
        GTEST_SKIP() << "fxraster.so is not built";
    WriteGameIni("[General]\nNrLevels=1\n");
    CZephApplication* application = CZephApplication::Instance();
    application->SetCommandLine("-game");
    application->ProcessCommandLine();
    // The quit is set before Start, so it is already waiting when the loading fades begin and the
    // main loop is not needed to notice it.
    Input()->m_Quit = true;
    CWexTraceCapture capture;
    application->Start();
    EXPECT_THAT(capture.Text(), HasSubstr("Caught CZephQuitException"));
    EXPECT_TRUE(application->GetShutdownDone());
    EXPECT_EQ(CZephEngine::FindInstance(), nullptr) << "the engine wrapper is freed";
    // The game is deleted.
    EXPECT_WEXASSERT(application->GetGame(), "m_Game");
    // A quit is a normal end: the exception is reported in the trace but not in the error log. The
    // search is case sensitive and looks for the wording used for real errors.
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    // An application can be started once; the shutdown does not make it ready for a second start.
    EXPECT_WEXASSERT(application->Start(), "!m_FlagStarted");
}

TEST_F(ZephStartTest, ACancelledDriverChoiceEndsTheStartWithoutGameStates)
{
    if (!PrepareStart())
        GTEST_SKIP() << "fxraster.so is not built";
    // Answers the driver dialog as if its cancel button had been clicked, by sending the command
    // message such a click produces.
    SetDialogResponder(
        [](HWND a_Dialog)
        { SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(ZEPH_SELECT_DEVICE_CANCEL, BN_CLICKED), 0); });
    CZephApplication* application = CZephApplication::Instance();
    application->Start();
    // The responder is taken away again so that later dialogs are not cancelled too.
    SetDialogResponder(nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("SelectDevice() fails (User Abort)"));
    // Cancelling is logged as a failed selection, but it ends the start without an exception.
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    EXPECT_TRUE(application->GetShutdownDone());
    EXPECT_EQ(CZephEngine::FindInstance(), nullptr);
}

TEST_F(ZephStartTest, AnErrorIsLoggedAndShownAndTheRunStillEndsInTheShutdown)
{
    if (!PrepareStart())
        GTEST_SKIP() << "fxraster.so is not built";
    WriteGameIni("[General]\nNrLevels=1\n");
    // Nothing else in this test names Missing.bmp, so constructing the file name is enough to make
    // Start try to load it and fail.
    const CZephAlphaBitmapFileName missing(ZEPH_BITMAPS_FOLDER, "Missing.bmp");
    CZephApplication* application = CZephApplication::Instance();
    application->SetCommandLine("-game");
    application->ProcessCommandLine();
    std::string debugOutput;
    // The headless host writes message boxes to the debug output, which is how the text shown to
    // the player can be checked.
    win32::SetDebugOutputSink([&](std::string_view a_Text) { debugOutput += a_Text; });
    application->Start();
    // The sink refers to the local string, so it must be removed before the test returns.
    win32::SetDebugOutputSink(nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Error loading bitmapfile Missing.bmp"));
    EXPECT_THAT(ErrorLog(), HasSubstr("CZephApplication::Start() caught CWexException: "));
    // The missing file is counted in a summary as well as reported by name.
    EXPECT_THAT(ErrorLog(), HasSubstr("1 file(s) were missing."));
    EXPECT_THAT(
        debugOutput,
        HasSubstr(
            "MessageBox []: Er is een onverwachte fout opgetreden in Kadro.\nControleer met Wex-Service"));
    EXPECT_TRUE(application->GetShutdownDone());
    EXPECT_EQ(CZephEngine::FindInstance(), nullptr);
}
} // namespace
} // namespace zeph_game_test
