// The game's application and game: the classes they make, the states in their order,
// the preload list, the tuning values, the resource folders and the intro.
#include "KdGameTest.h"

#include "KdGStateINTRO.h"
#include "KdGStateMENU.h"
#include "WexIniFileSystem.h"
#include "WexTraceCapture.h"
#include "ZephFileSystem.h"
#include "ZephGameState_GS_LOADING.h"
#include "ZephGameState_GS_NONE.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephGameState_GS_RESTART.h"
#include "ZephProgressSettings.h"
#include "ZephTest.h"

#include <gmock/gmock.h>

#include <memory>
#include <typeindex>

namespace kd_game_test
{
namespace
{
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsSupersetOf;
using zeph_engine_test::IniValue;

// The trace lines that begin with a_Prefix, without it and the newline.
std::vector<std::string> LinesAfter(const std::vector<std::string>& a_Lines, const std::string& a_Prefix)
{
    std::vector<std::string> result;
    for (const std::string& line : a_Lines)
        if (line.rfind(a_Prefix, 0) == 0)
            result.push_back(line.substr(a_Prefix.size(), line.size() - a_Prefix.size() - 1));
    return result;
}

TEST_F(CKdGameTest, TheApplicationMakesTheGamesClassesAndTheGameItsStatesInOrder)
{
    CWexTraceCapture capture;
    StartGame();
    if (IsSkipped())
        return;
    EXPECT_THAT(LinesAfter(capture.Lines(), "<*KADRO*>"),
                ElementsAre("Creating CKDApplication", "Creating CKDGame", "Creating CKDInput"));
    EXPECT_THAT(LinesAfter(capture.Lines(), "CZephGame::DoCreateGameState() creates type "),
                ElementsAre("CZephGameState_GS_NONE", "CZephGameState", "CZephGameState_GS_LOADING",
                            "CKdGStateINTRO", "CZephGameState_GS_LOADING", "CZephGameState_GS_PAUSE",
                            "CZephGameState_GS_RESTART", "CKdGStateMENU"));

    CKDGame* game = Game();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game, CZephApplication::Instance()->GetGame());
    EXPECT_EQ(CKDApplication::GetKDGame(), game) << "kept";
    const std::type_index classes[GS_NR_STATES] = {
        typeid(CZephGameState_GS_NONE),  typeid(CZephGameState_GS_LOADING), typeid(CKdGStateINTRO),
        typeid(CZephGameState),          typeid(CZephGameState_GS_LOADING), typeid(CKdGStateMENU),
        typeid(CZephGameState_GS_PAUSE), typeid(CZephGameState_GS_RESTART)};
    for (int state = 0; state < GS_NR_STATES; ++state)
    {
        const CZephGameState& object = *game->GetState(state);
        EXPECT_EQ(std::type_index(typeid(object)), classes[state]) << state;
    }
    for (const int state : {GS_INTRO, GS_MENU, GS_PAUSE, GS_RESTART})
        EXPECT_FALSE(game->GetState(state)->DoUseFade()) << state;

    EXPECT_THAT(game->m_PreloadActorFiles,
                ElementsAre("spiderg.act", "spidery.act", "spiderr.act", "batg.act", "baty.act", "batr.act",
                            "ghostg.act", "ghosty.act", "ghostr.act"));
    for (const int state : {GS_NR_STATES, -1})
        EXPECT_WEXASSERT(game->CreateGameState(state, "GS_X"), "false");
    EXPECT_WEXASSERT(game->CreatePlayer(), "result!=NULL");
    const std::unique_ptr<CZephSubLevelSettings> settings(game->CreateSubLevelSettings("SubLevel1_1"));
    const CZephSubLevelSettings& record = *settings;
    EXPECT_EQ(std::type_index(typeid(record)), std::type_index(typeid(CZephSubLevelSettings)));

