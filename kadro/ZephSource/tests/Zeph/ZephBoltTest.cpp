// Lightning bolts: their checked entity values, the timing that their segment count
// decides, the straight band of an unjittered bolt, flashes and pauses, and the segment
// polygons that leave the world with the bolt.
#include "ZephEffectTest.h"

#include "ZephEffectBolt.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// The end point and the entity record are members because the entity refers to the end by pointer
// and the bolt is created from a pointer to the record. As members they outlive the call that
// creates the bolt.
class ZephBoltTest : public CZephEffectTest
{
protected:
    void SetUp() override
    {
        CZephEffectTest::SetUp();
        WriteBitmaps({"bolt"});
    }

    // 200 units along X at (-100, 64, 64), four straight segments of width 8 flashing
    // 0.125 s with pauses of 0.25 s.
    SZephEffectBoltEntity Entity() const
    {
        // The shortest and longest pause are equal, so the length of a pause does not depend on
        // chance and the flash test can count updates.
        return {"Zap", "Zaps",     {-100.0f, 64.0f, 64.0f},
                1,     0.0f,       4,
                8,     "bolt.bmp", &m_End,
                0.25f, 0.25f,      0.125f,
                5.0f,  nullptr,    nullptr};
    }

    CZephEffectBolt* AddBolt(const SZephEffectBoltEntity& a_Entity)
    {
        // The bolt is created from the member copy, so a test can read back in m_Entity what the
        // creation changed. A further call overwrites that record.
        m_Entity = a_Entity;
        auto* bolt = static_cast<CZephEffectBolt*>(CZephEffectBolt::CreateFromEntity(&m_Entity));
        // Creation returns null for an entity it refuses. Nothing is then added to the sublevel,
        // and the caller gets the null.
        if (bolt != nullptr)
            m_SubLevel->AddGameObject(bolt);
        return bolt;
    }

    static int BoltCount(const CZephEffectBolt& a_Bolt) { return a_Bolt.GetBolt().m_Segments.m_BoltCount; }

    kyVec3d m_End{100.0f, 64.0f, 64.0f};
    SZephEffectBoltEntity m_Entity{};
};
} // namespace

TEST_F(ZephBoltTest, OneSegmentStepsEveryTwentiethSecondAndMoreSegmentsAtOnce)
{
    EnterRoom();
    struct Case
    {
        int m_Segments;
        float m_Randomness;
        float m_Time; // pre-delay, segment life and step time
        int m_RingSize;
        int m_SegmentLength;
    };
    // Segment lengths drop the fraction: 200 / 3 gives 66. The ring has two places per segment in
    // the first two cases and four in the last, where the randomness is 3.5, so 3 segments need
    // 12.
    const Case cases[] = {{1, 0.0f, 0.05f, 2, 200}, {2, 3.0f, 0.0f, 4, 100}, {3, 3.5f, 0.0f, 12, 66}};
    for (const Case& c : cases)
    {
        SZephEffectBoltEntity entity = Entity();
        entity.m_NumberOfSegments = c.m_Segments;
        entity.m_Randomness = c.m_Randomness;
        const SZephBolt& bolt = AddBolt(entity)->GetBolt();
        EXPECT_EQ(bolt.m_PreDelay, c.m_Time) << c.m_Segments;
        EXPECT_EQ(bolt.m_SegmentLife, c.m_Time);
        EXPECT_EQ(bolt.m_StepTime, c.m_Time);
        EXPECT_EQ(bolt.m_RingSize, c.m_RingSize);
        EXPECT_EQ(bolt.m_SegmentLength, c.m_SegmentLength);
        EXPECT_FLOAT_EQ(bolt.m_Jitter, c.m_Randomness * 0.1f);
    }
}

