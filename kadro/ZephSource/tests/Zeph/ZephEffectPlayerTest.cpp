// Effects that meet the player: a trip-bomb beam crossed by the player (the crossing
// sound, the second of waiting, the bomb blown up and the beam taken away), a laser's
// contact damage, and a bolt's damage while it flashes.
#include "ZephPlayerTest.h"

#include "ActorFiles.h"
#include "ZephEffectBeam.h"
#include "ZephEffectBolt.h"
#include "ZephEffectsTest.h"
#include "ZephExplosionA.h"
#include "ZephSoundDef.h"

#include "WaveWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zeph_player_test
{
namespace
{
// Fixture that writes the files the beam and the bolt load, then stands a player in the path of an
// effect. The tests call the effect's own update, so they decide how much time it sees.
class ZephEffectPlayerTest : public CZephPlayerTest
{
protected:
    void SetUp() override
    {
        CZephPlayerTest::SetUp();
        m_Game.WriteFile("Actors/trip_bomb.act", actorfiles::WriteActor(actorfiles::SampleActor()));
        // 2 * 22050 zero bytes are 22050 samples of 16 bits, one second of silence.
        const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 22050));
        for (const char* name : {"pickupweaponpart.wav", "Spark5.wav", "loopbzzt.wav"})
            m_Game.WriteFile(std::string("Sounds/") + name, std::string(wave.begin(), wave.end()));
        for (const char* name : {"beam.bmp", "beam_a.bmp", "bolt.bmp"})
            m_Game.WriteFile(std::string("Bitmaps/") + name, zeph_engine_test::BitmapFile(4, 4, {9, 9, 9}));
        // The trip bomb's explosion.
        ZephWriteEffectBitmaps(m_Game);
    }

    // The player standing at (80, floor, 110) and a beam of the type across its knees,
    // along X from the left wall to the right.
    CZephEffectBeam* BeamAcrossThePlayer(int a_Type)
    {
        // The player's room must be entered before the beam is made, because the beam is added to
        // that room.
        StandingPlayer();
        m_Entity = {};
        m_Entity.m_Name = "Wire";
        m_Entity.m_Start = {-120.0f, FLOOR_Y + 20.0f, 110.0f};
        // The record points at the fixture's end point instead of copying it, so m_End has to live
        // as long as the record is used.
        m_Entity.m_End = &m_End;
        m_Entity.m_Enabled = 1;
        m_Entity.m_Type = a_Type;
        auto* beam = static_cast<CZephEffectBeam*>(CZephEffectBeam::CreateFromEntity(&m_Entity));
        m_SubLevel->AddGameObject(beam);
        return beam;
    }

    void StandingPlayer()
    {
        EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 110.0f}, 0.0f));
        m_Player = CreatePlayer();
        RunFrames(*m_Player, 2);
    }

    kyVec3d m_End{120.0f, FLOOR_Y + 20.0f, 110.0f};
    // A member rather than a local, so that the record outlives the helper that makes a beam from
    // it.
    SZephEffectBeamEntity m_Entity{};
    CTestPlayer* m_Player = nullptr;
};
} // namespace

TEST_F(ZephEffectPlayerTest, ACrossedTripWireSoundsAndBlowsUpItsBombASecondLater)
{
    CZephEffectBeam* beam = BeamAcrossThePlayer(1);
    // A beam of type 1 comes with a bomb actor of its own. The name is copied, so the bomb can be
    // looked up later without asking the beam.
    const std::string bombName = beam->GetActorName();
    ASSERT_NE(m_SubLevel->FindGameObject(bombName), nullptr);
    beam->OnFrameCall(m_Now, FRAME_MS);
    EXPECT_TRUE(beam->GetWaiting());
    ASSERT_TRUE(beam->GetTriggerSound().IsNotNull());
    EXPECT_EQ(beam->GetTriggerSound()->GetSoundDef()->GetName(), "pickupweaponpart.wav");
    // Here waited is the time since the crossing, and each total below 1000 ms must leave the wire
    // in place. With frames of 20 ms, for example, the last check would be at 980 and the call
    // after the loop would come at 1000.
    for (int waited = FRAME_MS; waited < 1000; waited += FRAME_MS)
    {
        beam->OnFrameCall(m_Now += FRAME_MS, FRAME_MS);
        ASSERT_FALSE(beam->GetScheduledForDestroy()) << waited;
    }
    beam->OnFrameCall(m_Now += FRAME_MS, FRAME_MS);
    EXPECT_FALSE(beam->GetWaiting());
    EXPECT_TRUE(beam->GetScheduledForDestroy()) << "the bomb went off and took its wire along";
    // Scheduling only marks the bomb, which is still in the room and can be looked up.
    EXPECT_TRUE(m_SubLevel->GetGameObject(bombName)->GetScheduledForDestroy());
    int explosions = 0;
    for (const CZephGONode* node = m_SubLevel->GetGameObjects().GetHead(); node; node = node->m_Next)
        if (const auto* explosion = dynamic_cast<const CZephExplosionA*>(node->m_Object))
        {
            ++explosions;
            // The size is compared with a default explosion's, so the check holds even if that
            // default changes.
            EXPECT_FLOAT_EQ(explosion->GetSize(), CZephExplosionA().GetSize() * 0.5f) << "half size";
        }
    EXPECT_EQ(explosions, 1) << "the bomb's explosion";
}

