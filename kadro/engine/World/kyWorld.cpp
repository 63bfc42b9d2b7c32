#include "World/kyWorld.h"

#include "Bitmap/kyBitmapList.h"
#include "Bitmap/kyBitmapListHash.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "World/kyLight.h"
#include "World/kySurface.h"
#include "World/kyWorldRecord.h"

namespace
{
constexpr const char* MODULE_SourceFile = "World\\World";

void LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", MODULE_SourceFile, a_Line, a_Text, nullptr);
}

// Everything a world owns, in the reverse order of its making; each part may be missing.
void FreeParts(kyWorld* a_World)
{
    kyLight_WorldShutdown(a_World);
    if (a_World->BitmapList)
        kyBitmapList_Destroy(a_World->BitmapList);
    kyRam_Free(a_World);
    kyMemPool_RemoveUser();
}
} // namespace

kyWorld* kyWorld_Create(kyVFile* a_File)
{
    if (a_File)
    {
        LogError(__LINE__, "kyWorld_Create: world files cannot be read yet");
        return nullptr;
    }
    auto* world = static_cast<kyWorld*>(kyRam_AllocateClear(sizeof(kyWorld)));
    if (!world)
    {
        LogError(__LINE__, "kyWorld_Create: out of memory");
        return nullptr;
    }
    if (!kyMemPool_AddUser())
    {
        kyRam_Free(world);
        return nullptr;
    }
    world->RefCount = 1;
    world->BitmapsChanged = true;
    world->CurrentLeaf = -1;
    kyXForm3d_SetIdentity(&world->LastCameraXForm);
    if (!kyLight_WorldInit(world) || !(world->BitmapList = kyBitmapList_Create()))
    {
        LogError(__LINE__, "kyWorld_Create: could not make the world's tables");
        FreeParts(world);
        return nullptr;
    }
    return world;
}

bool kyWorld_CreateRef(kyWorld* a_World)
{
    ++a_World->RefCount;
    return true;
}

void kyWorld_Free(kyWorld* a_World)
{
    if (!a_World || --a_World->RefCount > 0)
        return;
    FreeParts(a_World);
}

int kyWorld_GetRenderFrame(const kyWorld* a_World)
{
    return a_World->RenderFrame;
}

kyWorld_RenderStats* kyWorld_GetRenderStats(kyWorld* a_World)
{
    return &a_World->RenderStats;
}

kySurface* kyWorld_GetSurfaces(kyWorld*, int* a_Count)
{
    *a_Count = 0;
    return nullptr;
}
