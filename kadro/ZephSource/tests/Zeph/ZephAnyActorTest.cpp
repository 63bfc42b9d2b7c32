// Placed actors in the effects' box room: creation from the record, placement against
// the nearest wall, floor or ceiling, the drop, and the burst into particles and a row
// of explosions.
#include "ZephEffectsTest.h"

#include "ZephActorSettings.h"
#include "ZephAnyActor.h"
#include "ZephExplosionA.h"
#include "ZephGlobalSettings.h"

#include "WexSetting.h"

#include <gtest/gtest.h>

namespace
{
// Tests fill one shared record, m_Entity, and call Create() for each actor. Values stay in the
// record between calls within a test, so a second Create() sees whatever the first left or wrote
// back unless the test sets the field again.
class ZephAnyActorTest : public CZephEffectsTest
{
protected:
    void SetUp() override
    {
        CZephEffectsTest::SetUp();
        // A skip in the base SetUp() only returns from that function, so it has to be asked for
        // here before going on.
        if (IsSkipped())
            return;
        m_Entity.m_ActorName = "Figure.act";
        m_Entity.m_Name = "Statue";
    }

    // The actor name a_Name of the figure, destroyable with one particle type of a_MinNr
    // to a_MaxNr pieces of the figure and a_Explosions explosions; the record uses it.
    void WriteBurstingSettings(const std::string& a_Name, int a_MinNr, int a_MaxNr, const char* a_Explosions)
    {
        // The record holds a bare char pointer, so the text lives in the member and the pointer is
        // taken again after each assignment. Pointing at a local string would leave it dangling
        // when this method returns.
        m_ActorName = a_Name + ".act";
        m_Entity.m_ActorName = m_ActorName.c_str();
        // The explosion count goes in as text, unlike the piece counts, so that a test can write a
        // fraction such as "2.5".
        WriteSettings(a_Name, std::string("[Actor]\nActorDefName=Figure\nActorDestroyable=1\n"
                                          "ActorNrParticleTypes=1\n[Explosion]\nExplodeNrExplosions=") +
                                  a_Explosions + "\n[ParticleType1]\nActorDefName=Figure.act\nMinNr=" +
                                  std::to_string(a_MinNr) + "\nMaxNr=" + std::to_string(a_MaxNr) + "\n");
    }

    // Runs the record through the real creation path and puts the result into the sublevel, where
    // Objects() and Pieces() find it. A refused record gives null, which is passed on unadded so
    // that a test can check for it.
    CZephAnyActor* Create()
    {
        CZephAnyActor* actor = CZephAnyActor::CreateFromEntity(&m_Entity, &Make);
        if (actor != nullptr)
            m_SubLevel->AddGameObject(actor);
        return actor;
    }

    // The callback CreateFromEntity() uses to construct the object, which lets the caller decide
    // the class that is created. It matches the constructor's parameters one to one.
    static CZephAnyActor* Make(const std::string& a_Name, const std::string& a_ActorName,
                               SZephAnyActorEntity* a_Entity)
    {
        return new CZephAnyActor(a_Name, a_ActorName, a_Entity);
    }

    // The particles in the room besides the placed actors.
    std::vector<CZephActorParticle*> Pieces() const
    {
        // A placed actor is itself a CZephActorParticle, so the list of particles contains the
        // figures too and the cast sorts them out. The order of Objects() is kept, because the
        // tests take the entries behind an earlier count as the new ones.
        std::vector<CZephActorParticle*> pieces;
        for (CZephActorParticle* particle : Objects<CZephActorParticle>())
            if (dynamic_cast<CZephAnyActor*>(particle) == nullptr)
                pieces.push_back(particle);
        return pieces;
    }

    // Value-initialised, so fields a test leaves alone are zero or null. Creation gets its address
    // and may correct it, as it does with a bad place mode.
    SZephAnyActorEntity m_Entity{};
    // Backs m_Entity.m_ActorName once WriteBurstingSettings() has run; changing it without setting
    // that pointer again would break the record.
    std::string m_ActorName;
};
} // namespace

