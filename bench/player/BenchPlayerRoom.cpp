/*
 * Starts the engine on a temporary game folder and puts one player into a room, so that benchmarks
 * can drive the player without real input or game rules. The constructor goes step by step from
 * files to window, engine, sub level, lift and player, and stops at the first step that fails.
 * Only a run to the end sets the ready flag. The small classes before it give the framework player
 * an input that reads nothing and properties that never change.
 */
#include "BenchPlayerRoom.h"

#include "BenchGameFolder.h"
#include "WexFileSystem.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephHUD.h"
#include "ZephPlayerGameProperties.h"
#include "ZephPlayerInput.h"
#include "ZephSubLevel.h"

#include "host/HeadlessHost.h"
#include "World/kyWorld.h"

#include <filesystem>

namespace
{
class CBenchInput : public CZephPlayerInput
{
public:
    CZephPlayerInput* Clone() const override { return new CBenchInput(*this); }
    bool Reset() override { return false; }
    bool ReadInput() override { return false; }
};

// Health stays at 1 and the player is never dead, whatever happens in the room, so a long run
// can't end in a death.
class CBenchProperties : public CZephPlayerGameProperties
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
} // namespace

// Supplies the parts that the framework asks its player for; the input and properties are the
// stand-still ones above, the HUD is the framework's own.
class CBenchPlayer : public CZephPlayer
{
protected:
    CZephPlayerInput* DoCreatePlayerInput() override { return new CBenchInput(); }
    CZephPlayerGameProperties* DoCreateGameProperties() override { return new CBenchProperties(); }
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override { return new CZephHUD(a_Player); }
};

CPlayerRoom::CPlayerRoom(const worldfiles::World& a_World, const kyVec3d& a_LiftOffset,
                         const kyVec3d& a_PlayerAt)
{
    // Here and at the later early returns m_Ready stays false, which is how the caller learns of
    // the failure.
    if (!BenchPrepareGlideFolder(m_Game))
        return;
    m_Game.WriteFile("Levels/Room.bsp", worldfiles::WriteWorld(a_World));
    std::filesystem::create_directories(m_Game.HostPath("Settings"));
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
    host::UseFreshHeadlessHost();
    // Set before Init, which is where the engine starts.
    CZephEngine::SetAutoSelectDriverAllowed(false);
    m_Window = CWexMainWindow::CreateInstance();
    bool userAbort = false;
    // The window comes first because Init is given it; if Create fails, Init isn't called.
    if (!m_Window->Create(nullptr, "Kadro", 640, 480, false) ||
        !CZephEngine::Instance()->Init(nullptr, *m_Window, userAbort))
        return;
    m_SubLevel = new CZephSubLevel("SubLevel1_1");
    m_SubLevel->SetWorldFileName(".\\Levels\\Room.bsp");
    if (!m_SubLevel->CreateWorldFromFile())
        return;
    CZephApplication::Instance()->GetGame()->CreateScriptEnv();
    CZephEngine::Instance()->AddSubLevel(m_SubLevel);

    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    kyXForm3d step;
    kyXForm3d_SetIdentity(&step);
    // The transform is identity apart from the offset, so the lift is moved but not turned.
    step.Translation = a_LiftOffset;
    kyWorld_SetModelXForm(world, kyWorld_GetModel(world, 1), &step);

    m_Player = new CBenchPlayer();
    m_Player->Init(a_PlayerAt, 0.0f);
    m_Player->SetEnabled(true);
    m_SubLevel->AddGameObject(m_Player);
    // Chooses the running speeds.
    m_Player->OnFrameCall(1000, 40);
    // Set last, after the first frame call, so a ready room has a player that has already run one
    // frame.
    m_Ready = true;
}

// Call only when IsReady is true; after a failed start the pointer may still be null.
CZephPlayer& CPlayerRoom::Player() const
{
    return *m_Player;
}
