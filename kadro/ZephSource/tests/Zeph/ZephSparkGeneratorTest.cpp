// Spark generators burst once into sparks, a light, a crackle and a flare that flashes
// over 140 ms; single sparks fly off the surface they hit.
#include "ZephEffectsTest.h"

#include "WexTraceCapture.h"
#include "ZephBitmap.h"
#include "ZephDebugSwitches.h"
#include "ZephLight.h"
#include "ZephSoundSystem.h"
#include "ZephSpark.h"
#include "ZephSparkGenerator.h"
#include "ZephSparks.h"

#include "crt/Rand.h"

#include "World/kyUserPoly.h"

#include <gtest/gtest.h>

namespace
{
// Tests spark generators by predicting their random choices. A helper replays the same seeded
// sequence that a generator will use and so knows its flare, spark count and crackle beforehand.
// The fixture adds a generator to the sub-level, and the tests then drive it, its sparks and its
// light by hand through OnFrameCall with invented times, so that no real clock is involved. Life
// times are checked at the last millisecond that counts and at the one after it.
constexpr kyVec3d MODULE_CENTRE{60.0f, 0.0f, 64.0f};

// What a generator made with the sequence at a_Seed draws: its flare bitmap, the number of
// sparks and the crackle, in the order of construction, placement and first frame call.
struct SMODULE_Burst
{
    int m_Flare;
    int m_Sparks;
    int m_Crackle;
};

// Must take exactly as many random numbers as the generator, in the same order. If the generator
// draws one more or one fewer anywhere, the later predictions shift, although its behaviour may
// look unchanged.
SMODULE_Burst MODULE_ExpectedBurst(unsigned a_Seed)
{
    crt::srand(a_Seed);
    SMODULE_Burst burst{crt::rand() % 10, 0, 0};
    // These three draws fall between the choice of the flare and the burst. Their values don't
    // matter here, but their places in the sequence do.
    for (int i = 0; i < 3; ++i)
        crt::rand();
    // The limit is drawn anew on each pass, also on the one that ends the loop. Below 6 sparks the
    // loop always goes on and at 10 it always ends, so 6 to 10 come out. Six sparks take 7 draws
    // for the limit and 30 for the sparks themselves.
    while (burst.m_Sparks < 6 + crt::rand() % 5)
    {
        // Direction, speed and the spark's own life time.
        for (int i = 0; i < 5; ++i)
            crt::rand();
        ++burst.m_Sparks;
    }
    burst.m_Crackle = crt::rand() % 6;
    return burst;
}

class ZephSparkGeneratorTest : public CZephEffectsTest
{
protected:
    // Made, placed and added at a_Seed of the sequence.
    CZephSparkGenerator* AddGenerator(unsigned a_Seed, int a_LifeTime = 1000, bool a_Flash = true)
    {
        // The seed has to be set before construction, because the constructor already draws the
        // flare.
        crt::srand(a_Seed);
        auto* generator = new CZephSparkGenerator(CZephGO::MakeNumberedName("SparkGenerator"));
        generator->SetPosition(MODULE_CENTRE);
        generator->SetLifeTime(a_LifeTime);
        generator->SetFlash(a_Flash);
        generator->SetEnabled(true);
        m_SubLevel->AddGameObject(generator);
        return generator;
    }
};
} // namespace

