// Area connectivity: which areas of a world see each other through open doors.
#include "Engine/kyRam.h"
#include "World/kyWorld.h"
#include "World/kyWorldInternal.h"
#include "World/kyWorldRecord.h"

namespace
{
bool IsArea(int a_Area)
{
    return a_Area >= 0 && a_Area < KY_WORLD_MAX_AREAS;
}
} // namespace

bool kyWorld_CreateAreas(kyWorld* a_World)
{
    // The table is one flat byte matrix with a row for each area. It is allocated cleared, so two
    // different areas start apart.
    a_World->AreaConnectivity =
        static_cast<uint8_t*>(kyRam_AllocateClear(KY_WORLD_MAX_AREAS * KY_WORLD_MAX_AREAS));
    if (!a_World->AreaConnectivity)
        return kyWorld_LogError(__LINE__, "kyWorld_Create: out of memory");
    // Sets the diagonal. kyWorld_ConnectAreas refuses a pair of equal areas, so no later call can
    // clear it.
    for (int area = 0; area < KY_WORLD_MAX_AREAS; ++area)
        a_World->AreaConnectivity[area * KY_WORLD_MAX_AREAS + area] = 1;
    return true;
}

void kyWorld_DestroyAreas(kyWorld* a_World)
{
    kyRam_Free(a_World->AreaConnectivity);
    a_World->AreaConnectivity = nullptr;
}

void kyWorld_ConnectAreas(kyWorld* a_World, int a_AreaA, int a_AreaB, bool a_Connected)
{
    if (a_AreaA == a_AreaB || !IsArea(a_AreaA) || !IsArea(a_AreaB))
        return;
    // Both cells are written to keep the table symmetric, so kyWorld_AreasConnected reads just
    // one.
    a_World->AreaConnectivity[a_AreaA * KY_WORLD_MAX_AREAS + a_AreaB] = a_Connected;
    a_World->AreaConnectivity[a_AreaB * KY_WORLD_MAX_AREAS + a_AreaA] = a_Connected;
}

bool kyWorld_AreasConnected(const kyWorld* a_World, int a_From, int a_To)
{
    // The range tests run before the table is read. Only a direct connection counts, not a chain
    // through a third area.
    return IsArea(a_From) && IsArea(a_To) &&
           a_World->AreaConnectivity[a_From * KY_WORLD_MAX_AREAS + a_To] != 0;
}
