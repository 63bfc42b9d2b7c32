// Fuzz target for the actor file readers: the same bytes go through every reader, each on
// a fresh file, and are read as a body's geometry record inside a packed body. Whatever a
// reader accepts is sampled, iterated or skinned, and freed.
#include "Actor/kyBody.h"
#include "Actor/kyBodyInst.h"
#include "Actor/kyMotion.h"
#include "Actor/kyPath.h"
#include "Actor/kyQKFrame.h"
#include "Actor/kyStrBlock.h"
#include "Actor/kyTKArray.h"
#include "Actor/kyTKEvents.h"
#include "Actor/kyVKFrame.h"
#include "Actor/kyXFArray.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyVFile.h"
#include "FuzzInputFile.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// Fixed times, not derived from a path's own extents, so they can fall before, between or after
// its keys: two are at or below zero, and 100 is far out.
constexpr float SAMPLE_TIMES[] = {-3.5f, 0.0f, 0.3f, 1.0f, 2.7f, 100.0f};

void ExercisePath(kyPath* a_Path)
{
    kyQuaternion rotation;
    kyVec3d translation;
    kyXForm3d xform;
    float start = 0;
    float end = 0;
    kyPath_GetTimeExtents(a_Path, &start, &end);
    for (float time : SAMPLE_TIMES)
    {
        kyPath_SampleChannels(a_Path, time, &rotation, &translation);
        // The shift makes the second call ask for a time of its own, such as 0.31 after 0.3,
        // instead of repeating the one just sampled.
        kyPath_Sample(a_Path, time + 0.01f, &xform);
    }
}

void ExerciseMotion(kyMotion* a_Motion)
{
    for (int i = 0; i < kyMotion_GetPathCount(a_Motion); ++i)
        ExercisePath(kyMotion_GetPath(a_Motion, i));
    float time = 0;
    const char* text = nullptr;
    // BeginEvents sets the time range that the NextEvent loop then walks, so it has to come first.
    // Each event reported must come with a text.
    kyMotion_BeginEvents(a_Motion, -1000.0f, 1000.0f);
    while (kyMotion_NextEvent(a_Motion, &time, &text))
        if (!text)
            std::abort();
    kyQuaternion rotation;
    kyVec3d translation;
    // The name is fixed, so a motion may well have no such path; the result is left unchecked
    // because a miss is no failure.
    kyMotion_SampleByName(a_Motion, "Hand", 0.5f, &rotation, &translation);
}

void ExerciseNames(kyStrBlock* a_Block)
{
    for (int i = 0; i < kyStrBlock_GetCount(a_Block); ++i)
        if (!kyStrBlock_GetString(a_Block, i))
            std::abort();
    kyStrBlock_GetChecksum(a_Block);
}

// A packed body holding the bytes as its "Geometry" and an empty "Bitmaps" folder.
kyVFile* PackedBody(const uint8_t* a_Data, size_t a_Size)
{
    kyVFileMemoryBlock growing{nullptr, 0};
    kyVFile* base = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &growing, KYFS_CREATE);
    kyVFile* archive = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER);
    kyVFile* geometry = kyVFile_Open(archive, "Geometry", KYFS_CREATE);
    kyVFile* bitmaps = kyVFile_Open(archive, "Bitmaps", KYFS_CREATE | KYFS_FOLDER);
    // A failure here lies in building the container, not in the input, so it aborts instead of
    // counting as a refusal. The write comes last in the condition and runs only once all four
    // files are open.
    if (!base || !archive || !geometry || !bitmaps ||
        !kyVFile_Write(geometry, a_Data, static_cast<int>(a_Size)))
        std::abort();
    // The entries are closed before the archive that holds them. The base stays open, since it is
    // handed to the caller, who must close it.
    kyVFile_Close(bitmaps);
    kyVFile_Close(geometry);
    kyVFile_Close(archive);
    // Writing moved the position, so it goes back to the start for the reader.
    kyVFile_Seek(base, 0, KYFS_FROM_START);
    return base;
}

void ReadBody(const uint8_t* a_Data, size_t a_Size)
{
    kyVFile* file = PackedBody(a_Data, a_Size);
    kyBody* body = kyBody_CreateFromFile(file);
    // Closing before the null check covers refused bodies too; an accepted body is used below
    // without its file.
    kyVFile_Close(file);
    if (!body)
        return;
    kyBodyInst* instance = kyBodyInst_Create(body);
    kyXFArray* joints = kyXFArray_Create(kyBody_GetBoneCount(body));
    const kyVec3d scale = {1, 2, 3};
    // Every level up to the maximum is requested, whatever the body holds, with an uneven scale of
    // 1, 2, 3 so that mixed-up axes do not cancel out.
    for (int level = 0; level < KY_BODY_MAX_LEVELS; ++level)
        kyBodyInst_GetGeometry(instance, &scale, joints, level, nullptr);
    // Teardown runs in reverse: the instance was created from the body, so it goes before it.
    kyXFArray_Destroy(&joints);
    kyBodyInst_Destroy(&instance);
    kyBody_Destroy(&body);
}

// Shared by the four key readers, which have the same signature. Each call opens its own file, so
// no reader starts where an earlier one stopped.
template <typename Reader> void ReadKeys(const uint8_t* a_Data, size_t a_Size, Reader a_Reader)
{
    FuzzInputFile file(a_Data, a_Size);
    int kind = 0;
    bool looped = false;
    kyTKArray* keys = a_Reader(file.Get(), &kind, &looped);
    kyTKArray_Destroy(&keys);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    {
        FuzzInputFile file(a_Data, a_Size);
        kyMotion* motion = kyMotion_CreateFromFile(file.Get());
        if (motion)
            ExerciseMotion(motion);
        // This stands outside the check, so it is also called with a null motion after a refusal;
        // the blocks below do the same.
        kyMotion_Destroy(&motion);
    }
    {
        FuzzInputFile file(a_Data, a_Size);
        kyPath* path = kyPath_CreateFromFile(file.Get());
        if (path)
            ExercisePath(path);
        kyPath_Destroy(&path);
    }
    {
        FuzzInputFile file(a_Data, a_Size);
        kyStrBlock* names = kyStrBlock_CreateFromFile(file.Get());
        if (names)
            ExerciseNames(names);
        kyStrBlock_Destroy(&names);
    }
    {
        FuzzInputFile file(a_Data, a_Size);
        kyTKEvents* events = kyTKEvents_CreateFromFile(file.Get());
        kyTKEvents_Destroy(&events);
    }
    ReadKeys(a_Data, a_Size, kyVKFrame_CreateFromTextFile);
    ReadKeys(a_Data, a_Size, kyVKFrame_CreateFromBinaryFile);
    ReadKeys(a_Data, a_Size, kyQKFrame_CreateFromTextFile);
    ReadKeys(a_Data, a_Size, kyQKFrame_CreateFromBinaryFile);
    ReadBody(a_Data, a_Size);
    // Refused input can leave entries in the log, which outlives this call; clearing it keeps them
    // from piling up over the run.
    kyErrorLog_Reset();
    return 0;
}