TEST_F(ZephSparkGeneratorTest, FirstFrameBurstsSparksLightCrackleAndFlareInTheDrawOrder)
{
    SwitchOn(GET_GLOBAL_SETTING_DebugSound());
    for (unsigned seed : {1u, 7u, 4238u, 99991u})
    {
        // Predicted before the generator is made, since the prediction resets the shared sequence.
        // The other way round it would spoil the generator's draws.
        const SMODULE_Burst expected = MODULE_ExpectedBurst(seed);
        // Objects of earlier seeds remain in the sub-level, so the checks work with differences,
        // and the new sparks are those from this index on.
        const int sparksBefore = static_cast<int>(Objects<CZephSpark>().size());
        const int lightsBefore = static_cast<int>(Objects<CZephLight>().size());
        CZephSparkGenerator* generator = AddGenerator(seed, 700);
        char flare[32];
        // The drawn index starts at 0 and the file names at 01: index 9 is Spark_10.bmp.
        std::snprintf(flare, sizeof(flare), "Spark_%02d.bmp", expected.m_Flare + 1);
        EXPECT_EQ(generator->GetFlareBitmap()->GetName(), flare) << seed;
        ASSERT_TRUE(generator->GetFlareBitmap()->GetAlphaBitmap().IsNotNull());

        CWexTraceCapture trace;
        generator->OnFrameCall(1000, 0);
        EXPECT_TRUE(generator->GetBurstDone());
        const std::vector<CZephSpark*> sparks = Objects<CZephSpark>();
        ASSERT_EQ(static_cast<int>(sparks.size()) - sparksBefore, expected.m_Sparks) << seed;
        EXPECT_GE(expected.m_Sparks, 6);
        EXPECT_LE(expected.m_Sparks, 10);
        for (size_t i = static_cast<size_t>(sparksBefore); i < sparks.size(); ++i)
        {
            // The lower bound has a small tolerance because the length is recomputed from three
            // rounded components.
            const float speed = kyVec3d_Length(&sparks[i]->GetHeadVelocity());
            EXPECT_GE(speed, 25.0f - 1e-3f);
            EXPECT_LT(speed, 45.0f);
            // Tolerance 0 asks for the exact centre: a burst spark has not moved yet.
            EXPECT_TRUE(kyVec3d_Compare(&sparks[i]->GetHead(), &MODULE_CENTRE, 0.0f));
            EXPECT_TRUE(sparks[i]->GetEnabled());
        }
        const std::vector<CZephLight*> lights = Objects<CZephLight>();
        ASSERT_EQ(static_cast<int>(lights.size()), lightsBefore + 1);
        EXPECT_EQ(lights.back()->GetName().rfind("Spark#", 0), 0u);
        // The crackle can be looked for only where sound really started, and a machine without it
        // must still pass. The name is found in the trace because sound debugging was switched on
        // above.
        if (CZephEngine::Instance()->GetSoundSystem()->IsInitialized() && CZephSoundSystem::IsSoundAllowed())
        {
            const std::string crackle = "Spark" + std::to_string(expected.m_Crackle + 1) + ".wav";
            EXPECT_NE(trace.Text().find(crackle), std::string::npos) << trace.Text();
        }
        // The flare is placed anew by the burst: within one unit of the centre.
        const kyLVertex& vertex = generator->GetFlareVertex();
        EXPECT_LE(std::abs(vertex.X - MODULE_CENTRE.X), 1.0f);
        EXPECT_LE(std::abs(vertex.Z - MODULE_CENTRE.Z), 1.0f);

        // No second burst, even much later; the generator ends after its life time.
        generator->OnFrameCall(1700, 700);
        EXPECT_EQ(static_cast<int>(Objects<CZephSpark>().size()) - sparksBefore, expected.m_Sparks);
        EXPECT_FALSE(generator->GetScheduledForDestroy());
        generator->OnFrameCall(1701, 1);
        EXPECT_TRUE(generator->GetScheduledForDestroy());
    }
}

// Sparks take over the generator's 400 ms, while the light has its own 140 ms.
TEST_F(ZephSparkGeneratorTest, SparksLiveAsLongAsTheGeneratorAndTheLight140Ms)
{
    CZephSparkGenerator* generator = AddGenerator(5, 400);
    generator->OnFrameCall(1000, 16);
    CZephSpark* spark = Objects<CZephSpark>().front();
    CZephLight* light = Objects<CZephLight>().front();
    // Each object counts from its own first frame call, here 2000 and 3000, not from the burst at
    // 1000. It goes by the absolute time: the frame lengths passed in add up to far less than the
    // life time.
    for (int now : {2000, 2400})
        spark->OnFrameCall(now, 16);
    for (int now : {3000, 3140})
        light->OnFrameCall(now, 16);
    EXPECT_FALSE(spark->GetScheduledForDestroy());
    EXPECT_FALSE(light->GetScheduledForDestroy());
    spark->OnFrameCall(2401, 1);
    light->OnFrameCall(3141, 1);
    EXPECT_TRUE(spark->GetScheduledForDestroy());
    EXPECT_TRUE(light->GetScheduledForDestroy());
}

TEST_F(ZephSparkGeneratorTest, FlashingFlareRisesFallsAndEndsAfter140Ms)
{
    struct Row
    {
        int m_Time;
        float m_Alpha;
        bool m_Drawn;
        bool m_ShownAfter;
    };
    // The alpha rises to 255 in 70 ms and falls back in the next 70, so 35 ms and 105 ms both give
    // half, 127.5. At 141 ms the flare is drawn once more with alpha 0 and only then marked as
    // hidden, which is why 200 ms draws nothing.
    const Row rows[] = {
        {0, 0.0f, true, true},     {35, 127.5f, true, true}, {70, 255.0f, true, true},
        {105, 127.5f, true, true}, {140, 0.0f, true, true},  {141, 0.0f, true, false},
        {200, 0.0f, false, false},
    };
    CZephSparkGenerator* generator = AddGenerator(3);
    // The first call makes the burst and sets the zero point of the flash at 1000. The times in
    // the rows count from there.
    generator->OnFrameCall(1000, 16);
    int flareTime = 0;
    for (const Row& row : rows)
    {
        generator->OnFrameCall(1000 + row.m_Time, row.m_Time - flareTime);
        flareTime = row.m_Time;
        const int before = PolygonCount();
        generator->OnRender();
        ASSERT_EQ(PolygonCount(), before + (row.m_Drawn ? 1 : 0)) << row.m_Time;
        EXPECT_EQ(generator->GetFlareShown(), row.m_ShownAfter) << row.m_Time;
        // Without a new polygon the newest one would belong to an earlier row.
        if (!row.m_Drawn)
            continue;
        const kyUserPoly* flare = NewestPolygon();
        EXPECT_NEAR(flare->Verts[0].A, row.m_Alpha, 1e-3f) << row.m_Time;
        EXPECT_EQ(flare->Type, KY_USERPOLY_SPRITE);
        EXPECT_EQ(flare->NumVerts, 1);
        EXPECT_GE(flare->Scale, 0.15f);
        EXPECT_LT(flare->Scale, 0.30f);
    }
}

