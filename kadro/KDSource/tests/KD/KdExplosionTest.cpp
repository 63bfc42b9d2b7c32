// The hero's shot explosions: the time line each kind and size builds, and a running one
// with its flickering light.
#include "KdExplosionA.h"
#include "KdShotTest.h"

#include "Zeph3DSoundCell.h"
#include "Zeph3DSpriteCell.h"
#include "ZephBitmap.h"
#include "ZephCreateLightCell.h"
#include "ZephLight.h"
#include "ZephShockwaveCell.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace
{
constexpr kyVec3d CENTRE{0.0f, -60.0f, 64.0f};

// The time line is complete once an explosion is constructed, so its cells can be checked without
// running a frame. Only the later tests let time pass.
class KdExplosionTest : public kd_shot_test::CKdShotTest
{
protected:
    CKdExplosionA* AddExplosion(int a_Kind, float a_Size)
    {
        auto* explosion =
            new CKdExplosionA(CZephSoundFileName(ZEPH_SOUNDS_FOLDER, "kdshoot4.wav"), a_Kind, a_Size);
        explosion->SetEnabled(true);
        explosion->SetPosition(CENTRE);
        m_SubLevel->AddGameObject(explosion);
        return explosion;
    }
    // Keeps the order of the time line, so front() is the earliest cell of its type in the list.
    // The result is empty when there is none, which is why the ring is asked for only in rows that
    // have one.
    template <class Cell> static std::vector<Cell*> Cells(CKdExplosionA& a_Explosion)
    {
        std::vector<Cell*> cells;
        for (int i = 0; i < a_Explosion.GetAnimation().GetCellCount(); ++i)
            if (auto* cell = dynamic_cast<Cell*>(a_Explosion.GetAnimation().GetCell(i)))
                cells.push_back(cell);
        return cells;
    }
};
} // namespace

