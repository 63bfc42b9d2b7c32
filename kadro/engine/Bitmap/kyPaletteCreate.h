#pragma once
// Palettes for true-colour data: the octree quantiser that makes a 256-colour
// palette in YUV space, the colour-to-index lookup, the mapping of pixels to palette
// indices and the k-means refinement of a palette against its pixels. Their nodes
// come from pools that the bitmap module starts with its first bitmap.

#include "Bitmap/kyBitmapTypes.h"

#include <cstdint>

// The replaceable palette-creation function: (information record, pixels) -> palette.
using kyPalette_CreateFunctionType = kyPalette* (*)(const kyBitmap_Info* a_Info, const void* a_Pixels);
extern kyPalette_CreateFunctionType kyPalette_CreateFunction;

// Users of the quantiser's pool; the first start creates it, the last stop frees it.
bool kyPalCreate_Start();
void kyPalCreate_Stop();

// Format 1: the record's own palette (one more reference); format 2: a grey ramp;
// other formats: kyPalette_CreateFunction.
kyPalette* kyPalette_CreateForData(const kyBitmap_Info* a_Info, const void* a_Pixels);
// A palette for level 0 of a bitmap, refined by palOptimize when a_Optimise is set.
kyPalette* kyPalette_CreateForBitmap(kyBitmap* a_Bitmap, bool a_Optimise);
// The octree quantiser: a new 256-entry palette in format 9, or null.
kyPalette* createPalGood(const kyBitmap_Info* a_Info, const void* a_Pixels);

// Colour lookup: exact colours from an octree, near ones from a coarse grid. All
// lookups share two pools, reset when a lookup is destroyed.
struct kyPalInfo;
bool kyPalInfo_Start();
void kyPalInfo_Stop();
// a_Count (1 to 256) R, G, B triples.
kyPalInfo* kyPalInfo_Create(const uint8_t* a_RGB, int a_Count);
int kyPalInfo_Lookup(int a_R, int a_G, int a_B, kyPalInfo* a_Lookup);
void kyPalInfo_Destroy(kyPalInfo* a_Lookup);

// Palette indices for the source pixels into a destination that has a palette.
bool kyBitmap_MapToPalette(const kyBitmap_Info* a_SourceInfo, const void* a_SourcePixels,
                           const kyBitmap_Info* a_TargetInfo, void* a_TargetPixels, int a_Width,
                           int a_Height);

// Moves the first a_Count entries of a 256-triple palette towards the means of the
// pixels nearest to them; a_MaxSamples 0 means no limit.
void palOptimize(const kyBitmap_Info* a_Info, const void* a_Pixels, uint8_t* a_Palette, int a_Count,
                 int a_MaxSamples);
