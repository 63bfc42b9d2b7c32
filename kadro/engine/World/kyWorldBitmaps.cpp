/*
 * Manages the list of bitmaps a world uses and passes it to the driver. Adding and removing go
 * through the world's list and raise BitmapsChanged when the list reports success, so that a
 * caller can poll the flag and lower it again. Attaching, detaching and gamma act on the whole
 * list at once, and a failure there is logged and returned as false.
 */
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Engine/kyErrorLog.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

namespace
{
constexpr const char* MODULE_SourceFile = "World\\WBitmap";
// World bitmaps are mapped on polygons, in the driver's preferred format.
constexpr uint32_t MODULE_DriverFlags = KY_DRIVER_PF_3DTEXTURE | KY_DRIVER_PF_PREFERRED;

void LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", MODULE_SourceFile, a_Line, a_Text, nullptr);
}
} // namespace

bool kyWorld_AddBitmap(kyWorld* a_World, kyBitmap* a_Bitmap)
{
    if (!a_World->BitmapList)
    {
        LogError(__LINE__, "kyWorld_AddBitmap: the world has no bitmap list");
        return false;
    }
    // Replaces the driver flags the bitmap had before, even when the list then does not take it.
    kyBitmap_SetDriverFlags(a_Bitmap, MODULE_DriverFlags);
    // A false from the list leaves the flag as it was, but the call still returns true; only a
    // missing list makes it fail.
    if (kyBitmapList_Add(a_World->BitmapList, a_Bitmap))
        a_World->BitmapsChanged = true;
    return true;
}

bool kyWorld_RemoveBitmap(kyWorld* a_World, kyBitmap* a_Bitmap)
{
    if (!a_World->BitmapList)
    {
        LogError(__LINE__, "kyWorld_RemoveBitmap: the world has no bitmap list");
        return false;
    }
    if (kyBitmapList_Remove(a_World->BitmapList, a_Bitmap))
        a_World->BitmapsChanged = true;
    return true;
}

bool kyWorld_AttachBitmapsToDriver(kyWorld* a_World, kyDriverTable* a_Driver, float a_Gamma)
{
    if (!kyBitmapList_AttachToDriver(a_World->BitmapList, a_Driver, a_Gamma))
    {
        LogError(__LINE__, "kyWorld_AttachBitmapsToDriver failed");
        return false;
    }
    return true;
}

bool kyWorld_DetachBitmaps(kyWorld* a_World)
{
    if (!kyBitmapList_DetachDriver(a_World->BitmapList))
    {
        LogError(__LINE__, "kyWorld_DetachBitmaps failed");
        return false;
    }
    return true;
}

bool kyWorld_SetBitmapGamma(kyWorld* a_World, float a_Gamma)
{
    if (!kyBitmapList_SetGamma(a_World->BitmapList, a_Gamma))
    {
        LogError(__LINE__, "kyWorld_SetBitmapGamma failed");
        return false;
    }
    return true;
}

kyBitmapList* kyWorld_GetBitmapList(kyWorld* a_World)
{
    return a_World->BitmapList;
}

bool kyWorld_GetBitmapsChanged(const kyWorld* a_World)
{
    return a_World->BitmapsChanged;
}

// Adding and removing only ever raise the flag, so whoever has dealt with a change must pass false
// here.
void kyWorld_SetBitmapsChanged(kyWorld* a_World, bool a_Changed)
{
    a_World->BitmapsChanged = a_Changed;
}