    auto* application = dynamic_cast<CKDApplication*>(CZephApplication::Instance());
    ASSERT_NE(application, nullptr);
    EXPECT_NE(application->GetKDInput(), nullptr);
}

TEST_F(CKdGameTest, TheIntroIsFinishedAtOnceAndDrawsNoFrame)
{
    StartGame();
    if (IsSkipped())
        return;
    const int frames = m_Host->GetFrameCount();
    Game()->PlayIntro();
    EXPECT_EQ(Game()->GetCurrentState(), GS_INTRO);
    EXPECT_EQ(m_Host->GetFrameCount(), frames);
}

TEST_F(CKdGameTest, TheResourceFoldersComeFromTheDefaultSettingsFileWhenTheApplicationIsMade)
{
    struct SCase
    {
        const char* m_Ini;
        std::vector<std::string> m_Paths; // the seven folders, then the voices folder
    };
    const std::vector<SCase> cases = {
        {"",
         {".\\Sounds", ".\\SoundsLow", ".\\Bitmaps", ".\\Actors", ".\\Levels", ".\\Settings",
          ".\\ScreenShots", ".\\VoiceNL"}},
        {"[Folders]\nBitmapFolder=.\\Pics\nSoundsFolder=.\\Noise\nVoicesFolder=.\\VoiceEN\n",
         {".\\Noise", ".\\SoundsLow", ".\\Pics", ".\\Actors", ".\\Levels", ".\\Settings", ".\\ScreenShots",
          ".\\VoiceEN"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Ini);
        RestartRun();
        CKDGame::ResetVoicesFolderForTests();
        m_Game.WriteFile("VEDUZUV.INI", test.m_Ini);
        EXPECT_EQ(ZEPH_BITMAPS_FOLDER.GetPath(), ".\\Bitmaps") << "the default until the application is made";
        CWexTraceCapture capture;
        CZephApplication::Instance();
        const std::vector<std::string> paths = {
            ZEPH_SOUNDS_FOLDER.GetPath(),      ZEPH_SOUNDS_LOW_FOLDER.GetPath(),
            ZEPH_BITMAPS_FOLDER.GetPath(),     ZEPH_ACTORS_FOLDER.GetPath(),
            ZEPH_LEVELS_FOLDER.GetPath(),      ZEPH_SETTINGS_FOLDER.GetPath(),
            ZEPH_SCREENSHOTS_FOLDER.GetPath(), CKDGame::GetVoicesFolder().GetPath()};
        EXPECT_EQ(paths, test.m_Paths);
        const std::vector<std::string> traced = {"SoundsFolder = .\\" + test.m_Paths[0] + "\n",
                                                 "BitmapsFolder = .\\" + test.m_Paths[2] + "\n",
                                                 "ScreenShotsFolder = .\\.\\ScreenShots\n"};
        EXPECT_THAT(capture.Lines(), IsSupersetOf(traced));
        EXPECT_EQ(IniValue(m_Game, "VEDUZUV.INI", "Folders", "BitmapFolder"), test.m_Paths[2])
            << "written back";
        CZephApplication::FreeInstance(*CZephApplication::Instance());
    }
}

class CKdTuningTest : public CZephTest
{
};

TEST_F(CKdTuningTest, TheSixPlayerValuesAreReadWithTheirDefaults)
{
    struct SCase
    {
        const char* m_Ini;
        std::vector<float> m_Values;
    };
    const std::vector<SCase> cases = {
        {"", {25.0f, 1.6f, 0.0f, 0.0f, 0.0f, 0.0f}},
        {"[Player]\nStrafeSpeed=30\nWalkBackwardSpeed=2\nDetectionRange=12.5\nSJumpMinTapTime=0.1\n"
         "SJumpMaxTapTime=0.4\nSJumpHeightFactor=2.5\n",
         {30.0f, 2.0f, 12.5f, 0.1f, 0.4f, 2.5f}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Ini);
        // The settings files are read anew.
        CWexIniFileSystem::DeleteInstance();
        m_Game.WriteFile("Settings/GAME.INI", test.m_Ini);
        const CKDGame game;
        EXPECT_THAT(
            (std::vector<float>{game.m_StrafeSpeed, game.m_WalkBackwardSpeed, game.m_DetectionRange,
                                game.m_SJumpMinTapTime, game.m_SJumpMaxTapTime, game.m_SJumpHeightFactor}),
            ElementsAreArray(test.m_Values));
    }
}
} // namespace
} // namespace kd_game_test
