#pragma once
// Palettes: the colour tables of palettised bitmaps. Up to 256 entries in a pixel
// format of their own, optionally with one colour-key entry. A palette lives in
// engine memory, or, for a bitmap attached to a rendering driver, as a palette
// texture handle in the driver. Shared by reference.

#include "Bitmap/kyBitmapTypes.h"

#include <cstdint>

struct kyDriverTable;

// A palette in memory; entries start zeroed. Null for a format without colour
// channels or a size outside 1 to 256.
kyPalette* kyPalette_Create(int a_Format, int a_Size);
// A palette texture of a_Size x 1 texels on the driver, in the driver format that
// suits a_Format best.
kyPalette* kyPalette_CreateForDriver(kyDriverTable* a_Driver, int a_Format, int a_Size);
// Same format and size (on the same driver for a driver palette), entries copied.
kyPalette* kyPalette_CreateCopy(kyPalette* a_Palette);
bool kyPalette_CreateRef(kyPalette* a_Palette);
// Drops one reference and clears the pointer; refused (false) while locked.
bool kyPalette_Destroy(kyPalette** a_Palette);

// Access to the entries; a locked palette cannot be locked again. UnLock makes the
// colour-key entry the one entry holding the key.
bool kyPalette_Lock(kyPalette* a_Palette, void** a_Entries, int* a_Format, int* a_Size);
bool kyPalette_UnLock(kyPalette* a_Palette);

// Width = Stride = Size, Height 1, Format, levels 0 to 0, the key, no palette.
bool kyPalette_GetInfo(const kyPalette* a_Palette, kyBitmap_Info* a_Info);
int kyPalette_GetFormat(const kyPalette* a_Palette);
int kyPalette_GetSize(const kyPalette* a_Palette);

// Makes entry a_Index the key entry holding a_Key (a value of the palette's format),
// or, with a_HasKey false, removes the key.
bool kyPalette_SetColorKey(kyPalette* a_Palette, bool a_HasKey, uint32_t a_Key, int a_Index);

bool kyPalette_GetEntry(kyPalette* a_Palette, int a_Index, uint32_t* a_Value);
// The key entry of a keyed palette is left unchanged.
bool kyPalette_SetEntry(kyPalette* a_Palette, int a_Index, uint32_t a_Value);
// Alpha below 80 in a format without alpha makes the entry transparent (the key).
bool kyPalette_SetEntryColor(kyPalette* a_Palette, int a_Index, int a_R, int a_G, int a_B, int a_A);

// The first min(a_Count, Size) entries converted into (or from) a buffer of a_Format.
bool kyPalette_GetData(kyPalette* a_Palette, void* a_Buffer, int a_Format, int a_Count);
bool kyPalette_SetData(kyPalette* a_Palette, const void* a_Buffer, int a_Format, int a_Count);
// Converts every entry of a_Source into a_Target; refused when a_Target is smaller.
bool kyPalette_Copy(kyPalette* a_Source, kyPalette* a_Target);
