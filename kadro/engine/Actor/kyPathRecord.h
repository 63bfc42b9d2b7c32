#pragma once
// The record behind a kyPath handle, for the path's readers.

#include "Actor/kyPath.h"

#include <cstdint>

struct kyTKArray;

// Interpolation indices of a channel.
constexpr int KY_PATH_VECTOR_LINEAR = 0;
constexpr int KY_PATH_VECTOR_HERMITE = 1;
constexpr int KY_PATH_VECTOR_HERMITE_ZERO = 2;
constexpr int KY_PATH_QUATERNION_LINEAR = 3;
constexpr int KY_PATH_QUATERNION_SLERP = 4;
constexpr int KY_PATH_QUATERNION_SQUAD = 5;

constexpr int32_t KY_PATH_RECOMPUTE = 1; // recompute before the next sample
constexpr int32_t KY_PATH_LOOPED = 2;

struct kyPathChannel
{
    kyTKArray* KeyList; // owned, or null
    int32_t InterpolationIndex;
    float StartTime; // first and last key time, from the last recompute
    float EndTime;
    // The keys around the last sample and their times.
    int32_t Key1;
    int32_t Key2;
    float Time1;
    float Time2;
};

struct kyPath
{
    kyPathChannel Rotation;
    kyPathChannel Translation;
    int32_t Flags;
};

// A path without key lists, to be recomputed before its first sample.
kyPath* kyPath_CreateBare();
// Takes the key times of both channels for sampling, without the recompute: for key lists
// whose reader prepared them already.
void kyPath_ResetSampling(kyPath* a_Path);
// The interpolation index of a key list kind read from a key-list file.
int kyPath_TranslationIndexOfKind(int a_Kind);
int kyPath_RotationIndexOfKind(int a_Kind);
// The key size of an interpolation index.
int kyPath_KeySize(int a_InterpolationIndex);
// Samples one channel into a kyQuaternion (rotation indices) or kyVec3d; false without
// keys.
bool kyPath_SampleChannel(kyPathChannel* a_Channel, bool a_Looped, float a_Time, void* a_Out);
// Both readers, behind kyPath_CreateFromFile, after the first four bytes.
kyPath* kyPath_ReadBinary(kyVFile* a_File, uint32_t a_Header);
kyPath* kyPath_ReadText(kyVFile* a_File);
// One "CHNL" block of a text path of the first version into a_Channel.
bool kyPath_ReadChannelBlock(kyVFile* a_File, bool a_Rotation, kyPathChannel* a_Channel);
