// The debug commands on a running room: camera, volume and clock steps, the player's
// cheats, the death-match starts, the screen dump and the driver switches.
#include "ZephPlayerTest.h"

#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephCamera.h"
#include "ZephDebugKey.h"
#include "ZephDebugKeyCommands.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephSoundSystem.h"
#include "ZephTestApplication.h"

#include <string>
#include <vector>

namespace zeph_player_test
{
namespace
{
// Debug keys are reset before and after a test, inside the lifetime of the base fixture, so key
// state from one test can't reach the next.
class ZephDebugCommandsTest : public CZephPlayerTest
{
protected:
    void SetUp() override
    {
        CZephPlayerTest::SetUp();
        ZephResetDebugKeysForTests();
    }

    void TearDown() override
    {
        ZephResetDebugKeysForTests();
        CZephPlayerTest::TearDown();
    }

    // The room, current in the game, with its player unless a_WithPlayer is false.
    CTestPlayer* EnterRoom(bool a_WithPlayer, const std::vector<worldfiles::Entity>& a_More = {})
    {
        std::vector<worldfiles::Entity> entities;
        if (a_WithPlayer)
            entities = PlayerStart({80.0f, FLOOR_Y, 110.0f}, 0.0f);
        entities.insert(entities.end(), a_More.begin(), a_More.end());
        EnterRoomWith(entities);
        // The commands receive only a reply string, so they have to find the room and its player
        // through global state. Without this step they would not act on the room just built.
        ZephMakeSubLevelCurrentForTests(m_SubLevel);
        if (!a_WithPlayer)
            return nullptr;
        CTestPlayer* player = CreatePlayer();
        // One frame runs before the player is handed out, so a command meets a player that has
        // already been updated once.
        RunFrames(*player, 1);
        return player;
    }

    // The replies of a command run a_Times times.
    static std::vector<std::string> Replies(bool (*a_Command)(std::string&), int a_Times)
    {
        std::vector<std::string> replies;
        for (int time = 0; time < a_Times; ++time)
        {
            // The reply starts with a known text, so a command that returns true without writing
            // anything shows up as "before" in the list.
            std::string reply = "before";
            EXPECT_TRUE(a_Command(reply));
            replies.push_back(reply);
        }
        return replies;
    }

    std::string m_Reply;
};

// The type definition comes first and names the fields of the three starts after it. Their X
// values (-40, 0, 40) and angles (1, 2, 3) all differ, so either one tells which start was used.
std::vector<worldfiles::Entity> DeathMatchStarts()
{
    return {worldfiles::Typedef("DeathMatchStart", {{"origin", "point"}, {"angle", "float"}}),
            {{"classname", "DeathMatchStart"}, {"origin", "-40 -128 30"}, {"angle", "1"}},
            {{"classname", "DeathMatchStart"}, {"origin", "0 -128 30"}, {"angle", "2"}},
            {{"classname", "DeathMatchStart"}, {"origin", "40 -128 30"}, {"angle", "3"}}};
}
} // namespace

TEST_F(ZephDebugCommandsTest, TheClockSpeedStepsByATenthBelow2Point5AndByAHalfAbove)
{
    EnterRoom(true);
    CZephApplication* application = CZephApplication::Instance();
    struct SCase
    {
        float Start;
        bool Faster;
        std::vector<float> Speeds;
    };
    // At exactly 2.5 the half step applies in both directions: 2.4 goes to 2.5 and then 3.0, while
    // 3.0 goes to 2.5, 2.0 and only then 1.9. Slowing down from 0.05 stops at 0 instead of going
    // negative.
    const SCase cases[] = {{2.4f, true, {2.5f, 3.0f}}, {3.0f, false, {2.5f, 2.0f, 1.9f}}, {0.05f, false, {0.0f}}};
    for (const SCase& c : cases)
    {
        application->SetClockSpeed(c.Start);
        for (float speed : c.Speeds)
        {
            std::string reply;
            // The old speed is read before the command changes it, because the reply has to quote
            // both values.
            const float old = application->GetClockSpeed();
            ZephCmdChangeClockSpeed(reply, c.Faster);
            EXPECT_FLOAT_EQ(application->GetClockSpeed(), speed) << c.Start;
            EXPECT_EQ(reply, WexFormat("ClockSpeed %f => %f", old, application->GetClockSpeed()));
        }
    }
}

TEST_F(ZephDebugCommandsTest, CameraAndVolumeCommandsKeepTheirLimits)
{
    EnterRoom(true);
    const CZephEngine::CameraPointer camera = CZephEngine::Instance()->GetCurrentCamera();
    ASSERT_TRUE(camera.IsNotNull());
    // At the upper limit the command still succeeds and reports a step from 100 to 100. From 3 a
    // decrease ends at 0, not below it.
    camera->SetRenderRectPercentage(100.0f);
    EXPECT_EQ(Replies(ZephCmdRenderRectIncrease, 1)[0], "RenderRect: 100.00 -> 100.00");
    camera->SetRenderRectPercentage(3.0f);
    ZephCmdRenderRectDecrease(m_Reply);
    EXPECT_FLOAT_EQ(camera->GetRenderRectPercentage(), 0.0f);

    camera->SetZScale(0.0f);
    ZephCmdZScaleIncrease(m_Reply);
    EXPECT_FLOAT_EQ(camera->GetZScale(), 0.1f);

    CZephSoundSystem* sound = CZephEngine::Instance()->GetSoundSystem();
    sound->SetMasterVolume(1.0f);
    ZephCmdVolumeIncrease(m_Reply);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 1.0f);
    // Starting just above 0.01, a decrease lands on 0.01 and does not reach silence. The reply
    // shows the value actually set.
    sound->SetMasterVolume(0.0105f);
    ZephCmdVolumeDecrease(m_Reply);
    EXPECT_FLOAT_EQ(sound->GetMasterVolume(), 0.01f);
    EXPECT_EQ(m_Reply, WexFormat("Mastervolume %f -> %f", 0.0105f, 0.01f));

