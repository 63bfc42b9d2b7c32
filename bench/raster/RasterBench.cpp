#include "RasterScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace raster_bench
{
namespace
{

RasterScene& Scene()
{
    static RasterScene scene;
    return scene;
}

// Pixels per second drawn in one mode.
void BM_FillRate(benchmark::State& a_State, RenderMode a_Mode)
{
    RasterScene& scene = Scene();
    scene.SetMode(a_Mode);
    for (auto _ : a_State)
    {
        a_State.PauseTiming();
        scene.ClearDepth();
        a_State.ResumeTiming();
        scene.DrawQuads();
    }
    a_State.SetItemsProcessed(
        static_cast<int64_t>(static_cast<double>(a_State.iterations()) * scene.PixelsPerDraw()));
    a_State.counters["pixels/draw"] = scene.PixelsPerDraw();
}
BENCHMARK_CAPTURE(BM_FillRate, Gouraud, RenderMode::Gouraud)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRate, Textured, RenderMode::Textured)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRate, TexturedLightmapped, RenderMode::TexturedLightmapped)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRate, AlphaBlended, RenderMode::AlphaBlended)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRate, Fogged, RenderMode::Fogged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FillRate, LightmapPass, RenderMode::LightmapPass)->Unit(benchmark::kMillisecond);

// Whole frames: clear, fogged lightmapped world, Gouraud models, blended polygons, swap.
void BM_SceneFrames(benchmark::State& a_State)
{
    RasterScene& scene = Scene();
    for (auto _ : a_State)
    {
        scene.DrawFrame();
    }
    a_State.SetItemsProcessed(a_State.iterations());
    a_State.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SceneFrames)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace raster_bench

int main(int a_Argc, char** a_Argv)
{
    // Frames go to the in-memory screen.
    setenv("KADRO_HOST", "headless", 0);
    benchmark::Initialize(&a_Argc, a_Argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
