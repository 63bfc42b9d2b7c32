/*
 * Keeps one graph node's link slots, its cursor count and the marks that graph searches leave on
 * it. Links are ids rather than pointers, so a method that needs a neighbour asks the owning
 * system through GetLinkedWayPoint, and an id must be known there before Link, Unlink or a spread
 * uses it. The one-way methods change this node's slots alone, while Link and Unlink pair them on
 * both nodes. The editor links are a separate list from which the same pairs can be joined and cut
 * repeatedly. WriteRecord copies the lasting part of this state for the cache file.
 */
#include "ZephWayPoint.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexNumber.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephWayPointCacheFile.h"
#include "ZephWayPointDebug.h"
#include "ZephWayPointSystem.h"

#include <cmath>
#include <cstring>

namespace
{
constexpr float MODULE_DegreesToRadians = 0.017453292f;
constexpr float MODULE_MarkerSize = 10.0f;

kyVec3d Offset(const kyVec3d& a_Point, float a_X, float a_Y, float a_Z)
{
    kyVec3d point;
    kyVec3d_Set(&point, a_Point.X + a_X, a_Point.Y + a_Y, a_Point.Z + a_Z);
    return point;
}

kyVec3d Direction(const kyVec3d& a_From, const kyVec3d& a_To)
{
    kyVec3d direction;
    kyVec3d_Subtract(&a_To, &a_From, &direction);
    kyVec3d_Normalize(&direction);
    return direction;
}
} // namespace

CZephWayPoint::CZephWayPoint(kyWorld* a_World, float a_X, float a_Y, float a_Z, const std::string& a_Name,
                             CZephWayPointId a_WayPointId, CZephWayPointSystem* a_System)
    : m_Name(a_Name), m_WayPointId(a_WayPointId), m_System(a_System), m_World(a_World)
{
    WEXASSERT(m_WayPointId.IsValid());
    WEXASSERT(a_World != 0);
    kyVec3d_Set(&m_Position, a_X, a_Y, a_Z);
    m_ComponentColour.SetBlue();
    m_MarkerColour.SetWhite();
}

float CZephWayPoint::GetDistanceTo(const kyVec3d& a_Point) const
{
    return kyVec3d_Distance(&m_Position, &a_Point);
}

float CZephWayPoint::GetDistanceTo(const CZephWayPoint* a_WayPoint) const
{
    WEXASSERT(a_WayPoint != 0);
    return GetDistanceTo(a_WayPoint->GetPosition());
}

std::string CZephWayPoint::GetDescription() const
{
    return WexFormat("waypoint \"%s\"#%i at (%i,%i,%i)", m_Name.c_str(), m_WayPointId.GetInt(),
                     WexToInt(m_Position.X), WexToInt(m_Position.Y), WexToInt(m_Position.Z));
}

CZephWayPointId CZephWayPoint::GetLinkId(int a_LinkId) const
{
    WEXASSERT(a_LinkId >= 0 && a_LinkId < MAX_WAYPOINT_LINKS);
    return m_Links[a_LinkId];
}

void CZephWayPoint::SetLinkId(int a_LinkId, CZephWayPointId a_WayPointId)
{
    WEXASSERT(a_LinkId>=0 && a_LinkId<MAX_WAYPOINT_LINKS);
    m_Links[a_LinkId] = a_WayPointId;
}

int CZephWayPoint::GetNumberOfLinks() const
{
    int count = 0;
    for (const CZephWayPointId& link : m_Links)
        count += link.IsValid() ? 1 : 0;
    return count;
}

bool CZephWayPoint::IsLinkedTo(CZephWayPointId a_WayPointId) const
{
    for (const CZephWayPointId& link : m_Links)
        if (link.IsValid() && link == a_WayPointId)
            return true;
    return false;
}

void CZephWayPoint::AddLinkOneWay(CZephWayPointId a_WayPointId)
{
    if (a_WayPointId == m_WayPointId)
    {
        if (ZephIsDebuggingWayPoints())
            WexTrace("You've tried to link WayPoint %s(0x%x) with WayPoint %s(0x%x), very stupid...",
                     m_Name.c_str(), m_WayPointId.GetInt(), m_Name.c_str(), a_WayPointId.GetInt());
        return;
    }
    if (IsLinkedTo(a_WayPointId))
    {
        if (ZephIsDebuggingWayPoints())
            WexTrace(
                "WayPoint %i (\"%s\") and WayPoint %i (\"%s\"), are already linked with each other! *grmpf*",
                m_WayPointId.GetInt(), m_Name.c_str(), a_WayPointId.GetInt(),
                GetLinkedWayPoint(a_WayPointId)->GetName().c_str());
        return;
    }
    // Removal leaves holes and the first hole is filled again: with slots 0 to 2 in use and 1
    // cleared, the next link goes into 1. Loops over the slots must therefore skip an invalid id,
    // not stop at it.
    for (CZephWayPointId& link : m_Links)
        if (!link.IsValid())
        {
            link = a_WayPointId;
            return;
        }
    // Reached only when all eight slots are taken, so the condition is false here and the assert
    // reports the ninth link.
    WEXASSERT_MSG(GetNumberOfLinks() < MAX_WAYPOINT_LINKS, "can not add more links to this way point");
}

