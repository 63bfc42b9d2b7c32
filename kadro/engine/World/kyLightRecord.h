#pragma once
// The light data of a world, owned by the world record, and the module's view of the
// render in progress, shared by the light module's sources.

#include "World/kyLight.h"
#include "World/kyLightStyle.h"

#include <cstdint>

struct kyLight_WorldData
{
    kyLightStyle Styles[KY_LIGHT_NUM_STYLES];
    kyLight Lights[KY_LIGHT_MAX_DYNAMIC];
    int32_t NumLights; // active slots
};

// The world's light data; null for no world or a world without it.
kyLight_WorldData* kyLight_GetWorldData(const kyWorld* a_World);
// What kyLight_SetCameraPos and kyLight_SetMirrorDepth stored.
const kyVec3d* kyLight_GetCameraPos();
int kyLight_GetMirrorDepth();
// Adds a line for the light module to the engine error log.
void kyLight_LogError(int a_Line, const char* a_Text);