TEST_F(KdExplosionTest, EachKindBuildsRingSoundLightAndEightFramesInThatOrder)
{
    struct Row
    {
        int m_Kind;
        const char* m_Frame;     // the first frame's name
        const char* m_LastAlpha; // the eighth frame's alpha
        int m_RingStart;         // -1: no ring
        const char* m_Ring;
        float m_RingEnd;
        kyRGBA m_Light;
        float m_FirstSize; // frame units
        float m_LastSize;
    };
    const kyRGBA amber{255.0f, 192.0f, 0.0f, 255.0f};
    const Row rows[] = {
        {0, "Explosie01.bmp", "Explosie08_a.bmp", -1, "", 0.0f, amber, 0.5f, 0.7f},
        {1, "Expl_sup01.bmp", "Expl_sup08_a.bmp", 0, "Ring.bmp", 4.0f, amber, 0.5f, 0.7f},
        {2,
         "expl_gen01.bmp",
         "expl_gen_A_08.bmp",
         400,
         "Electricwave.bmp",
         0.2f,
         {34.0f, 218.0f, 40.0f, 255.0f},
         0.4f,
         0.0001f},
        {3,
         "expl_gen01_Red.bmp",
         "expl_gen_A_08.bmp",
         -1,
         "",
         0.0f,
         {80.0f, 245.0f, 220.0f, 255.0f},
         0.4f,
         0.0001f},
        {4, "expl_gen01_yel.bmp", "expl_gen_A_08.bmp", -1, "", 0.0f, amber, 0.4f, 0.0001f},
        // Any other kind is the standard one.
        {-3, "Explosie01.bmp", "Explosie08_a.bmp", -1, "", 0.0f, amber, 0.5f, 0.7f},
        {5, "Explosie01.bmp", "Explosie08_a.bmp", -1, "", 0.0f, amber, 0.5f, 0.7f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_Kind);
        CKdExplosionA* explosion = AddExplosion(row.m_Kind, 50.0f);
        EXPECT_EQ(explosion->GetName().rfind("ExplosionA#", 0), 0u);
        std::vector<std::string> classes;
        for (int i = 0; i < explosion->GetAnimation().GetCellCount(); ++i)
            classes.emplace_back(explosion->GetAnimation().GetCell(i)->GetClassName());
        // Kinds 1 and 2 put a ring in front and so have 11 cells; the others have 10. The order is
        // compared as well as the number.
        std::vector<std::string> expected;
        if (row.m_RingStart >= 0)
            expected.emplace_back("CZephShockwaveCell");
        expected.insert(expected.end(), {"CZeph3DSoundCell", "CZephCreateLightCell"});
        expected.insert(expected.end(), 8, "CZeph3DSpriteCell");
        EXPECT_EQ(classes, expected);

        if (row.m_RingStart >= 0)
        {
            // Kind 1 spreads its ring from 0.1 to 4 starting at once. Kind 2 waits 400 ms and only
            // doubles it, from 0.1 to 0.2. Both take 600 ms and fade to nothing.
            const CZephShockwaveCell* ring = Cells<CZephShockwaveCell>(*explosion).front();
            EXPECT_EQ(ring->GetStartTime(), row.m_RingStart);
            EXPECT_FLOAT_EQ(ring->m_StartScale, 0.1f);
            EXPECT_FLOAT_EQ(ring->m_EndScale, row.m_RingEnd);
            EXPECT_EQ(ring->m_LifeSpan.GetLifeTime(), 600);
            EXPECT_FLOAT_EQ(ring->m_EndAlpha, 0.0f);
        }
        const CZeph3DSoundCell* sound = Cells<CZeph3DSoundCell>(*explosion).front();
        EXPECT_STREQ(sound->GetFileName().GetName(), "kdshoot4.wav");
        EXPECT_FLOAT_EQ(sound->GetVolume(), 0.98f);
        const CZephCreateLightCell* light = Cells<CZephCreateLightCell>(*explosion).front();
        EXPECT_EQ(light->GetDuration(), 1000);
        EXPECT_EQ(light->GetDescription().m_RadiusZ, 180);
        EXPECT_EQ(light->GetDescription().m_RadiusA, 0);
        // One letter for each 100 ms step, ten letters for the 1000 ms of the light. A letter's
        // place between a and z sets the radius between m_RadiusA and m_RadiusZ.
        EXPECT_STREQ(light->GetDescription().m_RadiusAnimLetters, "pszzzspmea");
        EXPECT_FLOAT_EQ(light->GetDescription().m_ColorZ.R, row.m_Light.R);
        EXPECT_FLOAT_EQ(light->GetDescription().m_ColorZ.G, row.m_Light.G);
        EXPECT_FLOAT_EQ(light->GetDescription().m_ColorZ.B, row.m_Light.B);

        const std::vector<CZeph3DSpriteCell*> frames = Cells<CZeph3DSpriteCell>(*explosion);
        ASSERT_EQ(frames.size(), 8u);
        // The frames are 100 ms apart except the last, which starts at 699 and not at 700, the
        // same moment at which the explosion ends.
        const int starts[] = {0, 100, 200, 300, 400, 500, 600, 699};
        for (size_t i = 0; i < frames.size(); ++i)
            EXPECT_EQ(frames[i]->GetStartTime(), starts[i]);
        EXPECT_STREQ(frames.front()->GetFileName().GetName(), row.m_Frame);
        ASSERT_NE(frames.back()->GetAlphaFileName(), nullptr);
        EXPECT_STREQ(frames.back()->GetAlphaFileName()->GetName(), row.m_LastAlpha);
        // Size 50: a frame unit of 2.5.
        EXPECT_FLOAT_EQ(frames.front()->GetSize(), row.m_FirstSize * 2.5f);
        EXPECT_FLOAT_EQ(frames.back()->GetSize(), row.m_LastSize * 2.5f);
    }
}

TEST_F(KdExplosionTest, TheSizeGivesFrameUnitLightRadiusAndAVolumeBetween0Point4And0Point98)
{
    struct Row
    {
        float m_Size;
        float m_Unit;
        int m_Radius;
        float m_Volume;
    };
    // The radius is truncated from single precision: 10 x 0.01 x 360 falls just short of 36.
    const Row rows[] = {{0.0f, 0.0f, 0, 0.4f},      {10.0f, 0.5f, 35, 0.4f},   {24.5f, 1.225f, 88, 0.98f},
                        {35.0f, 1.75f, 126, 0.98f}, {50.0f, 2.5f, 180, 0.98f}, {75.0f, 3.75f, 270, 0.98f},
                        {15.0f, 0.75f, 53, 0.6f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_Size);
        CKdExplosionA* explosion = AddExplosion(CKdExplosionA::EK_YELLOW, row.m_Size);
        EXPECT_FLOAT_EQ(explosion->GetFrameUnit(), row.m_Unit);
        EXPECT_EQ(explosion->GetLightRadius(), row.m_Radius);
        EXPECT_FLOAT_EQ(explosion->GetVolume(), row.m_Volume);
        // The getters alone would not show that the values reach the time line, so the light and
        // sound cells are checked against the same row.
        EXPECT_EQ(Cells<CZephCreateLightCell>(*explosion).front()->GetDescription().m_RadiusZ, row.m_Radius);
        EXPECT_FLOAT_EQ(Cells<CZeph3DSoundCell>(*explosion).front()->GetVolume(), row.m_Volume);
    }
}

