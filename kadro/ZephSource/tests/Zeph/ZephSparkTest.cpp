// Sparks grow into streaks, fly under gravity at their share of game time, fade over
// their life time and draw one quad a frame once they have moved.
#include "ZephActorWorldTest.h"

#include "ZephBuiltinNames.h"
#include "ZephSpark.h"

#include "World/kyUser.h"

#include <gtest/gtest.h>

namespace
{
// Two ways of driving a spark are used here. The first two tests call Update and Move directly on
// a spark outside any sub level and delete it themselves; the last hands its spark to the room's
// sub level and steps it with OnFrameCall and OnRender.
class ZephSparkTest : public CZephActorWorldTest
{
protected:
    CZephSpark* NewSpark() { return new CZephSpark(CZephGO::MakeNumberedName("Spark")); }
};
} // namespace

TEST_F(ZephSparkTest, UpdateStepsUntilItsTimeOrTheTailMovesAndGivesUpAtTheLimit)
{
    struct Case
    {
        int m_Duration;
        kyVec3d m_Velocity;
        bool m_Answer;
        float m_HeadX;
    };
    // One step moves 50 ms of game time at 0.7: 3.5 units at 100 a second.
    const Case cases[] = {
        {90, {100.0f, 0.0f, 0.0f}, true, 7.0f},
        {100, {100.0f, 0.0f, 0.0f}, true, 7.0f},
        {ZEPHTIME_NONE, {100.0f, 0.0f, 0.0f}, true, 10.5f},
        {ZEPHTIME_NONE, {0.0f, 0.0f, 0.0f}, false, 0.0f},
    };
    // With 90 ms the first step reaches 50 and the second 100, so two steps give 7 units; exactly
    // 100 ms also stops after two. Without a duration only the tail can end the loop: the head is
    // at 3.5, 7 and then 10.5, past the trail length of 10. A head that stands still never gets
    // there, so the answer is false.
    for (const Case& c : cases)
    {
        CZephSpark* spark = NewSpark();
        spark->SetTrailLength(10.0f);
        spark->SetHead({0.0f, 0.0f, 0.0f}, c.m_Velocity);
        EXPECT_EQ(spark->Update(c.m_Duration), c.m_Answer) << c.m_Duration;
        EXPECT_NEAR(spark->GetHead().X, c.m_HeadX, 1e-3f) << c.m_Duration;
        // The step that sets the tail moving does not shift it yet, so it is still at the start in
        // the 10.5 row.
        EXPECT_FLOAT_EQ(spark->GetTail().X, 0.0f);
        delete spark;
    }
}

TEST_F(ZephSparkTest, HeadFallsAndTheTailWaitsForTheTrailLength)
{
    CZephSpark* spark = NewSpark();
    spark->SetGravity(1.0f);
    spark->SetTrailLength(5.0f);
    spark->SetHead({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    spark->SetTail({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f});
    // Half a second counts as 0.35 s for the spark, so 10 units a second give 3.5 on Z.
    spark->Move(0.5f);
    EXPECT_NEAR(spark->GetHeadVelocity().Y, -17.5f, 1e-4f);
    EXPECT_NEAR(spark->GetHead().Z, 3.5f, 1e-4f);
    EXPECT_FALSE(spark->GetTailMoving());
    spark->Move(0.5f);
    // The head is now 7 units along Z, past the trail length of 5. The flag changes in this move,
    // but the tail only covers its own 3.5 units in the next one.
    EXPECT_TRUE(spark->GetTailMoving());
    EXPECT_FLOAT_EQ(spark->GetTail().Z, 0.0f);
    spark->Move(0.5f);
    EXPECT_NEAR(spark->GetTail().Z, 3.5f, 1e-4f);
    EXPECT_NEAR(spark->GetHeadVelocity().Y, -52.5f, 1e-3f);
    delete spark;
}

TEST_F(ZephSparkTest, FadesOverItsLifeAndDrawsOnceMovedThenEnds)
{
    EnterRoom();
    m_Game.WriteFile("Bitmaps/spark.bmp", zeph_engine_test::BitmapFile(2, 2, {200, 200, 90}));
    m_Game.WriteFile("Bitmaps/spark_a.bmp", zeph_engine_test::BitmapFile(2, 2, {255, 255, 255}));
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    CZephSpark* spark = NewSpark();
    spark->SetPosition({0.0f, 0.0f, 64.0f});
    spark->SetHead({0.0f, 0.0f, 64.0f}, {10.0f, 0.0f, 0.0f});
    spark->SetColors({200.0f, 100.0f, 0.0f, 255.0f}, {0.0f, 0.0f, 100.0f, 55.0f});
    spark->SetLifeTime(1000);
    spark->SetEnabled(true);
    m_SubLevel->AddGameObject(spark);
    EXPECT_EQ(m_SubLevel->FindGameObject(spark->GetName()), nullptr);

    const int polygons = kyWorld_GetNumUserPolys(world);
    spark->OnRender();
    EXPECT_EQ(kyWorld_GetNumUserPolys(world), polygons);
    spark->OnFrameCall(1000, 16);
    EXPECT_TRUE(spark->HasBitmap());
    // Life counts from the first frame call at 1000, so 1500 is halfway through 1000 ms: red goes
    // from 200 to 100, blue from 0 to 50 and alpha from 255 to 155.
    spark->OnFrameCall(1500, 500);
    const kyRGBA half = spark->GetColor();
    EXPECT_FLOAT_EQ(half.R, 100.0f);
    EXPECT_FLOAT_EQ(half.B, 50.0f);
    EXPECT_FLOAT_EQ(half.A, 155.0f);
    spark->OnRender();
    EXPECT_EQ(kyWorld_GetNumUserPolys(world), polygons + 1);
    spark->OnFrameCall(2001, 501);
    EXPECT_TRUE(spark->GetScheduledForDestroy());
}
