// The hero's body: its shadow, the damage it hands to the player, and hiding while the
// hero places it.
#include "CharAnimActor.h"
#include "KdHeroTest.h"
#include "KDPlayer.h"
#include "KdShadowEffect.h"
#include "KdViewerPlayer.h"
#include "ZephTestPlayer.h"

#include "Actor/kyActor.h"
#include "dinput/DirectInput.h"

namespace
{
using CharAnimActorTest = kd_hero_test::CKdHeroTest;

// The viewer player, recording the damage it receives.
class CRecordingPlayer : public CKdViewerPlayer
{
public:
    // The last hit received; a later hit overwrites these fields, so m_Count is what tells one
    // call from several.
    float m_Amount = 0.0f;
    CZephGO* m_Attacker = nullptr;
    const kyVec3d* m_Position = nullptr;
    int m_Count = 0;

protected:
    // Stands in for the viewer player's own reaction and does not call it, so a hit leaves no
    // trace but these fields. The position is kept as the bare pointer, so the vector passed in
    // has to outlive the check.
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* a_Position) override
    {
        m_Amount = a_Amount;
        m_Attacker = a_Attacker;
        m_Position = a_Position;
        ++m_Count;
    }
};
} // namespace

TEST_F(CharAnimActorTest, TheBodyStartsDisabledWithADisabledShadowThatFollowsItIntoTheSubLevel)
{
    auto* body = new CCharAnimActor("Kadro", "Kadro.act");
    EXPECT_FALSE(body->GetEnabled());
    ASSERT_NE(body->GetShadow(), nullptr);
    // rfind with start 0 can match at the very beginning alone, so a result of 0 means the name
    // starts with this prefix; what follows the # is left open.
    EXPECT_EQ(body->GetShadow()->GetName().rfind("KdActorShadow#", 0), 0u);
    EXPECT_EQ(body->GetShadow()->GetParent(), body);
    EXPECT_FALSE(body->GetShadow()->GetEnabled());
    EXPECT_FALSE(body->IsHidden());

    m_SubLevel->AddGameObject(body);
    EXPECT_TRUE(body->GetShadow()->TestSubLevel());
    EXPECT_TRUE(body->GetShadow()->IsRunning());
    EXPECT_EQ(body->GetShadow()->GetOwner(), body);
}

TEST_F(CharAnimActorTest, DamageReachesThePlayerOfTheSubLevelOnlyInsideOne)
{
    auto* outside = new CCharAnimActor("Loose", "Kadro.act");
    // The body is in no sub level here, so there is no player to pass the hit to; the call just
    // has to return.
    outside->OnDamage(5.0f, nullptr, nullptr);
    delete outside;

    // The player already in the room has to go first, so that the recording one is the player the
    // body finds.
    ZephRemovePlayerForTests(*m_SubLevel);
    auto* player = new CRecordingPlayer();
    player->Init(CZephPlayer::GetRaisedPosition({80.0f, FLOOR_Y, 64.0f}), 0.0f);
    m_SubLevel->AddGameObject(player);
    auto* body = new CCharAnimActor("Kadro", "Kadro.act");
    m_SubLevel->AddGameObject(body);
    kd_hero_test::CPoint attacker("Attacker", {1.0f, 2.0f, 3.0f});
    const kyVec3d where{4.0f, 5.0f, 6.0f};
    body->OnDamage(12.5f, &attacker, &where);
    EXPECT_EQ(player->m_Count, 1);
    EXPECT_FLOAT_EQ(player->m_Amount, 12.5f);
    // Compares addresses, not values: the body must hand on the very attacker and position it was
    // given, not copies.
    EXPECT_EQ(player->m_Attacker, &attacker);
    EXPECT_EQ(player->m_Position, &where);
}

TEST_F(CharAnimActorTest, AHiddenBodyKeepsItsLastPlaceWhileTheHeroWalks)
{
    CKDPlayer* hero = AddHero({80.0f, FLOOR_Y, 110.0f}, 0.0f);
    // The hero places its body while running a frame, so the body's position means nothing to this
    // test before the first one.
    RunFrames(*hero, 1);
    CCharAnimActor* body = hero->GetActor();
    const kyVec3d placed = body->GetPosition();
    EXPECT_NEAR(placed.Y, FLOOR_Y, 1e-3f) << "the feet on the floor";
    EXPECT_NEAR(placed.Z, hero->GetPosition().Z, 1e-3f);

    body->Hide(false);
    // Read after Hide, so the comparison below covers just the five walking frames.
    const kyVec3d parked = body->GetPosition();
    EXPECT_TRUE(body->IsHidden());
    // The posted key reaches the game with the next ReadInputDevices and then stays down, through
    // the hidden frames and the one after Show.
    m_Host->PostKey(DIK_UP, true);
    m_Window->ReadInputDevices();
    RunFrames(*hero, 5);
    const kyVec3d stays = body->GetPosition();
    EXPECT_FLOAT_EQ(stays.Z, parked.Z);
    EXPECT_FLOAT_EQ(stays.Y, parked.Y);

    body->Show();
    EXPECT_FALSE(body->IsHidden());
    RunFrames(*hero, 1);
    EXPECT_NEAR(body->GetPosition().Z, hero->GetPosition().Z, 1e-3f);
    // The hero faces -Z, so walking lowers Z. One frame after Show brings the body the whole way
    // the hero went while it was hidden.
    EXPECT_LT(body->GetPosition().Z, placed.Z - 10.0f);
    m_Host->PostKey(DIK_UP, false);
    m_Window->ReadInputDevices();
}

TEST_F(CharAnimActorTest, TheHerosActorFileHasTheHandBoneAndEveryMotion)
{
    auto* body = new CCharAnimActor("Kadro", "Kadro.act");
    m_SubLevel->AddGameObject(body);
    kyXForm3d hand;
    EXPECT_TRUE(kyActor_GetBoneTransform(body->GetActor(), "KDGC_BIP01 R HAND", &hand));
    for (const char* motion : {"idle", "walkfw", "walkbw", "jump1", "jump2", "strafel", "strafer", "death", "hit",
                               "shoot1", "fall1", "re-spawn"})
    {
        body->SetMotion(motion, false, 1.0f);
        // Every motion in the list is 1000 ms long, so at time factor 1.0 a step of 500 ms gives a
        // progress of 500 / 1000 = 0.5.
        body->GetMotion().Advance(500);
        EXPECT_TRUE(body->GetMotion().IsInitialized()) << motion;
        EXPECT_EQ(body->GetMotion().GetLength(), 1000) << motion;
        EXPECT_NEAR(body->GetMotion().GetProgress(), 0.5f, 0.01f) << motion;
    }
}