TEST_F(ZephAnyActorTest, TheRecordSetsUpTheActorAndABadPlaceModeReadsZero)
{
    m_Entity.m_Origin = {60.0f, -100.0f, 64.0f};
    // No such mode exists, and the correction to 0 is expected in the record as well as in the
    // actor.
    m_Entity.m_PlaceMode = 7;
    m_Entity.m_Scale = 0.0f;
    m_Entity.m_RotationY = 90.0f;
    CZephAnyActor* actor = Create();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(m_Entity.m_PlaceMode, 0);
    EXPECT_EQ(actor->GetPlaceMode(), 0);
    // The object's name is the record's name plus "#" and a suffix, so only the start is compared;
    // rfind with position 0 looks nowhere but at the beginning. The plain name remains available
    // through GetWexName().
    EXPECT_EQ(actor->GetName().rfind("Statue#", 0), 0u);
    EXPECT_EQ(actor->GetWexName(), "Statue");
    EXPECT_TRUE(actor->GetEnabled());
    EXPECT_TRUE(actor->GetIsRegisteredByName());
    // Not placed; the settings' scale stays; the rotation in radians.
    EXPECT_FLOAT_EQ(actor->GetPosition().Y, -100.0f);
    EXPECT_FLOAT_EQ(actor->GetScale().X, 1.0f);
    EXPECT_NEAR(actor->GetRotation().Y, 1.5707963f, 1e-5f);
    // A non-destroyable figure keeps no burst.
    actor->DestroyActor();
    EXPECT_TRUE(Pieces().empty());
    EXPECT_TRUE(Objects<CZephExplosionA>().empty());

    m_Entity.m_ActorName = nullptr;
    // The report prints whole numbers cut toward zero: 1.9 becomes 1 and -2.5 becomes -2, not -3.
    m_Entity.m_Origin = {1.9f, -2.5f, 3.0f};
    EXPECT_EQ(Create(), nullptr);
    EXPECT_NE(ErrorLog().find("Any actor at position (1,-2,3) has no name"), std::string::npos);
}

TEST_F(ZephAnyActorTest, AMotionSpeedOutsideTheRangeIsReportedAndPlaysAtOne)
{
    m_Entity.m_Origin = {60.0f, -100.0f, 64.0f};
    m_Entity.m_Motion = "Nod";
    m_Entity.m_MotionSpeed = 1000.0f;
    ASSERT_NE(Create(), nullptr);
    // Taking the errors also empties the list, so the check for the second actor below sees just
    // its own reports.
    EXPECT_EQ(TakeReportedErrors(), (std::vector<std::string>{"Invalid MotionSpeed 1000.000000"}));
    // This text stands for no motion. The speed in the record is still 1000, yet it is not
    // reported, since there is nothing to play.
    m_Entity.m_Motion = "<NULL>";
    ASSERT_NE(Create(), nullptr);
    EXPECT_TRUE(TakeReportedErrors().empty());
}

TEST_F(ZephAnyActorTest, PlacementTakesTheNearestSurfaceAndTheEarlierDirectionOnATie)
{
    struct SCase
    {
        int m_PlaceMode;
        kyVec3d m_Origin;
        // Which axis moves, and the expected value as surface + factor x the box size.
        int m_Axis;
        // A wall holds the figure by its middle, so with a box 20 deep the expected Z is 128 - 0.5
        // x 20 = 118. On the floor the factor is 0 and the position is the floor itself; under the
        // ceiling it is -1, a whole height below.
        float m_Surface;
        float m_SizeFactor;
    };
    // Walls at X and Z of the room: +Z and +X at equal distance, +Z wins; the floor
    // nearer than the ceiling; the ceiling nearer than the floor.
    const SCase cases[] = {
        {1, {64.0f, -100.0f, 64.0f}, 2, 128.0f, -0.5f},
        {2, {60.0f, -100.0f, 64.0f}, 1, -128.0f, 0.0f},
        {2, {60.0f, 100.0f, 64.0f}, 1, 128.0f, -1.0f},
    };
    for (const SCase& c : cases)
    {
        m_Entity.m_PlaceMode = c.m_PlaceMode;
        m_Entity.m_Origin = c.m_Origin;
        CZephAnyActor* actor = Create();
        ASSERT_NE(actor, nullptr);
        // Only differences of the corners are used, so the sizes come out the same wherever the
        // box lies.
        const kyExtBox box = actor->GetRenderBox();
        const float size[3] = {box.Max.X - box.Min.X, box.Max.Y - box.Min.Y, box.Max.Z - box.Min.Z};
        const kyVec3d position = actor->GetPosition();
        const float placed[3] = {position.X, position.Y, position.Z};
        const float origin[3] = {c.m_Origin.X, c.m_Origin.Y, c.m_Origin.Z};
        for (int axis = 0; axis < 3; ++axis)
        {
            // The two axes that are not placed have to keep the record's origin, which shows that
            // the figure moved straight to the surface.
            const float expected =
                axis == c.m_Axis ? c.m_Surface + c.m_SizeFactor * size[axis] : origin[axis];
            EXPECT_NEAR(placed[axis], expected, 0.2f) << c.m_PlaceMode << " axis " << axis;
        }
    }
    EXPECT_TRUE(TakeReportedErrors().empty());
}

