#pragma once
// Helpers for the world-file tests: world files made by the world writers, read through
// the reader from a memory file or a packed-archive entry.

#include "MotionFixtures.h"
#include "World/kyBSP.h"
#include "WorldFiles.h"

#include <memory>
#include <string>

namespace bsp_fixtures
{
struct BSPDeleter
{
    void operator()(kyBSP* a_Data) const { kyBSP_Destroy(&a_Data); }
};
using BSPPtr = std::unique_ptr<kyBSP, BSPDeleter>;

inline BSPPtr Load(const std::string& a_Bytes,
                   motion_fixtures::Store a_Store = motion_fixtures::Store::Memory)
{
    motion_fixtures::TestFile file(a_Bytes, a_Store);
    return BSPPtr(kyBSP_CreateFromFile(file.Get()));
}

// The box room with every chunk the box room leaves out: a third area with a portal
// through the lift, and records in both reserved chunks.
inline worldfiles::World EveryChunk()
{
    worldfiles::World world = worldfiles::BoxRoom();
    world.Areas.push_back({1, 0});
    world.AreaPortals = {{1, 1}};
    world.Reserved3 = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    world.Reserved9 = {{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}};
    world.SkyData = worldfiles::Sky{{0, 1, 0}, 0.5f, {0, 1, -1, -1, 1, 0}, 2};
    return world;
}

// Every test starts with an empty engine error log.
class BSPTest : public testing::Test
{
protected:
    void SetUp() override { kyErrorLog_Reset(); }
};
} // namespace bsp_fixtures
