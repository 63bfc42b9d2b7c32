// The teleporter's sparks and show in the box room, seen from in front of it.
#include "KdTeleporterFX.h"
#include "KdShowTest.h"

#include "ZephLight.h"
#include "ZephSound.h"

#include "World/kyBSPRecord.h"
#include "World/kyVis.h"
#include "World/kyWorldRecord.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kd_show_test
{
namespace
{
const kyVec3d ORIGIN = {60.0f, -100.0f, 64.0f};
// The record stores pointers to these elements, so they must outlive the teleporter; a constant
// vector does not move them.
const std::vector<kyVec3d> EMITTERS = {{40, -120, 40}, {80, -120, 40}, {40, -120, 90}, {80, -120, 90}};

// A teleporter is built from the record, so a test that needs other values changes the record
// before it calls AddTeleporter.
class KdTeleporterFXTest : public CKdShowTest
{
protected:
    void SetUp() override
    {
        CKdShowTest::SetUp();
        if (IsSkipped())
            return;
        m_Record.Origin = ORIGIN;
        m_Record.Name = "Poort";
        m_Record.Enabled = 1;
        m_Record.RadiusTime = 2.0f;
        PlaceCamera(V(60.0f, -60.0f, 120.0f));
    }

    CKdTeleporterFX* AddTeleporter()
    {
        return Enter<CKdTeleporterFX>(CKdTeleporterFX::CreateFromEntity(&m_Record));
    }

    void Run(CKdTeleporterFX& a_Teleporter, int a_Ms, int a_Step = 20)
    {
        for (int ms = 0; ms < a_Ms; ms += a_Step)
        {
            Frame(a_Teleporter, a_Step);
            // The polygons of the step before are removed before the new ones are drawn. After a
            // run just the last frame's polygons are left, which lets a test count them.
            kyUser_RemoveOneFramePolys(m_SubLevel->GetKyrrexWorld());
            a_Teleporter.OnRender();
        }
    }

    // The braces zero the record, so an emitter slot that a test does not fill is null.
    KdTeleporterFXRecord m_Record{};
};

TEST_F(KdTeleporterFXTest, ASecondShowIsIgnoredAndADisabledTeleporterAnswersFalse)
{
    CKdTeleporterFX* teleporter = AddTeleporter();
    ASSERT_TRUE(teleporter->OnCommand("show", nullptr, CWSArgs()));
    EXPECT_EQ(teleporter->GetState(), CKdTeleporterFX::STATE_SHOWING);
    Run(*teleporter, 500);
    // Both values are saved before the second command and no frame runs until they are compared,
    // so any difference would come from the command itself.
    const kyVec3d orbiter = teleporter->GetOrbiter(0).m_Position;
    const float beamBottom = teleporter->GetBeamBottom();
    // The command is accepted in either spelling and answers true even though it changes nothing
    // while the show runs.
    EXPECT_TRUE(teleporter->OnCommand("Show", nullptr, CWSArgs()));
    EXPECT_EQ(teleporter->GetBeamBottom(), beamBottom) << "the beams do not start again";
    EXPECT_EQ(Distance(teleporter->GetOrbiter(0).m_Position, orbiter), 0.0f);

    EXPECT_TRUE(teleporter->OnCommand("disable", nullptr, CWSArgs()));
    EXPECT_FALSE(teleporter->OnCommand("Show", nullptr, CWSArgs()));
    EXPECT_TRUE(teleporter->OnCommand("Enable", nullptr, CWSArgs()));
    EXPECT_TRUE(teleporter->GetEnabled());
}

TEST_F(KdTeleporterFXTest, IdleSparksRiseOneFromEachEmitterInIndexOrder)
{
    // Slot 2 stays null: a gap must neither count as an emitter nor end the search for the ones
    // after it.
    m_Record.Emitters[0] = &EMITTERS[0];
    m_Record.Emitters[1] = &EMITTERS[1];
    m_Record.Emitters[3] = &EMITTERS[3];
    CKdTeleporterFX* teleporter = AddTeleporter();
    EXPECT_EQ(teleporter->GetEmitterCount(), 3);
    // 800 ms passes the emission at 750 but not the one due at 1500; the second run, up to 1600,
    // takes that in.
    Run(*teleporter, 800);
    ASSERT_EQ(teleporter->CountLivingSparks(), 3) << "one emission after 750 ms";
    const kyVec3d expected[] = {EMITTERS[0], EMITTERS[1], EMITTERS[3]};
    for (int index = 0; index < 3; ++index)
    {
        const CKdParticle& spark = teleporter->GetSpark(index);
        EXPECT_TRUE(spark.m_Alive);
        // A spark may drift less than one unit sideways. As neighbouring emitters differ by 40 in
        // x, this tells them apart and checks the order across the empty slot.
        EXPECT_LT(std::fabs(spark.m_Position.X - expected[index].X), 1.0f) << index;
        EXPECT_GT(spark.m_Position.Y, expected[index].Y) << "rising";
    }
    Run(*teleporter, 800);
    EXPECT_EQ(teleporter->CountLivingSparks(), 6) << "the next emission";
}

TEST_F(KdTeleporterFXTest, TheShowRunsBeamsGlowFlashAndBurstBackToIdle)
{
    CKdTeleporterFX* teleporter = AddTeleporter();
    EXPECT_NEAR(teleporter->GetCeiling().Y, CEILING_Y, 1e-3f);
    EXPECT_NEAR(teleporter->GetFloor().Y, FLOOR_Y, 1e-3f);
    ASSERT_TRUE(teleporter->GetLight() != nullptr);
    EXPECT_TRUE(teleporter->GetLight()->TestSubLevel());
    teleporter->OnCommand("Show", nullptr, CWSArgs());
    for (int orbiter = 0; orbiter < CKdTeleporterFX::NR_ORBITERS; ++orbiter)
        EXPECT_TRUE(teleporter->GetOrbiter(orbiter).m_Alive);
    // The three times stay at -1 until the event is first seen; the test for a negative value
    // keeps later frames from overwriting them.
    int glowAt = -1;
    int flashAt = -1;
    int idleAt = -1;
    float lowest = 1e9f;
    float highest = -1e9f;
    // The state is looked at after each single frame, so the times found are multiples of 20.
    // Beams that need 256 / 200 = 1.28 s can bring the glow at about 1300.
    for (int ms = 20; ms <= 7600; ms += 20)
    {
        Run(*teleporter, 20);
        lowest = std::min(lowest, teleporter->GetRingLow().Y);
        highest = std::max(highest, teleporter->GetRingLow().Y);
        if (teleporter->GetGlowOn() && glowAt < 0)
            glowAt = ms;
        if (teleporter->GetFlashOn() && flashAt < 0)
            flashAt = ms;
        if (teleporter->GetState() == CKdTeleporterFX::STATE_IDLE && idleAt < 0)
            idleAt = ms;
    }
    // 256 units of room at 200 a second, down to the floor.
    EXPECT_NEAR(glowAt, 1300, 60);
    EXPECT_NEAR(flashAt, 6840, 60) << "when the first orbiter dies";
    EXPECT_NEAR(idleAt - flashAt, 320, 40) << "the flash lasts 300 ms";
    // The ring is compared exactly at both ends of its travel, so its height has to be held at the
    // bounds and may not overshoot by part of a step.
    EXPECT_EQ(lowest, teleporter->GetFloor().Y);
    EXPECT_EQ(highest, teleporter->GetFloor().Y + 75.0f);
    EXPECT_GT(teleporter->CountLivingSparks(), 50) << "the ring sparks burst";
    EXPECT_TRUE(teleporter->GetSound(2).GetSound().IsNull()) << "the hum ends";
    EXPECT_NEAR(teleporter->GetLight()->GetRadius(), 110.0f, 1e-3f);
}

// The world keeps a polygon in the leaf of its first vertex and draws it when that leaf is
// seen: the beams, which reach from the ceiling down to the floor, are kept in the open
// room where the teleporter stands, not inside the ceiling, where nothing is drawn.
TEST_F(KdTeleporterFXTest, TheBeamsAreKeptInTheRoomWhereTheWorldDrawsThem)
{
    CKdTeleporterFX* teleporter = AddTeleporter();
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    int room = -1;
    // The leaf of the teleporter's own origin serves as the sample of open room that the beams are
    // compared with.
    ASSERT_TRUE(kyWorld_GetLeaf(world, &ORIGIN, &room));
    teleporter->OnCommand("Show", nullptr, CWSArgs());
    // Late enough for the beams to have reached the floor, at about 1300 ms, and well before the
    // flash at about 6840.
    Run(*teleporter, 3000);
    int beams = 0;
    for (const kyUserPoly& poly : TakeOneFramePolys())
    {
        // Only a beam is taller than the room is half high.
        if (poly.Verts[0].Y - poly.Verts[3].Y < CEILING_Y)
            continue;
        ++beams;
        // The distance from the start of the array is the leaf's index, which is used below to
        // look the leaf up in the BSP's array.
        const auto leaf = static_cast<int>(poly.Leaf - world->Leaves);
        // Contents are compared and not leaf numbers, since a beam may rightly start in another
        // open leaf than the origin's.
        EXPECT_EQ(world->BSP->Leaves[leaf].Contents, world->BSP->Leaves[room].Contents)
            << "beam " << beams << " first corner at height " << poly.Verts[0].Y;
    }
    // One beam for each orbiter. The count also keeps the test from passing when no polygon was
    // tall enough to be checked.
    EXPECT_EQ(beams, CKdTeleporterFX::NR_ORBITERS);
}

// The hum asks for 1.9 times full volume: the mixer takes no channel above full, so it
// plays at full, at 0.075 of its rate.
TEST_F(KdTeleporterFXTest, TheHumPlaysAtFullVolumeAndLowFrequency)
{
    CKdTeleporterFX* teleporter = AddTeleporter();
    teleporter->OnCommand("Show", nullptr, CWSArgs());
    const CWexRCPointer<CZephSound>& hum = teleporter->GetSound(2).GetSound();
    // Checked with an assertion that ends the test, because the pointer is used right after. No
    // frame has run: the command itself starts the sounds.
    ASSERT_TRUE(hum.IsNotNull());
    EXPECT_TRUE(hum->IsPlaying());
    EXPECT_EQ(hum->GetVolume(), 1.0f);
    EXPECT_EQ(hum->GetFrequency(), 0.075f);
    const CWexRCPointer<CZephSound>& start = teleporter->GetSound(0).GetSound();
    ASSERT_TRUE(start.IsNotNull());
    EXPECT_TRUE(start->IsPlaying());
    EXPECT_EQ(start->GetFrequency(), 0.5f);
}

TEST_F(KdTeleporterFXTest, WithoutAFloorBelowTheFloorIsTheOriginFacingUp)
{
    m_Record.Origin = V(5000.0f, 0.0f, 64.0f);
    // The camera moves along, so that the effect is seen from nearby as in the other tests.
    PlaceCamera(V(5000.0f, 0.0f, 120.0f));
    CKdTeleporterFX* teleporter = AddTeleporter();
    EXPECT_EQ(Distance(teleporter->GetFloor(), m_Record.Origin), 0.0f);
    EXPECT_EQ(Distance(teleporter->GetFloorNormal(), V(0.0f, 1.0f, 0.0f)), 0.0f);
    // With nothing above either, the ceiling is taken as 200 over the origin, which still gives
    // the beams a height to fall through.
    EXPECT_EQ(Distance(teleporter->GetCeiling(), V(5000.0f, 200.0f, 64.0f)), 0.0f);
    teleporter->OnCommand("Show", nullptr, CWSArgs());
    // In the room the show is over at about 6840 + 320 = 7160 ms, so this leaves some time to
    // spare.
    Run(*teleporter, 7500);
    EXPECT_EQ(teleporter->GetState(), CKdTeleporterFX::STATE_IDLE) << "the whole show still plays";
}
} // namespace
} // namespace kd_show_test
