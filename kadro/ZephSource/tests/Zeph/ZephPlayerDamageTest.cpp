// The player's damage, death sequence and respawn, and the way point it occupies.
#include "ZephPlayerTest.h"

#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephSoundDef.h"
#include "ZephWayPoint.h"
#include "ZephWayPointSystem.h"
#include "ZephWorld.h"

#include "WaveWriter.h"

#include <numbers>
#include <string>

namespace zeph_player_test
{
namespace
{
// These names match the files SetUp writes into Sounds/, and HurtSoundName is compared against
// them. Renaming a sound means changing it here, in SetUp and in the table of the hurt voice test.
CZephSoundFileName MODULE_HurtLight(ZEPH_SOUNDS_FOLDER, "TestHurt1.wav");
CZephSoundFileName MODULE_HurtMedium(ZEPH_SOUNDS_FOLDER, "TestHurt2.wav");
CZephSoundFileName MODULE_HurtHeavy(ZEPH_SOUNDS_FOLDER, "TestHurt3.wav");
CZephSoundFileName MODULE_Death(ZEPH_SOUNDS_FOLDER, "TestDeath.wav");

// Value-initialised first, so any name the test does not set stays empty instead of holding
// garbage. The pointers refer to file-level objects, which outlive every fixture.
SZephPlayerSoundNames TestSoundNames()
{
    SZephPlayerSoundNames names{};
    names.HurtLight = &MODULE_HurtLight;
    names.HurtMedium = &MODULE_HurtMedium;
    names.HurtHeavy = &MODULE_HurtHeavy;
    names.Death = &MODULE_Death;
    return names;
}

class ZephPlayerDamageTest : public CZephPlayerTest
{
protected:
    // The base fixture is set up first, then the four waves are written, so they exist before a
    // test makes a player that may play them.
    void SetUp() override
    {
        CZephPlayerTest::SetUp();
        for (const char* name : {"TestHurt1.wav", "TestHurt2.wav", "TestHurt3.wav", "TestDeath.wav"})
        {
            // 2 * 22050 = 44100 bytes, which is one second of 16-bit mono at 22050 samples a
            // second.
            const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 22050));
            m_Game.WriteFile(std::string("Sounds/") + name, std::string(wave.begin(), wave.end()));
        }
    }

    // A player standing in the room with the test's sound names.
    CTestPlayer* StandingPlayer(const std::vector<worldfiles::Entity>& a_More = {})
    {
        // The player start comes first and the extra entities follow it in the same list, so both
        // belong to the room that is entered here.
        std::vector<worldfiles::Entity> entities = PlayerStart({80.0f, FLOOR_Y, 110.0f}, 0.0f);
        entities.insert(entities.end(), a_More.begin(), a_More.end());
        EnterRoomWith(entities);
        CTestPlayer* player = CreatePlayer();
        // The player keeps a pointer to the fixture's member, not to a local, so the names stay
        // valid after this method returns. They must be set before the first hit picks a voice.
        player->m_SoundNames = &m_SoundNames;
        RunFrames(*player, 2); // the hurt pause of the start has run out

        return player;
    }

    // Without a hurt sound the result is an empty string, so a search for a file name in it fails
    // as a normal expectation instead of going through a null pointer.
    static std::string HurtSoundName(const CTestPlayer& a_Player)
    {
        return a_Player.GetHurtSound().IsNull() ? "" : a_Player.GetHurtSound()->GetSoundDef()->GetName();
    }

    // Must outlive the players made by StandingPlayer, since they point to it.
    SZephPlayerSoundNames m_SoundNames = TestSoundNames();
};

// The world entity with a respawn text, so the level script puts the player back.
std::vector<worldfiles::Entity> WorldWithRespawnScript()
{
    // The typedef declares the keys and their types, and the second list gives the values. The u1
    // to u5 keys are declared but left unset; "respawn" is the one the respawn test depends on.
    return {worldfiles::Typedef("World", {{"origin", "point"},
                                          {"name", "string"},
                                          {"u1", "string"},
                                          {"u2", "string"},
                                          {"u3", "string"},
                                          {"u4", "string"},
                                          {"u5", "string"},
                                          {"respawn", "string"}}),
            {{"classname", "World"}, {"origin", "0 0 0"}, {"name", "World"}, {"respawn", "yes"}}};
}
} // namespace

