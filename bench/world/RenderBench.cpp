// Whole frames of the grid world on the Glide driver library and the headless screen: the
// visibility step, the walk, the lightmapped faces and the driver's rasterising, in frames
// per second and faces per second, with the camera standing still and walking on.
#include "GridWorld.h"
#include "WorldFixtures.h"

#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"
#include "Engine/kyXForm3d.h"
#include "host/HeadlessHost.h"
#include "win32/GameFolder.h"
#include "World/kyWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
namespace fs = std::filesystem;
using gridworld::GRID_CELL;

// A game folder with the driver in it, an engine running it in 640 x 480 and the grid world.
class GridFrames
{
public:
    explicit GridFrames(int a_Side) : m_Bytes(worldfiles::WriteWorld(gridworld::Build(a_Side)))
    {
        std::string folder = (fs::temp_directory_path() / "kadro-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            return;
        m_Folder = folder;
        fs::create_directories(m_Folder / "drivers");
        std::error_code error;
        fs::copy_file(KADRO_FXRASTER_PATH, m_Folder / "drivers" / "fxraster.so", error);
        win32::SetGameFolder(m_Folder);
        host::UseFreshHeadlessHost();
        m_Engine = kyEngine_Create(nullptr, "World bench", ".\\drivers", KY_ENGINE_VERSION);
        if (!m_Engine || !Start())
            return;
        kyEngine_ShowFrameStats(m_Engine, false);
        kyEngine_SetRenderFlags(KY_RENDERFLAG_LIGHTMAPPED | KY_RENDERFLAG_UNLIT | KY_RENDERFLAG_TRANSLUCENT);
        m_World = world_fixtures::CreateWorld(m_Bytes);
        if (!m_World || !kyEngine_AddWorld(m_Engine, m_World))
            return;
        const kyRect rect = {0, 639, 0, 479};
        m_Camera = kyCamera_Create(1.36f, &rect);
        m_Ready = m_Camera != nullptr;
    }
    ~GridFrames()
    {
        kyCamera_Destroy(&m_Camera);
        kyWorld_Free(m_World);
        kyEngine_Free(m_Engine);
        win32::ResetGameFolder();
        std::error_code error;
        if (!m_Folder.empty())
            fs::remove_all(m_Folder, error);
    }
    GridFrames(const GridFrames&) = delete;
    GridFrames& operator=(const GridFrames&) = delete;

    bool Ready() const { return m_Ready; }

    // One frame with the eye a_X cells along the grid's middle row, at head height, looking
    // along +X and a little down.
    bool Frame(float a_X)
    {
        kyXForm3d placement;
        const kyVec3d left = {0, 1, 0}, up = {0.2f, 0, 0.98f}, forward = {0.98f, 0, -0.2f};
        kyXForm3d_SetFromLeftUpForward(&placement, &left, &up, &forward);
        placement.Translation = {a_X * GRID_CELL, m_Middle * GRID_CELL, 56};
        kyCamera_SetWorldXForm(m_Camera, &placement);
        return kyEngine_BeginFrame(m_Engine, m_Camera, true) &&
               kyEngine_RenderWorld(m_Engine, m_World, m_Camera) && kyEngine_EndFrame(m_Engine);
    }

    void SetMiddle(float a_Middle) { m_Middle = a_Middle; }
    int FacesDrawn() { return kyEngine_GetFrameCounters(m_Engine)->PolysDrawn; }

private:
    bool Start()
    {
        kyDriver* driver = kySystem_GetNextDriver(kyEngine_GetDriverSystem(m_Engine), nullptr);
        for (kyDriver_Mode* mode = driver ? kySystem_GetNextMode(driver, nullptr) : nullptr; mode;
             mode = kySystem_GetNextMode(driver, mode))
            if (mode->Width == 640 && mode->Height == 480)
                return kyEngine_SetDriverAndMode(m_Engine, driver, mode);
        return false;
    }

    std::string m_Bytes;
    fs::path m_Folder;
    kyEngine* m_Engine = nullptr;
    kyWorld* m_World = nullptr;
    kyCamera* m_Camera = nullptr;
    float m_Middle = 0;
    bool m_Ready = false;
};

void Report(benchmark::State& a_State, int64_t a_Faces)
{
    a_State.SetItemsProcessed(a_State.iterations());
    a_State.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
    a_State.counters["faces_per_second"] =
        benchmark::Counter(static_cast<double>(a_Faces), benchmark::Counter::kIsRate);
    a_State.counters["faces_per_frame"] =
        static_cast<double>(a_Faces) / static_cast<double>(std::max<int64_t>(1, a_State.iterations()));
}

// The camera stands in one cell: visibility is not recomputed.
void BM_RenderFrameStanding(benchmark::State& a_State)
{
    const auto side = static_cast<int>(a_State.range(0));
    GridFrames grid(side);
    grid.SetMiddle(side / 2.0f + 0.5f);
    if (!grid.Ready() || !grid.Frame(side / 2.0f))
    {
        a_State.SkipWithError("the driver or the grid world could not be set up");
        return;
    }
    int64_t faces = 0;
    for (auto _ : a_State)
    {
        grid.Frame(side / 2.0f);
        faces += grid.FacesDrawn();
    }
    Report(a_State, faces);
}
BENCHMARK(BM_RenderFrameStanding)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);

// The camera walks a tenth of a cell every frame: a new cell, and new visibility, every ten
// frames.
void BM_RenderFrameWalking(benchmark::State& a_State)
{
    const auto side = static_cast<int>(a_State.range(0));
    GridFrames grid(side);
    grid.SetMiddle(side / 2.0f + 0.5f);
    if (!grid.Ready() || !grid.Frame(1.5f))
    {
        a_State.SkipWithError("the driver or the grid world could not be set up");
        return;
    }
    int64_t faces = 0;
    int step = 0;
    for (auto _ : a_State)
    {
        grid.Frame(1.5f + static_cast<float>(step % ((side - 3) * 10)) * 0.1f);
        faces += grid.FacesDrawn();
        ++step;
    }
    Report(a_State, faces);
}
BENCHMARK(BM_RenderFrameWalking)->Arg(32)->Unit(benchmark::kMillisecond);
} // namespace