TEST_F(ZephEffectPlayerTest, ALaserHurtsAtItsRateAndNeverTriggers)
{
    CZephEffectBeam* beam = BeamAcrossThePlayer(3);
    EXPECT_EQ(beam->GetActorName(), "");
    // At such a rate even a frame of 1 ms takes 100000 health, so one call is enough to kill.
    beam->OnFrameCall(m_Now, FRAME_MS);
    EXPECT_FALSE(beam->GetWaiting());
    EXPECT_TRUE(m_Player->IsDead()) << "100000000 a second";
}
TEST_F(ZephEffectPlayerTest, SoundsThatCannotBePreloadedAreReportedAndLeaveTheBeamSilent)
{
    // The file has to go before the beam is made, since the sounds are preloaded from then on.
    std::filesystem::remove(m_Game.HostPath("Sounds/loopbzzt.wav"));
    CZephEffectBeam* laser = BeamAcrossThePlayer(3);
    laser->OnFrameCall(m_Now, FRAME_MS);
    EXPECT_NE(ErrorLog().find("Cannot preload sound 'loopbzzt.wav'"), std::string::npos);
    EXPECT_TRUE(m_Player->IsDead()) << "the laser works without its hum";

    // Sound names of level data are bare names in the sounds folder.
    m_Entity.m_Type = 0;
    // SetUp did write Spark5.wav, so it is the folder in the name that gets it refused and not a
    // missing file.
    m_Entity.m_FirstSound = "..\\Sounds\\Spark5.wav";
    auto* beam = static_cast<CZephEffectBeam*>(CZephEffectBeam::CreateFromEntity(&m_Entity));
    m_SubLevel->AddGameObject(beam);
    EXPECT_NE(ErrorLog().find("Cannot preload sound '..\\Sounds\\Spark5.wav'"), std::string::npos);
    // The refused name is emptied, which leaves the beam with no first sound to ask for.
    EXPECT_EQ(beam->GetFirstSound(), "");
}

TEST_F(ZephEffectPlayerTest, ABoltHurtsThePlayerOnItsLineOnlyWhileItFlashes)
{
    StandingPlayer();
    const CZephPlayerGameProperties& properties = *m_Player->GetGameProperties();
    const float health = properties.GetHealth();
    // Jittered segments, but the damage follows the straight line from start to end.
    SZephEffectBoltEntity entity{"Zap",  nullptr,    {-120.0f, FLOOR_Y + 20.0f, 110.0f},
                                 1,      5.0f,       16,
                                 8,      "bolt.bmp", &m_End,
                                 0.5f,   0.5f,       0.1f,
                                 100.0f, nullptr,    nullptr};
    auto* bolt = static_cast<CZephEffectBolt*>(CZephEffectBolt::CreateFromEntity(&entity));
    m_SubLevel->AddGameObject(bolt);
    bolt->UpdateBolt(0.05f);
    EXPECT_NEAR(properties.GetHealth(), health - 5.0f, 1e-3f) << "0.05 s of 100 a second";
    // Whether this step still hurts is left open; the health is read after it, as the level that
    // the pause must keep.
    bolt->UpdateBolt(0.05f);
    const float paused = properties.GetHealth();
    bolt->UpdateBolt(0.05f);
    EXPECT_EQ(properties.GetHealth(), paused) << "nothing during the pause";
}
} // namespace zeph_player_test
