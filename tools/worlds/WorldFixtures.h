#pragma once
// Worlds read by the engine from world-file bytes in memory, for tests and benchmarks.

#include "Engine/kyVFile.h"
#include "World/kyWorld.h"

#include <cstdint>
#include <string>

namespace world_fixtures
{
// The world of a world file's bytes, or null.
inline kyWorld* CreateWorld(std::string a_Bytes)
{
    kyVFileMemoryBlock block = {a_Bytes.data(), static_cast<int32_t>(a_Bytes.size())};
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    if (!file)
        return nullptr;
    kyWorld* world = kyWorld_Create(file);
    kyVFile_Close(file);
    return world;
}
} // namespace world_fixtures
