#pragma once
// The bytes of a way-point cache file (".WPS"): a 48-byte header with the version text,
// then one 144-byte record per way point in id order, little-endian. Decoding checks
// everything a graph needs before any way point is made from it.

#include "ZephWayPoint.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* WAYPOINT_CACHE_VERSION = "Zephyrhold WPS file version 7";
constexpr size_t WAYPOINT_CACHE_HEADER_SIZE = 48;
constexpr size_t WAYPOINT_CACHE_RECORD_SIZE = 144;

// Names of the cache record hold fewer characters.
constexpr int WAYPOINT_NAME_SIZE = 64;

// A way point's part of the cache file, in host form.
struct SZephWayPointRecord
{
    kyVec3d m_Position;
    int32_t m_WayPointId;
    int32_t m_SubSystemId;
    char m_Name[WAYPOINT_NAME_SIZE];
    int32_t m_Links[MAX_WAYPOINT_LINKS];
    int32_t m_EditorLinks[MAX_WAYPOINT_EDITOR_LINKS];
    int32_t m_SunIndex; // among the world's "Sun" entities; -1 none
    int32_t m_UserValue;
};

struct SZephWayPointCacheHeader
{
    int32_t m_NrWayPoints;
    int32_t m_NrSuns;       // when written; not compared
    int32_t m_NrPathPoints; // "RirizivPathPoint" entities when written
    int32_t m_CheckSum;
};

std::string ZephEncodeWayPointCacheHeader(const SZephWayPointCacheHeader& a_Header);
std::string ZephEncodeWayPointRecord(const SZephWayPointRecord& a_Record);

// False when the bytes are too few for a header or the version text differs.
bool ZephDecodeWayPointCacheHeader(std::string_view a_Bytes, SZephWayPointCacheHeader& a_Header);
// The records after the header. False when the file's size disagrees with the header's
// count, or a record's id differs from its index, a link or editor link leaves -1..N-1 or
// a name lacks its terminator.
bool ZephDecodeWayPointRecords(std::string_view a_Bytes, const SZephWayPointCacheHeader& a_Header,
                               std::vector<SZephWayPointRecord>& a_Records);
