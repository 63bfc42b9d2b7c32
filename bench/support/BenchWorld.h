#pragma once
// A world read by the engine from a world file's bytes in memory.

#include "Engine/kyVFile.h"
#include "Engine/kyVFileMemory.h"
#include "World/kyWorld.h"

#include <cstdint>
#include <string>

// The world of a_Bytes, or null when the engine cannot read it.
inline kyWorld* BenchWorldFromBytes(std::string& a_Bytes)
{
    kyVFileMemoryBlock block = {a_Bytes.data(), static_cast<int32_t>(a_Bytes.size())};
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    if (!file)
        return nullptr;
    kyWorld* world = kyWorld_Create(file);
    kyVFile_Close(file);
    return world;
}
