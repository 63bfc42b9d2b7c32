/*
 * Turns a finished frame's counters into overlay lines, which go into the engine's debug-text
 * queue through kyEngine_Printf. It also keeps a ring of recent frame rates for the average shown
 * beside the current one. World and collision figures are added only when the engine has a frame
 * world, and are cleared once queued.
 */
#include "Engine/kyEngineInternal.h"
#include "World/kyTrace.h"
#include "World/kyWorldRender.h"
#include "World/kyWorldStats.h"

namespace
{
constexpr int MODULE_RateRing = 20;
constexpr int MODULE_StatsX = 2;
// The cache line shares the mirror line's row, behind it.
constexpr int MODULE_CacheX = MODULE_StatsX + 14 * 8;

// The last frame rates of every engine.
float MODULE_Rates[MODULE_RateRing] = {};
// The slot written next, which holds the oldest rate once the ring is full.
int MODULE_NextRate = 0;

float AverageRate(float a_Rate)
{
    MODULE_Rates[MODULE_NextRate] = a_Rate;
    MODULE_NextRate = (MODULE_NextRate + 1) % MODULE_RateRing;
    float sum = 0.0f;
    for (float rate : MODULE_Rates)
        sum += rate;
    // Always divides by all 20 slots, so empty ones count as 0: after a reset, a first frame at 60
    // shows an average of 3, and the figure is true only after 20 frames.
    return sum * (1.0f / MODULE_RateRing);
}

// The first frame world's visibility counters and the collision counters, cleared.
void QueueWorldStats(kyEngine* a_Engine)
{
    // Reads slot 0 unchecked; the caller makes sure that there is at least one world.
    kyWorld_RenderStats* stats = kyWorld_GetRenderStats(a_Engine->FrameWorlds[0]);
    kyTrace_Counters* traces = kyTrace_GetCounters();
    kyEngine_Printf(a_Engine, MODULE_StatsX, 184, "Nodes: %3i/%3i, Leafs: %3i/%3i, Userp: %3i/%3i",
                    stats->NodesInside, stats->NodesOutside, stats->LeafsInside, stats->LeafsOutside,
                    stats->UserPolyLists, stats->UserPolys);
    kyEngine_Printf(a_Engine, MODULE_StatsX, 198, "Cast: %3i/%3i, GetC: %3i", traces->RayCasts,
                    traces->BoxCasts, traces->GetContents);
    kyEngine_Printf(a_Engine, MODULE_StatsX, 212, "Texture cache used: %4i",
                    kyEngine_GetTextureUploadPercent(a_Engine));
    *stats = {};
    kyTrace_ResetCounters();
}
} // namespace

void kyEngine_QueueFrameStats(kyEngine* a_Engine, float a_FramesPerSecond)
{
    // Not tested for null: kyEngine_EndFrame calls this only after it has found a running driver.
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    kyEngine_FrameCounters& counters = a_Engine->Counters;
    counters.PolysRendered = driver->NumRenderedPolys;

    // The rows lie 14 pixels apart, the height of a glyph, from 114 down to 212.
    kyEngine_Printf(a_Engine, MODULE_StatsX, 114, "Fps   : %2.2f / %2.2f", a_FramesPerSecond,
                    AverageRate(a_FramesPerSecond));
    kyEngine_Printf(a_Engine, MODULE_StatsX, 128,
                    "Polys : (t)%4i (s)%4i (r)%4i (trans: %3i) (user: %3i, %3i)", counters.Polys,
                    counters.PolysDrawn, counters.PolysRendered, counters.Translucent, counters.UserPolys1,
                    counters.UserPolys2);
    kyEngine_Printf(a_Engine, MODULE_StatsX, 142, "Mirrors: %3i", counters.Mirrors);
    // A driver without cache figures leaves this pointer null, and the rest of the row stays
    // empty.
    if (const kyDriver_CacheInfo* cache = driver->CacheInfo)
        kyEngine_Printf(a_Engine, MODULE_CacheX, 142,
                        "Cache:  Full %4i/Remove %4i/Flush %4i/TMiss %4i/Lmiss %4i", cache->Full,
                        cache->Remove, cache->Flush, cache->TMiss, cache->LMiss);
    kyEngine_Printf(a_Engine, MODULE_StatsX, 156, "Actors : %3i (polys: %4i), Models: %3i", counters.Actors,
                    counters.ActorPolys, counters.Models);
    kyEngine_Printf(a_Engine, MODULE_StatsX, 170, "DLights: %3i  Fog: %3i  LMap1/2: %3i /%3i",
                    counters.DynamicLights, counters.Fog, counters.Lightmaps1, counters.Lightmaps2);
    if (a_Engine->NumFrameWorlds > 0)
        QueueWorldStats(a_Engine);
}

void kyEngine_ResetFrameRates()
{
    for (float& rate : MODULE_Rates)
        rate = 0.0f;
    // Slots and position are reset together, so the next average starts as in a new process.
    MODULE_NextRate = 0;
}
