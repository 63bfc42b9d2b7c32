// The pick-up effect in the box room, seen by the engine's current camera.
#include "KdPickUpEffect.h"
#include "KdEffectBitmap.h"
#include "KdHeroTest.h"
#include "KdItemTest.h"

#include "ZephCamera.h"
#include "ZephEngine.h"

#include "World/kyUserPoly.h"
#include "World/kyUserWorld.h"

#include <cmath>

namespace
{
constexpr kyVec3d SPOT = {10.0f, -100.0f, 64.0f};

float Distance(const kyVec3d& a_A, const kyVec3d& a_B)
{
    kyVec3d d;
    kyVec3d_Subtract(&a_A, &a_B, &d);
    return kyVec3d_Length(&d);
}

kyVec3d At(const kyLVertex& a_Vertex)
{
    return {a_Vertex.X, a_Vertex.Y, a_Vertex.Z};
}

class KdPickUpEffectTest : public kd_hero_test::CKdHeroTest
{
protected:
    void SetUp() override
    {
        CKdHeroTest::SetUp();
        if (IsSkipped())
            return;
        kd_item_test::WriteItemFiles(m_Game);
        m_Effect = new CKdPickUpEffect(CZephGO::MakeNumberedName("CoinPickUpEffect"));
        m_SubLevel->AddGameObject(m_Effect);
    }

    // Frames a_Step ms apart adding up to a_Ms, the clock moved along.
    void Run(int a_Ms, int a_Step = 20)
    {
        for (int ms = 0; ms < a_Ms; ms += a_Step)
        {
            Now() += static_cast<DWORD>(a_Step);
            m_Effect->OnFrameCall(static_cast<int>(Now()), a_Step);
        }
    }

    // The one-frame polygons of one render, oldest first.
    std::vector<const kyUserPoly*> Render()
    {
        kyUser_RemoveOneFramePolys(m_SubLevel->GetKyrrexWorld());
        m_Effect->OnRender();
        std::vector<const kyUserPoly*> polys;
        for (const kyUserPoly* poly = kyUser_GetWorldState(m_SubLevel->GetKyrrexWorld())->OneFramePolys; poly;
             poly = poly->NextOneFrame)
            polys.insert(polys.begin(), poly);
        return polys;
    }

    void TearDown() override
    {
        if (m_SubLevel.IsNotNull())
            kyUser_RemoveOneFramePolys(m_SubLevel->GetKyrrexWorld());
        CKdHeroTest::TearDown();
    }

    CKdPickUpEffect* m_Effect = nullptr;
};
} // namespace

// The score's centre rises 75 f, its half size is 0.5 + 20 f and its alpha (1 - f) 255,
// with f = 1 - 0.9 of the life left; it faces the camera.
TEST_F(KdPickUpEffectTest, TheScoreRisesGrowsAndFadesInOneSecond)
{
    ASSERT_TRUE(m_Effect->Start(SPOT.X, SPOT.Y, SPOT.Z, 3));
    EXPECT_TRUE(m_Effect->GetEnabled());
    EXPECT_EQ(m_Effect->GetScorePicture(), 3);
    const kyVec3d camera = CZephEngine::Instance()->GetCurrentCamera()->GetPosition();
    struct SCase
    {
        int m_Ms; // time since the first frame
        float m_Rise;
        float m_Half;
        float m_Alpha;
        int m_Picture;
    };
    const SCase cases[] = {
        {0, 7.5f, 2.5f, 229.5f, 3},
        {500, 41.25f, 11.5f, 114.75f, 3},
        {1000, 75.0f, 20.5f, 0.0f, 3},
        {1020, 75.0f, 20.5f, 0.0f, CKdPickUpEffect::NO_PICTURE},
    };
    int elapsed = 0;
    for (const SCase& c : cases)
    {
        if (c.m_Ms == 0)
            Run(20);
        else
            Run(c.m_Ms - elapsed);
        elapsed = c.m_Ms;
        SCOPED_TRACE(c.m_Ms);
        const CKdPickUpEffect::Quad& quad = m_Effect->GetScoreQuad();
        const kyVec3d top = At(quad[0]);
        const kyVec3d bottom = At(quad[3]);
        EXPECT_NEAR((top.Y + bottom.Y) / 2.0f - SPOT.Y, c.m_Rise, 1e-3f);
        EXPECT_NEAR((top.Y - bottom.Y) / 2.0f, c.m_Half, 1e-3f);
        for (const kyLVertex& vertex : quad)
            EXPECT_NEAR(vertex.A, c.m_Alpha, 1e-3f);
        EXPECT_EQ(m_Effect->GetScorePicture(), c.m_Picture);
        // The left and right edges lie across the view, level, about the centre.
        kyVec3d across;
        const kyVec3d right = At(quad[1]);
        kyVec3d_Subtract(&right, &top, &across);
        across.X -= 1.0f; // the unit quad's corner offsets
        const kyVec3d view = {camera.X - SPOT.X, 0.0f, camera.Z - SPOT.Z};
        EXPECT_NEAR(across.X * view.X + across.Z * view.Z, 0.0f, 1e-2f);
        EXPECT_FLOAT_EQ(across.Y, 0.0f);
        EXPECT_NEAR((top.X + quad[1].X) / 2.0f, SPOT.X, 1e-3f);
    }
}

