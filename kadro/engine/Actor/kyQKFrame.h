#pragma once
// Quaternion key lists: time-keyed arrays of rotations, interpolated component-wise,
// spherically or along spherical quadrangles, with their text and binary file forms.

#include "Engine/kyQuaternion.h"

struct kyTKArray;
struct kyVFile;

// Linear and slerp keys.
struct kyQKFrameLinearKey
{
    float Time;
    kyQuaternion Q;
};

struct kyQKFrameSquadKey
{
    float Time;
    kyQuaternion Q;
    kyQuaternion Control;
};

static_assert(sizeof(kyQKFrameLinearKey) == 20);
static_assert(sizeof(kyQKFrameSquadKey) == 36);

// Interpolation kinds of the files.
constexpr int KY_QKFRAME_LINEAR = 0;
constexpr int KY_QKFRAME_SLERP = 1;
constexpr int KY_QKFRAME_SQUAD = 2;

kyTKArray* kyQKFrame_CreateLinearArray();
kyTKArray* kyQKFrame_CreateSquadArray();

// A key list and its kind and looped flag, prepared for its interpolation; null (engine
// error) when the list cannot be read.
kyTKArray* kyQKFrame_CreateFromTextFile(kyVFile* a_File, int* a_Kind, bool* a_Looped);
kyTKArray* kyQKFrame_CreateFromBinaryFile(kyVFile* a_File, int* a_Kind, bool* a_Looped);

// One tagged key record of a channel block ("QKFL", "QKFS" or "QKFQ" and a line of
// floats) into the key's values; its time is the caller's.
bool kyQKFrame_ReadLinearKey(kyVFile* a_File, kyQKFrameLinearKey* a_Key);
bool kyQKFrame_ReadSlerpKey(kyVFile* a_File, kyQKFrameLinearKey* a_Key);
bool kyQKFrame_ReadSquadKey(kyVFile* a_File, kyQKFrameSquadKey* a_Key);

// The rotation at fraction a_T (0 to 1) from a_Key0 to a_Key1.
void kyQKFrame_LinearInterpolate(const kyQKFrameLinearKey* a_Key0, const kyQKFrameLinearKey* a_Key1,
                                 float a_T, kyQuaternion* a_Out);
void kyQKFrame_SlerpInterpolate(const kyQKFrameLinearKey* a_Key0, const kyQKFrameLinearKey* a_Key1, float a_T,
                                kyQuaternion* a_Out);
void kyQKFrame_SquadInterpolate(const kyQKFrameSquadKey* a_Key0, const kyQKFrameSquadKey* a_Key1, float a_T,
                                kyQuaternion* a_Out);

// Puts each key's quaternion on the shorter arc from the one before it.
void kyQKFrame_SlerpRecompute(kyTKArray* a_Array);
// The shorter arcs, then each key's squad control point.
void kyQKFrame_SquadRecompute(bool a_Looped, kyTKArray* a_Array);
