#pragma once
// The field record of a "RirizivPathPoint" entity: where a way point stands, its link
// group and the designer's links to other path points.

#include "WexRC.h"

#include "Engine/kyVec3d.h"

#include <cstdint>
#include <vector>

struct kyWorld_Model;
class CZephSubLevel;

struct SZephPathPointEntity
{
    static constexpr int NR_LINKS = 4;

    kyVec3d m_Origin;
    const char* m_Name; // null counts as empty
    int32_t m_Group;    // automatic links join only points of one group
    int32_t m_UserValue;
    const SZephPathPointEntity* m_Links[NR_LINKS]; // null when not set
    kyWorld_Model* m_ControllingModel;             // the door that controls the point
};

// The sub level's path points in entity order; none, after a data error, when the level
// declares the class with a smaller record.
std::vector<const SZephPathPointEntity*> ZephGetPathPoints(const CWexRCPointer<CZephSubLevel>& a_SubLevel);
