// The choices of a cursor actor standing on a way point, and the way point's cached view
// of the player.
#include "ZephWayPoint.h"

#include "crt/Rand.h"
#include "WexAssert.h"
#include "WexSetting.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephCursorActor.h"
#include "ZephGame.h"
#include "ZephLineOfSight.h"
#include "ZephPlayer.h"
#include "ZephPlayerFile.h"
#include "ZephWayPointSettings.h"
#include "ZephWayPointSystem.h"

#include <cmath>
#include <optional>
#include <vector>

namespace
{
constexpr float MODULE_Pi = 3.1415927f;
constexpr float MODULE_TwoPi = 6.2831855f;

// Empty until the setting is first read; the value then holds until ResetTestForObstaclesForTests
// clears it.
std::optional<bool> MODULE_TestForObstacles;

CWexRCPointer<CZephSubLevel> CurrentSubLevel()
{
    CWexRCPointer<CZephSubLevel> subLevel = CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    WEXASSERT_MSG(! subLevel.IsNull(), "no current sublevel");
    return subLevel;
}

CZephGO* PlayerOf(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
{
    CZephGO* player = a_SubLevel->GetPlayer();
    WEXASSERT_MSG(player != NULL, "no player found in sublevel");
    return player;
}

// Whether a view computed at a_Then still holds at a_Now.
bool IsStillValid(int a_Now, int a_Then)
{
    // Times must not run backwards between calls. The cache time is set in seconds and converted
    // to clock units before the comparison, and an age equal to it still counts as valid.
    WEXASSERT(a_Now >= a_Then);
    int cacheTime = 0;
    CZephClock::FromSeconds(CZephWayPointSettings::Instance()->GetCacheTime(), cacheTime);
    return a_Now - a_Then <= cacheTime;
}
} // namespace

// Takes the difference of two angles, which can leave the range -pi to pi, so each side is two
// intervals. For example, 3.5 is the same turn as about -2.78 and both answer true, while 0.5 and
// -4.0 answer false. A difference of exactly 0 is not clockwise.
bool CZephWayPoint::IsClockWiseSide(float a_Angle)
{
    return (a_Angle >= -MODULE_Pi && a_Angle < 0.0f) || (a_Angle >= MODULE_Pi && a_Angle < MODULE_TwoPi);
}

bool CZephWayPoint::GetTestForObstacles()
{
    if (!MODULE_TestForObstacles)
    {
        const CWexSetting setting("TestForObstacles", "CursorActor", 0, ZephGetGameIniFileName());
        MODULE_TestForObstacles = setting.GetInt() != 0;
    }
    return *MODULE_TestForObstacles;
}

void CZephWayPoint::ResetTestForObstaclesForTests()
{
    MODULE_TestForObstacles.reset();
}

// A way point is refused while a cursor counts on it or while the player is nearer to its raised
// position than the actor's minimum range. The line of sight from the actor's eye is tested last,
// and only on request.
bool CZephWayPoint::IsUsableBy(CZephCursorActor* a_Actor, bool a_TestObstacles) const
{
    if (m_NumberOfCursors != 0)
        return false;
    const CWexRCPointer<CZephSubLevel> subLevel = CurrentSubLevel();
    CZephGO* player = PlayerOf(subLevel);
    const kyVec3d raised = CZephPlayer::GetRaisedPosition(m_Position);
    const kyVec3d playerPosition = player->GetPosition();
    if (kyVec3d_Distance(&raised, &playerPosition) < a_Actor->GetSenseParameters().m_MinPlayerRange)
        return false;
    return !a_TestObstacles || TestViewLineOfSight(subLevel, a_Actor->GetEyePoint(), raised);
}

const CZephWayPointPlayerInfo& CZephWayPoint::GetPlayerInfo(int a_Now)
{
    // ZEPHTIME_NONE asks for the stored view as it is, however old, without touching the sublevel
    // or the player.
    if (a_Now == ZEPHTIME_NONE)
        return m_PlayerInfo;
    // A time of -1 marks a view not yet computed. The returned reference is to the member itself,
    // so a later refresh changes what the caller sees through it.
    if (m_PlayerInfoTime != -1 && IsStillValid(a_Now, m_PlayerInfoTime))
        return m_PlayerInfo;
    const CWexRCPointer<CZephSubLevel> subLevel = CurrentSubLevel();
    CZephGO* player = PlayerOf(subLevel);
    const kyVec3d raised = CZephPlayer::GetRaisedPosition(m_Position);
    const kyVec3d playerPosition = player->GetPosition();
    m_PlayerInfo.m_Distance = kyVec3d_Distance(&raised, &playerPosition);
    m_PlayerInfo.m_Angle = WexGetAngleXZBetween(raised, playerPosition);
    m_PlayerInfo.m_IsVisible = TestViewLineOfSight(subLevel, raised, playerPosition);
    m_PlayerInfoTime = a_Now;
    return m_PlayerInfo;
}

// Picks at random among the usable neighbours strictly nearer to the point than this way point.
// With an own distance of 10 and neighbours at 7, 10 and 4, only those at 7 and 4 can be drawn.
// The answer is an invalid id when none qualifies.
CZephWayPointId CZephWayPoint::ChooseCloser(const kyVec3d& a_Point, CZephCursorActor* a_Actor) const
{
    const bool testObstacles = GetTestForObstacles();
    const float ownDistance = GetDistanceTo(a_Point);
    std::vector<CZephWayPointId> closer;
    for (const CZephWayPointId& link : m_Links)
    {
        if (!link.IsValid())
            continue;
        const CZephWayPoint* neighbour = GetLinkedWayPoint(link);
        if (neighbour->GetDistanceTo(a_Point) < ownDistance && neighbour->IsUsableBy(a_Actor, testObstacles))
            closer.push_back(link);
    }
    if (closer.empty())
        return CZephWayPointId();
    return closer[static_cast<size_t>(crt::rand()) % closer.size()];
}

// Unlike ChooseCloser this is not random: it takes the usable neighbour furthest from the point.
// The search starts at the own distance, so a neighbour that is no further is not chosen and the
// result can be invalid.
CZephWayPointId CZephWayPoint::ChooseFurther(const kyVec3d& a_Point, CZephCursorActor* a_Actor) const
{
    const bool testObstacles = GetTestForObstacles();
    float best = GetDistanceTo(a_Point);
    CZephWayPointId chosen;
    for (const CZephWayPointId& link : m_Links)
    {
        if (!link.IsValid())
            continue;
        const CZephWayPoint* neighbour = GetLinkedWayPoint(link);
        const float distance = neighbour->GetDistanceTo(a_Point);
        // The distance is compared first, so the usability test runs only for a neighbour that
        // would win. With an own distance of 5 and usable links at 4, 8 and 7, only the one at 8
        // is tested.
        if (distance <= best || !neighbour->IsUsableBy(a_Actor, testObstacles))
            continue;
        chosen = link;
        best = distance;
    }
    return chosen;
}

CZephWayPointId CZephWayPoint::ChooseRandom(CZephCursorActor* a_Actor) const
{
    const bool testObstacles = GetTestForObstacles();
    std::vector<CZephWayPointId> usable;
    for (const CZephWayPointId& link : m_Links)
        if (link.IsValid() && GetLinkedWayPoint(link)->IsUsableBy(a_Actor, testObstacles))
            usable.push_back(link);
    // Also keeps the modulo below from dividing by zero.
    if (usable.empty())
        return CZephWayPointId();
    return usable[static_cast<size_t>(crt::rand()) % usable.size()];
}

// Among the usable neighbours on the requested side of the centre, picks the one whose distance to
// the centre is closest to the radius. For a radius of 10, a neighbour at 9 (off by 1) beats one
// at 12 (off by 2). On a tie the earlier link stays, and the id is invalid when no neighbour fits.
CZephWayPointId CZephWayPoint::ChooseAround(const kyVec3d& a_Centre, bool a_ClockWise, float a_Radius,
                                            CZephCursorActor* a_Actor) const
{
    const bool testObstacles = GetTestForObstacles();
    const float ownAngle = WexGetAngleXZBetween(a_Centre, m_Position);
    float best = 99999.9f;
    CZephWayPointId chosen;
    for (const CZephWayPointId& link : m_Links)
    {
        if (!link.IsValid())
            continue;
        const CZephWayPoint* neighbour = GetLinkedWayPoint(link);
        if (!neighbour->IsUsableBy(a_Actor, testObstacles))
            continue;
        // Angles are measured around the centre in the XZ plane, so the sign of the difference
        // tells which way the step would circle.
        const float angle = WexGetAngleXZBetween(a_Centre, neighbour->GetPosition()) - ownAngle;
        if (IsClockWiseSide(angle) != a_ClockWise)
            continue;
        const float difference = std::fabs(neighbour->GetDistanceTo(a_Centre) - a_Radius);
        if (difference < best)
        {
            chosen = link;
            best = difference;
        }
    }
    return chosen;
}

// Follows the system's path search by one step, and answers an invalid id when the search finds
// none.
CZephWayPointId CZephWayPoint::ChooseToward(CZephWayPointId a_DestinationId, CZephCursorActor* a_Actor) const
{
    CZephWayPoint* destination = m_System->GetWayPoint(a_DestinationId);
    CZephWayPointId nextId;
    if (!m_System->FindNextStep(m_System->GetWayPoint(m_WayPointId), destination, nextId))
        return CZephWayPointId();
    const CZephWayPoint* next = GetLinkedWayPoint(nextId);
    // The obstacle test is forced on here, whatever the TestForObstacles setting says.
    if (next->IsUsableBy(a_Actor, true))
        return nextId;
    // The next way point can't be used, so the actor sidesteps around it on a random side. The
    // radius is the present distance to it, which favours neighbours that keep that distance. This
    // may find nothing too and yield an invalid id.
    const bool clockWise = crt::rand() % 2 == 0;
    return ChooseAround(next->GetPosition(), clockWise, GetDistanceTo(next->GetPosition()), a_Actor);
}
