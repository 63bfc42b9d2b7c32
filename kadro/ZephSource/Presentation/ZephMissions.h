#pragma once
// CZephMissions: the missions of one sub level, which the level script adds and the
// communicator shows. Each sub level owns one, made empty with it; the missions
// themselves arrive with the script natives that fill them.

#include "WexObject.h"

class CZephMissions : public CWexObject
{
public:
    CZephMissions() = default;
    CZephMissions(const CZephMissions&) = delete;
    CZephMissions& operator=(const CZephMissions&) = delete;

    // The missions of the current sub level; asserts that there are a sub level and its
    // missions.
    static CZephMissions* GetMissions();
};
