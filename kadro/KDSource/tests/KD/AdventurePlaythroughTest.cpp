// The adventure as a player plays it, replayed from recorded routes (routes/*.route):
// "kadro -game" on the demo content on Normal, no cheat and no debug switch, the play's
// fade-in off as in every demo run test. A run that leaves its route ends there, and the
// stretches it played show where. Set KADRO_ROUTE_RECORD to a file name and run
// AdventurePlaythroughTest.RecordingARoute on a display to record a new route; set
// KADRO_ROUTE_TRACE to n to see the hero and the enemies every n-th frame of a replay.
#include "AdventurePlaythrough.h"
#include "AdventureHandOver.h"

#include "vcl/IniFiles.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace kd_game_test
{
namespace
{
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

std::string SubLevel(int a_Number)
{
    return "SubLevel1_" + std::to_string(a_Number);
}

// Loading, play and results of each sub level from a_First to a_Last.
std::vector<std::string> Through(int a_First, int a_Last)
{
    std::vector<std::string> names;
    for (int number = a_First; number <= a_Last; ++number)
        for (const char* state : {"loading ", "play ", "results "})
            names.push_back(state + SubLevel(number));
    return names;
}

std::string Where(const std::vector<SPlayedStretch>& a_Played)
{
    std::ostringstream text;
    for (const SPlayedStretch& stretch : a_Played)
    {
        text << "\n  " << stretch.m_State << " " << stretch.m_SubLevel << ": " << stretch.m_Frames
             << " frames";
        if (stretch.m_State == "play")
            text << ", the hero last at (" << stretch.m_HeroAt.X << ", " << stretch.m_HeroAt.Y << ", "
                 << stretch.m_HeroAt.Z << ") with health " << stretch.m_Health << " and " << stretch.m_Lives
                 << " lives" << (stretch.m_LeftThroughExit ? ", in the exit" : "");
    }
    return text.str();
}

class AdventurePlaythroughOnNormal : public AdventurePlaythroughTest
{
protected:
    // Every play stretch followed by results ended with the hero in the sub level's exit.
    void ExpectEachResultsAfterTheExit() const
    {
        for (size_t i = 1; i < m_Played.size(); ++i)
        {
            if (m_Played[i].m_State != "results")
                continue;
            EXPECT_TRUE(m_Played[i - 1].m_State == "play" && m_Played[i - 1].m_LeftThroughExit)
                << m_Played[i].m_SubLevel << " was not left through its exit" << Where(m_Played);
        }
    }

    // Each sub level has room behind the hero's start for his camera, which stands behind
    // him there (the standing row wants about 100 units) and holds no spot beside him.
    void ExpectTheCameraBehindTheHeroAtEachStart() const
    {
        for (const SPlayedStretch& stretch : m_Played)
        {
            if (stretch.m_State != "play")
                continue;
            EXPECT_GT(stretch.m_CameraDistanceAtStart, 80.0f) << stretch.m_SubLevel;
            EXPECT_FALSE(stretch.m_CameraHeldAtStart) << stretch.m_SubLevel;
        }
    }

    void ExpectACleanLog() const
    {
        EXPECT_THAT(ErrorLog(), Not(HasSubstr("caught")));
        EXPECT_THAT(ErrorLog(), Not(HasSubstr("specifies NO preloading")));
        // Every level's script hears the events of its objects.
        EXPECT_THAT(ErrorLog(), Not(HasSubstr("Can't find script file")));
        EXPECT_THAT(ErrorLog(), Not(HasSubstr("Can't call script event")));
    }
};

// The last results frame is kept for a person to look at ("/tmp/kd-adventure-results.png").
TEST_F(AdventurePlaythroughOnNormal, TheRecordedRoutePlaysLevel1_1ToLevel1_5ThroughEachExitToTheResults)
{
    ASSERT_TRUE(PrepareAdventure());
    const SRoute route = LoadRoute("Normal");
    Replay(route);

    EXPECT_THAT(PlayedNames(), ElementsAreArray(Through(1, 5))) << Where(m_Played);
    EXPECT_THAT(PlayedNames(), ElementsAreArray(RouteNames(route)));
    ExpectEachResultsAfterTheExit();
    ExpectTheCameraBehindTheHeroAtEachStart();
    EXPECT_THAT(m_Mismatches, IsEmpty());
    for (int number = 1; number <= 5; ++number)
        EXPECT_EQ(PlayerFileValue(SubLevel(number), "Completed"), "1") << SubLevel(number);
    EXPECT_EQ(PlayerFileValue("Level1", "Completed"), "1");
    EXPECT_EQ(PlayerFileValue("Level1", "CurrentSubLevel"), "SubLevel1_5");
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    EXPECT_TRUE(CZephApplication::Instance()->GetShutdownDone());
    ExpectACleanLog();
    ASSERT_EQ(m_LastResults.Width, 640);
    EXPECT_TRUE(HasBrightPixel(m_LastResults));
    EXPECT_TRUE(KeepFrame(m_LastResults, "kd-adventure-results.png"));
}

// A careful player's game: the hero shoots every enemy of Level1_1 to Level1_4 and the
// bosses of Level1_5 that stand on his way, takes the items by the start and Level1_1's
// secret and walks every room to its exit, the teleporters left alone.
TEST_F(AdventurePlaythroughOnNormal, TheCarefulRouteFightsItsWayThroughLevel1_1ToLevel1_5)
{
    ASSERT_TRUE(PrepareAdventure());
    const SRoute route = LoadRoute("Careful");
    Replay(route);

    EXPECT_THAT(PlayedNames(), ElementsAreArray(Through(1, 5))) << Where(m_Played);
    EXPECT_THAT(PlayedNames(), ElementsAreArray(RouteNames(route)));
    ExpectEachResultsAfterTheExit();
    EXPECT_THAT(m_Mismatches, IsEmpty());
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ(PlayerFileValue(SubLevel(number), "EnemiesKilled"),
                  vcl::TIniFile(".\\Settings\\GAME.INI").ReadString(SubLevel(number), "NrEnemies", "0"))
            << SubLevel(number) << ": every enemy";
    EXPECT_EQ(PlayerFileValue("SubLevel1_1", "SecretsFound"), "1") << "the vault's money bag";
    EXPECT_EQ(PlayerFileValue("Level1", "Completed"), "1");
    ExpectACleanLog();
}

// A new player walks through Level1_1, then loses his lives one by one in Level1_2's ooze,
// the last one too, is asked to retry and says no: the play fades out and the game ends.
// Nothing is saved after Level1_1's end, so the menu, started again, offers Level1_2 with
// the lives and total score the hero entered it with, and hands over full health.
TEST_F(AdventurePlaythroughOnNormal, LosingTheLastLifeInLevel1_2AndAnsweringNoGoesBackToTheMenu)
{
    ASSERT_TRUE(PrepareAdventure());
    const SRoute route = LoadRoute("LosesLevel1_2");
    Replay(route);

    EXPECT_THAT(PlayedNames(), ElementsAreArray(RouteNames(route))) << Where(m_Played);
    ASSERT_GE(m_Played.size(), 2u);
    EXPECT_EQ(m_Played[m_Played.size() - 2].m_State, "retry") << Where(m_Played);
    EXPECT_LT(m_Played.back().m_Lives, 0) << "the retry question comes once no life is left";
    ExpectEachResultsAfterTheExit();
    EXPECT_THAT(m_Mismatches, IsEmpty());
    EXPECT_EQ(PlayerFileValue("SubLevel1_1", "Completed"), "1");
    EXPECT_NE(PlayerFileValue("SubLevel1_2", "Completed"), "1");
    EXPECT_NE(PlayerFileValue("Level1", "Completed"), "1");
    EXPECT_TRUE(CZephApplication::Instance()->GetQuit());
    EXPECT_TRUE(CZephApplication::Instance()->GetShutdownDone());
    ExpectACleanLog();
    ASSERT_EQ(m_LastRetry.Width, 640);
    EXPECT_TRUE(HasBrightPixel(m_LastRetry));
    EXPECT_TRUE(KeepFrame(m_LastRetry, "kd-adventure-retry.png"));

    const SMenuAfterTheRun menu = MenuAfterTheRun();
    EXPECT_FALSE(menu.m_Completed);
    EXPECT_EQ(menu.m_Level, 1) << "Level1_2";
    EXPECT_EQ(menu.m_Life, 3);
    EXPECT_EQ(menu.m_MaxHealth, 10);
    EXPECT_EQ(menu.m_TotalScore, 25);
    EXPECT_EQ(menu.m_NextStartSubLevel, "2");
    EXPECT_EQ(menu.m_NextLife, "3");
    EXPECT_EQ(std::stof(menu.m_NextHealth), 10.0f);
}

// A mode of the harness, not a check: with KADRO_ROUTE_RECORD=<file> and a display, a
// person plays the adventure in a window at the stepped clock's pace, and the route
// played is written to the file, with what the player file held after each screen.
TEST_F(AdventurePlaythroughTest, RecordingARoute)
{
    const char* fileName = std::getenv("KADRO_ROUTE_RECORD");
    if (fileName == nullptr || *fileName == '\0')
        GTEST_SKIP() << "KADRO_ROUTE_RECORD names no file to record into";
    ASSERT_TRUE(PrepareAdventure());
    ASSERT_TRUE(Record(fileName)) << "no window on a display, or " << fileName << " could not be written";
}
} // namespace
} // namespace kd_game_test
