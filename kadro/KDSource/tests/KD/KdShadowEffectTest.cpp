// The blob shadow in the box room, whose wall at Y -128 serves as flat ground under an
// owner probed along -Y, and particles bouncing off that wall.
#include "KdShadowEffect.h"
#include "KdEffectBitmap.h"
#include "KdParticle.h"

#include "ZephEngineTest.h"

#include "World/kyUserPoly.h"
#include "World/kyUserWorld.h"

#include <memory>

namespace
{
using zeph_engine_test::BitmapFile;

kyVec3d V(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}

// The plain game object of these tests: a named point.
class CPoint : public CZephGO
{
public:
    explicit CPoint(const std::string& a_Name, const kyVec3d& a_Position = {})
        : CZephGO(a_Name), m_Position(a_Position)
    {
    }
    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

private:
    kyVec3d m_Position;
};

class KdShadowEffectTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        // Colour and alpha pictures are written before the shadow is added to the room, because by
        // then its bitmap gets registered with the sub level.
        m_Game.WriteFile("Bitmaps/KdSdw.bmp", BitmapFile(8, 8, {40, 40, 40}));
        m_Game.WriteFile("Bitmaps/KdSdw_a.bmp", BitmapFile(8, 8, {128, 128, 128}));
        StartEngine();
        // After a skip m_SubLevel stays null, which is why TearDown tests it before leaving.
        if (IsSkipped())
            return;
        m_SubLevel = EnterBoxRoom();
        m_Shadow = new CKdShadowEffect(CZephGO::MakeNumberedName("KdActorShadow"));
        // From here the sub level owns the shadow and m_Shadow just points to it, so the tests
        // must not delete it.
        m_SubLevel->AddGameObject(m_Shadow);
    }

    void TearDown() override
    {
        // Leaving the sub level deletes its game objects.
        if (m_SubLevel.IsNotNull())
            m_SubLevel->Exit();
        // The fixture's reference is dropped before the engine is reset, so that it does not keep
        // the sub level alive past it.
        m_SubLevel = CZephEngine::SubLevelPointer();
        CZephEngine::ResetForTests();
        CZephEngineTest::TearDown();
    }

    CZephEngine::SubLevelPointer m_SubLevel;
    CKdShadowEffect* m_Shadow = nullptr;
};

TEST_F(KdShadowEffectTest, TheSquareLiesOnTheGroundOrBelowAnOwnerOverAVoid)
{
    struct Row
    {
        const char* Case;
        kyVec3d Owner;
        // Corner 0 - A + B lies at the ground point plus this.
        kyVec3d Ground;
    };
    // Flat ground 3 below the owner: 1.3 above it. No ground: 5 below the owner.
    const Row rows[] = {{"ground", V(10, -125, 64), V(10, -126.7f, 64)},
                        {"void", V(1000, 0, 64), V(1000, -5, 64)}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.Case);
        CPoint owner("Owner", row.Owner);
        ASSERT_TRUE(m_Shadow->Start(&owner));
        m_Shadow->DoOnFrameCall(1000, 20);
        // For the ground row, corner 0 comes to (-15.5, -126.2, 39) and corner 2 to (35.5, -127.2,
        // 89). The expected ground point at Y -126.7 is the wall at -128 plus 1.3.
        const kyVec3d& p = row.Ground;
        // A = (25, 0, 0) and B = (0, 0, -25) on level ground; the table adds half units.
        const kyVec3d corners[] = {V(p.X - 25.5f, p.Y + 0.5f, p.Z - 25), V(p.X + 25.5f, p.Y + 0.5f, p.Z - 25),
                                   V(p.X + 25.5f, p.Y - 0.5f, p.Z + 25),
                                   V(p.X - 25.5f, p.Y - 0.5f, p.Z + 25)};
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i = 0; i < 4; ++i)
        {
            const kyLVertex& vertex = m_Shadow->GetQuad()[i];
            EXPECT_NEAR(vertex.X, corners[i].X, 1e-3f) << i;
            EXPECT_NEAR(vertex.Y, corners[i].Y, 1e-3f) << i;
            EXPECT_NEAR(vertex.Z, corners[i].Z, 1e-3f) << i;
            EXPECT_EQ(vertex.U, uv[i][0]) << i;
            EXPECT_EQ(vertex.V, uv[i][1]) << i;
            EXPECT_EQ(vertex.A, 255.0f) << i;
        }
        // The shadow as an object reports its owner's height, not that of the square it draws.
        EXPECT_EQ(m_Shadow->GetPosition().Y, row.Owner.Y);
        // The owner dies at the end of each pass, so the shadow lets go of it first.
        m_Shadow->Stop();
    }
}

