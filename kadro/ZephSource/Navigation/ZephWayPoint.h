#pragma once
// CZephWayPoint: one node of a sub level's walking graph: a named position with up to
// eight links, the cursors counted on it and the connected part of the graph it belongs
// to. Its way-point system creates, numbers, owns and deletes it.

#include "ZephDebugColour.h"
#include "ZephObject.h"
#include "ZephWayPointId.h"
#include "ZephWayPointPlayerInfo.h"

#include "Engine/kyVec3d.h"

#include <string>

struct kyWorld;
class CZephCursorActor;
class CZephWayPointSystem;
struct SZephSunEntity;
struct SZephWayPointRecord;

constexpr int MAX_WAYPOINT_LINKS = 8;
constexpr int MAX_WAYPOINT_EDITOR_LINKS = 4;

class CZephWayPoint : public CZephObject
{
public:
    // Asserts a valid id and a world; the system is not owned.
    CZephWayPoint(kyWorld* a_World, float a_X, float a_Y, float a_Z, const std::string& a_Name,
                  CZephWayPointId a_WayPointId, CZephWayPointSystem* a_System);

    CZephWayPointId GetId() const { return m_WayPointId; }
    const std::string& GetName() const { return m_Name; }
    const kyVec3d& GetPosition() const { return m_Position; }
    float GetDistanceTo(const kyVec3d& a_Point) const;
    // Asserts the way point.
    float GetDistanceTo(const CZephWayPoint* a_WayPoint) const;
    // "waypoint "name"#id at (x,y,z)", for traces and error reports.
    std::string GetDescription() const;

    // Slots 0 to 7; an invalid id is an empty slot.
    CZephWayPointId GetLinkId(int a_LinkId) const;
    // This side only.
    void SetLinkId(int a_LinkId, CZephWayPointId a_WayPointId);
    int GetNumberOfLinks() const;
    bool IsLinkedTo(CZephWayPointId a_WayPointId) const;
    // Into the first empty slot; the own id or a present link change nothing. A ninth
    // link fails.
    void AddLinkOneWay(CZephWayPointId a_WayPointId);
    // True when a slot held the id.
    bool RemoveLinkOneWay(CZephWayPointId a_WayPointId);
    // Both ways.
    void Link(CZephWayPointId a_IdToBeLinked);
    // Both ways; the other side's answer.
    bool Unlink(CZephWayPointId a_IdToBeRemoved);
    // Unlink, by the name the enemies' path states use.
    bool RemoveLink(CZephWayPointId a_IdToBeRemoved) { return Unlink(a_IdToBeRemoved); }

    // The designer's links, which doors link and unlink.
    CZephWayPointId GetEditorLinkId(int a_Index) const;
    void SetEditorLinkId(int a_Index, CZephWayPointId a_WayPointId);
    void LinkEditorLinks();
    void UnlinkEditorLinks();
    // The same, by the names of the doors that open and close the links.
    void OpenDoorLinks() { LinkEditorLinks(); }
    void CloseDoorLinks() { UnlinkEditorLinks(); }

    // Cursors on it or heading for it; never negative.
    void AddCursors(int a_Number);
    int GetNumberOfCursors() const { return m_NumberOfCursors; }

    // Sets the component colour with it.
    void SetSubSystemId(int a_SubSystemId);
    int GetSubSystemId() const { return m_SubSystemId; }
    // Sets the id on every way point linked to this one, directly or not.
    void SpreadSubSystemId(int a_SubSystemId);
    const CZephDebugColour& GetComponentColour() const { return m_ComponentColour; }

    int GetDistanceMark() const { return m_DistanceMark; }
    void SetDistanceMark(int a_DistanceMark) { m_DistanceMark = a_DistanceMark; }
    // The marked neighbour with the smallest mark, the lower slot on a tie; null when none.
    CZephWayPoint* GetNeighbourNearestToDestination() const;
    // Whether a link leaves within a_Degrees of the direction to a_CheckWayPoint.
    bool HasLinkNearDirection(const CZephWayPoint* a_CheckWayPoint, float a_Degrees) const;

