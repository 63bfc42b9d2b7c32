#pragma once
// Texture memory of the board as two caches of slots, one for 3D textures and one
// for lightmaps, and the binding of handles to slots for drawing.

#include "Engine/kyDriver.h"
#include "GCache.h"
#include "GMem.h"

struct GTHandle;

// Chooses the texture units (texture and lightmap on TMU 0 with one unit, TMU 0
// and 1 with two) and lays the two caches over their memory.
bool GTHandle_Startup(int a_NumTmus);
// Frees every handle, both caches and their memory.
void GTHandle_Shutdown();

int GTexMemory_TextureTmu();
int GTexMemory_LightmapTmu();
int GTexMemory_NumTmus();
GCache& GTexMemory_TextureCache();
GCache& GTexMemory_LightmapCache();
const GMem& GTexMemory_TextureMem();
const GMem& GTexMemory_LightmapMem();

// A 3D texture or lightmap was created or destroyed: plan again before next use.
void GTexMemory_MarkDirty();
// A handle is going away: forget it as the last palette downloaded.
void GTexMemory_Forget(const GTHandle* a_Handle);

// Plans both caches when a texture came or went since the last planning; every
// handle then loses its slot. False with error 4 when a planning fails.
bool GTHandle_CheckTextures();

// Makes a 3D texture the source of the texture unit, downloading its palette and
// texels when needed.
bool GTHandle_Bind(GTHandle* a_Handle);
// Gives the lightmap a slot and downloads the light texels of a_LInfo when they
// changed (a_Dynamic) or the slot is new.
bool GTHandle_BindLightmap(GTHandle* a_Handle, const kyDriver_LInfo* a_LInfo, bool a_Dynamic);
// Converts RGB texels to 565 and downloads them into the lightmap's slot.
bool GTHandle_DownloadLightTexels(GTHandle* a_Handle, const kyDriver_LInfo* a_LInfo, const uint8_t* a_Texels);
// Makes the lightmap's slot the source of the lightmap unit.
void GTHandle_SourceLightmap(const GTHandle* a_Handle);

// Scene frames: counted at every scene start, back to 0 at Reset.
void GTexMemory_BeginFrame();
void GTexMemory_ResetFrames();

kyDriver_CacheInfo& GTexMemory_CacheInfo();
uint32_t GLIDE_GetTextureUploadBytes();