    // Dropping makes the level camera current and picking up makes the player camera current
    // again. The cameras are compared by pointer, so an equal copy would not pass.
    ZephCmdDropCamera(m_Reply);
    EXPECT_EQ(CZephEngine::Instance()->GetCurrentCamera().Get(), CZephEngine::Instance()->GetLevelCamera().Get());
    ZephCmdPickUpCamera(m_Reply);
    EXPECT_EQ(CZephEngine::Instance()->GetCurrentCamera().Get(), CZephEngine::Instance()->GetPlayerCamera().Get());
    EXPECT_EQ(m_Reply, "Camera is now following player again");
}

TEST_F(ZephDebugCommandsTest, CheatsWorkOnThePlayerAndReportWithoutOne)
{
    CTestPlayer* player = EnterRoom(true);
    // Four calls enable one skill after another and the fifth switches them off, which leaves the
    // skill value at 0. The two spaces after "Super Jump" are part of the expected text.
    EXPECT_EQ(Replies(ZephCmdNextSkill, 5),
              (std::vector<std::string>{"Skill Shot enabled", "Skill Power Shot enabled", "Skill Super Jump  enabled",
                                        "Skill Super Shot enabled", "Skills disabled"}));
    EXPECT_EQ(player->GetGameProperties()->GetSkills(), 0);
    EXPECT_EQ(Replies(ZephCmdToggleGodMode, 2),
              (std::vector<std::string>{"God mode switched on!", "God mode switched off!"}));
    EXPECT_EQ(Replies(ZephCmdTogglePlayerVisibility, 1)[0], "Player is now INVISIBLE");
    EXPECT_FALSE(player->GetVisible());
    EXPECT_EQ(Replies(ZephCmdCrosshairIncrease, 1)[0], "Crosshair radius is now 0.00");

    // The first room is left and its pointer cleared before a room without a player is entered.
    // The player variable from above must not be used after this.
    m_SubLevel->Exit();
    m_SubLevel = nullptr;
    EnterRoom(false);
    // A missing player is not a failure to the caller: Replies also expects true from these
    // commands, and only the text tells the difference.
    for (auto command : {ZephCmdToggleGodMode, ZephCmdNextSkill, ZephCmdTogglePlayerVisibility, ZephCmdNextHUDMode})
        EXPECT_EQ(Replies(command, 1)[0], "No player found");
}

TEST_F(ZephDebugCommandsTest, F3CyclesTheDeathMatchStartsFromTheSecond)
{
    CTestPlayer* player = EnterRoom(true, DeathMatchStarts());
    std::vector<float> xs;
    for (int press = 0; press < 4; ++press)
    {
        // The location number in the reply is left open. Which start was taken is judged from the
        // player's X instead.
        const std::string reply = Replies(ZephCmdNextDeathMatchStart, 1)[0];
        EXPECT_EQ(reply.rfind("Switched to camera location #", 0), 0u) << reply;
        xs.push_back(player->GetPosition().X);
    }
    // The first press goes to the second start, at X 0. The next ones give 40, wrap round to -40
    // and return to 0.
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 40.0f, -40.0f, 0.0f}));
    EXPECT_FLOAT_EQ(player->GetPosition().Y, STAND_Y);
    // The fourth press ends on the second start again, whose angle key is 2, so the player's view
    // takes its direction from the start as well.
    EXPECT_FLOAT_EQ(player->Input().m_Angles.Y, 2.0f);
}

TEST_F(ZephDebugCommandsTest, F4WritesTheFirstFreeScreenDumpAndTheGlideDriverHasNoInterlacing)
{
    EnterRoom(true);
    // Numbers 0 to 4 are taken, so the search has to end at 5. The contents are no bitmaps, as
    // only the existence of the files counts.
    for (int number = 0; number < 5; ++number)
        m_Game.WriteFile(WexFormat("ScreenShots/ScreenDump%d.bmp", number), "taken");
    std::string reply;
    EXPECT_TRUE(ZephCmdScreenShot(reply));
    EXPECT_EQ(reply.rfind("Saved screendump to ", 0), 0u) << reply;
    EXPECT_NE(reply.find("ScreenDump5.bmp"), std::string::npos) << reply;
    EXPECT_TRUE(m_Game.ReadFile("ScreenShots/ScreenDump5.bmp").has_value());

    EXPECT_EQ(Replies(ZephCmdToggleInterlacing, 1)[0], "This feature requires RGB or SOFTWARE driver");
    EXPECT_EQ(Replies(ZephCmdToggleCollision, 2), (std::vector<std::string>{"Collision is OFF", "Collision is ON"}));
    // The statistics command reads the reply it is given: the first call keeps that text and
    // appends its report, and the second call replaces everything with a single space.
    std::string statistics = "Collision is ON";
    ZephCmdStatistics(statistics);
    EXPECT_EQ(statistics.rfind("Collision is ON", 0), 0u);
    EXPECT_GT(statistics.size(), std::string("Collision is ON").size()) << "the object report is appended";
    ZephCmdStatistics(statistics);
    EXPECT_EQ(statistics, " ");
    // The first toggle reports 0, so the setting is on when the room starts, and two toggles bring
    // it back.
    EXPECT_EQ(Replies(ZephCmdToggleLowEndPC, 2), (std::vector<std::string>{"LowEndPC = 0", "LowEndPC = 1"}));
}
} // namespace zeph_player_test
