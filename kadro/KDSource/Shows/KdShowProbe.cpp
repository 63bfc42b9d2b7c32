/*
 * Traces straight lines through a sub level to find surfaces, with a fallback point when no
 * ceiling is hit.
 */
#include "KdShowProbe.h"

#include "ZephCollision.h"

namespace
{
constexpr float PLANE_OFFSET = 2.0f;
} // namespace

// On a miss a_Impact and a_Normal are left untouched, so the caller has to supply its own values.
bool KdProbeWorld(const CWexRCPointer<CZephSubLevel>& a_SubLevel, const kyVec3d& a_From, const kyVec3d& a_To,
                  kyVec3d& a_Impact, kyVec3d& a_Normal)
{
    CZephCollision query(a_SubLevel);
    query.m_CollideActors = false;
    query.m_CollideModels = true;
    query.m_Contents1 = true;
    query.m_Contents64 = false;
    query.m_Contents2 = true;
    query.m_Contents4 = false;
    query.m_BackOffDistance = PLANE_OFFSET;
    if (!query.Test(a_From, a_To))
        return false;
    a_Impact = query.m_Result.Impact;
    a_Normal = query.m_Result.PlaneNormal;
    return true;
}

kyVec3d KdFindCeiling(const CWexRCPointer<CZephSubLevel>& a_SubLevel, const kyVec3d& a_Origin, float a_Range,
                      float a_Fallback)
{
    kyVec3d impact;
    kyVec3d normal;
    if (KdProbeWorld(a_SubLevel, a_Origin, KdRaised(a_Origin, a_Range), impact, normal))
        return impact;
    // With an origin at height 50 and a fallback of 200, the result lies at 250.
    return KdRaised(a_Origin, a_Fallback);
}