TEST_F(ZephBoltTest, BadEntityValuesAreReportedAndReplaced)
{
    EnterRoom();
    SZephEffectBoltEntity entity = Entity();
    // Eight fields are spoilt but seven messages follow, as the two delays are judged together: a
    // minimum of 2 above a maximum of 1 is one error.
    entity.m_DamageToPlayer = -1.0f;
    entity.m_BoltDurationSeconds = 0.05f;
    entity.m_DelaySecondsMin = 2.0f;
    entity.m_DelaySecondsMax = 1.0f;
    entity.m_Randomness = 5.5f;
    entity.m_NumberOfSegments = 129;
    entity.m_Segmentwidth = 0;
    entity.m_End = nullptr;
    const SZephBolt& bolt = AddBolt(entity)->GetBolt();
    const std::string where = "CZephEffectBolt::CZephEffectBolt() : ";
    // The messages are compared in order, so the order in which the constructor checks its values
    // counts here.
    EXPECT_EQ(TakeReportedErrors(),
              (std::vector<std::string>{
                  where + "Invalid DamageToPlayer value", where + "Invalid BoltDurationSeconds value",
                  where + "Invalid DelaySecondsMin/Max value", where + "Invalid Randomness value",
                  where + "Invalid NumberOfSegments value", where + "Invalid Segmentwidth value",
                  where + "No endpoint specified"}));
    EXPECT_EQ(bolt.m_DamagePerSecond, 10.0f);
    EXPECT_FLOAT_EQ(bolt.m_FlashDuration, 0.1f);
    EXPECT_EQ(bolt.m_PauseMin, 0.0f);
    EXPECT_EQ(bolt.m_PauseMax, 0.0f);
    // Derived values must be worked out after the replacement: the jitter is a tenth of the
    // replaced randomness 1, and the ring size is twice the replaced 32 segments.
    EXPECT_FLOAT_EQ(bolt.m_Jitter, 0.1f);
    EXPECT_EQ(bolt.m_RingSize, 64) << "32 segments";
    EXPECT_EQ(bolt.m_SegmentWidth, 8.0f);
    EXPECT_EQ(bolt.m_End.X, 0.0f) << "100 along X from the start";
    EXPECT_EQ(bolt.m_End.Y, 64.0f);
    // The record holds the replacements.
    EXPECT_EQ(m_Entity.m_DamageToPlayer, 10.0f);
    EXPECT_FLOAT_EQ(m_Entity.m_BoltDurationSeconds, 0.1f);
    EXPECT_EQ(m_Entity.m_DelaySecondsMin, 0.0f);
    EXPECT_EQ(m_Entity.m_DelaySecondsMax, 0.0f);
    EXPECT_EQ(m_Entity.m_Randomness, 1.0f);
    EXPECT_EQ(m_Entity.m_NumberOfSegments, 32);
    EXPECT_EQ(m_Entity.m_Segmentwidth, 8);

    // A bitmap from outside the bitmaps folder makes no bolt.
    entity = Entity();
    // The entity starts again from good values, so the bitmap name gives the only message. Unlike
    // the bad numbers above, it has no replacement.
    entity.m_Bitmap = "..\\bolt.bmp";
    EXPECT_EQ(AddBolt(entity), nullptr);
    EXPECT_EQ(TakeReportedErrors(),
              (std::vector<std::string>{where + "Invalid bitmap file name '..\\bolt.bmp'"}));
}

TEST_F(ZephBoltTest, WithoutRandomnessTheSegmentsFormAStraightBandFromStartToEnd)
{
    EnterRoom();
    // The camera shares the bolt's Y and differs in height, so the width of a segment that runs
    // along X falls along Y and all corners keep Z 64.
    PlaceCamera({0.0f, 64.0f, 120.0f});
    CZephEffectBolt* bolt = AddBolt(Entity());
    const int before = UserPolygonCount();
    bolt->OnFrameCall(1000, 20);
    // Four whole segments, and the last step from the head, now at the end, closes it.
    EXPECT_EQ(UserPolygonCount(), before + 5);
    const SZephBoltSegments& data = bolt->GetBolt().m_Segments;
    EXPECT_EQ(data.m_BoltCount, 5);
    EXPECT_EQ(data.m_Polygons[4]->Verts[1].X, 100.0f);
    EXPECT_TRUE(data.m_Finished);
    // Only the four whole segments are measured; the fifth polygon closes the bolt at the end
    // point and has no length of 50.
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        const kyUserPoly& polygon = *data.m_Polygons[i];
        // Segment 2, for example, runs from X 0 to X 50.
        const float from = -100.0f + 50.0f * static_cast<float>(i);
        const float xs[4] = {from, from + 50.0f, from + 50.0f, from};
        for (int v = 0; v < 4; ++v)
        {
            EXPECT_NEAR(polygon.Verts[v].X, xs[v], 1e-3f);
            // The absolute value accepts either side of the centre line, so this checks the width
            // but not which corner lies on which side.
            EXPECT_NEAR(std::abs(polygon.Verts[v].Y - 64.0f), 4.0f, 1e-3f)
                << "half the width across the view";
            EXPECT_NEAR(polygon.Verts[v].Z, 64.0f, 1e-3f);
        }
        EXPECT_EQ(polygon.Flags, KY_USERPOLY_SORTED);
    }
    // The next update takes the old segments away and grows the bolt anew.
    bolt->OnFrameCall(1020, 20);
    EXPECT_EQ(UserPolygonCount(), before + 5);
}