TEST_F(KdExplosionTest, ARunningExplosionFlipsItsFramesLightsUpFlickeringAndEndsAt699Ms)
{
    CKdExplosionA* explosion = AddExplosion(CKdExplosionA::EK_YELLOW, 50.0f);
    // A frame of 0 ms runs the cells that start at 0, so the first bitmap and the light exist
    // before any time has passed.
    Frame(0);
    ASSERT_TRUE(explosion->HasBitmap());
    EXPECT_EQ(explosion->GetBitmap()->GetName(), "expl_gen01_yel.bmp");
    EXPECT_FLOAT_EQ(explosion->GetSize(), 1.0f);
    ASSERT_EQ(Objects<CZephLight>().size(), 1u);
    CZephLight* light = Objects<CZephLight>().front();
    EXPECT_FLOAT_EQ(light->GetColor().G, 192.0f);
    EXPECT_FLOAT_EQ(light->GetPosition().X, CENTRE.X);

    // The radius steps every 100 ms through these shares of 180; sampled mid-step.
    const float shares[] = {0.6f, 0.72f, 1.0f, 1.0f, 1.0f, 0.72f, 0.6f, 0.48f, 0.16f, 0.0f};
    int ms = 0;
    for (int step = 0; step < 10; ++step)
    {
        // Stops at 50, 150, 250 ms and so on. Steps of 10 ms hit these times exactly, which the
        // comparisons with 650 and 750 below rely on.
        while (ms < step * 100 + 50)
        {
            Frame(10);
            ms += 10;
        }
        SCOPED_TRACE(ms);
        EXPECT_NEAR(light->GetRadius(), 180.0f * shares[step], 1e-3f);
        if (ms == 650)
        {
            // The fireball is all but gone from 600 ms on.
            EXPECT_EQ(explosion->GetBitmap()->GetName(), "expl_gen07_yel.bmp");
            EXPECT_FLOAT_EQ(explosion->GetSize(), 0.0001f * 2.5f);
            EXPECT_FALSE(explosion->GetScheduledForDestroy());
        }
        if (ms == 750)
        {
            EXPECT_TRUE(explosion->GetScheduledForDestroy()) << "the explosion outlives 699 ms";
        }
    }
    // At 950 ms the explosion has been over for some 250 ms, but its light runs on to its own end
    // at 1000 ms. The loop below goes past that.
    EXPECT_FALSE(light->GetScheduledForDestroy());
    while (ms < 1100)
    {
        Frame(10);
        ms += 10;
    }
    EXPECT_TRUE(light->GetScheduledForDestroy());
}

TEST_F(KdExplosionTest, TheExplosionEndsAtTheFirstFrameAtOrAfter699Ms)
{
    struct Row
    {
        int m_Step;
        int m_EndsAt;
    };
    // Frames of 100 ms reach 700 only; frames of 250 ms reach 750 only.
    const Row rows[] = {{1, 699}, {100, 700}, {250, 750}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_Step);
        CKdExplosionA* explosion = AddExplosion(CKdExplosionA::EK_SUPER, 50.0f);
        int ms = 0;
        // Starts the time line at 0, so that ms counts from the explosion's own beginning.
        Frame(0);
        // The limit of 2000 ms ends the loop if the explosion never does; the check of ms then
        // fails.
        while (!explosion->GetScheduledForDestroy() && ms < 2000)
        {
            Frame(row.m_Step);
            ms += row.m_Step;
        }
        EXPECT_EQ(ms, row.m_EndsAt);
        // The eighth bitmap is set even in the frame that ends the explosion. With steps of 250 ms
        // the calls come at 0, 250, 500 and 750, so the seventh frame at 600 has no call of its
        // own, and the eighth is still the one left showing.
        EXPECT_EQ(explosion->GetBitmap()->GetName(), "Expl_sup08.bmp");
    }
}
