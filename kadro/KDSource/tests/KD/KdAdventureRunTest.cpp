// The whole adventure as a player plays it: "kadro -game" on the demo content on the
// headless host, with the game's own hero, the seeded random numbers and the fixture's
// fixed frame step. A recorded route holds one direction key from the first frame of play
// on each sub level until its exit trigger asks for the next; each results screen is left
// with jump. After Level1_5 the run ends with the results, in the orderly shutdown.
#include "KdDemoRunTest.h"

#include "KdGStateRESULTS.h"
#include "KDPlayer.h"
#include "KdViewerPlayer.h"
#include "ZephProgressSettings.h"

#include "crt/Rand.h"
#include "dinput/DirectInput.h"

#include <gmock/gmock.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kd_game_test
{
namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

constexpr unsigned int SEED = 1;
// A sub level not left within this much play ends the run: 60 s of game time.
constexpr int MAX_PLAY_FRAMES = 3000;

// The recorded route: the key held on each sub level. Every exit lies ahead of the start,
// across the far wall, beyond the enemies.
const std::map<std::string, int> ROUTE = {{"SubLevel1_1", DIK_UP},
                                          {"SubLevel1_2", DIK_UP},
                                          {"SubLevel1_3", DIK_UP},
                                          {"SubLevel1_4", DIK_UP},
                                          {"SubLevel1_5", DIK_UP}};

class KdAdventureRunTest : public CKdDemoRunTest
{
protected:
    void TearDown() override
    {
        CKDGame::SetPlayerFactoryForTests(&KdMakeViewerPlayer);
        CKdDemoRunTest::TearDown();
    }

    void See(const Frame& a_Frame)
    {
        CKDGame* game = Game();
        const SStretch& stretch = CountFrame();
        const int state = stretch.m_State;
        const std::string& subLevel = stretch.m_SubLevel;
        if (state == GS_GAME)
            Play(*game->GetCurrentSubLevel(), subLevel);
        else
            Release();
        if (state == GS_RESULTS)
            SeeResults(a_Frame, dynamic_cast<const CKdGStateRESULTS*>(game->GetState(GS_RESULTS)));
    }

    // The route's key held from the first frame of play; a sub level that is not left in
    // time ends the run.
    void Play(CZephSubLevel& a_SubLevel, const std::string& a_Name)
    {
        if (m_HeldKey == 0)
        {
            const auto key = ROUTE.find(a_Name);
            ASSERT_NE(key, ROUTE.end()) << a_Name;
            m_HeldKey = key->second;
            m_Host->PostKey(m_HeldKey, true);
        }
        if (auto* hero = dynamic_cast<CKDPlayer*>(a_SubLevel.GetPlayer()))
            m_LastPosition[a_Name] = hero->GetPosition();
        if (a_Name == m_LastSubLevel)
            m_LastSubLevelCompleted = a_SubLevel.GetSubLevelSettings()->GetCompleted();
        if (m_FramesInStretch > MAX_PLAY_FRAMES || a_Name == m_LastSubLevel)
            CZephApplication::Instance()->SetQuit(true);
    }

    void Release()
    {
        if (m_HeldKey != 0)
            m_Host->PostKey(m_HeldKey, false);
        m_HeldKey = 0;
        if (m_JumpHeld && Game()->GetCurrentState() != GS_RESULTS)
        {
            m_Host->PostKey(DIK_SPACE, false);
            m_JumpHeld = false;
        }
    }

    // Jump, once the results are counted, leaves the screen; the last results frame is kept.
    void SeeResults(const Frame& a_Frame, const CKdGStateRESULTS* a_Results)
    {
        if (a_Results == nullptr || a_Results->GetPhase() != CKdGStateRESULTS::PHASE_WAIT || m_JumpHeld)
            return;
        m_ResultsFrame = a_Frame;
        ++m_ResultsShown;
        m_Host->PostKey(DIK_SPACE, true);
        m_JumpHeld = true;
    }

    // Where the hero was last seen on each sub level, for a failure's message.
    std::string LastPositions() const
    {
        std::ostringstream text;
        for (const auto& [subLevel, at] : m_LastPosition)
            text << subLevel << " (" << at.X << ", " << at.Y << ", " << at.Z << ") ";
        return text.str();
    }

    // The run ends as soon as this sub level is in play, as a given-up game over ends it.
    std::string m_LastSubLevel;
    // Its record as play there began.
    bool m_LastSubLevelCompleted = true;
    int m_HeldKey = 0;
    bool m_JumpHeld = false;
    int m_ResultsShown = 0;
    Frame m_ResultsFrame;
    std::map<std::string, kyVec3d> m_LastPosition;
};

// The last results frame is saved for a person to look at ("/tmp/kd-adventure-results.png").
TEST_F(KdAdventureRunTest, TheRecordedRoutePlaysLevel1_1ToLevel1_5AndTheRunEndsWithTheResults)
{
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    // The game's own hero plays, not the tests' viewer.
    CKDGame::SetPlayerFactoryForTests(nullptr);
    crt::srand(SEED);
    RunGame([this](const Frame& a_Frame) { See(a_Frame); });

    std::vector<SStretch> expected;
    for (const auto& [subLevel, key] : ROUTE)
        for (const int state : {GS_LOADING, GS_GAME, GS_RESULTS})
            expected.push_back({state, subLevel});
    EXPECT_EQ(m_Stretches, expected) << "the hero last at " << LastPositions();
    EXPECT_EQ(m_ResultsShown, 5);
    EXPECT_EQ(PlayerValue("SubLevel1_5", "Completed"), "1");
    EXPECT_EQ(PlayerValue("Level1", "Completed"), "1");
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_5");
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    EXPECT_TRUE(CZephApplication::Instance()->GetShutdownDone());
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("specifies NO preloading")));
    // Every level's script hears the events of its objects.
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("Can't find script file")));
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("Can't call script event")));
    ASSERT_EQ(m_ResultsFrame.Width, 640);
    EXPECT_TRUE(HasBrightPixel(m_ResultsFrame));
    EXPECT_TRUE(KeepFrame(m_ResultsFrame, "kd-adventure-results.png"));
}
// The level is completed only with its last sub level: a run that ends in Level1_3, after
// the results of Level1_1 and Level1_2, leaves it open.
TEST_F(KdAdventureRunTest, ARunEndedInLevel1_3LeavesLevel1NotCompleted)
{
    if (!PrepareDemoContent(0))
        GTEST_SKIP() << "democontent or fxraster.so is not built";
    CKDGame::SetPlayerFactoryForTests(nullptr);
    crt::srand(SEED);
    m_LastSubLevel = "SubLevel1_3";
    // An earlier run completed Level1_3; this visit has to complete it anew.
    m_Game.WriteFile("Settings/Player1.ini", m_Game.ReadFile("Settings/Player1.ini").value_or("") +
                                                 "[SubLevel1_3]\r\nCompleted=1\r\n");
    RunGame([this](const Frame& a_Frame) { See(a_Frame); });

    EXPECT_EQ(m_ResultsShown, 2);
    EXPECT_EQ(PlayerValue("SubLevel1_1", "Completed"), "1");
    EXPECT_EQ(PlayerValue("SubLevel1_2", "Completed"), "1");
    EXPECT_NE(PlayerValue("Level1", "Completed"), "1");
    EXPECT_EQ(PlayerValue("Level1", "CurrentSubLevel"), "SubLevel1_3");
    EXPECT_FALSE(m_LastSubLevelCompleted) << "entering a sub level marks it not completed";
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
}
} // namespace
} // namespace kd_game_test
