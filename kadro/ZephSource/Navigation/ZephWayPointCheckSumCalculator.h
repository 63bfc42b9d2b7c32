#pragma once
// CZephWayPointCheckSumCalculator: the checksum of a level's path entities that tells
// whether a way-point cache file still belongs to the level.

#include "ZephChecksum.h"

struct SZephPathPointEntity;

class CZephWayPointCheckSumCalculator : public CZephCheckSumCalculator
{
public:
    // The origin, name and group; with a_WithLinks, then the same of each set link. A null
    // entity adds nothing.
    void AddEntity(const SZephPathPointEntity* a_Entity, bool a_WithLinks);
};
