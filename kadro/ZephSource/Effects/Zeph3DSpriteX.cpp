/*
 * Drives a sprite that moves at a constant velocity, changes size and alpha over its life, and
 * ends when it hits the player or the world. An impact with the world can be predicted once with a
 * long trace and then awaited by time, or it can be found by testing each frame's move. Both ways
 * end in DoOnExpire, while a hit on the player goes to DoOnCollideWithPlayer.
 */
#include "Zeph3DSpriteX.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "ZephCollision.h"
#include "ZephDebugSwitches.h"
#include "ZephSparks.h"

namespace
{
constexpr float MODULE_IMPACT_OFFSET = 0.64f;
constexpr float MODULE_PREDICTION_RANGE = 320000.0f;
constexpr int MODULE_EXPIRY_SPARKS = 4;

bool MODULE_IsTraced()
{
    return GET_GLOBAL_SETTING_DebugSprite().GetBool();
}

// Blends two percentages of a base value. The fraction runs from 1 at the start value down to 0 at
// the end value: with 0.25, start 100, end 0 and base 8 the result is 25 percent of 8, which is 2.
float MODULE_Between(float a_Fraction, float a_StartPercent, float a_EndPercent, float a_Base)
{
    return ((1.0f - a_Fraction) * a_EndPercent + a_Fraction * a_StartPercent) * a_Base * 0.01f;
}
} // namespace

CZeph3DSpriteX::CZeph3DSpriteX(const std::string& a_Name, const CZephBitmapFileName* a_BitmapFileName)
    : CZeph3DSprite(a_Name, a_BitmapFileName)
{
}

void CZeph3DSpriteX::SetVelocity(const kyVec3d& a_Velocity)
{
    WEXASSERT(! m_FreezeVelocity);
    m_Velocity = a_Velocity;
}

void CZeph3DSpriteX::UpdateSizeAndAlpha()
{
    // The percentages refer to the size and alpha before the first change. Reading them again on
    // later calls would scale values that are already scaled.
    if (m_CaptureBase)
    {
        m_BaseSize = GetSize();
        m_BaseAlpha = GetVertex().A;
        m_CaptureBase = false;
    }
    const float f = GetLifeTime().GetFraction();
    const float size = MODULE_Between(f, m_SizeStartPercent, m_SizeEndPercent, m_BaseSize);
    if (MODULE_IsTraced())
        WexTrace("sprite %s size %f => %f", GetName().c_str(), GetSize(), size);
    SetSize(size);
    const float alpha = MODULE_Between(f, m_AlphaStartPercent, m_AlphaEndPercent, m_BaseAlpha);
    if (MODULE_IsTraced())
        WexTrace("sprite %s Alpha %f => %f", GetName().c_str(), GetVertex().A, alpha);
    GetVertex().A = alpha;
}

void CZeph3DSpriteX::PredictImpact()
{
    CZephCollision collision(GetSubLevel());
    collision.m_CollideActors = false;
    collision.m_CollideModels = true;
    collision.m_Contents1 = true;
    collision.m_Contents2 = true;
    collision.m_Contents4 = false;
    collision.m_Contents64 = false;
    collision.m_TestPlayer = false;
    collision.m_BackOffDistance = MODULE_IMPACT_OFFSET;
    kyVec3d direction = m_Velocity;
    // Normalizing returns the former length, so the speed is kept while direction becomes a unit
    // vector for the long trace.
    const float speed = kyVec3d_Normalize(&direction);
    const kyVec3d position = GetPosition();
    kyVec3d far;
    kyVec3d_AddScaled(&position, MODULE_PREDICTION_RANGE, &direction, &far);
    // The speed is tested first, so a sprite at rest neither traces nor reaches the division
    // below.
    if (speed <= 0.0f || !collision.Test(position, far))
    {
        m_ImpactLifeTime = CZephLifeTime(ZEPHTIME_NONE);
        return;
    }
    // The sprite will be placed at the backed-off point, a little clear of the surface, though the
    // travel time is measured to the hit point itself.
    m_ImpactPosition = collision.m_BackOffPoint;
    m_ImpactNormal = collision.m_Result.PlaneNormal;
    const float distance = kyVec3d_Distance(&position, &collision.m_HitPoint);
    const float seconds = distance / speed;
    if (MODULE_IsTraced())
        WexTrace("SpriteParticle: distance %f, speed %f, seconds %f", distance, speed, seconds);
    // Life times are in milliseconds: 640 units at a speed of 320 take 2 seconds, giving 2000.
    m_ImpactLifeTime = CZephLifeTime(static_cast<int>(seconds * 1000.0f));
}

