// The lightmap of the box room's floor (17 x 17 texels), as the driver asks for it once per
// frame: handed through from the world file, built from two styles, lit by dynamic lights
// (with or without shadows) and fogged by fog lights.
#include "WorldFiles.h"
#include "WorldFixtures.h"

#include "World/kyFogLight.h"
#include "World/kyLight.h"
#include "World/kySurface.h"
#include "World/kyUserWorld.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
constexpr int FLOOR_FACE = 4;

// The box room, every face lit by its static map and a second one of style 11 when
// a_Waves is set, made the current world.
kyWorld* CreateRoom(bool a_Waves)
{
    worldfiles::World file = worldfiles::BoxRoom();
    file.LightData.clear();
    for (worldfiles::Face& face : file.Faces)
    {
        face.LightTypes = {0, static_cast<uint8_t>(a_Waves ? 11 : 255), 255, 255};
        face.LightOfs = static_cast<int32_t>(file.LightData.size());
        file.LightData += '\0';
        const int maps = a_Waves ? 2 : 1;
        for (int i = 0; i < maps * face.LightmapWidth * face.LightmapHeight * 3; ++i)
            file.LightData += static_cast<char>(40 + i % 160);
    }
    kyWorld* world = world_fixtures::CreateWorld(worldfiles::WriteWorld(file));
    kyWorld_SetCurrentWorld(world);
    return world;
}

void AddLights(kyWorld* a_World, int a_Count, bool a_CastShadow)
{
    for (int i = 0; i < a_Count; ++i)
    {
        const kyVec3d pos = {-96.0f + 64.0f * static_cast<float>(i % 4),
                             -64.0f + 32.0f * static_cast<float>(i / 4), 24};
        const kyRGBA color = {255, 200, 150, 255};
        kyWorld_SetLightAttributes(a_World, kyWorld_AddLight(a_World), &pos, &color, 160, a_CastShadow);
    }
}

void ShowFogs(kyWorld* a_World, int a_Count)
{
    kyUser_WorldState* state = kyUser_GetWorldState(a_World);
    for (int i = 0; i < a_Count; ++i)
    {
        kyFog* fog = kyWorld_AddFogLight(a_World);
        const kyVec3d pos = {-64.0f + 128.0f * static_cast<float>(i), 0, 32};
        const kyFog_Color color = {120, 140, 160};
        kyFog_SetAttributes(fog, &pos, &color, 200, 64);
        state->VisibleFogs[state->NumVisibleFogs++] = fog;
    }
    const kyVec3d eye = {0, -100, 100};
    kyLight_SetCameraPos(&eye);
}

// Builds the floor's lightmap once per iteration after one light pass.
void Run(benchmark::State& a_State, kyWorld* a_World)
{
    if (!a_World)
    {
        a_State.SkipWithError("the box room was not made");
        return;
    }
    ++a_World->RenderFrame;
    kyLight_SetupDynamicLights(a_World);
    int count = 0;
    kySurface* floor = &kyWorld_GetSurfaces(a_World, &count)[FLOOR_FACE];
    kyDriver_Bool changed = false;
    for (auto _ : a_State)
    {
        kyLight_SetupLightmap(&floor->LInfo, &changed);
        benchmark::DoNotOptimize(floor->LInfo.RGBLight[0]);
        benchmark::DoNotOptimize(changed);
    }
    a_State.SetItemsProcessed(a_State.iterations() * floor->LInfo.Width * floor->LInfo.Height);
    a_State.SetLabel("texels");
    kyWorld_SetCurrentWorld(nullptr);
    kyWorld_Free(a_World);
}

void BM_LightmapFromFile(benchmark::State& a_State)
{
    Run(a_State, CreateRoom(false));
}
BENCHMARK(BM_LightmapFromFile);

void BM_LightmapStyles(benchmark::State& a_State)
{
    Run(a_State, CreateRoom(true));
}
BENCHMARK(BM_LightmapStyles);

// Styles and Arg dynamic lights.
void BM_LightmapDynamicLights(benchmark::State& a_State)
{
    kyWorld* world = CreateRoom(true);
    if (world)
        AddLights(world, static_cast<int>(a_State.range(0)), false);
    Run(a_State, world);
}
BENCHMARK(BM_LightmapDynamicLights)->Arg(1)->Arg(4)->Arg(8);

void BM_LightmapShadowedLight(benchmark::State& a_State)
{
    kyWorld* world = CreateRoom(true);
    if (world)
        AddLights(world, 1, true);
    Run(a_State, world);
}
BENCHMARK(BM_LightmapShadowedLight);

// The static map with Arg fog lights.
void BM_LightmapFog(benchmark::State& a_State)
{
    kyWorld* world = CreateRoom(false);
    if (world)
        ShowFogs(world, static_cast<int>(a_State.range(0)));
    Run(a_State, world);
}
BENCHMARK(BM_LightmapFog)->Arg(1)->Arg(2);
} // namespace
