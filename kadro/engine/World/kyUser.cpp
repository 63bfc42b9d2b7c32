/*
 * Gives the engine one zeroed list cell at start, held in its UserPolyCell, and frees it at
 * shutdown; a failed allocation is logged and reported as false.
 */
#include "World/kyUser.h"

#include "Engine/kyEngineRecord.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"

namespace
{
// A list cell: the user-polygon lists are made of these.
struct kyUser_Cell
{
    kyUser_Cell* Next;
    void* Data;
};
} // namespace

bool kyUser_EngineInit(kyEngine* a_Engine)
{
    a_Engine->UserPolyCell = kyRam_AllocateClear(sizeof(kyUser_Cell));
    if (!a_Engine->UserPolyCell)
    {
        kyErrorLog_Add(-1, "", "World\\User", __LINE__, "kyUser_EngineInit: out of memory", nullptr);
        return false;
    }
    return true;
}

void kyUser_EngineShutdown(kyEngine* a_Engine)
{
    kyRam_Free(a_Engine->UserPolyCell);
    // Nulled so the engine keeps no pointer to freed memory.
    a_Engine->UserPolyCell = nullptr;
}
