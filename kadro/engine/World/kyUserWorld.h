#pragma once
// The user-polygon and fog-light lists of one world, held by the world record.

#include <cstdint>

struct kyFog;
struct kyUserPoly;
struct kyWorld;

constexpr int KY_FOGLIGHT_MAX_VISIBLE = 12;

struct kyUser_WorldState
{
    kyUserPoly* OneFramePolys; // newest first
    int32_t NumUserPolys;
    kyFog* FogLights; // newest first
    kyFog* VisibleFogs[KY_FOGLIGHT_MAX_VISIBLE];
    int32_t NumVisibleFogs;
};

// A zeroed state for the world; null (logged) when out of memory.
kyUser_WorldState* kyUser_CreateWorldState(kyWorld* a_World);
// The world's state; null before creation or after freeing.
kyUser_WorldState* kyUser_GetWorldState(const kyWorld* a_World);
void kyUser_DestroyWorldState(kyWorld* a_World);
