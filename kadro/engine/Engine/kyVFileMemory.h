#pragma once
// Internals of the memory file system: one file held in a memory block.

#include "Engine/kyVFileDriver.h"

#include <cstdint>

// A memory file (tag "MF01").
struct kyVFileMemoryHandle
{
    char Tag[4];
    uint8_t* Data;
    int32_t Length;
    int32_t Capacity;
    int32_t Position;
    bool OwnsBlock; // a growing file owns its block; a caller's block is read-only
    bool ReadOnly;
};

// The memory handle behind a_Handle, or null when it is none.
kyVFileMemoryHandle* kyVFileMemory_AsHandle(void* a_Handle);
