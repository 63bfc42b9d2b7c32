#pragma once
// The record behind a kyMotion handle, for the motion's readers.

#include "Actor/kyMotion.h"

#include <cstdint>

struct kyStrBlock;
struct kyTKEvents;

struct kyMotion
{
    char* Name;       // owned, or null
    int32_t RefCount; // references beyond the creator's
    int32_t MaintainNames;
    int32_t Type;
    int32_t PathCount;
    int32_t NameChecksum;
    kyTKEvents* Events;    // owned, or null
    kyStrBlock* NameArray; // owned, or null: the bone name of each path
    kyPath** PathArray;    // PathCount owned paths
    const kyMotion* Validity;
};

// Room for a_Count paths, all null; false (engine error) when memory runs out.
bool kyMotion_AllocatePaths(kyMotion* a_Motion, int a_Count);
