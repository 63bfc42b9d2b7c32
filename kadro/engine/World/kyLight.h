#pragma once
// The light module: the lightmap callback that the driver calls for every lightmapped
// world polygon (the face's light texels of this frame from the world file's light data,
// its light styles and the dynamic lights, and an additive fog map of the visible fog
// lights), the dynamic-light slots of a world, and the lighting of world points: vertex
// lighting by the dynamic lights and a face's lightmap colour at a point.

#include "Camera/kyFrustum.h"
#include "Engine/kyDriver.h"
#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"

#include <cstdint>

struct kyEngine;
struct kySurface;
struct kyWorld;

constexpr int KY_LIGHT_MAX_DYNAMIC = 32;
constexpr int KY_LIGHT_NUM_STYLES = 12;

// A dynamic-light slot; the world owns it, the caller holds its address.
struct kyLight
{
    int32_t Active;
    kyRGBA Color; // R, G and B light, 0 to 255
    kyVec3d Pos;
    float Radius;
    int32_t IntColor[3]; // R, G, B x 256 / 195, the fixed-point colour of the lightmap loops
    int32_t CastShadow;  // texels that the world hides from the light stay unlit
};

// Engine creation and freeing: the light tables, and the module's current engine, world
// and view cleared.
bool kyLight_EngineInit(kyEngine* a_Engine);
void kyLight_EngineShutdown();
// World creation and freeing: the world's light data, zeroed, with the styles updated
// once; false (logged) when out of memory.
bool kyLight_WorldInit(kyWorld* a_World);
void kyLight_WorldShutdown(kyWorld* a_World);

// The first inactive slot, zeroed and active; null (logged) when all are taken.
kyLight* kyWorld_AddLight(kyWorld* a_World);
// An active slot becomes inactive; an inactive one is left alone.
void kyWorld_RemoveLight(kyWorld* a_World, kyLight* a_Light);
bool kyWorld_SetLightAttributes(kyWorld* a_World, kyLight* a_Light, const kyVec3d* a_Pos,
                                const kyRGBA* a_Color, float a_Radius, bool a_CastShadow);
// The number of active slots.
int kyWorld_GetNumLights(const kyWorld* a_World);
// The world's KY_LIGHT_MAX_DYNAMIC slots, active or not.
const kyLight* kyWorld_GetLights(const kyWorld* a_World);

// The dynamic-light pass of a render, after the visibility step: updates the light styles
// and marks, in every visible model, the faces that each active light reaches.
bool kyLight_SetupDynamicLights(kyWorld* a_World);
// The view of the render in progress, set by the world renderer: the camera position from
// which the fog maps are seen, and the mirror depth (fog maps only in the main view, 0).
void kyLight_SetCameraPos(const kyVec3d* a_Pos);
void kyLight_SetMirrorDepth(int a_Depth);

// The driver's callback, on the current engine and world (kyWorld_SetCurrentEngine,
// kyWorld_SetCurrentWorld): this frame's light texels of the face whose surface a_LInfo
// heads and its fog texels or null; *a_Changed (when not null) tells whether they were
// computed now and must be uploaded again. The texels stay valid until the next call.
void kyLight_SetupLightmap(kyDriver_LInfo* a_LInfo, kyDriver_Bool* a_Changed);

// Vertex lighting of the RGB lighting mode: each out-record is its in-record (U, V, R, G,
// B) plus the light of every active dynamic light of the current world in reach that
// shines on the side a_Normal faces, each channel at most 255.
void kyLight_LightVertices(const kyVec3d* a_Normal, const kyVec3d* a_Points, const kyClipAttributes* a_In,
                           kyClipAttributes* a_Out, int a_Count);
// The colour (0 to 255 a channel, A 255) of the surface's light texels at a world point on
// the face; false when the surface has no lightmap or no texels yet (run
// kyLight_SetupLightmap on it first) or the point lies outside the lightmap.
bool kyLight_SampleLightmap(const kySurface* a_Surface, const kyVec3d* a_Point, kyRGBA* a_Color);

// Tests: the module's tables built and its view cleared, without an engine.
void kyLight_Reset();
