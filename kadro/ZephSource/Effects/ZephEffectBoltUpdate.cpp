// One step of a bolt: expiry of old segments, the flash and pause timing, the player's
// damage and the growth of new jittered segments towards the end point.
#include "ZephEffectBolt.h"

#include "WexAssert.h"
#include "WexMath.h"
#include "ZephBitmap.h"
#include "ZephCollision.h"
#include "ZephEffectCamera.h"
#include "ZephEffectQuery.h"

#include "crt/Rand.h"

namespace
{
// Maps a draw of 0 to 9999 onto a full turn centred on zero, then scales it. A draw of 7500 gives
// about 1.57, and with a jitter of 0.1 the angle is 0.157 radians, or 9 degrees.
float MODULE_RandomAngle(float a_Jitter)
{
    return (static_cast<float>(crt::rand() % 10000) * 0.0006283180f - 3.14159f) * a_Jitter;
}
} // namespace

bool CZephEffectBolt::UpdateBolt(float a_Seconds)
{
    kyWorld* world = GetSubLevel()->GetKyrrexWorld();
    WEXASSERT_MSG(m_Bolt != nullptr, "m_Bolt != 0");
    SZephBolt& bolt = *m_Bolt;
    if (bolt.m_PreDelay > 0.0f)
    {
        bolt.m_PreDelay -= a_Seconds;
        if (bolt.m_PreDelay <= 0.0f)
            return false;
    }
    ExpireSegments(world, a_Seconds);
    SZephBoltSegments& data = bolt.m_Segments;
    // A new chain begins only when the last one has reached its end and all its polygons have
    // expired, so expiry has to run first.
    if (data.m_BoltCount == 0 && data.m_Finished)
    {
        data.m_Head = bolt.m_Start;
        data.m_Finished = false;
        data.m_Accumulator = 0.0f;
    }
    if (bolt.m_FlashStart)
    {
        if (!bolt.m_FlashCommand.empty())
            FireScriptEvent("OnFlashCommand");
        bolt.m_Flashing = true;
        bolt.m_FlashStart = false;
        // The counter is still 1 during this step's UpdateTiming and drops afterwards. This keeps
        // "AfterFlashCommand" from firing in the same step as "OnFlashCommand", even when one long
        // step outlasts the flash.
        m_FlashStartCounter = 1;
    }
    bool grow = true;
    UpdateTiming(a_Seconds, grow);
    --m_FlashStartCounter;
    if (!data.m_Finished && grow)
    {
        HurtPlayer(a_Seconds);
        Grow(world);
    }
    return true;
}

void CZephEffectBolt::ExpireSegments(kyWorld* a_World, float a_Seconds)
{
    SZephBoltSegments& data = m_Bolt->m_Segments;
    for (size_t i = 0; i < data.m_Polygons.size(); ++i)
    {
        if (data.m_Polygons[i] == nullptr)
            continue;
        data.m_Lives[i] -= a_Seconds;
        // A segment with a life of 0 is shown until the next step and removed there.
        if (data.m_Lives[i] > 0.0f)
            continue;
        kyWorld_RemovePoly(a_World, data.m_Polygons[i]);
        data.m_Polygons[i] = nullptr;
        data.m_Lives[i] = 0.0f;
        --data.m_BoltCount;
    }
    WEXASSERT_MSG(data.m_BoltCount >= 0, "ReservedData->BoltCount >= 0");
}

void CZephEffectBolt::UpdateTiming(float a_Seconds, bool& a_Grow)
{
    SZephBolt& bolt = *m_Bolt;
    bolt.m_Segments.m_Accumulator += a_Seconds;
    bolt.m_FlashLeft -= a_Seconds;
    if (bolt.m_FlashLeft > 0.0f)
        return;
    a_Grow = false;
    bolt.m_PauseLeft = bolt.m_Pause + bolt.m_FlashLeft;
    if (bolt.m_PauseLeft > 0.0f)
    {
        // Clearing m_Flashing makes the command fire once per flash, although this branch runs on
        // each step of the pause.
        if (m_FlashStartCounter < 1 && bolt.m_Flashing)
        {
            if (!bolt.m_AfterFlashCommand.empty())
                FireScriptEvent("AfterFlashCommand");
            bolt.m_Flashing = false;
        }
        return;
    }
    a_Grow = true;
    bolt.m_Pause = bolt.m_PauseLeft = DrawPause();
    bolt.m_FlashLeft = bolt.m_FlashDuration;
    // UpdateBolt has already tested m_FlashStart, so the command follows in the next step. If no
    // step fell inside the pause, m_Flashing is still set and the flash simply continues without
    // firing either command.
    if (!bolt.m_Flashing)
        bolt.m_FlashStart = true;
}

// Tests the straight line from start to end, not the jittered segments. Damage is scaled by time:
// 10 per second over a step of 0.05 seconds costs 0.5.
void CZephEffectBolt::HurtPlayer(float a_Seconds)
{
    CZephCollision query(GetSubLevel());
    ZephQueryPlayerOnly(query);
    if (!query.Test(m_Bolt->m_Start, m_Bolt->m_End))
        return;
    if (CZephGO* player = GetSubLevel()->GetPlayer())
    {
        const kyVec3d crossing = ZephQueryCrossing(query);
        player->OnDamage(a_Seconds * m_Bolt->m_DamagePerSecond, this, &crossing);
    }
}

