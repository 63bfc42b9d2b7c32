/*
 * Keeps the life, names, paths and events of a motion, and passes sampling on to its paths.
 * Lookups by index or name go through kyMotion_GetPath, whose bounds come from
 * kyMotion_GetPathCount, so a motion of another type behaves as one with no paths. Ownership is
 * counted from zero: the creator holds the motion without a count, and each kyMotion_CreateRef
 * asks for one more kyMotion_Destroy.
 */
#include "Actor/kyMotion.h"

#include "Actor/kyActorError.h"
#include "Actor/kyMotionRecord.h"
#include "Actor/kyPath.h"
#include "Actor/kyStrBlock.h"
#include "Actor/kyTKEvents.h"
#include "Engine/kyRam.h"

#include <cmath>
#include <cstring>

namespace
{
// Accepts null, which makes the path count, path lookups and name checksum usable on a null
// motion.
bool HasPaths(const kyMotion* a_Motion)
{
    return a_Motion && a_Motion->Type == KY_MOTION_PATHS;
}
} // namespace

kyMotion* kyMotion_Create(bool a_MaintainNames)
{
    auto* motion = static_cast<kyMotion*>(kyRam_AllocateClear(sizeof(kyMotion)));
    if (!motion)
    {
        KY_ACTOR_ERROR(KY_SOURCE_MOTION, "out of memory");
        return nullptr;
    }
    motion->MaintainNames = a_MaintainNames ? 1 : 0;
    motion->Type = KY_MOTION_UNTYPED;
    motion->Validity = motion;
    return motion;
}

void kyMotion_CreateRef(kyMotion* a_Motion)
{
    ++a_Motion->RefCount;
}

void kyMotion_Destroy(kyMotion** a_Motion)
{
    if (!a_Motion || !*a_Motion)
        return;
    kyMotion* motion = *a_Motion;
    // After two kyMotion_CreateRef calls, the first two destroys only lower the count and leave
    // the caller's pointer set; the third frees the motion.
    if (motion->RefCount >= 1)
    {
        --motion->RefCount;
        return;
    }
    kyRam_Free(motion->Name);
    kyStrBlock_Destroy(&motion->NameArray);
    // A read that failed part way leaves null entries at the end of the array, which
    // kyPath_Destroy skips.
    for (int i = 0; i < motion->PathCount && motion->PathArray; ++i)
        kyPath_Destroy(&motion->PathArray[i]);
    kyRam_Free(motion->PathArray);
    kyTKEvents_Destroy(&motion->Events);
    motion->Validity = nullptr;
    kyRam_Free(motion);
    *a_Motion = nullptr;
}

bool kyMotion_AllocatePaths(kyMotion* a_Motion, int a_Count)
{
    // With no paths the array stays null and the count stays 0.
    if (a_Count == 0)
        return true;
    a_Motion->PathArray = static_cast<kyPath**>(kyRam_AllocateClear(sizeof(kyPath*) * size_t(a_Count)));
    if (!a_Motion->PathArray)
    {
        KY_ACTOR_ERROR(KY_SOURCE_MOTION, "out of memory for paths");
        return false;
    }
    // The count is set after the allocation succeeds, so it never promises entries that a null
    // array lacks.
    a_Motion->PathCount = a_Count;
    return true;
}

bool kyMotion_SetName(kyMotion* a_Motion, const char* a_Name)
{
    const size_t size = std::strlen(a_Name) + 1;
    auto* copy = static_cast<char*>(kyRam_Allocate(size));
    if (!copy)
    {
        KY_ACTOR_ERROR(KY_SOURCE_MOTION, "out of memory for the name");
        return false;
    }
    std::memcpy(copy, a_Name, size);
    // The old name is freed after the copy is made, so a failed allocation keeps it and a_Name may
    // point to the current name.
    kyRam_Free(a_Motion->Name);
    a_Motion->Name = copy;
    return true;
}

const char* kyMotion_GetName(const kyMotion* a_Motion)
{
    return a_Motion->Name;
}

