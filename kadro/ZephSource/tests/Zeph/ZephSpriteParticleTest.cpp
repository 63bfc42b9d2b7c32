// Sprite particles fall under gravity and drag a trail that follows them in and out of
// sub levels; smoke puffs rise; trails grow by length or time, fade by age and drop what
// has faded.
#include "ZephEffectsTest.h"

#include "WexLog.h"
#include "ZephBuiltinNames.h"
#include "ZephEffectTexturedTrail.h"
#include "ZephSpriteParticle.h"

#include "crt/Rand.h"

#include "World/kyUserPoly.h"

#include <gtest/gtest.h>

namespace
{
// Shared start of the particles, puffs and actors. Its Y is 0, so a particle's Y position
// afterwards equals the distance it has fallen.
constexpr kyVec3d MODULE_START{60.0f, 0.0f, 64.0f};

// Particles are stepped inside the sub level through AddParticle, while bare trails are driven
// without an owner. A bare trail has to be told of its sub level before its first frame and again
// before it is destroyed, which NewTrail and Leave take care of.
class ZephSpriteParticleTest : public CZephEffectsTest
{
protected:
    // Returns a particle that is already in the sub level. Without a life time it does not run
    // out, however far a test moves the clock.
    CZephSpriteParticle* AddParticle(const kyVec3d& a_Velocity)
    {
        auto* particle = new CZephSpriteParticle(CZephGO::MakeNumberedName("Particle"), &BITMAP_SMOKE_GREEN);
        particle->SetPosition(MODULE_START);
        particle->SetLifeTime(ZEPHTIME_NONE);
        particle->SetVelocity(a_Velocity);
        particle->SetEnabled(true);
        m_SubLevel->AddGameObject(particle);
        return particle;
    }

    // A trail in the room, to be taken out by the test.
    std::unique_ptr<CZephEffectTexturedTrail> NewTrail()
    {
        // A trail asserts on frames and rendering until it has a sub level, so it enters one here.
        // The caller owns the trail and must call Leave before letting it go.
        auto trail = std::make_unique<CZephEffectTexturedTrail>("Trail");
        trail->DoOnSubLevelChange(nullptr, m_SubLevel);
        return trail;
    }
    // Without this step the trail's destructor writes an error about the missing
    // DoOnSubLevelChange() to the log.
    void Leave(CZephEffectTexturedTrail& a_Trail) { a_Trail.DoOnSubLevelChange(m_SubLevel, nullptr); }
};
} // namespace

TEST_F(ZephSpriteParticleTest, GravityPullsDownAndNeverUp)
{
    struct Row
    {
        float m_Gravity;
        float m_VelocityY;
    };
    // Half a second of gravity 2 takes 32 units a second.
    const Row rows[] = {{2.0f, -32.0f}, {0.0f, 0.0f}, {-3.0f, 0.0f}};
    // Gravity 2 for 0.5 s gives 2 * 32 * 0.5 = 32 units a second downwards. A negative gravity is
    // ignored and does not lift the particle.
    for (const Row& row : rows)
    {
        CZephSpriteParticle* particle = AddParticle({});
        particle->m_Gravity = row.m_Gravity;
        particle->OnFrameCall(1000, 500);
        EXPECT_FLOAT_EQ(particle->m_Velocity.Y, row.m_VelocityY) << row.m_Gravity;
        // The fall already uses the velocity of the same frame: -32 * 0.5 = -16. If the position
        // were moved before gravity was applied, it would still be 0 here.
        EXPECT_FLOAT_EQ(particle->GetPosition().Y, row.m_VelocityY * 0.5f) << row.m_Gravity;
    }
    CZephSpriteParticle* frozen = AddParticle({});
    frozen->m_Gravity = 1.0f;
    // A frozen velocity and gravity exclude each other, so calling ApplyGravity directly on such a
    // particle asserts.
    frozen->m_FreezeVelocity = true;
    EXPECT_WEXASSERT(frozen->ApplyGravity(16), "! m_FreezeVelocity");
    // The particle is in the sub level but cannot be looked up by its name; the tests reach such
    // objects by pointer or by type.
    EXPECT_EQ(m_SubLevel->FindGameObject(frozen->GetName()), nullptr);
}

