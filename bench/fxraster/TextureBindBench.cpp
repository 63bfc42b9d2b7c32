// Per-polygon texture cost of the driver on the emulated board (two texture
// units, 4 MB each): the cache check and bind alone, and a whole small world
// polygon around it.

#include "GTexMemory.h"
#include "GTHandle.h"
#include "StartedDriver.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using fxraster_bench::StartedDriver;

// The common case: the texture owns its slot and is already the unit's source.
void BM_BindResidentTexture(benchmark::State& a_State)
{
    StartedDriver driver;
    GTHandle* texture = driver.CreateTextures(1, 64)[0];
    if (!driver.IsStarted() || !texture)
    {
        a_State.SkipWithError("driver did not start");
        return;
    }
    for (auto _ : a_State)
    {
        benchmark::DoNotOptimize(GTHandle_Bind(texture));
    }
}
BENCHMARK(BM_BindResidentTexture);

// Resident textures that take turns: each bind points the unit at another slot.
void BM_BindAlternatingTextures(benchmark::State& a_State)
{
    StartedDriver driver;
    const std::vector<GTHandle*> textures = driver.CreateTextures(8, 64);
    if (!driver.IsStarted())
    {
        a_State.SkipWithError("driver did not start");
        return;
    }
    size_t next = 0;
    for (auto _ : a_State)
    {
        benchmark::DoNotOptimize(GTHandle_Bind(textures[next]));
        next = (next + 1) % textures.size();
    }
}
BENCHMARK(BM_BindAlternatingTextures);

// Texels changed since the last bind (an animated texture): each bind downloads.
void BM_BindChangedTexture(benchmark::State& a_State)
{
    const int size = static_cast<int>(a_State.range(0));
    StartedDriver driver;
    GTHandle* texture = driver.CreateTextures(1, size)[0];
    if (!driver.IsStarted() || !texture)
    {
        a_State.SkipWithError("driver did not start");
        return;
    }
    kyDriver_THandle handle = GTHandle_ToDriver(texture);
    for (auto _ : a_State)
    {
        driver.Table().THandle_UnLock(handle, 0);
        benchmark::DoNotOptimize(GTHandle_Bind(texture));
    }
    a_State.SetBytesProcessed(a_State.iterations() * size * size * 2);
}
BENCHMARK(BM_BindChangedTexture)->Arg(64)->Arg(256);

// One slot too few: two textures take the same slot in turn, so every bind scans
// the type's slots for the least recently used one and downloads.
void BM_BindSlotMiss(benchmark::State& a_State)
{
    StartedDriver driver(1);
    const int slots = 127; // 64 x 64 textures in 1 MB
    const std::vector<GTHandle*> textures = driver.CreateTextures(slots + 1, 64);
    if (!driver.IsStarted() || GTexMemory_TextureCache().Types[0].NumSlots != slots)
    {
        a_State.SkipWithError("unexpected cache plan");
        return;
    }
    for (GTHandle* texture : textures)
    {
        GTHandle_Bind(texture);
    }
    GTHandle* contenders[] = {textures.front(), textures.back()};
    int next = 0;
    for (auto _ : a_State)
    {
        benchmark::DoNotOptimize(GTHandle_Bind(contenders[next]));
        next ^= 1;
    }
}
BENCHMARK(BM_BindSlotMiss);

// A whole world polygon of 8 pixels: conversion, state, bind and drawing, with
// one texture or with two in turn (the unit's source changes every polygon).
void BM_RenderSmallWorldPolygon(benchmark::State& a_State)
{
    StartedDriver driver;
    const std::vector<GTHandle*> textures = driver.CreateTextures(static_cast<int>(a_State.range(0)), 64);
    if (!driver.IsStarted())
    {
        a_State.SkipWithError("driver did not start");
        return;
    }
    const kyDriver_TexInfo texInfo = {0, 0, 1, 1};
    const kyTLVertex triangle[] = {{10, 10, 2, 0, 0, 255, 255, 255, 255},
                                   {14, 10, 2, 16, 0, 255, 255, 255, 255},
                                   {10, 14, 2, 0, 16, 255, 255, 255, 255}};
    size_t next = 0;
    for (auto _ : a_State)
    {
        benchmark::DoNotOptimize(driver.Table().RenderWorldPoly(
            triangle, 3, GTHandle_ToDriver(textures[next]), &texInfo, nullptr, 0));
        next = (next + 1) % textures.size();
    }
}
BENCHMARK(BM_RenderSmallWorldPolygon)->Arg(1)->Arg(2);
} // namespace
