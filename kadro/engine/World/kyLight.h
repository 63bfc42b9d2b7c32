#pragma once
// The light module: the lightmap callback that the driver calls for every lightmapped
// world polygon, and the dynamic-light slots of a world. This first version has no light
// styles and no lightmaps of its own: every face gets unlit texels.

#include "Engine/kyDriver.h"
#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"

#include <cstdint>

struct kyEngine;
struct kyWorld;

constexpr int KY_LIGHT_MAX_DYNAMIC = 32;

// A dynamic-light slot; the world owns it, the caller holds its address.
struct kyLight
{
    int32_t Active;
    kyRGBA Color;
    kyVec3d Pos;
    float Radius;
    int32_t IntColor[3];
    int32_t CastShadow;
};

bool kyLight_EngineInit(kyEngine* a_Engine);
// Clears the module context.
void kyLight_EngineShutdown();
// The world's light data, zeroed; false (logged) when out of memory.
bool kyLight_WorldInit(kyWorld* a_World);
void kyLight_WorldShutdown(kyWorld* a_World);

// The first inactive slot, zeroed and active; null (logged) when all are taken.
kyLight* kyWorld_AddLight(kyWorld* a_World);
// An active slot becomes inactive; an inactive one is left alone.
void kyWorld_RemoveLight(kyWorld* a_World, kyLight* a_Light);
int kyWorld_GetNumLights(const kyWorld* a_World);

// The driver's callback: this frame's texels of the face.
void kyLight_SetupLightmap(kyDriver_LInfo* a_LInfo, kyDriver_Bool* a_Dynamic);