TEST_F(ZephSpriteParticleTest, TrailFollowsTheParticleAndItsSubLevel)
{
    CZephSpriteParticle* particle = AddParticle({100.0f, 0.0f, 0.0f});
    // The particle is already in the sub level, so the new trail must join it at once and not wait
    // for the next change.
    particle->EnableTexturedTrail(true);
    CZephEffectTexturedTrail* trail = particle->GetTexturedTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->GetName(), "SpriteParticleTexturedTrail");
    EXPECT_EQ(trail->GetSubLevel().Get(), m_SubLevel.Get());
    EXPECT_EQ(trail->m_FadeTime, 300);
    EXPECT_FLOAT_EQ(trail->m_SegmentLength, 32.0f);
    EXPECT_EQ(trail->m_SegmentTime, 100);
    // Enabling twice keeps the existing trail, and with it the segments laid so far.
    particle->EnableTexturedTrail(true);
    EXPECT_EQ(particle->GetTexturedTrail(), trail);

    // The trail takes its alpha from the particle's vertex during the frame call, so the value has
    // to be set before it.
    particle->GetVertex().A = 99.0f;
    particle->OnFrameCall(1000, 16);
    // The first frame lays two segments: the fixed start and the head that moves with the
    // particle.
    EXPECT_EQ(trail->GetSegmentCount(), 2);
    EXPECT_FLOAT_EQ(trail->m_Alpha, 99.0f);
    // 20 units a step of 200 ms: the time rule leaves a segment behind every step.
    particle->OnFrameCall(1200, 200);
    EXPECT_EQ(trail->GetSegmentCount(), 3);
    EXPECT_FLOAT_EQ(trail->GetLastSegment().m_Position.X, particle->GetPosition().X);

    // Removal takes the trail out of the sub level together with the particle, and adding the
    // particle again brings the same trail back in.
    m_SubLevel->RemoveGameObject(particle);
    EXPECT_TRUE(trail->GetSubLevel().IsNull());
    m_SubLevel->AddGameObject(particle);
    EXPECT_EQ(trail->GetSubLevel().Get(), m_SubLevel.Get());
    particle->EnableTexturedTrail(false);
    EXPECT_EQ(particle->GetTexturedTrail(), nullptr);
    // Switching the trail off must take it out of the sub level before deleting it; otherwise its
    // destructor would have logged this text. The local trail pointer is not used after that.
    EXPECT_EQ(ErrorLog().find("DoOnSubLevelChange() not called"), std::string::npos);
}

