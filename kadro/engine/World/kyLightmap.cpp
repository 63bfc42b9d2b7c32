// The driver's lightmap callback: a face's light texels of this frame, straight from the
// world file while nothing changes them, else built from its style maps and the dynamic
// lights, and its fog texels from the visible fog lights.
#include "World/kyLightmap.h"
#include "Engine/kyEngine.h"
#include "World/kyFogLight.h"
#include "World/kyLightRecord.h"
#include "World/kyLightTables.h"
#include "World/kySurface.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int MODULE_MaxBytes = KY_LIGHTMAP_MAX_TEXELS * 3;
// Accumulated values carry 8 fraction bits.
constexpr int MODULE_FixedShift = 8;
constexpr int32_t MODULE_FixedOne = 1 << MODULE_FixedShift;
// Waves at or above this use the last row the wave style reaches.
constexpr int MODULE_WaveLimit = 124;
constexpr int MODULE_WaveTopRow = 30;
// The last wave that the wave style takes.
constexpr int MODULE_WaveRun = 7;
// Fog sums from here on are full fog.
constexpr int32_t MODULE_FullFog = 0x10000;

int32_t MODULE_LightAccum[MODULE_MaxBytes];
int32_t MODULE_FogAccum[MODULE_MaxBytes];
uint8_t MODULE_LightTexels[MODULE_MaxBytes];
uint8_t MODULE_FogTexels[MODULE_MaxBytes];
// Stands in for faces without light data.
uint8_t MODULE_ZeroTexels[MODULE_MaxBytes] = {};

// The surface whose head is a_LInfo in the world, or null when it is none of them.
kySurface* FindSurface(kyWorld* a_World, const kyDriver_LInfo* a_LInfo)
{
    int count = 0;
    kySurface* surfaces = a_World ? kyWorld_GetSurfaces(a_World, &count) : nullptr;
    if (!surfaces || a_LInfo->Face < 0 || a_LInfo->Face >= count || &surfaces[a_LInfo->Face].LInfo != a_LInfo)
        return nullptr;
    return &surfaces[a_LInfo->Face];
}

// The face's maps in the light data, one per style, and how many of them the data holds.
uint8_t* FaceMaps(const kyBSP* a_Data, const KBSP_Face& a_Face, int32_t a_Styles, int32_t a_MapBytes,
                  int32_t* a_Count)
{
    *a_Count = 0;
    if (a_Face.LightOfs < 0 || a_Face.LightOfs >= a_Data->LightDataSize)
        return nullptr;
    const int64_t bytes = static_cast<int64_t>(a_Data->LightDataSize) - a_Face.LightOfs - 1;
    *a_Count = static_cast<int32_t>(std::min<int64_t>(a_Styles, bytes / a_MapBytes));
    return a_Data->LightData + a_Face.LightOfs + 1;
}

// The light-scale row of each of the waves that the wave style takes.
void WaveRows(const kyEngine* a_Engine, const uint8_t* a_Rows[MODULE_WaveRun + 1])
{
    const kyLightTables& tables = kyLightTables_Get();
    for (int k = 0; k <= MODULE_WaveRun; ++k)
    {
        const int wave = a_Engine ? kyEngine_GetWave(a_Engine, k) : 0;
        a_Rows[k] = tables.Scale[wave < MODULE_WaveLimit ? std::max(wave, 0) >> 2 : MODULE_WaveTopRow];
    }
}

// The wave style's map: each channel through the light-scale row of the texel's wave; the
// texels take waves 0 to 7, then 1 to 7 over and over.
void AccumulateWave(const kyEngine* a_Engine, const uint8_t* __restrict a_Map, int32_t a_Texels, bool a_Set,
                    int32_t* __restrict a_Accum)
{
    const uint8_t* rows[MODULE_WaveRun + 1];
    WaveRows(a_Engine, rows);
    for (int32_t i = 0, k = 0; i < a_Texels; ++i, k = k == MODULE_WaveRun ? 1 : k + 1)
    {
        const uint8_t* __restrict row = rows[k];
        const uint8_t* texel = a_Map + i * 3;
        int32_t* sum = a_Accum + i * 3;
        const int32_t base[3] = {a_Set ? 0 : sum[0], a_Set ? 0 : sum[1], a_Set ? 0 : sum[2]};
        for (int c = 0; c < 3; ++c)
            sum[c] = base[c] + row[texel[c]] * MODULE_FixedOne;
    }
}

void AccumulateScaled(const uint8_t* a_Map, int32_t a_Bytes, int32_t a_Scale, bool a_Set, int32_t* a_Accum)
{
    if (a_Set)
        for (int32_t i = 0; i < a_Bytes; ++i)
            a_Accum[i] = a_Map[i] * a_Scale;
    else
        for (int32_t i = 0; i < a_Bytes; ++i)
            a_Accum[i] += a_Map[i] * a_Scale;
}

// The face's style maps into the light sums; true when a style changed.
bool AccumulateStyles(const kyEngine* a_Engine, const kyLight_WorldData& a_Lights, const KBSP_Face& a_Face,
                      const uint8_t* a_Maps, int32_t a_NumMaps, int32_t a_Texels)
{
    const int32_t bytes = a_Texels * 3;
    if (a_NumMaps == 0)
        std::memset(MODULE_LightAccum, 0, sizeof(int32_t) * static_cast<size_t>(bytes));
    bool changed = false;
    for (int32_t slot = 0; slot < a_NumMaps; ++slot)
    {
        const int style = a_Face.LightTypes[slot];
        const uint8_t* map = a_Maps + static_cast<ptrdiff_t>(slot) * bytes;
        // A style the world has no record of gives no light.
        const kyLightStyle* record = style < KY_LIGHT_NUM_STYLES ? &a_Lights.Styles[style] : nullptr;
        changed = changed || (record && record->Changed);
        if (style == KY_LIGHTSTYLE_WAVE)
        {
            AccumulateWave(a_Engine, map, a_Texels, slot == 0, MODULE_LightAccum);
            changed = true;
        }
        else if (style == KY_LIGHTSTYLE_STATIC)
            AccumulateScaled(map, bytes, MODULE_FixedOne, true, MODULE_LightAccum);
        else
            AccumulateScaled(map, bytes, record ? record->Intensity : 0, slot == 0, MODULE_LightAccum);
    }
    return changed;
}