TEST_F(ZephPlayerDamageTest, TheHurtVoiceFollowsTheDamageAndThePauseSilencesTheNextHit)
{
    struct SCase
    {
        float Damage;
        const char* Sound;
    };
    // The cases sit on both sides of each limit: 40 and more is the heavy voice, 10 up to just
    // below 40 the medium one, and anything less the light one. A hit of 0 still makes a sound.
    const SCase cases[] = {{40.0f, "TestHurt3.wav"},
                           {39.9f, "TestHurt2.wav"},
                           {10.0f, "TestHurt2.wav"},
                           {9.9f, "TestHurt1.wav"},
                           {0.0f, "TestHurt1.wav"}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.Damage);
        // A new room and player for each case, so health starts at 100 and no hurt pause is left
        // over from the case before.
        CTestPlayer* player = StandingPlayer();
        player->OnDamage(c.Damage, nullptr, nullptr);
        EXPECT_NE(HurtSoundName(*player).find(c.Sound), std::string::npos) << HurtSoundName(*player);
        EXPECT_FLOAT_EQ(player->Properties().GetHealth(), 100.0f - c.Damage);

        // Holding the first sound lets the test compare objects, not names: in the 40.0 case the
        // second hit would choose the same file again, and a name could not tell a new sound from
        // the old one.
        const CZephPlayer::SoundPointer first = player->GetHurtSound();
        player->OnDamage(45.0f, nullptr, nullptr);
        EXPECT_EQ(player->GetHurtSound().Get(), first.Get()) << "a second hit within the pause is silent";
        // Both hits add up: with 40 first, 100 - 40 - 45 = 15. The player survives in every case,
        // so the death cry never replaces the hurt voice.
        EXPECT_FLOAT_EQ(player->Properties().GetHealth(), 55.0f - c.Damage) << "but still costs health";
        // The room is left and the pointer cleared before the next case enters a room of its own.
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
    }
}

// The pool reaches up into the box of a player standing at the start, not of one beside it.
TEST_F(ZephPlayerDamageTest, ASecondInOozeCostsThreeHealth)
{
    // Set before StandingPlayer, which enters the room. The block spans x 60 to 100 and z 90 to
    // 127, around the start at x 80, z 110.
    m_MoreBlocks = {{{60, -128, 90}, {100, -120, 127}, "", 0x20000}};
    CTestPlayer* player = StandingPlayer();
    const float before = player->Properties().GetHealth();
    // Frames of 40 ms give 25 frames for the second. The loss is spread over frames, hence the
    // small tolerance below.
    RunFrames(*player, 1000 / FRAME_MS);
    EXPECT_NEAR(player->Properties().GetHealth(), before - 3.0f, 1e-3f);

    // x -60 is well outside the pool's 60 to 100. The health to compare with is read one frame
    // later, so anything that first frame still costs does not count against the dry second.
    player->SetPosition(CZephPlayer::GetRaisedPosition({-60.0f, FLOOR_Y, 110.0f}));
    RunFrames(*player, 1);
    const float beside = player->Properties().GetHealth();
    RunFrames(*player, 1000 / FRAME_MS);
    EXPECT_FLOAT_EQ(player->Properties().GetHealth(), beside);
}

TEST_F(ZephPlayerDamageTest, GodModeRefusesTheDamageButAnAttackerStillShowsItsDirection)
{
    CTestPlayer* player = StandingPlayer();
    CTestPlayer attacker;
    // Same x as the player but at z 300 against 110, so the attacker is behind a player who faces
    // along -z.
    attacker.Init({80.0f, STAND_Y, 300.0f}, 0.0f);
    player->Properties().SetGodMode(true);
    player->OnDamage(50.0f, &attacker, nullptr);
    EXPECT_FLOAT_EQ(player->Properties().GetHealth(), 100.0f);
    EXPECT_TRUE(player->GetHurtSound().IsNull());
    // The damage direction is recorded although health, voice and view stay untouched, so it must
    // be handled apart from the refusal of the damage.
    ASSERT_EQ(player->HUD().m_DamageDirections.size(), 1u);
    EXPECT_FLOAT_EQ(player->GetViewTilt().X, 0.0f) << "no tilt while invulnerable";

    player->Properties().SetGodMode(false);
    player->OnDamage(50.0f, &attacker, nullptr);
    EXPECT_FLOAT_EQ(player->Properties().GetHealth(), 50.0f);
    // The two tilts are summed as absolute values, so the check holds whichever axis and sign the
    // direction of the hit gives.
    EXPECT_GT(std::abs(player->GetViewTilt().X) + std::abs(player->GetViewTilt().Z), 0.1f);
}