TEST_F(ZephBoltTest, SegmentsShorterThanAUnitJumpToTheEnd)
{
    EnterRoom();
    PlaceCamera({0.0f, 64.0f, 120.0f});
    // Three units over eight segments is 0.375 each, which becomes a whole length of 0. Steps of
    // that length would never arrive, so one segment goes straight to the end. The end must be
    // moved before the bolt is created from it.
    m_End = {-97.0f, 64.0f, 64.0f};
    SZephEffectBoltEntity entity = Entity();
    entity.m_NumberOfSegments = 8;
    CZephEffectBolt* bolt = AddBolt(entity);
    EXPECT_EQ(bolt->GetBolt().m_SegmentLength, 0);
    EXPECT_TRUE(bolt->UpdateBolt(0.02f));
    EXPECT_EQ(BoltCount(*bolt), 1);
    EXPECT_EQ(bolt->GetBolt().m_Segments.m_Head.X, -97.0f);
}

TEST_F(ZephBoltTest, TheBoltFlashesPausesAndFlashesAgain)
{
    EnterRoom();
    PlaceCamera({0.0f, 64.0f, 120.0f});
    CZephEffectBolt* bolt = AddBolt(Entity());
    std::vector<int> counts;
    std::vector<bool> flashing;
    // Steps of 0.0625 s are exact in a float, so no rounding shifts a change of state. The second
    // step completes the 0.125 s flash and removes the segments, and four steps later the 0.25 s
    // pause is over. That sixth step already draws five polygons, but m_Flashing turns true only
    // on the seventh.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE(bolt->UpdateBolt(0.0625f));
        counts.push_back(BoltCount(*bolt));
        flashing.push_back(bolt->GetBolt().m_Flashing);
    }
    EXPECT_EQ(counts, (std::vector<int>{5, 0, 0, 0, 0, 5, 5, 0}));
    EXPECT_EQ(flashing, (std::vector<bool>{true, false, false, false, false, false, true, false}));
}

TEST_F(ZephBoltTest, DisablingOrLeavingTakesEverySegmentOutOfTheWorld)
{
    EnterRoom();
    PlaceCamera({0.0f, 64.0f, 120.0f});
    CZephEffectBolt* bolt = AddBolt(Entity());
    const int before = UserPolygonCount();
    bolt->UpdateBolt(0.02f);
    // Without polygons in the world the checks after the command would prove nothing, so the test
    // stops here if there are none.
    ASSERT_EQ(UserPolygonCount(), before + 5);
    EXPECT_TRUE(bolt->OnCommand("Disable", nullptr, {}));
    // The command itself removes the polygons; no further update is needed.
    EXPECT_EQ(UserPolygonCount(), before);
    EXPECT_EQ(BoltCount(*bolt), 0);
    EXPECT_EQ(bolt->GetBolt().m_Segments.m_RingIndex, 0);
    EXPECT_FALSE(bolt->GetEnabled());

    // The two commands are written in different case, and both are accepted.
    EXPECT_TRUE(bolt->OnCommand("enable", nullptr, {}));
    bolt->UpdateBolt(0.02f);
    ASSERT_EQ(UserPolygonCount(), before + 5);
    m_SubLevel->RemoveGameObject(bolt);
    EXPECT_EQ(UserPolygonCount(), before) << "the segments leave with the bolt";
    // Removing the bolt from the sublevel does not delete it, so the test does.
    delete bolt;
}