void CZephEffectBolt::Grow(kyWorld* a_World)
{
    SZephBoltSegments& data = m_Bolt->m_Segments;
    // With a step time of 0 the accumulator does not shrink here, so the whole chain grows in one
    // call and the loop ends when NextPoint reaches the end and clears the accumulator.
    while (data.m_Accumulator > 0.0f)
    {
        data.m_Accumulator -= m_Bolt->m_StepTime;
        const kyVec3d next = NextPoint();
        AddSegment(a_World, next);
        data.m_Head = next;
    }
}

kyVec3d CZephEffectBolt::NextPoint()
{
    SZephBolt& bolt = *m_Bolt;
    SZephBoltSegments& data = bolt.m_Segments;
    const float length = static_cast<float>(bolt.m_SegmentLength);
    // A segment shorter than one unit would never arrive: the bolt jumps to its end.
    if (bolt.m_SegmentLength < 1 || kyVec3d_Distance(&data.m_Head, &bolt.m_End) < length)
    {
        data.m_Accumulator = 0.0f;
        data.m_Finished = true;
        return bolt.m_End;
    }
    kyVec3d toEnd;
    // Each segment aims anew from the current head at the end point, so earlier jitter does not
    // lead the chain astray.
    kyVec3d_Subtract(&bolt.m_End, &data.m_Head, &toEnd);
    kyVec3d_Normalize(&toEnd);
    kyVec3d aim;
    kyVec3d_AddScaled(&data.m_Head, length, &toEnd, &aim);
    kyXForm3d xform;
    WexLookAtXForm(data.m_Head, aim, xform);
    kyXForm3d_RotateX(&xform, MODULE_RandomAngle(bolt.m_Jitter));
    kyXForm3d_RotateY(&xform, MODULE_RandomAngle(bolt.m_Jitter));
    kyXForm3d_RotateZ(&xform, MODULE_RandomAngle(bolt.m_Jitter));
    kyVec3d forward;
    kyXForm3d_GetForward(&xform, &forward);
    kyVec3d next;
    kyVec3d_AddScaled(&data.m_Head, length, &forward, &next);
    return next;
}

// Lays a quad from the head to a_Next. The head must still be the old one, which is why Grow moves
// it only after this call.
void CZephEffectBolt::AddSegment(kyWorld* a_World, const kyVec3d& a_Next)
{
    SZephBolt& bolt = *m_Bolt;
    SZephBoltSegments& data = bolt.m_Segments;
    kyVec3d forward;
    kyXForm3d_GetForward(&ZephEffectCameraXForm(), &forward);
    kyVec3d back, side;
    kyVec3d_Subtract(&data.m_Head, &a_Next, &back);
    // The cross product is at right angles to both the view and the segment, which turns the
    // quad's width towards the camera. Its length varies, hence the normalizing before the scale
    // to half the width.
    kyVec3d_CrossProduct(&forward, &back, &side);
    kyVec3d_Normalize(&side);
    kyVec3d_Scale(&side, bolt.m_SegmentWidth * 0.5f, &side);
    const auto place = [](kyLVertex& a_Vertex, const kyVec3d& a_Point)
    {
        a_Vertex.X = a_Point.X;
        a_Vertex.Y = a_Point.Y;
        a_Vertex.Z = a_Point.Z;
    };
    kyVec3d minus, plus;
    kyVec3d_AddScaled(&a_Next, -1.0f, &side, &minus);
    kyVec3d_Add(&a_Next, &side, &plus);
    place(data.m_Vertices[1], minus);
    place(data.m_Vertices[2], plus);
    // Later segments reuse the far edge of the one before, so the quads join without a gap where
    // the chain bends; the first has to make its own edge at the head.
    if (data.m_BoltCount != 0)
    {
        place(data.m_Vertices[0], data.m_EdgeMinus);
        place(data.m_Vertices[3], data.m_EdgePlus);
    }
    else
    {
        kyVec3d headMinus, headPlus;
        kyVec3d_AddScaled(&data.m_Head, -1.0f, &side, &headMinus);
        kyVec3d_Add(&data.m_Head, &side, &headPlus);
        place(data.m_Vertices[0], headMinus);
        place(data.m_Vertices[3], headPlus);
    }
    data.m_EdgeMinus = minus;
    data.m_EdgePlus = plus;
    kyUserPoly* polygon = kyWorld_AddPoly(a_World, data.m_Vertices.data(), 4, m_Bitmap->GetKyrrexBitmap(),
                                          KY_USERPOLY_TEXTURED, KY_USERPOLY_SORTED, 1.0f);
    if (polygon == nullptr)
        return;
    kyUserPoly*& slot = data.m_Polygons[data.m_RingIndex];
    // The ring has come round to a slot still in use. Its polygon must leave the world before the
    // pointer is overwritten, or nothing could remove it later.
    if (slot != nullptr)
    {
        kyWorld_RemovePoly(a_World, slot);
        --data.m_BoltCount;
    }
    slot = polygon;
    data.m_Lives[data.m_RingIndex] = bolt.m_SegmentLife;
    ++data.m_BoltCount;
    data.m_RingIndex = (data.m_RingIndex + 1) % bolt.m_RingSize;
}
