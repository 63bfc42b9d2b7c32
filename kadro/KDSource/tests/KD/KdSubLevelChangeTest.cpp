// The game's sub-level change: the framework's change under the game's own busy flag,
// naming the game's source, always answering false; reached by the console too.
#include "KdGameTest.h"

#include "WexTraceCapture.h"
#include "ZephGameState_GS_LOADING.h"
#include "ZephLoadUpdater.h"

#include "WorldFiles.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

// What the loading frames' nested changes answered.
std::vector<bool> MODULE_NestedAnswers;

// The game's change, refused; the framework's own, with its own flag, reaches its lookup.
void ChangeWhileLoading()
{
    // The loading frame is a plain function that can capture nothing, so it fetches the game
    // itself and leaves its answers in the module's vector.
    CKDGame* game = CKDApplication::GetKDGame();
    MODULE_NestedAnswers.push_back(game->ChangeToSubLevel("restart"));
    // The qualified name passes by the game's override and with it the game's busy flag. The
    // unknown file then ends the call at the lookup, with an error the test can find.
    game->CZephGame::ChangeToSubLevel("Nowhere.bsp");
}

class KdSubLevelChangeTest : public CKdGameTest
{
protected:
    // The loading frame is static and would outlast the test, so it is taken out before the base
    // class tears the game down. The answers are cleared for the same reason.
    void TearDown() override
    {
        CZephLoadSteps::SetLoadingFrame(nullptr);
        MODULE_NestedAnswers.clear();
        CKdGameTest::TearDown();
    }

    // Level1 of two box rooms, the game playing its first, with the game-state trace on.
    CKDGame* Play()
    {
        // The trace setting has to be in place before StartGame, since the tests read the state
        // changes from the trace.
        m_DefaultIni = "[Debug]\nDebugGameState=1\n";
        const std::string world = worldfiles::WriteWorld(worldfiles::BoxRoom());
        m_Game.WriteFile("Levels/Level1_1.bsp", world);
        m_Game.WriteFile("Levels/Level1_2.bsp", world);
        StartGame("[General]\nNrLevels=1\n[Level1]\nNrSubLevels=2\n");
        // Without an engine there is nothing to play. The null sends each test back before it
        // touches the game.
        if (m_Engine == nullptr)
            return nullptr;
        CZephApplication* application = CZephApplication::Instance();
        // The command line is processed first, then the level structure is built, and only then
        // can the game enter its first sub level.
        application->SetCommandLine("-game");
        application->ProcessCommandLine();
        application->InitializeLevelStructure();
        EnterGameState();
        return Game();
    }
};

TEST_F(KdSubLevelChangeTest, ARestartReloadsTheSubLevelUnderTheGamesNameAndAnswersTrue)
{
    CKDGame* game = Play();
    if (game == nullptr)
        return;
    // The capture starts after Play, so the state changes of the first start are not in it.
    CWexTraceCapture capture;
    // Upper case here and lower case in the other tests: the word is taken either way.
    EXPECT_TRUE(game->ChangeToSubLevel("RESTART")) << "the change was made";
    EXPECT_EQ(game->GetCurrentSubLevel()->GetName(), "SubLevel1_1");
    EXPECT_TRUE(game->GetCurrentSubLevel()->HasKyrrexWorld());
    EXPECT_EQ(game->GetCurrentState(), GS_GAME);
    EXPECT_EQ(game->GetPreviousState(), GS_INTRO) << "loading, intro, play: no results";
    EXPECT_THAT(capture.Text(), HasSubstr("KDGame.cpp ("));
    EXPECT_THAT(capture.Text(), HasSubstr(") : SetCurrentState( GS_LOADING )"));
    EXPECT_THAT(capture.Text(), Not(HasSubstr("ZephGameSubLevelChange.cpp (")));
}

TEST_F(KdSubLevelChangeTest, AnUnknownFileIsReportedUnderTheGamesNameAndTheGameStays)
{
    CKDGame* game = Play();
    if (game == nullptr)
        return;
    // The failed lookup leaves everything as it was: the same sub level, its world still loaded,
    // and the game still in play.
    EXPECT_FALSE(game->ChangeToSubLevel("Nowhere.bsp"));
    EXPECT_THAT(ErrorLog(), HasSubstr("KDGame.cpp ("));
    EXPECT_THAT(ErrorLog(), HasSubstr("CZephGame::ChangeToSubLevel(): file 'Nowhere.bsp' or '"));
    EXPECT_EQ(game->GetCurrentSubLevel()->GetName(), "SubLevel1_1");
    EXPECT_TRUE(game->GetCurrentSubLevel()->HasKyrrexWorld());
    EXPECT_EQ(game->GetCurrentState(), GS_GAME);
}

TEST_F(KdSubLevelChangeTest, AChangeFromTheLoadingFramesIsRefusedByTheGamesFlag)
{
    CKDGame* game = Play();
    if (game == nullptr)
        return;
    // The change below loads a sub level, and its loading frames call ChangeWhileLoading, so the
    // nested changes come while the flag is up.
    CZephLoadSteps::SetLoadingFrame(ChangeWhileLoading);
    CWexTraceCapture capture;
    EXPECT_TRUE(game->ChangeToSubLevel("restart"));
    // The usual loading frame is put back before the later restart, which must run without nested
    // changes.
    CZephLoadSteps::SetLoadingFrame(&CZephGameState_GS_LOADING::UpdateWhileLoading);
    // This shows that the loading frame did run. The refusal itself is read from the trace, and
    // the error log shows that the framework's own change got as far as its lookup.
    ASSERT_FALSE(MODULE_NestedAnswers.empty());
    EXPECT_THAT(capture.Text(), HasSubstr("Already changing to a new sublevel... Please wait."));
    EXPECT_THAT(ErrorLog(), HasSubstr("CZephGame::ChangeToSubLevel(): file 'Nowhere.bsp' or '"));
    // The second search begins one past the first hit, so it finds something only if loading was
    // entered twice.
    const size_t setCurrentStates = capture.Text().find("SetCurrentState( GS_LOADING )");
    EXPECT_EQ(capture.Text().find("SetCurrentState( GS_LOADING )", setCurrentStates + 1), std::string::npos)
        << "one change only";

    // The flag is down again.
    capture.Clear();
    // With the capture cleared, an "Already changing" in it could only come from this restart.
    EXPECT_TRUE(game->ChangeToSubLevel("restart"));
    EXPECT_THAT(capture.Text(), Not(HasSubstr("Already changing")));
    EXPECT_THAT(capture.Text(), HasSubstr("SetCurrentState( GS_GAME )"));
}

TEST_F(KdSubLevelChangeTest, TheConsolesRestartReachesTheGamesChange)
{
    CKDGame* game = Play();
    if (game == nullptr)
        return;
    CZephConsole& console = CZephApplication::Instance()->GetConsole();
    CWexTraceCapture capture;
    // The console gets the command as typed characters, and the carriage return at the end stands
    // for Enter and runs it.
    for (const char character : std::string("restart\r"))
    {
        MSG message{};
        message.message = WM_CHAR;
        // Going through unsigned char keeps a negative char from being widened into a huge wParam.
        message.wParam = static_cast<unsigned char>(character);
        console.OnKey(message);
    }
    EXPECT_THAT(capture.Text(), HasSubstr("KDGame.cpp ("));
    EXPECT_THAT(capture.Text(), HasSubstr("SetCurrentState( GS_GAME )"));
    EXPECT_EQ(game->GetCurrentState(), GS_GAME);
}
} // namespace
} // namespace kd_game_test