// Five rays whirl about the spot, shrinking into it from 30 units, their colour the
// effect's and their alpha their particle's; the show ends after a second.
TEST_F(KdPickUpEffectTest, TheRaysShrinkIntoTheSpotAndEndAfterASecond)
{
    ASSERT_TRUE(m_Effect->Start(SPOT.X, SPOT.Y, SPOT.Z, CKdPickUpEffect::NO_PICTURE));
    for (const int step : {20, 480, 400})
    {
        Run(step);
        for (int i = 0; i < CKdPickUpEffect::NR_RAYS; ++i)
        {
            SCOPED_TRACE(i);
            const CKdParticle& particle = m_Effect->GetParticle(i);
            ASSERT_TRUE(particle.m_Alive);
            const CKdPickUpEffect::Ray& ray = m_Effect->GetRay(i);
            EXPECT_NEAR(Distance(At(ray[0]), particle.m_Position), 10.0f, 1e-3f);
            EXPECT_NEAR(Distance(At(ray[1]), particle.m_Position), 10.0f, 1e-3f);
            EXPECT_NEAR(Distance(At(ray[2]), SPOT), 2.5f, 1e-3f);
            EXPECT_FLOAT_EQ(ray[0].Y, ray[1].Y) << "the side vector is level";
            for (const kyLVertex& vertex : ray)
            {
                EXPECT_FLOAT_EQ(vertex.A, static_cast<float>(particle.GetAlpha()));
                EXPECT_FLOAT_EQ(vertex.G, m_Effect->GetColour()[1]);
            }
        }
    }
    EXPECT_LT(Distance(m_Effect->GetParticle(0).m_Position, SPOT), 30.0f * 0.15f);
    EXPECT_EQ(Render().size(), 5u) << "five rays, no score";
    Run(140);
    EXPECT_FALSE(m_Effect->GetParticle(0).m_Alive);
    EXPECT_TRUE(Render().empty()) << "the rays stop at the first ended particle";
    Run(20);
    EXPECT_FALSE(m_Effect->GetEnabled()) << "the show is over";
    EXPECT_TRUE(Render().empty());
}

