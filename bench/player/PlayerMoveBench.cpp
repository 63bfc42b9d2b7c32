// One movement step of the framework's player in the box room (floor at y -128, walls at
// z 0 and x 128), running forward at 240 units a second in 40 ms steps: across the floor,
// into the wall at z 0, and onto a step 12 units high made of the room's lift block.
// Skipped when the driver is not built.
#include "BenchGameFolder.h"
#include "TempGameFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephHUD.h"
#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"
#include "ZephPlayerInput.h"
#include "ZephSubLevel.h"

#include "host/HeadlessHost.h"
#include "World/kyWorld.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr float STAND_Y = -128.0f + 1.69f * 32.0f;
constexpr float DT = 0.04f;
constexpr kyVec3d FORWARD = {0.0f, 0.0f, -240.0f};
constexpr kyVec3d STILL = {0.0f, 0.0f, 0.0f};

class CBenchInput : public CZephPlayerInput
{
public:
    CZephPlayerInput* Clone() const override { return new CBenchInput(*this); }
    bool Reset() override { return false; }
    bool ReadInput() override { return false; }
};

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

class CBenchPlayer : public CZephPlayer
{
protected:
    CZephPlayerInput* DoCreatePlayerInput() override { return new CBenchInput(); }
    CZephPlayerGameProperties* DoCreateGameProperties() override { return new CBenchProperties(); }
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override { return new CZephHUD(a_Player); }
};

// The box room in the engine with the lift block lowered to a step (x -32 to 32, z 56
// to 72, top at y -116) and one player in it, which has had one frame call.
class CPlayerRoom
{
public:
    CPlayerRoom()
    {
        if (!BenchPrepareGlideFolder(m_Game))
            return;
        m_Game.WriteFile("Levels/Room.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
        std::filesystem::create_directories(m_Game.HostPath("Settings"));
        CWexFileSystem::GetInstance()->SetBaseFolder(".");
        host::UseFreshHeadlessHost();
        CZephEngine::SetAutoSelectDriverAllowed(false);
        m_Window = CWexMainWindow::CreateInstance();
        bool userAbort = false;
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
        step.Translation = {0.0f, -148.0f, 56.0f};
        kyWorld_SetModelXForm(world, kyWorld_GetModel(world, 1), &step);

        m_Player = new CBenchPlayer();
        m_Player->Init({80.0f, STAND_Y, 64.0f}, 0.0f);
        m_Player->SetEnabled(true);
        m_SubLevel->AddGameObject(m_Player);
        // Chooses the running speeds.
        m_Player->OnFrameCall(1000, 40);
        m_Ready = true;
    }
    CPlayerRoom(const CPlayerRoom&) = delete;
    CPlayerRoom& operator=(const CPlayerRoom&) = delete;

    bool IsReady() const { return m_Ready; }
    CZephPlayer& Player() const { return *m_Player; }

private:
    testing_support::TempGameFolder m_Game;
    CWexMainWindow* m_Window = nullptr;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    CBenchPlayer* m_Player = nullptr;
    bool m_Ready = false;
};

// Started on first use and kept for the run: the engine starts once per process.
CPlayerRoom* Room(benchmark::State& a_State)
{
    static CPlayerRoom* room = new CPlayerRoom();
    if (room->IsReady())
        return room;
    a_State.SkipWithError("fxraster.so is not built");
    return nullptr;
}

// The same step from a_Position every time; the state must stay walking.
void RunWalkingStep(benchmark::State& a_State, const kyVec3d& a_Position)
{
    CPlayerRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    CZephPlayer& player = room->Player();
    for (auto _ : a_State)
        benchmark::DoNotOptimize(player.DoMove(a_Position, FORWARD, DT));
    if (player.GetMoveState() != PMS_WALKING)
        a_State.SkipWithError("the player left the walking state");
    a_State.SetItemsProcessed(a_State.iterations());
}

void BM_DoMoveFloor(benchmark::State& a_State)
{
    RunWalkingStep(a_State, {80.0f, STAND_Y, 64.0f});
}
BENCHMARK(BM_DoMoveFloor);

// Against the wall at z 0: the box stops, the step attempt fails and the move is tried
// again.
void BM_DoMoveWall(benchmark::State& a_State)
{
    RunWalkingStep(a_State, {80.0f, STAND_Y, 12.48f + 0.1f});
}
BENCHMARK(BM_DoMoveWall);

// The step that finds the step; a second step, untimed, climbs it and walks again.
void BM_DoMoveStep(benchmark::State& a_State)
{
    CPlayerRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    CZephPlayer& player = room->Player();
    const kyVec3d before = {0.0f, STAND_Y, 72.0f + 12.48f + 0.1f};
    bool stepped = true;
    for (auto _ : a_State)
    {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(player.DoMove(before, FORWARD, DT));
        const auto end = std::chrono::steady_clock::now();
        a_State.SetIterationTime(std::chrono::duration<double>(end - start).count());
        stepped = stepped && player.GetMoveState() == PMS_STEPPING_UP;
        player.DoMove(before, STILL, 0.1f);
    }
    if (!stepped || player.GetMoveState() != PMS_WALKING)
        a_State.SkipWithError("no step found, or not climbed");
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_DoMoveStep)->UseManualTime();
} // namespace