TEST_F(ZephPlayerDamageTest, AFatalHitRollsTheViewAndAsksForARespawnAfterTwoSeconds)
{
    CTestPlayer* player = StandingPlayer();
    player->OnDamage(150.0f, nullptr, nullptr);
    EXPECT_TRUE(player->IsDead());
    EXPECT_TRUE(player->GetHurtSound().IsNull()) << "the death cry, not a hurt voice";

    RunFrames(*player, 1); // the dying phase starts counting at this frame
    const int start = m_Now;
    RunFrames(*player, 12);
    // Twelve frames are 480 ms; this half frame, called by hand, makes it 500 ms. Halfway through
    // the first 1000 ms the roll is half of a quarter turn, -pi/4 or about -0.785.
    m_Now += 20;
    player->OnFrameCall(m_Now, 20);
    EXPECT_NEAR(player->Input().m_Roll, -0.785f, 0.01f);
    // The 3000 ms limit ends the loop if the respawn is never asked for, and the check below then
    // fails instead of the test hanging.
    while (player->m_RespawnCalls == 0 && m_Now - start < 3000)
        RunFrames(*player, 1);
    EXPECT_NEAR(m_Now - start, 2000, 2 * FRAME_MS) << "two phases of 1000 ms, counted in frames";
    for (int frame = 0; frame < 5; ++frame)
    {
        EXPECT_NEAR(player->Input().m_Roll, -std::numbers::pi_v<float> / 2.0f, 1e-3f)
            << "the view stays on its side while the player waits";
        RunFrames(*player, 1);
    }
    EXPECT_GT(player->m_RespawnCalls, 1) << "asked again every few frames";
    EXPECT_FALSE(player->IsRespawnRequested()) << "no key pressed yet";
}

TEST_F(ZephPlayerDamageTest, ARespawnRestartsTheSubLevelOrAsksTheWorldScript)
{
    {
        CTestPlayer* player = StandingPlayer();
        // Health is set directly because DoRespawn is called by hand here, without running the
        // death sequence. Without a key it must leave the new sub level name empty.
        player->Properties().m_Health = 0.0f;
        player->DoRespawn();
        EXPECT_EQ(CZephApplication::Instance()->GetGame()->GetNewSubLevelName(), "")
            << "nothing without a key";
        player->Input().m_Jump = true;
        player->DoRespawn();
        EXPECT_EQ(CZephApplication::Instance()->GetGame()->GetNewSubLevelName(), "restart");
        // A restart through the game's sub level name does not count as a request to the world
        // script, so the flag stays off.
        EXPECT_FALSE(player->IsRespawnRequested());
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
        // Cleared so that the empty name checked at the end shows that the script's way does not
        // ask for a restart as well.
        CZephApplication::Instance()->GetGame()->SetNewSubLevelName("");
    }
    CTestPlayer* player = StandingPlayer(WorldWithRespawnScript());
    // The cast relies on index 0 of ENTITY_WORLD being the entity from WorldWithRespawnScript. The
    // object must then be added to the sub level, or FindWorldObject could not find it.
    CZephGO* world = CZephWorld::CreateFromEntity(
        static_cast<const SZephWorldEntity*>(m_SubLevel->GetEntity(ENTITY_WORLD, 0)));
    m_SubLevel->AddGameObject(world);
    ASSERT_EQ(CZephWorld::FindWorldObject(m_SubLevel), world);
    player->Input().m_Jump = true;
    player->DoRespawn();
    // The second call comes while the request is still open and must not start another one, so the
    // HUD holds a single respawn.
    player->DoRespawn();
    EXPECT_TRUE(player->IsRespawnRequested());
    ASSERT_EQ(player->HUD().m_Respawns.size(), 1u) << "asked once";
    EXPECT_EQ(player->HUD().m_Respawns[0].Duration, 2500);
    EXPECT_EQ(CZephApplication::Instance()->GetGame()->GetNewSubLevelName(), "");
}

