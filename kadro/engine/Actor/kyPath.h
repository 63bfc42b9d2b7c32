#pragma once
// Paths: the animation of one bone, a rotation channel of quaternion keys and a
// translation channel of vector keys, sampled at any time. Read in a binary form or the
// text form "PATH".

#include "Engine/kyQuaternion.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

struct kyPath;
struct kyVFile;

// Translation kind 0, 1 or 7 (linear, Hermite, Hermite with zero tangents) and rotation
// kind 0, 2 or 3 (linear, slerp, squad); no keys yet. Null (engine error) for another kind.
kyPath* kyPath_Create(int a_TranslationKind, int a_RotationKind, bool a_Looped);
kyPath* kyPath_CreateFromFile(kyVFile* a_File);
void kyPath_Destroy(kyPath** a_Path);

// The rotation as a matrix (identity without rotation keys) and the translation (zero
// without translation keys).
void kyPath_Sample(kyPath* a_Path, float a_Time, kyXForm3d* a_XForm);
// The rotation (identity without keys) and translation (zero without keys); true when the
// translation channel has keys.
bool kyPath_SampleChannels(kyPath* a_Path, float a_Time, kyQuaternion* a_Rotation, kyVec3d* a_Translation);
// The first and last key time over both channels; false when neither has keys.
bool kyPath_GetTimeExtents(const kyPath* a_Path, float* a_Start, float* a_End);
bool kyPath_IsLooped(const kyPath* a_Path);

// The time that a path between a_Start and a_End shows at a_Time: looped paths repeat.
float kyPath_WrapTime(bool a_Looped, float a_Time, float a_Start, float a_End);