TEST_F(ZephSpriteParticleTest, SmokePuffsRiseGrowAndFadeWithTheActorsFactors)
{
    const kyVec3d side{1.0f, 0.0f, 0.0f};
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        // A fixed seed per puff makes the random sizes, speeds and life times the same in each
        // run, so the bounds below cannot fail by chance.
        crt::srand(seed);
        // Odd seeds pass a normal and even ones do not. The list index is one less than the seed,
        // so the puffs at odd indices are those without a normal.
        ZephAddSmokeParticle(MODULE_START, m_SubLevel, seed % 2 ? &side : nullptr, 0.1f, 0.3f);
    }
    const std::vector<CZephSpriteParticle*> puffs = Objects<CZephSpriteParticle>();
    ASSERT_EQ(puffs.size(), 60u);
    int leftwards = 0;
    for (size_t i = 0; i < puffs.size(); ++i)
    {
        CZephSpriteParticle* puff = puffs[i];
        EXPECT_EQ(puff->GetName().rfind("SmokeParticle#", 0), 0u);
        EXPECT_GE(puff->GetSize(), 0.32f - 1e-6f);
        EXPECT_LT(puff->GetSize(), 0.48f);
        const float speed = kyVec3d_Length(&puff->m_Velocity);
        EXPECT_GE(speed, 5.0f - 1e-4f);
        EXPECT_LT(speed, 10.0f);
        // Upwards without a normal; with one, on its side, which may turn it down.
        if (i % 2 == 1)
            EXPECT_GT(puff->m_Velocity.Y, 0.0f);
        else
            EXPECT_GE(puff->m_Velocity.X, 0.0f);
        // Puffs with a normal along +X have been checked to have no negative X, so what is counted
        // here comes from the ones without. It shows that they spread to both sides and not just
        // upwards.
        leftwards += puff->m_Velocity.X < 0.0f ? 1 : 0;
        EXPECT_FLOAT_EQ(puff->m_SizeStartPercent, 40.0f);
        EXPECT_FLOAT_EQ(puff->m_AlphaEndPercent, 20.0f);
        const int lifeTime = puff->GetLifeTime().GetLifeTime();
        EXPECT_GE(lifeTime, 450);
        EXPECT_LE(lifeTime, 599);
    }
    EXPECT_GT(leftwards, 0);

    CZephSpriteParticle* puff = puffs.front();
    puff->OnFrameCall(1000, 16);
    // The size before the first frame is the base size; the frame then applies the start
    // percentage of 40.
    EXPECT_FLOAT_EQ(puff->GetSize(), puff->m_BaseSize * 0.4f);
    EXPECT_WEXASSERT(ZephAddSmokeParticle(MODULE_START, nullptr, nullptr, 0.1f, 0.3f), "m_Pointer");
    // A life time of -1 second fails the particle's own range check, which accepts zero and up or
    // ZEPHTIME_NONE.
    EXPECT_WEXASSERT(ZephAddSmokeParticle(MODULE_START, m_SubLevel, nullptr, 0.1f, -1.0f),
                     "(a_LifeTime == ZEPHTIME_NONE ) || ( a_LifeTime >= 0 )");
}

TEST_F(ZephSpriteParticleTest, DestroyableActorsPuffSmokeAndOthersDoNot)
{
    struct Row
    {
        const char* m_Name;
        const char* m_Ini;
        // Number of puffs the call adds, not the total in the sub level.
        size_t m_Puffs;
    };
    const Row rows[] = {{"Crate", "", 1}, {"Wall", "ActorDestroyable=0\n", 0}};
    for (const Row& row : rows)
    {
        WriteSettings(row.m_Name, std::string("[Actor]\nActorDefName=Figure\n") + row.m_Ini);
        CZephActor* actor = AddActor(NewActor(row.m_Name, std::string(row.m_Name) + ".act"), MODULE_START);
        // The crate's puff is still in the sub level when the wall has its turn, so the count is
        // compared with the one just before the call.
        const size_t before = Objects<CZephSpriteParticle>().size();
        actor->AddSmokeParticle(MODULE_START, nullptr, 0.0f);
        const std::vector<CZephSpriteParticle*> puffs = Objects<CZephSpriteParticle>();
        ASSERT_EQ(puffs.size(), before + row.m_Puffs) << row.m_Name;
        // For the wall the last puff in the list would be the crate's, so there is nothing new to
        // measure.
        if (row.m_Puffs == 0)
            continue;
        const int lifeTime = puffs.back()->GetLifeTime().GetLifeTime();
        EXPECT_GE(lifeTime, 450);
        EXPECT_LE(lifeTime, 599);
        EXPECT_GE(puffs.back()->GetSize(), 0.32f - 1e-6f);
        EXPECT_LT(puffs.back()->GetSize(), 0.48f);
    }
}

