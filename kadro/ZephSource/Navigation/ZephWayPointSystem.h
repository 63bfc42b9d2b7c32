#pragma once
// CZephWayPointSystem: the walking graph of one sub level. It owns its way points,
// numbered by their place in the list, and answers lookups, the connected parts of the
// graph and the path search. It fills itself for a sub level from the cache file beside
// the world file while that is still valid, else from the level's path entities with
// automatic links, and then writes the cache file anew.

#include "WexList.h"
#include "WexObject.h"
#include "WexRC.h"
#include "ZephWayPoint.h"

#include "Engine/kyVec3d.h"

#include <string>
#include <vector>

class CZephSubLevel;
struct kyWorld;
struct SZephPathPointEntity;

class CZephWayPointSystem : public CWexObject
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    CZephWayPointSystem();
    // Asserts that no cursor is left.
    ~CZephWayPointSystem() override;
    CZephWayPointSystem(const CZephWayPointSystem&) = delete;
    CZephWayPointSystem& operator=(const CZephWayPointSystem&) = delete;

    // Takes ownership; its id must be the count before.
    void AddWayPoint(CZephWayPoint* a_WayPoint);
    int GetNumberOfWayPoints() const { return m_WayPoints.Count(); }
    // Asserts an id of a way point of the system.
    CZephWayPoint* GetWayPoint(CZephWayPointId a_Index) const;
    void AddCursor() { ++m_NrCursors; }
    void RemoveCursor();

    // The nearest way point at a distance d with a_AtLeast <= d < a_Below, the lower id on
    // a tie; invalid when none.
    CZephWayPointId PickNearest(const kyVec3d& a_Point, float a_Below, float a_AtLeast) const;
    // Exact as to case; the first in id order; null when none.
    CZephWayPoint* FindWayPointByName(const std::string& a_Name) const;
    void ResetDistanceMarks();
    void ResetSubSystemIds();
    // Numbers the connected parts 0, 1, ... in the order of their lowest id.
    void ComputeSubSystems();
    // Breadth-first hop counts from a_Start over way points without cursors; true when
    // a_Target was reached.
    bool MarkDistances(CZephWayPoint* a_Start, CZephWayPoint* a_Target);
    // The first step of a shortest free path; false, with an invalid id, when there is none.
    // a_WayPoint1 carries its caller's cursor.
    bool FindNextStep(CZephWayPoint* a_WayPoint1, CZephWayPoint* a_WayPoint2, CZephWayPointId& a_NextId);
    // The way points within 2000 of the sub level's player.
    void RenderDebug(const SubLevelPointer& a_SubLevel) const;

    // Hands every named path point's way point to the door of the world model that the
    // point names; a model that is no door is reported and skipped.
    void AttachWayPointsToDoors(const SubLevelPointer& a_SubLevel);
    // Fills the system when the sub level has path points.
    void CreateFromEntities(const SubLevelPointer& a_SubLevel);
    // The cache when it is valid; else builds and links the graph and writes the cache.
    void CreateForSubLevel(const SubLevelPointer& a_SubLevel);

    // Cache file: the world file's path with the extension ".WPS".
    static std::string GetCacheFileName(const SubLevelPointer& a_SubLevel);
    // True when the whole graph was read; otherwise the system is left empty.
    bool ReadCacheFile(const std::string& a_FileName, const SubLevelPointer& a_SubLevel);
    // As ReadCacheFile from the sub level's cache file, then the parts of the graph anew.
    bool LoadCache(const SubLevelPointer& a_SubLevel);
    // Appends a way point for each record of a decoded cache file, in order, with its links,
    // editor links, subsystem id and user value.
    void AddRecords(const std::vector<SZephWayPointRecord>& a_Records, kyWorld* a_World);
    // Replaces the file only when every byte was written.
    bool WriteCacheFile(const SubLevelPointer& a_SubLevel) const;
    // Of the sub level's path entities, their names, groups and links.
    static int ComputeChecksum(const SubLevelPointer& a_SubLevel);

    // Graph construction: one way point per path entity with the designer's links; false
    // when the level has none.
    bool BuildFromEntities(const SubLevelPointer& a_SubLevel);
    // The index of the record among the sub level's path entities.
    static bool FindEntityIndex(const SubLevelPointer& a_SubLevel, const SZephPathPointEntity* a_Entity,
                                CZephWayPointId& a_Id);
    // Links each way point to its nearest suitable neighbours, then numbers the parts.
    void CreateLinksAutomatically(const SubLevelPointer& a_SubLevel, float a_MaxConnectionDistance,
                                  float a_MaxWayPointDistance);
    // The nearest way point that an automatic link from a_WayPoint may reach; null when none.
    CZephWayPoint* FindLinkCandidate(const SubLevelPointer& a_SubLevel, CZephWayPoint* a_WayPoint,
                                     float a_MaxConnectionDistance, float a_MaxWayPointDistance) const;
    // Links A to B through way points named "-" so that no step is longer than a_Step;
    // answers how many were inserted.
    int CreateLink(const SubLevelPointer& a_SubLevel, CZephWayPoint* a_PointA, CZephWayPoint* a_PointB,
                   float a_Step);
    // Whether AB crosses a link of the graph, seen from above.
    bool CrossesExistingLink(const kyVec3d& a_PointA, const kyVec3d& a_PointB) const;
    // Whether another way point lies nearer than MinPointToLineDistance to AB.
    bool PassesNearWayPoint(const CZephWayPoint* a_PointA, const CZephWayPoint* a_PointB) const;
    // Whether some point along AB, a_Step apart, has no floor within MaxWayPointHeight.
    static bool HasGapBelowLine(const SubLevelPointer& a_SubLevel, const kyVec3d& a_PointA,
                                const kyVec3d& a_PointB, float a_Step);
    // At most one line every 2 seconds.
    static void TraceProgress(const CZephWayPoint* a_WayPoint);
    // Tests: the next progress line is written at once.
    static void ResetProgressTraceForTests();

private:
    void DeleteWayPoints();

    int m_NrCursors = 0;
    CWexList<CZephWayPoint*> m_WayPoints;
};
