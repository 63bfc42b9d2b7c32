#pragma once
// Fixture of the player's tests: the engine on the headless host and the box room of the
// world writers, with an application whose game makes CTestPlayer, a player with an input
// that the test steers and properties that never die. The room's lift block (64 wide,
// 64 high, 16 deep) can be placed as a step or a ledge on the floor at y -128.

#include "ZephEngineTest.h"

#include "ZephActor.h"
#include "ZephHUD.h"
#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"
#include "ZephPlayerInput.h"

#include "PathPoints.h"
#include "WorldFiles.h"

#include <string>
#include <vector>

namespace zeph_player_test
{
// What the test wants the player to do; clones carry it.
class CTestPlayerInput : public CZephPlayerInput
{
public:
    CZephPlayerInput* Clone() const override { return new CTestPlayerInput(*this); }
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

class CTestProperties : public CZephPlayerGameProperties
{
public:
    void DoGiveAll() override {}
    void DoGiveAllButKeys() override {}
    void Save(const SubLevelPointer&) override {}
    void Load(const SubLevelPointer&) override {}
    void DoOnSubLevelChange(const SubLevelPointer&, const SubLevelPointer&) override {}
    void DoOnRender() override {}
    // Up to 100, down to 0; refused in god mode unless forced.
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
    void DoOnRespawn(int a_Duration, bool a_Requested, bool a_Fade) override
    {
        m_Respawns.push_back({a_Duration, a_Requested, a_Fade});
    }
    void DoOnDamageFrom(float a_Direction) override { m_DamageDirections.push_back(a_Direction); }

    struct SRespawn
    {
        int Duration;
        bool Requested;
        bool Fade;
    };
    std::vector<SRespawn> m_Respawns;
    std::vector<float> m_DamageDirections;
};

class CTestPlayer : public CZephPlayer
{
public:
    CTestPlayerInput& Input() const { return *static_cast<CTestPlayerInput*>(GetPlayerInput()); }
    CTestProperties& Properties() const { return *static_cast<CTestProperties*>(GetGameProperties()); }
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
    CZephPlayerGameProperties* DoCreateGameProperties() override { return new CTestProperties(); }
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override;
};

// An actor of the sample figure ("Figure.act") that records who collided with it.
class CTestActor : public CZephActor
{
public:
    explicit CTestActor(const std::string& a_Name) : CZephActor(a_Name, "Figure.act") {}

    std::vector<CZephGO*> m_CollidedWith;

protected:
    void DoOnCollide(CZephGO* a_Other) override { m_CollidedWith.push_back(a_Other); }
};

class CZephPlayerTest : public zeph_engine_test::CZephEngineTest
{
protected:
    static constexpr float SCALE = 32.0f;
    static constexpr float EYE_HEIGHT = 1.69f * SCALE;
    static constexpr float FLOOR_Y = -128.0f;
    static constexpr float STAND_Y = FLOOR_Y + EYE_HEIGHT;
    static constexpr int FRAME_MS = 40;

    void SetUp() override;
    void TearDown() override;

    // The box room with these entities besides "worldspawn", its lift block moved by
    // a_LiftOffset, entered in the engine.
    void EnterRoomWith(const std::vector<worldfiles::Entity>& a_Entities,
                       const kyVec3d& a_LiftOffset = {0.0f, 0.0f, 0.0f});
    // A "PlayerStart" entity on the floor point (file coordinates) with the heading.
    static std::vector<worldfiles::Entity> PlayerStart(const kyVec3d& a_Origin, float a_Heading,
                                                       int a_Version = 1011);
    // The room's player made from its entities and taken in by the room.
    CTestPlayer* CreatePlayer();
    // Frame calls a_Count times, each FRAME_MS later on the game clock.
    void RunFrames(CZephPlayer& a_Player, int a_Count);
    // The move states of a_Count frames, one per frame.
    std::vector<int> StatesOfFrames(CZephPlayer& a_Player, int a_Count);

    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    CWexRCPointer<CZephSubLevel> m_SubLevel;
    int m_Now = 1000;
    // The lift's motion file; empty keeps the room's own.
    std::string m_LiftMotion;
};
} // namespace zeph_player_test
