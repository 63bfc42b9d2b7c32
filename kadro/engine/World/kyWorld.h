#pragma once
// Worlds: the engine's loaded levels. This first version holds the empty world: no
// faces, no models beyond the static one, no bitmaps of its own until some are added.
// A world is reference-counted: its creator holds the first reference, the engine one
// more while the world is added to it.

#include "Engine/kyDriver.h"

struct kyBitmap;
struct kyBitmapList;
struct kyCamera;
struct kyEngine;
struct kyVFile;
struct kyWorld;

// An empty world for a null file. Reading world files comes with the BSP reader: a
// file is refused (logged) until then.
kyWorld* kyWorld_Create(kyVFile* a_File);
bool kyWorld_CreateRef(kyWorld* a_World);
// Drops one reference; the last frees the world and everything it owns.
void kyWorld_Free(kyWorld* a_World);

// World bitmaps: attached to the driver with 3D-texture flags.
bool kyWorld_AddBitmap(kyWorld* a_World, kyBitmap* a_Bitmap);
bool kyWorld_RemoveBitmap(kyWorld* a_World, kyBitmap* a_Bitmap);
bool kyWorld_AttachBitmapsToDriver(kyWorld* a_World, kyDriverTable* a_Driver, float a_Gamma);
bool kyWorld_DetachBitmaps(kyWorld* a_World);
bool kyWorld_SetBitmapGamma(kyWorld* a_World, float a_Gamma);
kyBitmapList* kyWorld_GetBitmapList(kyWorld* a_World);
// The mark set whenever a bitmap enters the list; the engine re-uploads and clears it.
bool kyWorld_GetBitmapsChanged(const kyWorld* a_World);
void kyWorld_SetBitmapsChanged(kyWorld* a_World, bool a_Changed);

// Counted at every render.
int kyWorld_GetRenderFrame(const kyWorld* a_World);

// The module context that the world, light and surface modules work on.
bool kyWorld_SetCurrentEngine(kyEngine* a_Engine);
bool kyWorld_SetCurrentWorld(kyWorld* a_World);
kyEngine* kyWorld_GetCurrentEngine();
kyWorld* kyWorld_GetCurrentWorld();
