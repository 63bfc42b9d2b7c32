#pragma once
// The tables that world creation builds from a world file's arrays for the surface,
// world-bitmap and visibility modules: made with the world and freed with it.

#include "World/kySurface.h"
#include "World/kyVis.h"
#include "World/kyWorldBitmap.h"

struct kyWorld;

struct kyWorld_Tables
{
    kySurface_Set Surfaces;
    kyWorldBitmap_Set Bitmaps;
    kyVis_Tables Vis;
};

// Builds the visibility tables, the surfaces and the world bitmaps of a world whose BSP
// data and leaf table exist. False (logged) when one fails; what was built stays for
// kyWorld_DestroyTables.
bool kyWorld_BuildTables(kyWorld* a_World);
// Frees the tables of a world and all they hold; nothing for a world without.
void kyWorld_DestroyTables(kyWorld* a_World);
// Null for a world without tables, or no world.
kyWorld_Tables* kyWorld_GetTables(const kyWorld* a_World);
