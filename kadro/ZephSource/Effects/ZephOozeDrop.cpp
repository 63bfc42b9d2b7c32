/*
 * Moves a falling drop by one step per frame and tests that step against the world. A free step
 * just moves the drop; a hit ends it, with a puff if the impact lies within the height of the
 * step, else with a count and perhaps a report. The count is shared by all drops and lasts until
 * ResetForTests.
 */
#include "ZephOozeDrop.h"

#include "WexFormat.h"
#include "Zeph3DSpriteX.h"
#include "ZephApplication.h"
#include "ZephClock.h"

#include "World/kyCollision.h"

namespace
{
// Shared by all drops of the run; only the first few are reported.
int MODULE_InconsistentCount = 0;
constexpr int MODULE_REPORTED_INCONSISTENCIES = 9;
} // namespace

CZephOozeDrop::CZephOozeDrop(const std::string& a_Name, const CZephBitmapFileName* a_BitmapFileName)
    : CZeph3DSprite(a_Name, a_BitmapFileName)
{
}

int CZephOozeDrop::GetInconsistentCount()
{
    return MODULE_InconsistentCount;
}

void CZephOozeDrop::ResetForTests()
{
    MODULE_InconsistentCount = 0;
}

void CZephOozeDrop::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    // Gravity acts before the move. A first frame of 20 ms gives a Y velocity of -6.27 and a fall
    // of about 0.13.
    m_Velocity.Y -= static_cast<float>(a_Elapsed) * m_GravityFactor * 0.032f;
    const kyVec3d from = GetPosition();
    kyVec3d to;
    kyVec3d_AddScaled(&from, CZephClock::ToSeconds(a_Elapsed), &m_Velocity, &to);
    kyCollision hit{};
    if (!kyWorld_Collision(GetSubLevel()->GetKyrrexWorld(), nullptr, nullptr, &from, &to, 0x43, 2, 0, nullptr,
                           nullptr, &hit))
    {
        SetPosition(to);
        return;
    }
    const kyVec3d& impact = hit.Impact;
    // The fall is vertical, so a believable impact lies between the two heights. Otherwise there
    // is no puff; the count keeps rising, but reports stop after nine.
    if (to.Y <= impact.Y && impact.Y <= from.Y)
        Splash({to.X, impact.Y, to.Z});
    else if (++MODULE_InconsistentCount <= MODULE_REPORTED_INCONSISTENCIES)
        CZephApplication::ReportError(
            WexFormat("CZephOozeDrop::DoOnFrameCall(): inconsistent collision at [ %f, %f, %f ] moving from "
                      "[ %f, %f, %f ] to [ %f, %f, %f ]",
                      impact.X, impact.Y, impact.Z, from.X, from.Y, from.Z, to.X, to.Y, to.Z));
    // Reached after either kind of hit, so a drop never splashes and falls on.
    ScheduleDestroy();
}

void CZephOozeDrop::Splash(const kyVec3d& a_Point)
{
    // A grenade's trail puff at a third of its size, rising at 0.4 of its speed.
    CZeph3DSpriteX* puff = ZephCreateGrenadeTrailSprite(a_Point);
    // The size goes from 0.4 to about 0.13 and the rise from 40-60 to 16-24.
    puff->SetSize(puff->GetSize() / 3.0f);
    kyVec3d_Scale(&puff->m_Velocity, 0.4f, &puff->m_Velocity);
    GetSubLevel()->AddGameObject(puff);
}
