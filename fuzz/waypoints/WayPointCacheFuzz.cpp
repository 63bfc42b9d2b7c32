// Fuzz target for way-point cache files. A file the reader accepts is turned into way
// points, its parts are numbered and the hop counts from the last way point to the first
// are marked, so that a link the checks let through to a missing way point shows up.
#include "ZephWayPointCacheFile.h"
#include "ZephWayPointSystem.h"

#include "World/kyWorld.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > 1 << 20)
        return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(a_Data), a_Size);
    SZephWayPointCacheHeader header;
    std::vector<SZephWayPointRecord> records;
    if (!ZephDecodeWayPointCacheHeader(bytes, header) || !ZephDecodeWayPointRecords(bytes, header, records) ||
        records.empty())
        return 0;
    kyWorld* world = kyWorld_Create(nullptr);
    {
        CZephWayPointSystem system;
        system.AddRecords(records, world);
        system.ComputeSubSystems();
        CZephWayPoint* first = system.GetWayPoint(CZephWayPointId(0));
        CZephWayPoint* last = system.GetWayPoint(CZephWayPointId(system.GetNumberOfWayPoints() - 1));
        if (system.MarkDistances(last, first))
            first->GetNeighbourNearestToDestination();
    }
    kyWorld_Free(world);
    return 0;
}
