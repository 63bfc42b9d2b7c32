// One frame step of the hero camera behind a standing hero in the box room (walls at x
// -128 and 128, z 0 and 128, floor at y -128): in the open, where one line of sight
// suffices, and cornered at (120, 120) facing out of the corner, the worst case: every
// frame the line to the wanted spot is blocked and all three searches around the hero
// (10, 8 and 6 degree steps over a quarter turn each way) find nothing clear.
// Skipped when the driver is not built.
#include "BenchGameFolder.h"
#include "KdDop.h"
#include "KdViewerPlayer.h"
#include "TempGameFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephSubLevel.h"

#include "host/HeadlessHost.h"
#include "WorldFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace
{
constexpr float FLOOR_Y = -128.0f;
constexpr int FRAME_MS = 40;

// The box room in the engine with one hero stand-in and its camera.
class CCameraRoom
{
public:
    CCameraRoom()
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
        m_Hero = new CKdViewerPlayer();
        m_Hero->Init(CZephPlayer::GetRaisedPosition({0.0f, FLOOR_Y, 0.0f}), 0.0f);
        m_SubLevel->AddGameObject(m_Hero);
        m_Camera = new CKdDop(m_Hero, SKdHeroCameraView{});
        m_SubLevel->AddGameObject(m_Camera);
        m_Ready = true;
    }
    CCameraRoom(const CCameraRoom&) = delete;
    CCameraRoom& operator=(const CCameraRoom&) = delete;

    bool IsReady() const { return m_Ready; }

    // The hero standing on the floor point, its view heading (GetYaw) as given; the
    // camera placed directly behind it by one frame.
    void PlaceHero(const kyVec3d& a_FloorPoint, float a_Yaw)
    {
        m_Hero->SetPosition(CZephPlayer::GetRaisedPosition(a_FloorPoint));
        m_Hero->AddHeading(WexNormalizeAngle(a_Yaw - m_Hero->GetYaw()));
        m_Camera->SetCameraMode(CM_OFFSET);
        m_Camera->SetCameraMode(CM_FOLLOW);
        Frame();
    }

    void Frame()
    {
        m_Now += FRAME_MS;
        m_Camera->OnFrameCall(m_Now, FRAME_MS);
    }

    const CKdDop& Camera() const { return *m_Camera; }

private:
    testing_support::TempGameFolder m_Game;
    CWexMainWindow* m_Window = nullptr;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    CKdViewerPlayer* m_Hero = nullptr;
    CKdDop* m_Camera = nullptr;
    int m_Now = 1000;
    bool m_Ready = false;
};

// Started on first use and kept for the run: the engine starts once per process.
CCameraRoom* Room(benchmark::State& a_State)
{
    static CCameraRoom* room = new CCameraRoom();
    if (room->IsReady())
        return room;
    a_State.SkipWithError("fxraster.so is not built");
    return nullptr;
}

void RunFrames(benchmark::State& a_State, const kyVec3d& a_FloorPoint, float a_Yaw, bool a_Holding)
{
    CCameraRoom* room = Room(a_State);
    if (room == nullptr)
        return;
    room->PlaceHero(a_FloorPoint, a_Yaw);
    for (auto _ : a_State)
        room->Frame();
    if (room->Camera().IsHolding() != a_Holding)
        a_State.SkipWithError("the camera did not keep the expected case");
    a_State.SetItemsProcessed(a_State.iterations());
}

// Looking along -z with the room behind it: the wanted spot is in view.
void BM_CameraFrameOpen(benchmark::State& a_State)
{
    RunFrames(a_State, {60.0f, FLOOR_Y, 10.0f}, 1.5707964f, false);
}

// In the corner, looking out along (-1, 0, -1): every spot behind lies outside the room.
void BM_CameraFrameCornered(benchmark::State& a_State)
{
    RunFrames(a_State, {120.0f, FLOOR_Y, 120.0f}, 3.0f * 0.7853982f, false);
}
} // namespace

BENCHMARK(BM_CameraFrameOpen);
BENCHMARK(BM_CameraFrameCornered);
