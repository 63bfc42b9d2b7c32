#pragma once
// World bitmaps: one bitmap for every texture of a world file, named as the texture.
// Faces reach theirs through their texture info's texture index.

#include <cstdint>

struct kyBitmap;
struct kyBSP;
struct kyWorld;

constexpr int KY_WORLDBITMAP_NAME_SIZE = 64;

struct kyWorldBitmap
{
    char Name[KY_WORLDBITMAP_NAME_SIZE]; // zero-terminated
    kyBitmap* Bitmap;                    // owned
    int32_t VisFrame;                    // the RenderFrame in which a face with it was last drawn, -1 before
};

struct kyWorldBitmap_Set
{
    kyWorldBitmap* Entries; // entry i belongs to texture i of the file
    int32_t Count;
};

// 8-bit palettised bitmaps from the file's textures, palettes and pixels, freeing what
// a_Set held; a texture that transparent faces use keys index 255. False (logged) when a
// bitmap cannot be made.
bool kyWorldBitmap_BuildSet(const kyBSP* a_Data, kyWorldBitmap_Set* a_Set);
void kyWorldBitmap_FreeSet(kyWorldBitmap_Set* a_Set);

// Adds every world bitmap to the world's bitmap list.
bool kyWorld_AddWorldBitmaps(kyWorld* a_World);
// The world bitmaps in file order and their count.
kyWorldBitmap* kyWorld_GetWorldBitmaps(kyWorld* a_World, int* a_Count);
// The first world bitmap whose name matches ignoring case, or null.
kyBitmap* kyWorld_GetBitmapByName(kyWorld* a_World, const char* a_Name);
// True when a face with that world bitmap was drawn in the current render.
bool kyWorld_IsBitmapVisible(kyWorld* a_World, const kyBitmap* a_Bitmap);
