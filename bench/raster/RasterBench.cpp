#include "RasterScene.h"

#include "glide/Drawing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace raster_bench
{
namespace
{

// One scene at a time: a new setup opens the board again. Closed by main, before the
// board's own statics go.
std::unique_ptr<RasterScene> MODULE_Scene;
SceneSetup MODULE_SceneSetup;

RasterScene& Scene(const SceneSetup& a_Setup)
{
    if (MODULE_Scene == nullptr || !(MODULE_SceneSetup == a_Setup))
    {
        MODULE_Scene.reset();
        MODULE_Scene = std::make_unique<RasterScene>(a_Setup);
        MODULE_SceneSetup = a_Setup;
    }
    return *MODULE_Scene;
}

// Pixels per second drawn in one mode.
void BM_FillRate(benchmark::State& a_State, SceneSetup a_Setup, RenderMode a_Mode)
{
    RasterScene& scene = Scene(a_Setup);
    scene.SetMode(a_Mode);
    for (auto _ : a_State)
    {
        a_State.PauseTiming();
        scene.ClearDepth();
        RasterScene::Finish();
        a_State.ResumeTiming();
        scene.DrawQuads();
        RasterScene::Finish();
    }
    a_State.SetItemsProcessed(
        static_cast<int64_t>(static_cast<double>(a_State.iterations()) * scene.PixelsPerDraw()));
    a_State.counters["pixels/draw"] = scene.PixelsPerDraw();
    a_State.counters["threads"] = glide::DrawThreadsInUse(); // At the end.
}

// Whole frames: clear, fogged lightmapped world, Gouraud models, blended polygons, swap.
void BM_SceneFrames(benchmark::State& a_State, SceneSetup a_Setup)
{
    RasterScene& scene = Scene(a_Setup);
    for (auto _ : a_State)
    {
        scene.DrawFrame();
    }
    a_State.SetItemsProcessed(a_State.iterations());
    a_State.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
}

// The 565 frame to the host's 32-bit frame.
void BM_Present(benchmark::State& a_State, SceneSetup a_Setup)
{
    Scene(a_Setup);
    for (auto _ : a_State)
    {
        RasterScene::Present();
    }
    a_State.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
}

struct NamedMode
{
    const char* m_Name;
    RenderMode m_Mode;
};

constexpr NamedMode kModes[] = {
    {"Gouraud", RenderMode::Gouraud},
    {"Textured", RenderMode::Textured},
    {"TexturedLightmapped", RenderMode::TexturedLightmapped},
    {"AlphaBlended", RenderMode::AlphaBlended},
    {"Fogged", RenderMode::Fogged},
    {"LightmapPass", RenderMode::LightmapPass},
};

struct NamedResolution
{
    const char* m_Name;
    GrScreenResolution_t m_Resolution;
};

constexpr NamedResolution kResolutions[] = {
    {"640x480", GR_RESOLUTION_640x480},
    {"1024x768", GR_RESOLUTION_1024x768},
};

// Every mode, the scene and the present pass at each resolution with 1, 2, 4 and 8
// threads and with the board's default ones (which follow the machine's load), in the
// board's default bands or, with RASTER_BAND_ROWS set, in bands of that many rows.
void RegisterBenchmarks()
{
    int bandRows = glide::EmulatedBoard{}.m_DrawBandRows;
    if (const char* rows = std::getenv("RASTER_BAND_ROWS"))
    {
        bandRows = std::max(1, std::atoi(rows));
    }
    constexpr int kDefaultThreads = 0;
    const int threadCounts[] = {1, 2, 4, 8, kDefaultThreads};
    for (const NamedResolution& resolution : kResolutions)
    {
        for (const int threads : threadCounts)
        {
            const SceneSetup setup{resolution.m_Resolution, threads, bandRows};
            const std::string suffix = std::string("/") + resolution.m_Name + "/threads:" +
                                       (threads == kDefaultThreads ? "default" : std::to_string(threads));
            for (const NamedMode& mode : kModes)
            {
                benchmark::RegisterBenchmark((std::string("BM_FillRate/") + mode.m_Name + suffix).c_str(),
                                             BM_FillRate, setup, mode.m_Mode)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
            }
            benchmark::RegisterBenchmark(("BM_SceneFrames" + suffix).c_str(), BM_SceneFrames, setup)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
        benchmark::RegisterBenchmark((std::string("BM_Present/") + resolution.m_Name).c_str(), BM_Present,
                                     SceneSetup{resolution.m_Resolution, 1, bandRows})
            ->Unit(benchmark::kMicrosecond);
    }
}

} // namespace

void CloseScene()
{
    MODULE_Scene.reset();
}

} // namespace raster_bench

int main(int a_Argc, char** a_Argv)
{
    // Frames go to the in-memory screen.
    setenv("KADRO_HOST", "headless", 0);
    benchmark::Initialize(&a_Argc, a_Argv);
    raster_bench::RegisterBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    raster_bench::CloseScene();
    benchmark::Shutdown();
    return 0;
}
