// Planetoids: the refused entity values, the swarm that the first frame adds, the pull and the
// friction, following and losing a target, fading out and removal, the commands, and the trails.
#include "ZephEffectTest.h"

#include "WexTraceCapture.h"
#include "ZephDebugSwitches.h"
#include "ZephEffectCorona.h"
#include "ZephEffectPlanetoid.h"
#include "ZephEffectTexturedTrail.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace
{
class ZephPlanetoidTest : public CZephEffectTest
{
protected:
    void SetUp() override
    {
        CZephEffectTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is asked for here
        // before the room is entered.
        if (IsSkipped())
            return;
        WriteBitmaps({"Coreff", "Glow", "PTrail"}, true);
        EnterRoom();
    }

    // An enabled swarm of a_Number about (0, 64, 45): start distances 5 to 10, gravities 20 to 30,
    // start speeds 1 to 2, the corona's own colour, no trails.
    SZephEffectPlanetoidEntity Entity(int a_Number)
    {
        // The swarm's record points to this one, so it is a member and not a local. Each call
        // fills it anew, which also undoes what an earlier case changed.
        m_Corona = {"Glow", "Glows", {0.0f, 0.0f, 0.0f},           1,           1.0f, 10.0f, 10.0f,
                    100.0f, 0.0f,    {255.0f, 128.0f, 0.0f, 0.0f}, "Glow_a.bmp"};
        return {
            "Swarm", "Swarms", {0.0f, 64.0f, 45.0f}, 1, 0, 0, &m_Corona, a_Number, 5.0f, 10.0f, 20.0f, 30.0f,
            1.0f,    2.0f};
    }

    // Made and added to the room; null when the factory refuses the entity.
    CZephEffectPlanetoid* AddSwarm(const SZephEffectPlanetoidEntity& a_Entity)
    {
        // Copied into the fixture because the factory takes a pointer; the tests also read the
        // origin back from this copy.
        m_Entity = a_Entity;
        auto* swarm = static_cast<CZephEffectPlanetoid*>(CZephEffectPlanetoid::CreateFromEntity(&m_Entity));
        if (swarm)
            m_SubLevel->AddGameObject(swarm);
        return swarm;
    }

    // The coronas of the room that are not leaving it.
    std::vector<CZephEffectCorona*> LiveCoronas() const
    {
        std::vector<CZephEffectCorona*> coronas;
        for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
            if (auto* corona = dynamic_cast<CZephEffectCorona*>(node->m_Object))
                if (!corona->GetScheduledForDestroy())
                    coronas.push_back(corona);
        return coronas;
    }

    static CWSArgs Args(std::initializer_list<double> a_Values)
    {
        CWSArgs arguments;
        for (double value : a_Values)
            arguments.emplace_back(value);
        return arguments;
    }

    SZephEffectCoronaEntity m_Corona{};
    SZephEffectPlanetoidEntity m_Entity{};
};

TEST_F(ZephPlanetoidTest, RefusedEntityValuesMakeNoObject)
{
    if (IsSkipped())
        return;
    struct Case
    {
        // Spoils one value of an otherwise valid record. The last case ignores its argument and
        // changes m_Corona, which the record points to.
        std::function<void(SZephEffectPlanetoidEntity&)> m_Change;
        std::string m_Message;
    };
    const Case cases[] = {
        {[](SZephEffectPlanetoidEntity& e) { e.m_StartDistanceMin = 0.0f; },
         "Invalid PlanetoidStartDistanceMin/Max values"},
        {[](SZephEffectPlanetoidEntity& e) { e.m_StartDistanceMax = 4.0f; },
         "Invalid PlanetoidStartDistanceMin/Max values"},
        {[](SZephEffectPlanetoidEntity& e) { e.m_StartSpeedMax = -1.0f; },
         "Invalid PlanetoidStartSpeedMin/Max values"},
        {[](SZephEffectPlanetoidEntity& e) { e.m_GravityMin = 40.0f; },
         "Invalid PlanetoidGravityMin/Max values"},
        {[](SZephEffectPlanetoidEntity& e) { e.m_Corona = nullptr; }, "Need a corona entity"},
        {[](SZephEffectPlanetoidEntity& e) { e.m_Number = -1; }, "Invalid number of Planetoids -1"},
        {[this](SZephEffectPlanetoidEntity&) { m_Corona.m_AlphaBitmap = "..\\Settings\\Glow_a.bmp"; },
         "Invalid alphabitmapfilename '..\\Settings\\Glow_a.bmp'"},
    };
    for (const Case& c : cases)
    {
        // Built again in each pass, so a case meets its own bad value and none from the case
        // before. With valid ranges of 5 to 10, 1 to 2 and 20 to 30, a maximum of 4, a maximum of
        // -1 and a minimum of 40 are each out of order.
        SZephEffectPlanetoidEntity entity = Entity(3);
        c.m_Change(entity);
        EXPECT_EQ(AddSwarm(entity), nullptr) << c.m_Message;
        EXPECT_THAT(ErrorLog(),
                    testing::HasSubstr("CZephEffectPlanetoid::CreateFromEntity( 'Swarm' ): " + c.m_Message));
    }
    EXPECT_TRUE(LiveCoronas().empty());
}

TEST_F(ZephPlanetoidTest, TheFirstFrameAddsAtMost32AboutTheOrigin)
{
    if (IsSkipped())
        return;
    // 40 is cut down to the 32 places of the table, and 0 is a valid empty swarm, unlike -1, which
    // the factory refuses.
    for (const auto& [number, expected] : {std::pair{40, 32}, std::pair{0, 0}, std::pair{3, 3}})
    {
        CZephEffectPlanetoid* swarm = AddSwarm(Entity(number));
        ASSERT_NE(swarm, nullptr);
        // The object's own name begins with the entity's name, while the name used by scripts is
        // exactly that name.
        EXPECT_EQ(swarm->GetName().rfind("Swarm", 0), 0u);
        EXPECT_EQ(swarm->GetWexName(), "Swarm");
        EXPECT_EQ(swarm->GetGroupName(), "Swarms");
        EXPECT_TRUE(swarm->GetEnabled());
        EXPECT_EQ(swarm->GetPlanetoidCount(), 0) << "none before the first frame";
        EXPECT_EQ(swarm->GetPlanetoidsToAdd(), expected);
        // No time passes in this frame, so the planetoids are added but not yet moved, and the
        // start distances and speeds can be checked against the entity's ranges.
        swarm->OnFrameCall(1000, 0);
        EXPECT_EQ(swarm->GetPlanetoidCount(), expected);
        EXPECT_EQ(swarm->GetPlanetoidsToAdd(), 0);
        EXPECT_EQ(swarm->GetChildCount(), expected);
        if (expected == 32)
        {
            // All 32 places are taken, so the call returns false and adds nothing.
            EXPECT_FALSE(swarm->AddOnePlanetoid({0.0f, 0.0f, 0.0f})) << "a full table takes no more";
        }
        for (int i = 0; i < expected; ++i)
        {
            const CZephCoronaPlanetoid& planetoid = swarm->GetPlanetoid(i);
            ASSERT_NE(planetoid.m_CoronaLink, nullptr);
            EXPECT_TRUE(planetoid.m_Corona->GetEnabled());
            const kyVec3d origin = m_Entity.m_Origin;
            const kyVec3d position = planetoid.m_Corona->GetPosition();
            // The start position is drawn as a distance from the origin, so it lies in a shell
            // between 5 and 10; the small tolerance covers rounding.
            const float distance = kyVec3d_Distance(&origin, &position);
            EXPECT_GE(distance, 5.0f - 1e-3f);
            EXPECT_LE(distance, 10.0f + 1e-3f);
            EXPECT_GE(planetoid.m_Gravity, 20.0f);
            EXPECT_LE(planetoid.m_Gravity, 30.0f);
            const float speed = kyVec3d_Length(&planetoid.m_Speed);
            EXPECT_GE(speed, 1.0f - 1e-3f);
            EXPECT_LE(speed, 2.0f + 1e-3f);
            EXPECT_EQ(planetoid.m_Corona->GetCorona().m_Vertex.R, 255.0f) << "the corona entity's colour";
            EXPECT_EQ(planetoid.m_Corona->GetCorona().m_Vertex.G, 128.0f);
        }
        // Taken out and deleted in each pass, so the next swarm starts in a room without this one.
        m_SubLevel->RemoveGameObject(swarm);
        delete swarm;
    }
    EXPECT_EQ(m_Corona.m_Color.R, 255.0f) << "the level's record is left as it was";
}

TEST_F(ZephPlanetoidTest, PullTowardsTheTargetAndFriction)
{
    if (IsSkipped())
        return;
    CZephEffectPlanetoid* swarm = AddSwarm(Entity(1));
    swarm->OnFrameCall(1000, 0);
    const CZephCoronaPlanetoid& planetoid = swarm->GetPlanetoid(0);
    struct Case
    {
        double m_Friction;
        int m_Elapsed;
        // The share of speed left is 1 - elapsed / friction time, not below 0. With 0.5 s, 100 ms
        // leave 0.8, 500 ms leave nothing, and 700 ms would give -0.4 and also leave nothing. A
        // friction of 0 means none, and the speed is kept whole.
        float m_Kept;
    };
    for (const Case c :
         {Case{0.0, 100, 1.0f}, Case{0.5, 100, 0.8f}, Case{0.5, 500, 0.0f}, Case{0.5, 700, 0.0f}})
    {
        ASSERT_TRUE(swarm->OnCommand("SetFriction", nullptr, Args({c.m_Friction})));
        // Position and speed are copied before the frame, since planetoid refers to the swarm's
        // own entry, which the frame changes.
        const kyVec3d before = planetoid.m_Corona->GetPosition();
        const kyVec3d speed = planetoid.m_Speed;
        const float seconds = static_cast<float>(c.m_Elapsed) * 0.001f;
        kyVec3d pull;
        kyVec3d_Subtract(&m_Entity.m_Origin, &before, &pull);
        kyVec3d_Normalize(&pull);
        kyVec3d expected;
        // The order matters: the pull is added to the old speed first, and friction then scales
        // the sum. With a gravity of 20 to 30, a step of 0.1 s adds 2 to 3 towards the target.
        kyVec3d_AddScaled(&speed, planetoid.m_Gravity * seconds, &pull, &expected);
        kyVec3d_Scale(&expected, c.m_Kept, &expected);
        swarm->OnFrameCall(2000, c.m_Elapsed);
        EXPECT_TRUE(kyVec3d_Compare(&planetoid.m_Speed, &expected, 1e-4f))
            << c.m_Friction << " " << c.m_Elapsed;
        kyVec3d moved;
        // The planetoid moves by its new speed, after pull and friction. Where friction leaves
        // nothing, it stays where it was.
        kyVec3d_AddScaled(&before, seconds, &expected, &moved);
        const kyVec3d after = planetoid.m_Corona->GetPosition();
        EXPECT_TRUE(kyVec3d_Compare(&after, &moved, 1e-4f));
    }
}

TEST_F(ZephPlanetoidTest, AnUnknownFollowNameFadesEverythingOutAndKeepsTheTarget)
{
    if (IsSkipped())
        return;
    SwitchOn(GET_GLOBAL_SETTING_DebugPlanetoid());
    CZephEffectPlanetoid* swarm = AddSwarm(Entity(4));
    swarm->OnFrameCall(1000, 0);
    CWexTraceCapture trace;
    CWSArgs name;
    name.emplace_back("Nobody");
    // The command accepts a name that no object has; the search happens in the next frame, which
    // then reports it.
    EXPECT_TRUE(swarm->OnCommand("setfollowwexname", nullptr, name));
    EXPECT_THAT(trace.Text(), testing::HasSubstr("CZephEffectPlanetoid::SetFollowWexName( 'Nobody' )"));
    // This frame finds no object by that name, keeps the swarm's own origin as the target and
    // starts a fade of 300 ms on the four planetoids.
    swarm->OnFrameCall(1100, 100);
    EXPECT_THAT(trace.Text(), testing::HasSubstr("can't find object(s) with WexName 'Nobody'"));
    EXPECT_THAT(trace.Text(), testing::HasSubstr("uses targetposition [ 0.000000, 64.000000, 45.000000 ]"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(swarm->GetPlanetoid(i).m_LifeTime.GetLifeTime(), 300);
    // The fade began at 1100, so at 1250 half of the 300 ms has passed and an alpha of 255 is down
    // to 127.5.
    swarm->OnFrameCall(1250, 150);
    EXPECT_EQ(swarm->GetPlanetoid(3).m_Corona->GetCorona().m_Vertex.A, 127.5f) << "half way";
    // Cleared so that the message about the planetoid being gone must come from the next frame.
    trace.Clear();
    // At 1500 the fade has run 400 ms, longer than its 300, and the coronas leave.
    swarm->OnFrameCall(1500, 250);
    EXPECT_TRUE(LiveCoronas().empty());
    EXPECT_THAT(trace.Text(), testing::HasSubstr("planetoid[ 3 ] is gone"));
    EXPECT_FALSE(swarm->RemoveAllPlanetoids(0)) << "nothing left to remove";
}

TEST_F(ZephPlanetoidTest, FollowsAnObjectUntilItIsHiddenOrGone)
{
    if (IsSkipped())
        return;
    CZephEffectPlanetoid* swarm = AddSwarm(Entity(2));
    // A copy of the swarm's corona record under another name; the object made from it is an
    // ordinary one for the swarm to follow.
    SZephEffectCoronaEntity leaderEntity = m_Corona;
    leaderEntity.m_Name = "Leader";
    leaderEntity.m_Origin = {10.0f, 20.0f, 30.0f};
    CZephGO* leader = CZephEffectCorona::CreateFromEntity(&leaderEntity);
    m_SubLevel->AddGameObject(leader);
    CWSArgs name;
    // Written in capitals while the object is called "Leader": the name is matched without regard
    // to case.
    name.emplace_back("LEADER");
    ASSERT_TRUE(swarm->OnCommand("SetFollowWexName", nullptr, name));
    ASSERT_TRUE(swarm->OnCommand("SetFollowOffset", nullptr, Args({1.0, 2.0, 3.0})));
    kyVec3d target;
    EXPECT_TRUE(swarm->GetTargetPosition(&target));
    // The leader's origin (10, 20, 30) plus the offset (1, 2, 3).
    const kyVec3d expected{11.0f, 22.0f, 33.0f};
    EXPECT_TRUE(kyVec3d_Compare(&target, &expected, 1e-5f));
    // A hidden object still exists but does not count as a target until it is shown again.
    leader->Hide(false);
    EXPECT_FALSE(swarm->GetTargetPosition(&target)) << "parked far away";
    leader->Show();
    EXPECT_TRUE(swarm->GetTargetPosition(&target));
    // The planetoids are added in this first frame, after the follow name was set, so they start
    // around the leader's place plus offset and not around the swarm's origin.
    swarm->OnFrameCall(1000, 0);
    const kyVec3d p0 = swarm->GetPlanetoid(0).m_Corona->GetPosition();
    EXPECT_LE(kyVec3d_Distance(&p0, &expected), 10.001f) << "added about the followed object";
    m_SubLevel->RemoveGameObject(leader);
    delete leader;
    // The swarm copes with the deleted leader: the call returns false and still fills in the last
    // known target.
    EXPECT_FALSE(swarm->GetTargetPosition(&target));
    EXPECT_TRUE(kyVec3d_Compare(&target, &expected, 1e-5f)) << "the last target stays";
    // Losing a followed object starts the same fade of 300 ms as a name that was not found.
    swarm->OnFrameCall(1100, 100);
    EXPECT_EQ(swarm->GetPlanetoid(1).m_LifeTime.GetLifeTime(), 300);
}

TEST_F(ZephPlanetoidTest, RemovePlanetoidFadesOneAtATime)
{
    if (IsSkipped())
        return;
    CZephEffectPlanetoid* swarm = AddSwarm(Entity(3));
    swarm->OnFrameCall(1000, 0);
    ASSERT_TRUE(swarm->OnCommand("RemovePlanetoid", nullptr, Args({0.0})));
    // Planetoids are picked from the front. The command sets the length of the fade; the end time
    // follows in the next frame. ZEPHTIME_NONE marks a planetoid that is not fading.
    EXPECT_EQ(swarm->GetPlanetoid(0).m_LifeTime.GetLifeTime(), 0);
    EXPECT_EQ(swarm->GetPlanetoid(1).m_LifeTime.GetLifeTime(), ZEPHTIME_NONE);
    swarm->OnFrameCall(1100, 100);
    // The fade of 0 ms starts in the frame at 1100 and ends at 1100, yet the corona is still there
    // at full alpha. The next frame removes it.
    EXPECT_EQ(swarm->GetPlanetoid(0).m_LifeTime.GetEndTime(), 1100);
    EXPECT_EQ(swarm->GetPlanetoid(0).m_Corona->GetCorona().m_Vertex.A, 255.0f);
    EXPECT_EQ(LiveCoronas().size(), 3u);
    swarm->OnFrameCall(1200, 100);
    EXPECT_EQ(LiveCoronas().size(), 2u);
    // The first planetoid is gone, so the next one that is not fading is taken; 1.5 seconds become
    // 1500 ms.
    ASSERT_TRUE(swarm->OnCommand("RemovePlanetoid", nullptr, Args({1.5})));
    EXPECT_EQ(swarm->GetPlanetoid(1).m_LifeTime.GetLifeTime(), 1500);
    ASSERT_TRUE(swarm->OnCommand("RemoveAllPlanetoids", nullptr, Args({0.25})));
    EXPECT_EQ(swarm->GetPlanetoid(1).m_LifeTime.GetLifeTime(), 1500) << "a fading planetoid keeps its time";
    EXPECT_EQ(swarm->GetPlanetoid(2).m_LifeTime.GetLifeTime(), 250);
    // Starts the two remaining fades at 1300, which end at 2800 and 1550. The frame at 3000 is
    // past both.
    swarm->OnFrameCall(1300, 100);
    swarm->OnFrameCall(3000, 1700);
    EXPECT_TRUE(LiveCoronas().empty());
    // With no planetoid left the call returns false, while a time of ZEPHTIME_NONE is a wrong call
    // and throws.
    EXPECT_FALSE(swarm->RemovePlanetoid(100));
    EXPECT_THROW(swarm->RemovePlanetoid(ZEPHTIME_NONE), std::exception);
    EXPECT_THROW(swarm->OnFrameCall(3100, ZEPHTIME_NONE), std::exception);
}

TEST_F(ZephPlanetoidTest, BadCommandArgumentsAreReported)
{
    if (IsSkipped())
        return;
    CZephEffectPlanetoid* swarm = AddSwarm(Entity(1));
    // Built by hand because Args makes numbers only, and this case needs a text where a number is
    // expected.
    CWSArgs text;
    text.emplace_back("x");
    // The cases and the expected messages below run in the same order, since the reported errors
    // are compared as one list at the end.
    const std::pair<std::string, CWSArgs> cases[] = {
        {"SetFollowWexName", Args({1.0})},
        {"SetFollowOffset", Args({1.0, 2.0})},
        {"SetFriction", Args({-0.5})},
        {"SetFriction", text},
        {"RemovePlanetoid", Args({})},
        {"RemoveAllPlanetoids", Args({-1.0})},
        // Times beyond any game time.
        {"RemovePlanetoid", Args({1e300})},
        {"RemoveAllPlanetoids", Args({3e6})},
        {"SetFriction", Args({1e12})},
    };
    const std::vector<std::string> expected = {
        "SetFollowWexName( 1.000000e+00 ): invalid wexname",
        "SetFollowOffset( 1.000000e+00, 2.000000e+00 ): invalid X, Y, Z "
        "arguments",
        "SetFriction( -5.000000e-01 ): invalid value for 'seconds'",
        "SetFriction( x ): invalid value for 'seconds'",
        "RemovePlanetoid(  ): invalid fadetime argument",
        "RemoveAllPlanetoids( -1.000000e+00 ): invalid fadetime argument",
        "RemovePlanetoid( 1.000000e+300 ): invalid fadetime argument",
        "RemoveAllPlanetoids( 3.000000e+06 ): invalid fadetime argument",
        "SetFriction( 1.000000e+12 ): invalid value for 'seconds'",
    };
    for (const auto& [command, arguments] : cases)
        EXPECT_FALSE(swarm->OnCommand(command, nullptr, arguments)) << command;
    EXPECT_EQ(TakeReportedErrors(), expected);
    // The refused values have not touched the friction, which is still at its starting value.
    EXPECT_EQ(swarm->GetFriction(), 0.0f);
    EXPECT_TRUE(swarm->OnCommand("RemoveAllPlanetoids", nullptr, Args({1000000.0}))) << "the longest time";
}

TEST_F(ZephPlanetoidTest, OtherCommandsReachEveryLiveCorona)
{
    if (IsSkipped())
        return;
    CZephEffectPlanetoid* swarm = AddSwarm(Entity(3));
    swarm->OnFrameCall(1000, 0);
    // The swarm has planetoids by now, and a command that nobody knows still returns false.
    EXPECT_FALSE(swarm->OnCommand("NoSuchCommand", nullptr, {}));
    // A command that is not the swarm's own acts on the swarm and is passed on to its coronas, so
    // the three planetoids go dark together with it.
    EXPECT_TRUE(swarm->OnCommand("disable", nullptr, {}));
    EXPECT_FALSE(swarm->GetEnabled());
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(swarm->GetPlanetoid(i).m_Corona->GetEnabled());
}

TEST_F(ZephPlanetoidTest, TrailsFollowThePlanetoidsAndLeaveWithTheSwarm)
{
    if (IsSkipped())
        return;
    SZephEffectPlanetoidEntity entity = Entity(2);
    entity.m_Trails = 1;
    // With random colours the trail cannot be checked against the entity's colour, so it is
    // compared with the corona of its own planetoid.
    entity.m_RandomColor = 1;
    CZephEffectPlanetoid* swarm = AddSwarm(entity);
    swarm->OnFrameCall(1000, 0);
    const CZephCoronaPlanetoid& planetoid = swarm->GetPlanetoid(0);
    // The trail belongs to the planetoid's entry in the swarm, so this reference is valid until
    // the swarm is deleted.
    const CZephEffectTexturedTrail& trail = planetoid.GetTrail();
    EXPECT_EQ(trail.GetName(), "PlanetoidTrail");
    EXPECT_EQ(trail.m_SegmentLength, 1.6f);
    EXPECT_EQ(trail.m_FadeTime, 800);
    EXPECT_EQ(trail.GetSubLevel(), m_SubLevel);
    EXPECT_EQ(trail.m_Color.R, planetoid.m_Corona->GetCorona().m_Vertex.R);
    EXPECT_EQ(trail.m_Color.B, planetoid.m_Corona->GetCorona().m_Vertex.B);
    const float sum = trail.m_Color.R + trail.m_Color.G + trail.m_Color.B;
    EXPECT_GE(sum, 255.0f);
    // Ten frames of 100 ms let the planetoid travel far enough for the trail to gain segments.
    for (int now = 1100; now <= 2000; now += 100)
        swarm->OnFrameCall(now, 100);
    EXPECT_GT(trail.GetSegmentCount(), 2);
    // The polygon count is taken before and after drawing, so the difference comes from the
    // swarm's own OnRender.
    const int before = UserPolygonCount();
    swarm->OnRender();
    EXPECT_GT(UserPolygonCount(), before);
    // Leaving the room takes the trails and coronas out as well. The trail is checked before the
    // delete, because the reference to it dies with the swarm.
    m_SubLevel->RemoveGameObject(swarm);
    EXPECT_TRUE(trail.GetSubLevel().IsNull());
    EXPECT_TRUE(LiveCoronas().empty());
    delete swarm;
}

TEST(ZephPlanetoidColour, RandomColoursAreBrightAndOpaque)
{
    // The colours are random, so 200 of them are drawn and checked against bounds: each channel
    // from 10 to 255, and a sum of at least 255 so that none is too dark.
    for (int i = 0; i < 200; ++i)
    {
        const kyRGBA colour = CZephEffectPlanetoid::MakeRandomColour();
        EXPECT_GE(colour.R + colour.G + colour.B, 255.0f);
        for (float channel : {colour.R, colour.G, colour.B})
        {
            EXPECT_GE(channel, 10.0f);
            EXPECT_LE(channel, 255.0f);
        }
        EXPECT_EQ(colour.A, 255.0f);
    }
}
} // namespace