bool CZephWayPoint::RemoveLinkOneWay(CZephWayPointId a_WayPointId)
{
    WEXASSERT(a_WayPointId.IsValid());
    // Clearing the first match is enough because AddLinkOneWay never stores an id twice; SetLinkId
    // makes no such check.
    for (CZephWayPointId& link : m_Links)
        if (link == a_WayPointId)
        {
            link.SetInvalid();
            return true;
        }
    return false;
}

// Either half may exist already and is then left as it is, so two path points that name each other
// end up with one link in each direction.
void CZephWayPoint::Link(CZephWayPointId a_IdToBeLinked)
{
    WEXASSERT(a_IdToBeLinked.IsValid());
    AddLinkOneWay(a_IdToBeLinked);
    GetLinkedWayPoint(a_IdToBeLinked)->AddLinkOneWay(m_WayPointId);
}

bool CZephWayPoint::Unlink(CZephWayPointId a_IdToBeRemoved)
{
    WEXASSERT(a_IdToBeRemoved.IsValid());
    RemoveLinkOneWay(a_IdToBeRemoved);
    return GetLinkedWayPoint(a_IdToBeRemoved)->RemoveLinkOneWay(m_WayPointId);
}

CZephWayPointId CZephWayPoint::GetEditorLinkId(int a_Index) const
{
    WEXASSERT(a_Index >= 0 && a_Index < MAX_WAYPOINT_EDITOR_LINKS);
    return m_EditorLinks[a_Index];
}

void CZephWayPoint::SetEditorLinkId(int a_Index, CZephWayPointId a_WayPointId)
{
    WEXASSERT(a_Index >= 0 && a_Index < MAX_WAYPOINT_EDITOR_LINKS);
    m_EditorLinks[a_Index] = a_WayPointId;
}

// The editor list itself is left unchanged here and in UnlinkEditorLinks, so the pairs can be
// joined again later. A link that returns takes the first empty slot, which may differ from its
// earlier one.
void CZephWayPoint::LinkEditorLinks()
{
    for (const CZephWayPointId& link : m_EditorLinks)
        if (link.IsValid())
            Link(link);
}

void CZephWayPoint::UnlinkEditorLinks()
{
    for (const CZephWayPointId& link : m_EditorLinks)
        if (link.IsValid())
            Unlink(link);
}

// A negative number takes cursors away; the sum is checked after the change, so a removal without
// a matching addition is caught.
void CZephWayPoint::AddCursors(int a_Number)
{
    m_NumberOfCursors += a_Number;
    WEXASSERT(m_NumberOfCursors >= 0);
}

void CZephWayPoint::SetSubSystemId(int a_SubSystemId)
{
    m_SubSystemId = a_SubSystemId;
    if (a_SubSystemId < 0)
    {
        m_ComponentColour.SetWhite();
        return;
    }
    // Colours repeat every five ids: 7 % 5 is 2, green like id 2. Negative ids have to leave
    // earlier, since -1 % 5 is -1 and would end in the grey default.
    switch (a_SubSystemId % 5)
    {
    case 0:
        m_ComponentColour.SetBlue();
        break;
    case 1:
        m_ComponentColour.SetRed();
        break;
    case 2:
        m_ComponentColour.SetGreen();
        break;
    case 3:
        m_ComponentColour.SetYellow();
        break;
    default:
        m_ComponentColour.SetGrey();
        break;
    }
}

// Walks the links depth first. A way point that already carries the id ends its branch, so the id
// should be new to this part of the graph: one that has it already hides whatever lies behind it.
// The recursion can go as deep as the part has way points.
void CZephWayPoint::SpreadSubSystemId(int a_SubSystemId)
{
    if (m_SubSystemId == a_SubSystemId)
        return;
    // Set before the recursion, because two way points linked to each other would otherwise call
    // one another without end.
    SetSubSystemId(a_SubSystemId);
    for (const CZephWayPointId& link : m_Links)
        if (link.IsValid())
            GetLinkedWayPoint(link)->SpreadSubSystemId(a_SubSystemId);
}

