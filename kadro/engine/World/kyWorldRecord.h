#pragma once
// The world record, shared by the world's modules.

#include "Engine/kyXForm3d.h"
#include "World/kyWorldStats.h"

#include <cstdint>

struct kyBitmapList;
struct kyLight_WorldData;

struct kyWorld
{
    int32_t VisFrame;
    int32_t RenderFrame;
    int32_t CurrentLeaf; // -1 until visibility was computed
    int32_t ForceVis;
    int32_t VisValid;
    kyLight_WorldData* Light;
    kyWorld_RenderStats RenderStats;
    kyBitmapList* BitmapList;
    kyXForm3d LastCameraXForm;
    int32_t RefCount;
    bool BitmapsChanged;
};