TEST_F(ZephSparkGeneratorTest, WithoutFlashTheFlareStaysOpaqueWhileTheGeneratorLives)
{
    CZephSparkGenerator* generator = AddGenerator(3, 1000, false);
    generator->OnFrameCall(1000, 16);
    // 500 ms is well past the 140 ms of a flash but within the life time of 1000 ms, so the flare
    // must still be there at full strength.
    generator->OnFrameCall(1500, 500);
    generator->OnRender();
    EXPECT_FLOAT_EQ(NewestPolygon()->Verts[0].A, 255.0f);
    EXPECT_TRUE(generator->GetFlareShown());
    EXPECT_WEXASSERT(generator->SetLifeTime(-2), "(a_LifeTime == ZEPHTIME_NONE ) || ( a_LifeTime >= 0 )");
}

// 400 seeds over ten bitmaps give 40 each on average. The limit of 15 is loose enough for uneven
// draws, yet it catches a bitmap that is hardly ever chosen.
TEST_F(ZephSparkGeneratorTest, FlaresPickEachOfTheTenBitmaps)
{
    std::vector<int> seen(10, 0);
    for (unsigned seed = 1; seed <= 400; ++seed)
    {
        crt::srand(seed);
        CZephSparkGenerator generator("SparkGenerator");
        const std::string name = generator.GetFlareBitmap()->GetName();
        // Takes the two digits after "Spark_", so Spark_07.bmp counts at index 6. A number outside
        // 1 to 10 makes at() throw instead of writing past the vector.
        ++seen.at(static_cast<size_t>(std::stoi(name.substr(6, 2)) - 1));
    }
    for (int count : seen)
        EXPECT_GT(count, 15);
}

TEST_F(ZephSparkGeneratorTest, AddedSparkFliesOffTheSurfaceAsAShortStreak)
{
    const kyVec3d up{0.0f, 1.0f, 0.0f};
    // No seed is set here, so the checks below are limits meant for any draw and not predicted
    // values.
    for (int i = 0; i < 200; ++i)
        ZephAddSpark(MODULE_CENTRE, m_SubLevel, &up);
    std::vector<CZephSpark*> sparks = Objects<CZephSpark>();
    ASSERT_EQ(sparks.size(), 200u);
    for (CZephSpark* spark : sparks)
    {
        // 90 ms ahead are two steps of 35 ms of spark time, whose gravity took 3.5 units a
        // second of the launch speed's upward part.
        EXPECT_GE(spark->GetHeadVelocity().Y + 3.5f, -1e-4f) << spark->GetName();
        // In contrast to the sparks of a burst, an added spark has already flown ahead when it
        // appears, so its head has left the starting point.
        EXPECT_FALSE(kyVec3d_Compare(&spark->GetHead(), &MODULE_CENTRE, 0.0f));
        EXPECT_TRUE(spark->GetEnabled());
    }
    // Without a normal some go downwards.
    for (int i = 0; i < 50; ++i)
        ZephAddSpark(MODULE_CENTRE, m_SubLevel, nullptr);
    int downwards = 0;
    for (CZephSpark* spark : Objects<CZephSpark>())
        downwards += spark->GetHeadVelocity().Y + 3.5f < 0.0f ? 1 : 0;
    EXPECT_GT(downwards, 0);

    // The newest spark gets its first frame call at 1000 and lives 250 ms from there: 1250 is
    // still within its life, 1251 is not.
    CZephSpark* spark = Objects<CZephSpark>().back();
    spark->OnFrameCall(1000, 16);
    spark->OnFrameCall(1250, 250);
    EXPECT_FALSE(spark->GetScheduledForDestroy());
    spark->OnFrameCall(1251, 1);
    EXPECT_TRUE(spark->GetScheduledForDestroy());
    // A missing normal is allowed, as used above, but a missing sub-level is an error.
    EXPECT_WEXASSERT(ZephAddSpark(MODULE_CENTRE, nullptr, &up), "m_Pointer");
}
