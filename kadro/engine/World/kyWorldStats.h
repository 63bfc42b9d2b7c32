#pragma once
// What a world counts while it renders, printed and cleared by the engine every frame.

#include <cstdint>

struct kyWorld;

struct kyWorld_RenderStats
{
    int32_t NodesInside;  // nodes visited inside the view
    int32_t NodesOutside; // nodes visited outside it
    int32_t LeafsInside;
    int32_t LeafsOutside;
    int32_t UserPolyLists; // leaf user-polygon lists queued
    int32_t UserPolys;     // user polygons drawn
};

kyWorld_RenderStats* kyWorld_GetRenderStats(kyWorld* a_World);