TEST_F(ZephSpriteParticleTest, TrailGrowsByLengthOrTimeAndKeepsTwoSegmentsWithoutRules)
{
    struct Row
    {
        float m_Length;
        int m_Time;
        int m_Segments;
    };
    // Ten steps of 10 units and 50 ms.
    const Row rows[] = {{-1.0f, -1, 2}, {25.0f, -1, 5}, {-1.0f, 120, 5}, {0.0f, 0, 2}};
    // A length of 25 is passed every third step, at 30, 60 and 90 units, which gives three
    // segments on top of the first two. A time of 120 ms is likewise passed at 150, 300 and 450
    // ms. Zero switches a rule off just as -1 does, and then only the start and the moving head
    // remain.
    for (const Row& row : rows)
    {
        auto trail = NewTrail();
        trail->m_SegmentLength = row.m_Length;
        trail->m_SegmentTime = row.m_Time;
        for (int step = 0; step <= 10; ++step)
            trail->DoOnFrameCall(1000 + step * 50, 50, {}, {10.0f * static_cast<float>(step), 0.0f, 64.0f});
        EXPECT_EQ(trail->GetSegmentCount(), row.m_Segments) << row.m_Length << " " << row.m_Time;
        EXPECT_FLOAT_EQ(trail->GetLastSegment().m_Position.X, 100.0f);
        EXPECT_FLOAT_EQ(trail->GetSegment(0).m_Position.X, 0.0f);
        Leave(*trail);
    }
    auto trail = NewTrail();
    // A segment added before the first frame call is ignored, since the trail has no start yet.
    trail->AddSegment(5, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(trail->GetSegmentCount(), 0);
    trail->DoOnFrameCall(10, 0, {}, {});
    trail->AddSegment(20, {1.0f, 2.0f, 3.0f});
    EXPECT_EQ(trail->GetSegmentCount(), 3);
    // The added segment becomes the one before the head, which stays last in the list.
    EXPECT_EQ(trail->GetPreviousSegment().m_Time, 20);
    EXPECT_WEXASSERT(trail->GetSegment(3), "a_Index>=0 && a_Index<GetSegmentCount()");
    Leave(*trail);
}

TEST_F(ZephSpriteParticleTest, TrailQuadsFadeByAgeAndTheFadedOnesAreDropped)
{
    auto trail = NewTrail();
    // The steps below take 51 ms, just over this limit, so each one after the first leaves a
    // segment behind.
    trail->m_SegmentTime = 50;
    // The alpha of 0 in this colour does not hide the trail; how opaque the quads are comes from
    // m_Alpha.
    trail->m_Color = {10.0f, 20.0f, 30.0f, 0.0f};
    // Segments at 0, 100, ..., 500 ms along X, the head at 500.
    for (int step = 0; step <= 10; ++step)
        trail->DoOnFrameCall(step * 51, 51, {}, {static_cast<float>(step * 10), 0.0f, 64.0f});
    const int segments = trail->GetSegmentCount();
    ASSERT_GE(segments, 6);
    const int before = PolygonCount();
    trail->DoOnRender();
    const int drawn = PolygonCount() - before;
    EXPECT_GT(drawn, 0);
    // Without fading there would be one quad for each pair of neighbours, segments - 1 in number.
    // The trail spans 510 ms, so its oldest pairs have faded and are skipped.
    EXPECT_LT(drawn, segments - 1);
    const kyUserPoly* newest = NewestPolygon();
    EXPECT_EQ(newest->NumVerts, 4);
    EXPECT_EQ(newest->Type, KY_USERPOLY_TEXTURED);
    EXPECT_FLOAT_EQ(newest->Verts[0].R, 10.0f);
    EXPECT_FLOAT_EQ(newest->Verts[0].U, 1.0f);
    EXPECT_FLOAT_EQ(newest->Verts[2].U, 0.0f);
    // The head's quad has no length yet; the one before spans 0.64 to each side of its path.
    EXPECT_FLOAT_EQ(newest->Verts[0].X, newest->Verts[3].X);
    // The newest polygon comes first in the frame's list, so the next one is the quad drawn just
    // before the head's.
    const kyUserPoly* quad = newest->NextOneFrame;
    ASSERT_NE(quad, nullptr);
    const kyVec3d across{quad->Verts[1].X - quad->Verts[0].X, quad->Verts[1].Y - quad->Verts[0].Y,
                         quad->Verts[1].Z - quad->Verts[0].Z};
    EXPECT_NEAR(kyVec3d_Length(&across), 1.28f, 1e-4f);
    // Vertices 0 and 3 lie at the two ends of the quad, one 10 unit step apart, while 0 and 1 span
    // its width.
    EXPECT_NEAR(quad->Verts[0].X - quad->Verts[3].X, 10.0f, 1e-4f);
    // The faded oldest segments are gone but one.
    EXPECT_LT(trail->GetSegmentCount(), segments);
    Leave(*trail);
}

TEST_F(ZephSpriteParticleTest, QuadAlphaOfExactlyFiveIsNotDrawnAndNoFadingDrawsAll)
{
    struct Row
    {
        int m_FadeTime;
        float m_Alpha;
        int m_Quads;
    };
    // A quad needs an alpha above 5, so 5.0 draws nothing and 5.01 does. Fade times of 0 and -1
    // both switch fading off.
    const Row rows[] = {{0, 5.0f, 0}, {-1, 5.01f, 3}, {0, 255.0f, 3}, {-1, 0.0f, 0}};
    for (const Row& row : rows)
    {
        auto trail = NewTrail();
        trail->m_SegmentTime = 100;
        trail->m_FadeTime = row.m_FadeTime;
        trail->m_Alpha = row.m_Alpha;
        // The first call lays two segments and the next two each pass the 100 ms rule, which makes
        // four segments and so three quads.
        for (int now : {0, 150, 300})
            trail->DoOnFrameCall(now, 150, {}, {static_cast<float>(now), 0.0f, 64.0f});
        ASSERT_EQ(trail->GetSegmentCount(), 4);
        const int before = PolygonCount();
        trail->DoOnRender();
        EXPECT_EQ(PolygonCount() - before, row.m_Quads) << row.m_FadeTime << " " << row.m_Alpha;
        // Rendering drops segments only through fading, so here the count stays the same even when
        // nothing is drawn.
        EXPECT_EQ(trail->GetSegmentCount(), 4);
        Leave(*trail);
    }
}

TEST_F(ZephSpriteParticleTest, TrailAssertsItsSubLevelOrderAndLogsALeftoverOnDeletion)
{
    CZephEffectTexturedTrail trail("Lost");
    EXPECT_WEXASSERT(trail.DoOnFrameCall(0, 0, {}, {}), "m_SubLevel.IsNotNull()");
    EXPECT_WEXASSERT(trail.DoOnRender(), "m_SubLevel.IsNotNull()");
    trail.DoOnSubLevelChange(nullptr, m_SubLevel);
    CWexRCPointer<CZephSubLevel> other(new CZephSubLevel("Other"));
    // A trail can be in one sub level at a time: it must leave the current one before entering
    // another, and it can only leave the one it is in.
    EXPECT_WEXASSERT(trail.DoOnSubLevelChange(nullptr, other),
                     "m_SubLevel.IsNull() || m_SubLevel==a_NewSubLevel");
    EXPECT_WEXASSERT(trail.DoOnSubLevelChange(other, nullptr),
                     "(a_OldSubLevel==m_SubLevel) || (m_SubLevel.IsNull())");
    {
        // The inner scope destroys this trail while it is still in the sub level, which is what
        // triggers the log line.
        CZephEffectTexturedTrail leftover("Leftover");
        leftover.DoOnSubLevelChange(nullptr, m_SubLevel);
    }
    EXPECT_NE(
        ErrorLog().find("CZephEffectTexturedTrail::~CZephEffectTexturedTrail(): DoOnSubLevelChange() not "
                        "called? ('Leftover')"),
        std::string::npos);
    // The refused changes left the trail in m_SubLevel, so it has to leave here or its destructor
    // would log the same error.
    trail.DoOnSubLevelChange(m_SubLevel, nullptr);
}
