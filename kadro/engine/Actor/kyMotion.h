#pragma once
// Motions: one named animation of an actor, one path per animated bone, optionally the
// bone names of the paths and timed events. Read in the binary form "MTNB" or the text
// form "MOTN".

#include "Engine/kyQuaternion.h"
#include "Engine/kyVec3d.h"

struct kyMotion;
struct kyPath;
struct kyVFile;

// Motion types.
constexpr int KY_MOTION_UNTYPED = 0;
constexpr int KY_MOTION_COMPOUND = 1; // made of sub-motions; refused by the readers
constexpr int KY_MOTION_PATHS = 2;

// No name, no type, no paths.
kyMotion* kyMotion_Create(bool a_MaintainNames);
kyMotion* kyMotion_CreateFromFile(kyVFile* a_File);
// One more reference beyond the creator's.
void kyMotion_CreateRef(kyMotion* a_Motion);
// Drops a reference while one is held; otherwise frees the motion and clears the pointer.
void kyMotion_Destroy(kyMotion** a_Motion);

bool kyMotion_SetName(kyMotion* a_Motion, const char* a_Name);
// Null when the motion has no name.
const char* kyMotion_GetName(const kyMotion* a_Motion);
// True while the motion keeps the bone names of its paths.
bool kyMotion_GetMaintainNames(const kyMotion* a_Motion);
// Frees the bone names; refused (engine error) while references are held.
bool kyMotion_RemoveNames(kyMotion* a_Motion);

int kyMotion_GetPathCount(const kyMotion* a_Motion);
// Null outside the paths and for a motion without paths.
kyPath* kyMotion_GetPath(kyMotion* a_Motion, int a_Index);
// The first path of that bone name, searched only while the motion keeps its names.
kyPath* kyMotion_GetPathByName(kyMotion* a_Motion, const char* a_Name);
// The checksum of the bone names the paths were made for (0 without paths).
int kyMotion_GetNameChecksum(const kyMotion* a_Motion);

// Samples a path (see kyPath_SampleChannels); false when there is no such path.
bool kyMotion_SampleByIndex(kyMotion* a_Motion, int a_Index, float a_Time, kyQuaternion* a_Rotation,
                            kyVec3d* a_Translation);
bool kyMotion_SampleByName(kyMotion* a_Motion, const char* a_BoneName, float a_Time, kyQuaternion* a_Rotation,
                           kyVec3d* a_Translation);
// The earliest first key and latest last key over the paths; false when no path has keys.
bool kyMotion_GetTimeExtents(const kyMotion* a_Motion, float* a_Start, float* a_End);

// Iterates the motion's events in a time window (see kyTKEvents_SetupIterator).
void kyMotion_BeginEvents(kyMotion* a_Motion, float a_StartTime, float a_EndTime);
bool kyMotion_NextEvent(kyMotion* a_Motion, float* a_Time, const char** a_Text);