// Starts are refused only while the effect plays at that very spot: a second take at one
// spot, and an item at the origin, show the effect too.
TEST_F(KdPickUpEffectTest, AStartIsRefusedOnlyAtTheSpotWhereItStillPlays)
{
    const kyVec3d other = {SPOT.X, SPOT.Y, SPOT.Z + 1.0f};
    struct SCase
    {
        const char* m_What;
        kyVec3d m_At;
        int m_Picture;
        int m_RunBefore; // ms
        bool m_Started;
        int m_ShownPicture;
    };
    const SCase cases[] = {
        {"at the origin", {0.0f, 0.0f, 0.0f}, 1, 0, true, 1},
        {"a first take", SPOT, 2, 0, true, 2},
        {"again while playing", SPOT, 4, 100, false, 2},
        {"elsewhere while playing", other, 4, 100, true, 4},
        {"a second take at one spot", other, 0, 1200, true, 0},
        {"without a picture", SPOT, CKdPickUpEffect::NO_PICTURE, 1200, true, CKdPickUpEffect::NO_PICTURE},
        {"picture 5 is none", other, 5, 0, true, CKdPickUpEffect::NO_PICTURE},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        Run(c.m_RunBefore);
        EXPECT_EQ(m_Effect->Start(c.m_At.X, c.m_At.Y, c.m_At.Z, c.m_Picture), c.m_Started);
        EXPECT_TRUE(m_Effect->GetEnabled());
        EXPECT_EQ(m_Effect->GetScorePicture(), c.m_ShownPicture);
        Run(20);
        EXPECT_TRUE(m_Effect->GetParticle(4).m_Alive);
    }
}

// The colour wheel goes on from where the last show left it; "disable" and "enable"
// switch the effect, and a disabled one neither moves nor draws.
TEST_F(KdPickUpEffectTest, TheColourCarriesOverAndADisabledEffectDoesNothing)
{
    EXPECT_EQ(m_Effect->GetColour(), (std::array<float, 3>{20.0f, 255.0f, 20.0f}));
    ASSERT_TRUE(m_Effect->Start(SPOT.X, SPOT.Y, SPOT.Z, 0));
    Run(1100);
    ASSERT_FALSE(m_Effect->GetEnabled());
    const std::array<float, 3> colour = m_Effect->GetColour();
    EXPECT_NE(colour, (std::array<float, 3>{20.0f, 255.0f, 20.0f}));
    ASSERT_TRUE(m_Effect->Start(SPOT.X, SPOT.Y, SPOT.Z, 0));
    EXPECT_EQ(m_Effect->GetColour(), colour);

    EXPECT_TRUE(m_Effect->OnCommand("DISABLE", nullptr, {}));
    const kyVec3d before = m_Effect->GetParticle(0).m_Position;
    Run(200);
    EXPECT_EQ(m_Effect->GetColour(), colour);
    EXPECT_EQ(m_Effect->GetParticle(0).m_Position.X, before.X);
    EXPECT_TRUE(Render().empty());
    EXPECT_TRUE(m_Effect->OnCommand("Enable", nullptr, {}));
    EXPECT_TRUE(m_Effect->GetEnabled());
    EXPECT_FALSE(m_Effect->OnCommand("Burst", nullptr, {}));
}

// Entering a sub level registers the ray bitmap and the five score pictures; a shown
// score is drawn after the five rays with its picture.
TEST_F(KdPickUpEffectTest, TheBitmapsJoinTheSubLevelAndTheScoreDrawsItsPicture)
{
    for (const char* name : {"kaboom2", "score0", "score4"})
        EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(
            KdLoadEffectBitmap(std::string(name) + ".bmp", std::string(name) + "_a.bmp")))
            << name;
    ASSERT_TRUE(m_Effect->Start(SPOT.X, SPOT.Y, SPOT.Z, 4));
    Run(20);
    const std::vector<const kyUserPoly*> polys = Render();
    ASSERT_EQ(polys.size(), 6u);
    EXPECT_EQ(polys[0]->NumVerts, 3);
    EXPECT_EQ(polys[0]->Bitmap, KdLoadEffectBitmap("kaboom2.bmp", "kaboom2_a.bmp")->GetKyrrexBitmap());
    EXPECT_EQ(polys[5]->NumVerts, 4);
    EXPECT_EQ(polys[5]->Flags, 1);
    EXPECT_EQ(polys[5]->Bitmap, KdLoadEffectBitmap("score4.bmp", "score4_a.bmp")->GetKyrrexBitmap());
    EXPECT_EQ(polys[5]->Verts[0].U, 0.0f);
    EXPECT_EQ(polys[5]->Verts[2].V, 1.0f);
}
