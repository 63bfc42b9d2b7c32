#pragma once
// Vector key lists: time-keyed arrays of points, interpolated linearly or along Hermite
// curves, with their text and binary file forms.

#include "Engine/kyVec3d.h"

struct kyTKArray;
struct kyVFile;

struct kyVKFrameLinearKey
{
    float Time;
    kyVec3d Point;
};

struct kyVKFrameHermiteKey
{
    float Time;
    kyVec3d Point;
    kyVec3d InTangent;
    kyVec3d OutTangent;
};

static_assert(sizeof(kyVKFrameLinearKey) == 16);
static_assert(sizeof(kyVKFrameHermiteKey) == 40);

// Interpolation kinds of the files.
constexpr int KY_VKFRAME_LINEAR = 0;
constexpr int KY_VKFRAME_HERMITE = 1;
constexpr int KY_VKFRAME_HERMITE_ZERO = 2; // Hermite with zero tangents

kyTKArray* kyVKFrame_CreateLinearArray();
kyTKArray* kyVKFrame_CreateHermiteArray();

// A key list and its kind and looped flag, its tangents computed; null (engine error)
// when the list cannot be read.
kyTKArray* kyVKFrame_CreateFromTextFile(kyVFile* a_File, int* a_Kind, bool* a_Looped);
kyTKArray* kyVKFrame_CreateFromBinaryFile(kyVFile* a_File, int* a_Kind, bool* a_Looped);

// One tagged key record of a channel block ("VKFL" or "VKFH" and a line of floats) into
// the key's values; its time is the caller's.
bool kyVKFrame_ReadLinearKey(kyVFile* a_File, kyVKFrameLinearKey* a_Key);
bool kyVKFrame_ReadHermiteKey(kyVFile* a_File, kyVKFrameHermiteKey* a_Key);

// The point at fraction a_T (0 to 1) from a_Key0 to a_Key1.
void kyVKFrame_LinearInterpolate(const kyVKFrameLinearKey* a_Key0, const kyVKFrameLinearKey* a_Key1,
                                 float a_T, kyVec3d* a_Out);
void kyVKFrame_HermiteInterpolate(const kyVKFrameHermiteKey* a_Key0, const kyVKFrameHermiteKey* a_Key1,
                                  float a_T, kyVec3d* a_Out);

// Tangents of a Hermite list from the neighbouring keys, or all zero.
void kyVKFrame_HermiteRecompute(bool a_Looped, bool a_ZeroTangents, kyTKArray* a_Array);
