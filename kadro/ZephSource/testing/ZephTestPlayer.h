#pragma once
// The player of the framework's test game: a CZephPlayer with an input that the test
// steers, properties that never die and the framework's empty HUD. The sub level that
// makes it from its start entity owns it.

#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"
#include "ZephPlayerInput.h"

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

    kyVec3d m_Movement{0.0f, 0.0f, 0.0f};
    kyVec3d m_Angles{0.0f, 0.0f, 0.0f};
    bool m_Walk = false;
    bool m_Jump = false;
};

// Full health that nothing changes; the game's operations do nothing.
class CTestPlayerProperties : public CZephPlayerGameProperties
{
public:
    void DoGiveAll() override {}
    void DoGiveAllButKeys() override {}
    void Save(const SubLevelPointer&) override {}
    void Load(const SubLevelPointer&) override {}
    void DoOnSubLevelChange(const SubLevelPointer&, const SubLevelPointer&) override {}
    void DoOnRender() override {}
    bool AddHealth(float, int, bool) override { return false; }
    bool IsDead() const override { return false; }
    float GetHealth() const override { return 1.0f; }
    void RestoreHealth() override {}
    void EnableWeapons(bool) override {}
    void LooseAllWeapons() override {}
};

class CTestPlayer : public CZephPlayer
{
public:
    CTestPlayerInput& Input() const { return *static_cast<CTestPlayerInput*>(GetPlayerInput()); }

protected:
    CZephPlayerInput* DoCreatePlayerInput() override { return new CTestPlayerInput(); }
    CZephPlayerGameProperties* DoCreateGameProperties() override { return new CTestPlayerProperties(); }
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override;
};