// The dynamic lights marked on the surface this frame into the light sums; true when one
// reached a texel.
bool AccumulateDynamicLights(kyEngine* a_Engine, const kyLight_WorldData& a_Lights,
                             const kyLightmap_Face& a_Face)
{
    const auto bits = static_cast<uint32_t>(a_Face.Surface->DLightBits);
    bool reached = false;
    for (int j = 0; j < KY_LIGHT_MAX_DYNAMIC; ++j)
    {
        const kyLight& light = a_Lights.Lights[j];
        if (!light.Active || !(bits & (1u << j)))
            continue;
        if (a_Engine)
            ++kyEngine_GetFrameCounters(a_Engine)->DynamicLights;
        reached = kyDynLight_AddToLightmap(&light, a_Face, MODULE_LightAccum) || reached;
    }
    return reached;
}

void ConvertLight(int32_t a_Bytes)
{
    for (int32_t i = 0; i < a_Bytes; ++i)
        MODULE_LightTexels[i] =
            static_cast<uint8_t>(std::clamp(MODULE_LightAccum[i] >> MODULE_FixedShift, 0, 255));
}

void ConvertFog(int32_t a_Bytes)
{
    for (int32_t i = 0; i < a_Bytes; ++i)
    {
        const int32_t value = MODULE_FogAccum[i];
        MODULE_FogTexels[i] =
            static_cast<uint8_t>(value >= MODULE_FullFog ? 255 : std::max(value, 0) >> MODULE_FixedShift);
    }
}

// This frame's fog texels of the face, or null.
uint8_t* BuildFog(kyEngine* a_Engine, const kyLightmap_Face& a_Face)
{
    kyFog* const* fogs = nullptr;
    const int count = kyFogLight_GetVisible(a_Face.World, &fogs);
    if (kyLight_GetMirrorDepth() != 0 || count < 1 ||
        !kyLightmapFog_Build(fogs, count, *kyLight_GetCameraPos(), a_Face, MODULE_FogAccum))
        return nullptr;
    if (a_Engine)
        ++kyEngine_GetFrameCounters(a_Engine)->Lightmaps2;
    ConvertFog(a_Face.Width * a_Face.Height * 3);
    return MODULE_FogTexels;
}

void Store(kyDriver_LInfo* a_LInfo, uint8_t* a_Light, uint8_t* a_Fog, bool a_Changed, kyDriver_Bool* a_Out)
{
    a_LInfo->RGBLight[0] = a_Light;
    a_LInfo->RGBLight[1] = a_Fog;
    if (a_Out)
        *a_Out = a_Changed;
}
} // namespace

void kyLight_SetupLightmap(kyDriver_LInfo* a_LInfo, kyDriver_Bool* a_Changed)
{
    if (a_LInfo->Width < 1 || a_LInfo->Height < 1 || a_LInfo->Width > KBSP_MAX_LIGHTMAP_SIZE ||
        a_LInfo->Height > KBSP_MAX_LIGHTMAP_SIZE)
    {
        kyLight_LogError(__LINE__, "kyLight_SetupLightmap: lightmap size out of range");
        Store(a_LInfo, nullptr, nullptr, false, a_Changed);
        return;
    }
    kyWorld* world = kyWorld_GetCurrentWorld();
    const kyBSP* data = kyWorld_GetCurrentBSP();
    kySurface* surface = FindSurface(world, a_LInfo);
    if (!surface || !data)
    {
        Store(a_LInfo, MODULE_ZeroTexels, nullptr, false, a_Changed);
        return;
    }
    kyEngine* engine = kyWorld_GetCurrentEngine();
    const KBSP_Face& face = data->Faces[a_LInfo->Face];
    const kyLight_WorldData& lights = *world->Light;
    const kyLightmap_Face build = {
        world,          surface,        &data->TexInfo[surface->TexInfo], &data->Planes[face.PlaneNum],
        a_LInfo->Width, a_LInfo->Height};
    const int32_t texels = build.Width * build.Height;
    int32_t numMaps = 0;
    uint8_t* maps = FaceMaps(data, face, surface->NumStyles, texels * 3, &numMaps);

    const bool dynamic = surface->DLightFrame == world->RenderFrame && lights.NumLights > 0 &&
                         !(build.TexInfo->Flags & KBSP_TEXINFO_NO_DYNAMIC_LIGHTS);
    uint8_t* light = numMaps > 0 ? maps : MODULE_ZeroTexels;
    bool changed = false;
    if (dynamic || (surface->Flags & KY_SURFACE_STYLED))
    {
        if (engine)
            ++kyEngine_GetFrameCounters(engine)->Lightmaps1;
        changed = AccumulateStyles(engine, lights, face, maps, numMaps, texels);
        if (dynamic)
            changed = AccumulateDynamicLights(engine, lights, build) || changed;
        ConvertLight(texels * 3);
        light = MODULE_LightTexels;
    }
    uint8_t* fog = BuildFog(engine, build);
    Store(a_LInfo, light, fog, changed || fog, a_Changed);
}
