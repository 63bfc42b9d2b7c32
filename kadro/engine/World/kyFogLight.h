#pragma once
// Fog lights: spheres of coloured fog that a level places as "FogLight" entities, drawn
// as additive fog maps over the world's light maps.

#include "Engine/kyVec3d.h"

#include <cstdint>

struct kyCamera;
struct kyEngine;
struct kyFog;
struct kyFrustum;
struct kyWorld;

// Called after each change of a fog's attributes; its result is the change's result.
using kyFog_Callback = bool (*)(kyFog* a_Fog);

struct kyFog_Color
{
    float R, G, B;
};

struct kyFog
{
    kyVec3d Pos;
    kyFog_Color Color; // stored x 1.0039216
    float Brightness;
    float Radius;
    float Diameter;
    float RadiusSquared;
    void* UserData;
    kyFog_Callback Callback;
    kyFog* Next;
    kyFog* Prev;
};

// The world's data of one of its fog lights (the fog's UserData).
struct kyFogLight_Data
{
    int32_t Leaf; // that holds Pos
    kyVec3d Mins; // -Radius on every axis
    kyVec3d Maxs;
    int32_t VisFrame; // the RenderFrame in which it was last found visible
    kyWorld* World;
};

// A zeroed fog with the callback; null (logged) when out of memory.
kyFog* kyFog_Create(kyFog_Callback a_Callback);
bool kyFog_SetAttributes(kyFog* a_Fog, const kyVec3d* a_Pos, const kyFog_Color* a_Color, float a_Brightness,
                         float a_Radius);
void kyFog_SetUserData(kyFog* a_Fog, void* a_UserData);
void* kyFog_GetUserData(const kyFog* a_Fog);
void kyFog_Destroy(kyFog** a_Fog);

// A fog light at the head of the world's list; null (logged) when out of memory.
kyFog* kyWorld_AddFogLight(kyWorld* a_World);
void kyWorld_RemoveFogLight(kyWorld* a_World, kyFog* a_Fog);
// The world's list of fog lights, newest first.
kyFog* kyWorld_GetFogLights(const kyWorld* a_World);

// The fog lights of the world's "FogLight" entities; false (logged) for an entity without
// a fitting data block or a fog light that refuses its values.
bool kyFogLight_CreateFromEntities(kyWorld* a_World);
void kyFogLight_RemoveAll(kyWorld* a_World);

// The visibility step's choice: in list order, at most 12 fog lights whose leaf is visible
// in the world's VisFrame and lies in a_CameraArea and whose sphere reaches into the
// world-space frustum; each is counted in the engine's fog counter.
void kyFogLight_ChooseVisible(kyEngine* a_Engine, kyWorld* a_World, const kyFrustum* a_Frustum,
                              int a_CameraArea);
// The fog lights chosen by the last visibility step.
int kyFogLight_GetVisible(const kyWorld* a_World, kyFog* const** a_Fogs);