bool kyMotion_GetMaintainNames(const kyMotion* a_Motion)
{
    return a_Motion->MaintainNames != 0;
}

bool kyMotion_RemoveNames(kyMotion* a_Motion)
{
    // Other holders may still look up paths by name, so the names stay while the count is above
    // zero.
    if (a_Motion->RefCount > 0)
    {
        KY_ACTOR_ERROR(KY_SOURCE_MOTION, "names removed from a motion in use");
        return false;
    }
    kyStrBlock_Destroy(&a_Motion->NameArray);
    a_Motion->MaintainNames = 0;
    return true;
}

int kyMotion_GetPathCount(const kyMotion* a_Motion)
{
    return HasPaths(a_Motion) ? a_Motion->PathCount : 0;
}

kyPath* kyMotion_GetPath(kyMotion* a_Motion, int a_Index)
{
    if (a_Index < 0 || a_Index >= kyMotion_GetPathCount(a_Motion))
        return nullptr;
    return a_Motion->PathArray[a_Index];
}

kyPath* kyMotion_GetPathByName(kyMotion* a_Motion, const char* a_Name)
{
    int index = 0;
    if (!HasPaths(a_Motion) || !a_Motion->MaintainNames || !a_Motion->NameArray ||
        !kyStrBlock_FindString(a_Motion->NameArray, a_Name, &index))
        return nullptr;
    // The position of the name in the block is also the path's index, so both must keep the same
    // order.
    return kyMotion_GetPath(a_Motion, index);
}

int kyMotion_GetNameChecksum(const kyMotion* a_Motion)
{
    return HasPaths(a_Motion) ? a_Motion->NameChecksum : 0;
}

bool kyMotion_SampleByIndex(kyMotion* a_Motion, int a_Index, float a_Time, kyQuaternion* a_Rotation,
                            kyVec3d* a_Translation)
{
    kyPath* path = kyMotion_GetPath(a_Motion, a_Index);
    if (!path)
        return false;
    // The result is dropped: true here means that the path exists, even if it has no translation
    // keys.
    kyPath_SampleChannels(path, a_Time, a_Rotation, a_Translation);
    return true;
}

bool kyMotion_SampleByName(kyMotion* a_Motion, const char* a_BoneName, float a_Time, kyQuaternion* a_Rotation,
                           kyVec3d* a_Translation)
{
    kyPath* path = kyMotion_GetPathByName(a_Motion, a_BoneName);
    if (!path)
        return false;
    kyPath_SampleChannels(path, a_Time, a_Rotation, a_Translation);
    return true;
}

bool kyMotion_GetTimeExtents(const kyMotion* a_Motion, float* a_Start, float* a_End)
{
    bool found = false;
    for (int i = 0; i < kyMotion_GetPathCount(a_Motion); ++i)
    {
        float start = 0.0f;
        float end = 0.0f;
        // Paths without keys are skipped so that their zeros don't widen the range. Paths running
        // 0 to 2 and 1 to 5 give 0 to 5; if none has keys, the outputs are left untouched.
        if (!a_Motion->PathArray[i] || !kyPath_GetTimeExtents(a_Motion->PathArray[i], &start, &end))
            continue;
        *a_Start = found ? std::fmin(*a_Start, start) : start;
        *a_End = found ? std::fmax(*a_End, end) : end;
        found = true;
    }
    return found;
}

void kyMotion_BeginEvents(kyMotion* a_Motion, float a_StartTime, float a_EndTime)
{
    // The iterator's position is kept with the events and not with the caller, so two walks over
    // one motion's events would disturb each other.
    if (a_Motion->Events)
        kyTKEvents_SetupIterator(a_Motion->Events, a_StartTime, a_EndTime);
}

bool kyMotion_NextEvent(kyMotion* a_Motion, float* a_Time, const char** a_Text)
{
    if (a_Motion->Events)
        return kyTKEvents_GetNextEvent(a_Motion->Events, a_Time, a_Text);
    *a_Time = 0.0f;
    *a_Text = nullptr;
    return false;
}
