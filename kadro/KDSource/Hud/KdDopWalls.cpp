// How the hero camera keeps the hero in sight while it stands and stays out of walls.
#include "KdDop.h"

#include "WexUtils.h"
#include "ZephActor.h"
#include "ZephCollision.h"
#include "ZephPlayer.h"
#include "ZephSubLevel.h"

#include <cmath>

namespace
{
constexpr float MODULE_Pi = 3.14159265f;
constexpr float MODULE_HalfPi = 1.5707964f;
constexpr float MODULE_DegreesToRadians = 0.017453292f;
// The angle steps of the search for a clear spot, degrees.
constexpr float MODULE_SearchSteps[] = {10.0f, 8.0f, 6.0f};
constexpr int MODULE_MaxSearchPasses = 100;
// How far the camera stays off a surface it ran into.
constexpr float MODULE_SurfaceOffset = 0.01f;
// How far off the sides of the hero's box the camera stays: the half size of its large box.
constexpr float MODULE_BodyClearance = 8.0f;
// The height over his feet, in hero heights, that a camera pushed into him rises to: the
// lowest of the view rows, over his head and the hair his box leaves out.
constexpr float MODULE_OverHeadFactor = 1.25f;

bool IsInside(const kyVec3d& a_Point, const kyVec3d& a_Min, const kyVec3d& a_Max)
{
    return a_Point.X > a_Min.X && a_Point.X < a_Max.X && a_Point.Y > a_Min.Y && a_Point.Y < a_Max.Y &&
           a_Point.Z > a_Min.Z && a_Point.Z < a_Max.Z;
}

// The switches of the camera's queries: world models and contents 1 and 2; actors only
// for lines of sight.
void SetSwitches(CZephCollision& a_Query, bool a_Actors)
{
    a_Query.m_CollideActors = a_Actors;
    a_Query.m_CollideModels = true;
    a_Query.m_Contents1 = true;
    a_Query.m_Contents2 = true;
    a_Query.m_Contents4 = false;
    a_Query.m_Contents64 = false;
    a_Query.m_TestPlayer = false;
}
} // namespace

bool CKdDop::IsLineClear(const kyVec3d& a_From, const kyVec3d& a_To) const
{
    CZephCollision query(GetSubLevel());
    SetSwitches(query, true);
    // The hero's own figure never blocks the sight of him: a line that ends in him would
    // always hit it.
    for (int i = 0; i < m_Player->GetChildCount(); ++i)
        if (auto* figure = dynamic_cast<CZephActor*>(m_Player->GetChild(i)))
            query.AddIgnoreActor(figure);
    return !query.Test(a_From, a_To);
}

void CKdDop::KeepPlayerInView()
{
    if (m_Following)
    {
        m_Holding = false;
        return;
    }
    const kyVec3d player = GetPlayerPosition();
    if (m_Holding)
    {
        if (IsLineClear(m_HoldPosition, player))
        {
            m_Position = m_HoldPosition;
            return;
        }
        m_Holding = false;
    }
    if (IsLineClear(player, m_Position))
        return;
    if (m_WasFollowing && m_Bumped && IsLineClear(player, m_LastPosition))
    {
        m_HoldPosition = m_Position = m_LastPosition;
        m_Holding = true;
        return;
    }
    for (float step : MODULE_SearchSteps)
        if (FindClearSpot(m_Player->GetYaw() + MODULE_Pi, MODULE_HalfPi, step * MODULE_DegreesToRadians))
            return;
}

bool CKdDop::FindClearSpot(float a_Start, float a_Limit, float a_Step)
{
    const kyVec3d player = GetPlayerPosition();
    const float radius = kyVec3d_Distance(&player, &m_Position);
    for (int i = 1; i <= MODULE_MaxSearchPasses; ++i)
    {
        const float a = static_cast<float>(i) * a_Step;
        for (float angle : {WexNormalizeAngle(a_Start + a), WexNormalizeAngle(a_Start - a)})
        {
            const kyVec3d spot{player.X + radius * std::cos(angle), m_Position.Y,
                               player.Z - radius * std::sin(angle)};
            if (IsLineClear(player, spot))
            {
                m_HoldPosition = m_Position = spot;
                m_Holding = true;
                return true;
            }
        }
        if (a >= a_Limit)
            break;
    }
    return false;
}

void CKdDop::KeepOutOfWalls()
{
    const kyExtBox& box = m_LargeBox.GetExtBox();
    const kyVec3d player = GetPlayerPosition();
    CZephCollision sweep(GetSubLevel());
    SetSwitches(sweep, false);
    sweep.m_BoxMin = box.Min;
    sweep.m_BoxMax = box.Max;
    if (sweep.Test(m_LastPosition, m_Position))
    {
        // A held spot sees the hero, but the way there from where the camera stands may
        // be barred (a door panel, the corner of a ledge): it goes there at once rather
        // than stopping on the way and holding the stop, close behind his head.
        if (m_Holding)
            m_Position = m_HoldPosition;
        else
        {
            sweep.m_BackOffDistance = MODULE_SurfaceOffset;
            if (sweep.Test(player, m_Position))
            {
                m_Position = sweep.m_BackOffPoint;
                m_Bumped = true;
            }
        }
    }
    if (m_Holding && m_Bumped)
        m_HoldPosition = m_Position;
    const bool playerStill = kyVec3d_Compare(&player, &m_LastPlayerPosition, 0.0f);
    if (m_Holding || (m_Following && !playerStill))
        return;
    CZephCollision line(GetSubLevel());
    SetSwitches(line, false);
    line.m_BackOffDistance = MODULE_SurfaceOffset;
    if (line.Test(player, m_Position))
        m_Position = line.m_BackOffPoint;
}

void CKdDop::KeepOutOfPlayer()
{
    const kyExtBox& box = m_Player->GetCollision().GetExtBox();
    const kyVec3d player = GetPlayerPosition();
    kyVec3d over = m_Position;
    over.Y = m_Anchor.Y + MODULE_OverHeadFactor * m_PlayerSize.Y;
    const kyVec3d min{player.X + box.Min.X - MODULE_BodyClearance, m_Anchor.Y,
                      player.Z + box.Min.Z - MODULE_BodyClearance};
    const kyVec3d max{player.X + box.Max.X + MODULE_BodyClearance, over.Y,
                      player.Z + box.Max.Z + MODULE_BodyClearance};
    if (!IsInside(m_Position, min, max))
        return;
    CZephCollision line(GetSubLevel());
    SetSwitches(line, false);
    line.m_BackOffDistance = MODULE_SurfaceOffset;
    m_Position = line.Test(m_Position, over) ? line.m_BackOffPoint : over;
}