TEST_F(ZephAnyActorTest, DropLaunchesTheFallOnceAndIsAlwaysAnswered)
{
    // Halfway between floor and ceiling, so that there is a height to fall through.
    m_Entity.m_Origin = {60.0f, 0.0f, 64.0f};
    CZephAnyActor* actor = Create();
    ASSERT_NE(actor, nullptr);
    EXPECT_FALSE(actor->GetIsMoving());
    EXPECT_TRUE(actor->OnCommand("DROP", nullptr, {}));
    EXPECT_TRUE(actor->GetIsMoving());
    // A thrown particle may expire, but a dropped figure has to stay in the room, hence no life
    // time.
    EXPECT_EQ(actor->GetParticleLifeTime().GetLifeTime(), ZEPHTIME_NONE);
    // A hundred frames of 20 ms, two seconds of falling.
    for (int now = 1000; now < 3000; now += 20)
        actor->OnFrameCall(now, 20);
    EXPECT_LT(actor->GetPosition().Y, -100.0f);
    // Written in lower case this time: the command is recognised in either case, and it still
    // counts as handled after the fall has been launched.
    EXPECT_TRUE(actor->OnCommand("drop", nullptr, {}));
}

TEST_F(ZephAnyActorTest, TheBurstThrowsTheAllowedParticlesAndARowOfExplosions)
{
    struct SCase
    {
        int m_Effects;
        int m_MinNr;
        int m_MaxNr;
        const char* m_Explosions;
        int m_LowestParticles;
        int m_HighestParticles;
        int m_ExplosionCount;
    };
    // The columns follow SCase. Rows 0 and 2 give MinNr 4 and MaxNr 1, the wrong way round, and
    // still expect between 1 and 4 pieces, with the display setting raising the lower bound to 3
    // in row 0. Row 1 allows 9 pieces but gets exactly 4. An explosion count of "2.5" gives three.
    const SCase cases[] = {
        {1, 4, 1, "2.5", 3, 4, 3},
        {0, 4, 9, "0", 4, 4, 0},
        {3, 4, 1, "6", 1, 4, 6},
        {2, 2, 6, "1", 2, 4, 1},
    };
    for (const SCase& c : cases)
    {
        // The setting is global and outlives the row, so each row sets it before the figure
        // exists.
        GET_GLOBAL_SETTING_DisplayEffects().SetValue(std::to_string(c.m_Effects));
        // The offset of the row in the table makes the names Rock0 to Rock3, so no row reads a
        // settings file written for another.
        WriteBurstingSettings(std::string("Rock") + std::to_string(&c - cases), c.m_MinNr, c.m_MaxNr,
                              c.m_Explosions);
        m_Entity.m_Origin = {60.0f, -60.0f, 64.0f};
        CZephAnyActor* actor = Create();
        ASSERT_NE(actor, nullptr);
        ASSERT_TRUE(actor->GetDestroyable());
        // Pieces and explosions of earlier rows are still in the room, so what this burst adds is
        // counted from here.
        const size_t piecesBefore = Pieces().size();
        const size_t explosionsBefore = Objects<CZephExplosionA>().size();
        // Box and position are read before the burst, so the expected row does not depend on what
        // destruction does to the figure.
        const kyExtBox box = actor->GetWorldBox();
        const kyVec3d position = actor->GetPosition();
        actor->DestroyActor();
        const std::vector<CZephActorParticle*> pieces = Pieces();
        const int thrown = static_cast<int>(pieces.size() - piecesBefore);
        EXPECT_GE(thrown, c.m_LowestParticles) << c.m_Explosions;
        EXPECT_LE(thrown, c.m_HighestParticles) << c.m_Explosions;
        for (size_t i = piecesBefore; i < pieces.size(); ++i)
        {
            EXPECT_TRUE(pieces[i]->GetIsMoving());
            EXPECT_GT(pieces[i]->m_Velocity.Y, 0.0f) << "sprayed upward";
        }
        const std::vector<CZephExplosionA*> explosions = Objects<CZephExplosionA>();
        EXPECT_EQ(static_cast<int>(explosions.size() - explosionsBefore), c.m_ExplosionCount)
            << c.m_Explosions;
        // Each explosion carries the same percentage whether the row has one, three or six; the
        // damage is not divided among them.
        for (size_t i = explosionsBefore; i < explosions.size(); ++i)
            EXPECT_FLOAT_EQ(explosions[i]->m_DamagePercentage, 25.0f * 0.46875f);
        if (c.m_ExplosionCount != 3)
            continue;
        // Row 2 along the figure's longest axis, Z: the middle, then 0.2 and 0.8 of it.
        const float extent = box.Max.Z - box.Min.Z;
        // The fractions below hold for the longest axis only, so the test first makes sure that
        // this is Z for the sample figure.
        ASSERT_GT(extent, box.Max.X - box.Min.X);
        ASSERT_GT(extent, box.Max.Y - box.Min.Y);
        const float fractions[] = {0.5f, 0.2f, 0.8f};
        for (int k = 0; k < 3; ++k)
        {
            // Explosions are compared in creation order. With an extent of 100 they are expected
            // 50, 20 and 80 from the lower end, each within 5.1, so neighbouring places, 30 apart,
            // cannot be confused.
            const float z = explosions[explosionsBefore + k]->GetPosition().Z;
            EXPECT_NEAR(z, position.Z + box.Min.Z + fractions[k] * extent, 0.051f * extent) << k;
        }
    }
    EXPECT_TRUE(TakeReportedErrors().size() <= 1) << "at most the one not-preloaded warning";
}