TEST_F(KdShadowEffectTest, StartFollowsOneOwnerAndStopsWhenItIsGone)
{
    EXPECT_FALSE(m_Shadow->Start(nullptr));
    EXPECT_FALSE(m_Shadow->IsRunning());
    CPoint other("Other", V(0, 0, 64));
    {
        // The inner block ends the owner's life while the shadow is still following it; "other" is
        // declared outside so that it survives.
        CPoint owner("Owner", V(0, -100, 64));
        EXPECT_TRUE(m_Shadow->Start(&owner));
        EXPECT_TRUE(m_Shadow->GetEnabled());
        // A second start with the same owner is refused while it is being followed. After the Stop
        // below, the same owner is accepted again.
        EXPECT_FALSE(m_Shadow->Start(&owner)) << "already following it";
        EXPECT_TRUE(m_Shadow->Start(&other)) << "switches to another";
        EXPECT_EQ(m_Shadow->GetOwner(), &other);
        m_Shadow->Stop();
        EXPECT_FALSE(m_Shadow->GetEnabled());
        EXPECT_TRUE(m_Shadow->Start(&owner));
        m_Shadow->DoOnFrameCall(1000, 20);
        EXPECT_TRUE(m_Shadow->IsRunning());
    }
    // By the end of the first frame call after the owner's death the shadow has stopped, disabled
    // itself and cleared its owner.
    m_Shadow->DoOnFrameCall(1020, 20);
    EXPECT_FALSE(m_Shadow->IsRunning()) << "the owner is gone";
    EXPECT_EQ(m_Shadow->GetOwner(), nullptr);
    EXPECT_FALSE(m_Shadow->GetEnabled());
}

TEST_F(KdShadowEffectTest, RenderAddsTheSquareForOneFrame)
{
    kyUser_WorldState* world = kyUser_GetWorldState(m_SubLevel->GetKyrrexWorld());
    ASSERT_NE(world, nullptr);
    m_Shadow->DoOnRender();
    EXPECT_EQ(world->OneFramePolys, nullptr) << "nothing while stopped";

    CPoint owner("Owner", V(0, -125, 64));
    ASSERT_TRUE(m_Shadow->Start(&owner));
    m_Shadow->DoOnFrameCall(1000, 20);
    m_Shadow->DoOnRender();
    // The list's head with no next entry means that one render adds exactly one polygon.
    const kyUserPoly* poly = world->OneFramePolys;
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->NextOneFrame, nullptr);
    EXPECT_EQ(poly->NumVerts, 4);
    EXPECT_EQ(poly->Flags, 1);
    // The comparison relies on KdLoadEffectBitmap giving the same engine bitmap for the same two
    // names.
    EXPECT_EQ(poly->Bitmap, KdLoadEffectBitmap("KdSdw.bmp", "KdSdw_a.bmp")->GetKyrrexBitmap());
    EXPECT_EQ(poly->Verts[2].X, m_Shadow->GetQuad()[2].X);
    // No frame is drawn in this test, so the polygon is taken out of the world by hand.
    kyUser_RemoveOneFramePolys(m_SubLevel->GetKyrrexWorld());
}

TEST_F(KdShadowEffectTest, EnteringASubLevelRegistersTheBitmapOnce)
{
    EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(KdLoadEffectBitmap("KdSdw.bmp", "KdSdw_a.bmp")));
    // SetUp has already registered the bitmap by adding the shadow. Entering the same sub level
    // again must cope with that and leave it registered.
    m_Shadow->DoOnSubLevelChange(CZephEngine::SubLevelPointer(), m_SubLevel);
    EXPECT_TRUE(m_SubLevel->GetBitmapHasBeenAdded(KdLoadEffectBitmap("KdSdw.bmp", "KdSdw_a.bmp")));
}

TEST_F(KdShadowEffectTest, ParticlesBounceOffTheWorld)
{
    CPoint* owner = new CPoint("Spout");
    // The owner goes to the room, which deletes it on leaving; the particle stays on the stack and
    // is driven by the test itself.
    m_SubLevel->AddGameObject(owner);
    CKdParticle particle("Drop", owner);
    particle.Init(0, -60, 64, 0, 0, 0, 0.0f, 0, nullptr, 0, CKdParticle::PM_PHYSICS, 0, -20, 0, 100, 0, 1, 0,
                  true, 10, 10, 10, false, false, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0);
    particle.Launch();
    // Stops at the first bounce, or after 150 updates of 20 ms if none comes, so a particle that
    // never reaches the wall fails the assertion below instead of hanging.
    for (int now = 1000; now < 4000 && particle.m_BounceCount == 0; now += 20)
        particle.Update(now, 20);
    ASSERT_EQ(particle.m_BounceCount, 1);
    EXPECT_GT(particle.m_Velocity.Y, 0.0f) << "reflected off the wall below";
    // The expected height is -126.24, give or take 0.5.
    EXPECT_NEAR(particle.m_Position.Y, -128.0f + 1.6f + 0.16f, 0.5f) << "the box rests against the wall";
    // Another 4 seconds in steps of 20 ms. The height is checked after each step, since a particle
    // that slips through the wall once would otherwise go unnoticed.
    for (int i = 0; i < 200; ++i)
    {
        particle.Move(20);
        ASSERT_GT(particle.m_Position.Y, -128.0f) << i;
    }
    EXPECT_GT(particle.m_BounceCount, 1);
}
} // namespace