CZephWayPoint* CZephWayPoint::GetNeighbourNearestToDestination() const
{
    CZephWayPoint* nearest = nullptr;
    for (const CZephWayPointId& link : m_Links)
    {
        if (!link.IsValid())
            continue;
        CZephWayPoint* neighbour = GetLinkedWayPoint(link);
        // -1 stands for no mark. It is smaller than any real mark and would win the comparison
        // below if it were let through.
        if (neighbour->GetDistanceMark() == -1)
            continue;
        if (!nearest || neighbour->GetDistanceMark() < nearest->GetDistanceMark())
            nearest = neighbour;
    }
    return nearest;
}

bool CZephWayPoint::HasLinkNearDirection(const CZephWayPoint* a_CheckWayPoint, float a_Degrees) const
{
    WEXASSERT(a_CheckWayPoint != 0);
    const kyVec3d wanted = Direction(m_Position, a_CheckWayPoint->GetPosition());
    // The dot product of two unit vectors is the cosine of the angle between them, and a larger
    // cosine means a smaller angle. For 30 degrees the limit is about 0.866: a link 20 degrees off
    // gives 0.940 and counts, one 40 degrees off gives 0.766 and doesn't. Height is part of the
    // angle.
    const float limit = std::cos(a_Degrees * MODULE_DegreesToRadians);
    for (const CZephWayPointId& link : m_Links)
    {
        if (!link.IsValid())
            continue;
        const kyVec3d direction = Direction(m_Position, GetLinkedWayPoint(link)->GetPosition());
        if (kyVec3d_DotProduct(&wanted, &direction) > limit)
            return true;
    }
    return false;
}

void CZephWayPoint::WriteRecord(SZephWayPointRecord& a_Record) const
{
    a_Record = {};
    WEXASSERT(m_Name.length() < 64);
    a_Record.m_Position = m_Position;
    a_Record.m_WayPointId = m_WayPointId.GetInt();
    a_Record.m_SubSystemId = m_SubSystemId;
    // The name is copied without its terminating zero, which the cleared record supplies behind
    // it.
    std::memcpy(a_Record.m_Name, m_Name.data(), m_Name.length());
    // Empty slots are written too, so each link keeps its slot number when AddRecords reads it
    // back; GetNeighbourNearestToDestination settles ties by that number.
    for (int slot = 0; slot < MAX_WAYPOINT_LINKS; ++slot)
        a_Record.m_Links[slot] = m_Links[slot].GetInt();
    for (int slot = 0; slot < MAX_WAYPOINT_EDITOR_LINKS; ++slot)
        a_Record.m_EditorLinks[slot] = m_EditorLinks[slot].GetInt();
    a_Record.m_SunIndex = m_SunIndex;
    a_Record.m_UserValue = m_UserValue;
}

void CZephWayPoint::RenderDebug() const
{
    const int red = m_MarkerColour.GetRed();
    const int green = m_MarkerColour.GetGreen();
    const int blue = m_MarkerColour.GetBlue();
    const float size = MODULE_MarkerSize;
    const kyVec3d strokes[3][2] = {{Offset(m_Position, size, -size, 0), Offset(m_Position, -size, size, 0)},
                                   {Offset(m_Position, -size, -size, 0), Offset(m_Position, size, size, 0)},
                                   {Offset(m_Position, 0, 0, -size), Offset(m_Position, 0, 0, size)}};
    for (const auto& stroke : strokes)
        WexDrawDebugArrowRGB(m_World, stroke[0], stroke[1], red, green, blue, red, green, blue);
    // A mutual link is met from both ends, so rendering both way points draws two opposite arrows,
    // each in the component colour of the end it starts from.
    for (const CZephWayPointId& link : m_Links)
    {
        if (!link.IsValid())
            continue;
        const CZephWayPoint* other = GetLinkedWayPoint(link);
        if (!other->IsLinkedTo(m_WayPointId))
            continue;
        const CZephDebugColour& colour = m_ComponentColour;
        WexDrawDebugArrowRGB(m_World, m_Position, other->GetPosition(), colour.GetRed(), colour.GetGreen(),
                             colour.GetBlue(), colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    }
}

// Callers use the result without a null check, so ids held in the slots must stay known to the
// system.
CZephWayPoint* CZephWayPoint::GetLinkedWayPoint(CZephWayPointId a_WayPointId) const
{
    return m_System->GetWayPoint(a_WayPointId);
}