TEST_F(ZephAnyActorTest, AParticleWithADirectionFliesIntoItsHalfSpace)
{
    WriteBurstingSettings("Rock", 1, 1, "1");
    m_Entity.m_Origin = {60.0f, -60.0f, 64.0f};
    CZephAnyActor* actor = Create();
    ASSERT_NE(actor, nullptr);
    CZephActorContents& type = actor->GetSettings()->GetParticleType(0);
    // A cube reaching one unit to each side of the base, which is why X may differ from 0 by up to
    // 1 below.
    const kyExtBox box = {{-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}};
    const kyVec3d directions[] = {
        {1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}};
    const kyVec3d base = {0.0f, 0.0f, 64.0f};
    for (const kyVec3d& direction : directions)
        for (int i = 0; i < 8; ++i)
        {
            AddActorParticle(actor, box, type, &base, &direction);
            // The particle just added is taken to be the last one, which relies on new objects
            // being appended.
            CZephActorParticle* thrown = Pieces().back();
            // Zero or more means at most 90 degrees away from the direction. Only the sign
            // matters, so {-1, 1, 0} need not have unit length.
            EXPECT_GE(kyVec3d_DotProduct(&thrown->m_Velocity, &direction), 0.0f);
            EXPECT_NEAR(thrown->GetPosition().X, 0.0f, 1.0f);
            EXPECT_EQ(thrown->GetSunTestInterval(), -1);
        }
    // The first particle of a type that was not preloaded warns once.
    const std::vector<std::string> errors = TakeReportedErrors();
    EXPECT_LE(errors.size(), 1u);
}