    // The record of the cache file, cleared first. Asserts a name shorter than 64.
    void WriteRecord(SZephWayPointRecord& a_Record) const;
    // The sun and its index among the world's "Sun" entities, which the record keeps.
    void SetSun(const SZephSunEntity* a_Sun, int a_SunIndex)
    {
        m_Sun = a_Sun;
        m_SunIndex = a_Sun ? a_SunIndex : -1;
    }
    const SZephSunEntity* GetSun() const { return m_Sun; }
    void SetUserValue(int a_UserValue) { m_UserValue = a_UserValue; }
    int GetUserValue() const { return m_UserValue; }

    // The marker, and an arrow along each link that is linked back.
    void RenderDebug() const;

    // Choices for a cursor actor that stands here. Each looks only at the linked way
    // points that the actor may use and answers an invalid id when none qualifies; the
    // random ones draw from the runtime's rand.
    // Free of cursors, not nearer to the player than the actor's minimum range and, when
    // asked, in sight of the actor's eye. Asserts a current sub level with a player.
    bool IsUsableBy(CZephCursorActor* a_Actor, bool a_TestObstacles) const;
    // A random one of those nearer to a_Point than this way point.
    CZephWayPointId ChooseCloser(const kyVec3d& a_Point, CZephCursorActor* a_Actor) const;
    // The farthest of those farther from a_Point than this way point; the lower slot on a tie.
    CZephWayPointId ChooseFurther(const kyVec3d& a_Point, CZephCursorActor* a_Actor) const;
    CZephWayPointId ChooseRandom(CZephCursorActor* a_Actor) const;
    // Of those on the requested side around a_Centre, the one whose distance to it is
    // nearest a_Radius.
    CZephWayPointId ChooseAround(const kyVec3d& a_Centre, bool a_ClockWise, float a_Radius,
                                 CZephCursorActor* a_Actor) const;
    // Whether a heading seen from a centre, relative to the heading of the start, lies on
    // the clockwise side: -pi to 0 or pi to 2 pi, where the headings decrease.
    static bool IsClockWiseSide(float a_Angle);
    // The next step of the shortest free path, always tested for obstacles; when the actor
    // may not use it, a step around it on a random side.
    CZephWayPointId ChooseToward(CZephWayPointId a_DestinationId, CZephCursorActor* a_Actor) const;
    // TestForObstacles of section "CursorActor" of the game settings, read once per run.
    static bool GetTestForObstacles();
    // Tests: the setting is read again.
    static void ResetTestForObstaclesForTests();

    // The view of the player at a_Now, recomputed when older than the CacheTime setting;
    // ZEPHTIME_NONE answers the stored view. Asserts a current sub level with a player and
    // a time not before the stored one.
    const CZephWayPointPlayerInfo& GetPlayerInfo(int a_Now);
    // -1 until the view was first computed.
    int GetPlayerInfoTime() const { return m_PlayerInfoTime; }

private:
    CZephWayPoint* GetLinkedWayPoint(CZephWayPointId a_WayPointId) const;

    std::string m_Name;
    kyVec3d m_Position;
    CZephWayPointId m_Links[MAX_WAYPOINT_LINKS];
    CZephWayPointId m_EditorLinks[MAX_WAYPOINT_EDITOR_LINKS];
    int m_SubSystemId = -1;
    CZephWayPointId m_WayPointId;
    CZephWayPointSystem* m_System;
    int m_DistanceMark = -1;
    int m_NumberOfCursors = 0;
    CZephDebugColour m_ComponentColour;
    CZephDebugColour m_MarkerColour;
    kyWorld* m_World;
    const SZephSunEntity* m_Sun = nullptr;
    int m_SunIndex = -1;
    int m_UserValue = 0;
    int m_PlayerInfoTime = -1;
    CZephWayPointPlayerInfo m_PlayerInfo;
};