void CZeph3DSpriteX::DoOnFrameCall(int a_Now, int a_Elapsed)
{
    if (m_PredictImpact)
    {
        PredictImpact();
        m_PredictImpact = false;
    }
    CZeph3DSprite::DoOnFrameCall(a_Now, a_Elapsed);
    UpdateSizeAndAlpha();
    // The predicted moment has come, so the sprite jumps to the stored point. Returning here keeps
    // it from also moving this frame.
    if (!m_ImpactLifeTime.IsAlive(a_Now))
    {
        SetPosition(m_ImpactPosition);
        DoOnExpire(m_ImpactNormal);
        return;
    }
    const kyVec3d position = GetPosition();
    kyVec3d target;
    kyVec3d_AddScaled(&position, CZephClock::ToSeconds(a_Elapsed), &m_Velocity, &target);
    if (!CollideOnMove(target))
        SetPosition(target);
}

// Returns true when the move ended in a hit; the sprite has then been placed and scheduled for
// destruction, and the caller must not move it on. With a frozen velocity the world is left out
// and just the player is tested.
bool CZeph3DSpriteX::CollideOnMove(const kyVec3d& a_Target)
{
    const bool world = m_CollideWithWorld && !m_FreezeVelocity;
    if (!m_CollideWithPlayer && !world)
        return false;
    CZephCollision collision(GetSubLevel());
    collision.m_CollideActors = false;
    collision.m_CollideModels = world;
    collision.m_Contents1 = world;
    collision.m_Contents2 = false;
    collision.m_Contents4 = false;
    collision.m_Contents64 = false;
    collision.m_TestPlayer = m_CollideWithPlayer;
    collision.m_BackOffDistance = MODULE_IMPACT_OFFSET;
    if (!collision.Test(GetPosition(), a_Target))
        return false;
    // The position is set before the handlers run, because they read it for the damage and the
    // sparks.
    SetPosition(collision.m_HitPoint);
    if (collision.m_HitPlayer)
        DoOnCollideWithPlayer(collision.m_Result.PlaneNormal);
    else
        DoOnExpire(collision.m_Result.PlaneNormal);
    return true;
}

void CZeph3DSpriteX::DoOnRender()
{
    // Rendering may come before the first frame call; this applies the start percentages in time.
    if (m_CaptureBase)
        UpdateSizeAndAlpha();
    CZeph3DSprite::DoOnRender();
}

void CZeph3DSpriteX::DoOnCollideWithPlayer(const kyVec3d& /*a_Normal*/)
{
    if (MODULE_IsTraced())
        WexTrace("Sprite %s collides with player", GetName().c_str());
    // The sprite ends even when it does no damage or there is no player object.
    ScheduleDestroy();
    CZephGO* player = GetSubLevel()->GetPlayer();
    if (m_PlayerDamage > 0.0f && player != nullptr)
    {
        const kyVec3d position = GetPosition();
        player->OnDamage(m_PlayerDamage, this, &position);
    }
}

void CZeph3DSpriteX::DoOnExpire(const kyVec3d& a_Normal)
{
    ScheduleDestroy();
    for (int i = 0; i < MODULE_EXPIRY_SPARKS; ++i)
        ZephAddSpark(GetPosition(), GetSubLevel(), &a_Normal);
}