TEST_F(ZephPlayerDamageTest, DoKillPlacesThePlayerWithFullHealthAndSkipsDeathHandlingFor5000Ms)
{
    CTestPlayer* player = StandingPlayer();
    player->OnDamage(150.0f, nullptr, nullptr);
    // The player is dead at this point, so the checks cover full recovery: health back to 100 and
    // the given floor point turned into the standing height.
    player->DoKill({80.0f, FLOOR_Y, 50.0f}, 0.0f);
    EXPECT_FLOAT_EQ(player->Properties().GetHealth(), 100.0f);
    EXPECT_FLOAT_EQ(player->GetPosition().Z, 50.0f);
    EXPECT_FLOAT_EQ(player->GetPosition().Y, STAND_Y);
    ASSERT_EQ(player->HUD().m_Respawns.size(), 1u);
    EXPECT_EQ(player->HUD().m_Respawns[0].Duration, 5000);
    EXPECT_FALSE(player->HUD().m_Respawns[0].Requested);
    // 125 frames of 40 ms make exactly 5000 ms. The limit is inclusive: the player still counts as
    // just placed then, and no longer one frame later.
    RunFrames(*player, 5000 / FRAME_MS);
    EXPECT_TRUE(player->IsJustPlaced());
    RunFrames(*player, 1);
    EXPECT_FALSE(player->IsJustPlaced());
}

TEST_F(ZephPlayerDamageTest, HealthSetToZeroByOtherMeansStillStartsTheDeathSequence)
{
    CTestPlayer* player = StandingPlayer();
    // OnDamage is not called, so the frame itself has to notice that health is gone. The loop
    // below stops at the first respawn call, which is why exactly one is expected.
    player->Properties().m_Health = 0.0f;
    const int start = m_Now;
    while (player->m_RespawnCalls == 0 && m_Now - start < 3000)
        RunFrames(*player, 1);
    EXPECT_EQ(player->m_RespawnCalls, 1) << "the dead player rolls over and asks for a respawn";
}
} // namespace zeph_player_test

namespace zeph_player_test
{
using ZephPlayerWayPointTest = CZephPlayerTest;

TEST_F(ZephPlayerWayPointTest, ThePlayerHoldsACursorOnTheNearestFreeWayPointWithin100Units)
{
    EnterRoomWith(PlayerStart({80.0f, FLOOR_Y, 110.0f}, 0.0f));
    CZephWayPointSystem* system = m_SubLevel->GetWayPointSystem();
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    const auto add = [&](float a_Z, const char* a_Name)
    {
        // The number of way points before adding serves as the id, so ids run 0, 1 in order of
        // creation. That holds only while the new point is added before the next is made.
        auto* wayPoint = new CZephWayPoint(world, 80.0f, STAND_Y, a_Z, a_Name,
                                           CZephWayPointId(system->GetNumberOfWayPoints()), system);
        system->AddWayPoint(wayPoint);
        return wayPoint;
    };
    // Seen from the start at z 110, near is 10 units away and far 170, so just the first is within
    // 100.
    CZephWayPoint* near = add(100.0f, "near");
    CZephWayPoint* far = add(-60.0f, "far");
    CTestPlayer* player = CreatePlayer();
    RunFrames(*player, 1);
    EXPECT_EQ(near->GetNumberOfCursors(), 1);
    EXPECT_EQ(far->GetNumberOfCursors(), 0);

    player->Input().m_Movement = kyVec3d{0.0f, 0.0f, -1.0f};
    RunFrames(*player, 20); // 192 units along -z: past the far point
    player->Input().m_Movement = kyVec3d{0.0f, 0.0f, 0.0f};
    RunFrames(*player, 1);
    EXPECT_EQ(near->GetNumberOfCursors(), 0) << "given back";
    EXPECT_EQ(far->GetNumberOfCursors(), 1);

    // The count is now 2, the player's own and the enemy's. On the next frame the player gives its
    // cursor back and does not take the point again, which leaves the enemy's 1.
    far->AddCursors(1); // an enemy stands there too
    RunFrames(*player, 1);
    EXPECT_EQ(far->GetNumberOfCursors(), 1) << "a taken way point is not occupied again";
}
} // namespace zeph_player_test
