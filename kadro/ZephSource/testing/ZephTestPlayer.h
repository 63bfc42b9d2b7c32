#pragma once
// The player of the framework's test game: a CZephPlayer with an input that the test
// steers, properties with a plain health count and a HUD that records what it is told.
// It plays no sounds unless a test gives it names. The sub level that makes it from its
// start entity owns it.

#include "ZephHUD.h"
#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"
#include "ZephPlayerInput.h"

#include <vector>

// What the test wants the player to do; clones carry it.
class CTestPlayerInput : public CZephPlayerInput
{
public:
    CZephPlayerInput* Clone() const override { return new CTestPlayerInput(*this); }
    // Everything back to standing still, heading 0.
    bool Reset() override;
    bool ReadInput() override { return false; }
    // Kept as given, so that a test sees what the player passed on.
    void SetHeadingFromClock(float a_ClockHours) override { m_Angles.Y = a_ClockHours; }
    void AddHeading(float a_Angle) override { m_Angles.Y += a_Angle; }
    kyVec3d GetMovement() const override { return m_Movement; }
    kyVec3d GetAngles() const override { return m_Angles; }
    bool UseSecondSpeeds() const override { return m_Walk; }
    bool WantsToJump() const override { return m_Jump; }
    void SetRoll(float a_Roll) override { m_Roll = a_Roll; }

    kyVec3d m_Movement{0.0f, 0.0f, 0.0f};
    kyVec3d m_Angles{0.0f, 0.0f, 0.0f};
    bool m_Walk = false;
    bool m_Jump = false;
    float m_Roll = 0.0f;
};

// Health from 0 to 100; the game's other operations do nothing.
class CTestPlayerProperties : public CZephPlayerGameProperties
{
public:
    void DoGiveAll() override {}
    void DoGiveAllButKeys() override {}
    void Save(const SubLevelPointer&) override {}
    void Load(const SubLevelPointer&) override {}
    void DoOnSubLevelChange(const SubLevelPointer&, const SubLevelPointer&) override {}
    void DoOnRender() override {}
    // Refused in god mode unless forced.
    bool AddHealth(float a_Amount, int, bool a_Force) override;
    bool IsDead() const override { return m_Health <= 0.0f; }
    float GetHealth() const override { return m_Health; }
    void RestoreHealth() override { m_Health = 100.0f; }
    void EnableWeapons(bool) override {}
    void LooseAllWeapons() override {}

    float m_Health = 100.0f;
};

// Records what the player told its HUD.
class CTestHUD : public CZephHUD
{
public:
    using CZephHUD::CZephHUD;
    void DoOnPickUp() override { ++m_PickUps; }
    void DoStartFade(int a_Time, bool a_Direction, bool a_Flag) override
    {
        m_Respawns.push_back({a_Time, a_Direction, a_Flag});
    }
    void DoOnDamageDirection(float a_Direction) override { m_DamageDirections.push_back(a_Direction); }

    struct SRespawn
    {
        int Duration;
        bool Requested;
        bool Fade;
    };
    std::vector<SRespawn> m_Respawns;
    std::vector<float> m_DamageDirections;
    int m_PickUps = 0;
};

class CTestPlayer : public CZephPlayer
{
public:
    CTestPlayerInput& Input() const { return *static_cast<CTestPlayerInput*>(GetPlayerInput()); }
    CTestPlayerProperties& Properties() const
    {
        return *static_cast<CTestPlayerProperties*>(GetGameProperties());
    }
    CTestHUD& HUD() const { return *static_cast<CTestHUD*>(GetHUD()); }
    // Counts, then asks as the framework does.
    void DoRespawn() override
    {
        ++m_RespawnCalls;
        CZephPlayer::DoRespawn();
    }

    // The player's sounds; none until a test sets them.
    const SZephPlayerSoundNames* m_SoundNames = nullptr;
    int m_RespawnCalls = 0;

protected:
    const SZephPlayerSoundNames* DoGetSoundNames() const override { return m_SoundNames; }
    CZephPlayerInput* DoCreatePlayerInput() override { return new CTestPlayerInput(); }
    CZephPlayerGameProperties* DoCreateGameProperties() override { return new CTestPlayerProperties(); }
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override;
};

class CZephSubLevel;

// Takes out and deletes the player the sub level made from its start entity, for a test
// that brings its own player or wants none.
void ZephRemovePlayerForTests(CZephSubLevel& a_SubLevel);
