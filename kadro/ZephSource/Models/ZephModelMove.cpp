// The model's move with the player test: pushes, carries and turns the player standing
// on it, or refuses the move and crushes him.
#include "ZephModel.h"

#include "WexAssert.h"
#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephClock.h"
#include "ZephPlayer.h"

#include "World/kyWorld.h"

#include <cmath>

namespace
{
// Below this height above the floor the player stands on the model.
constexpr float MODULE_STANDING_HEIGHT = 1.0f;

// Only the turn about the vertical axis counts; tilting of the model does not turn the player.
float MODULE_Heading(const kyXForm3d& a_XForm)
{
    kyVec3d forward;
    kyXForm3d_GetForward(&a_XForm, &forward);
    return WexGetAngleXZ(forward);
}
} // namespace

bool CZephModel::TryMoveToTime(float a_Time, int a_Elapsed)
{
    CZephPlayer* player = GetPlayer();
    const bool traced = IsModelTraced();
    if (traced)
        WexTrace("Model %s tries to move to time %f", GetName().c_str(), a_Time);
    const kyXForm3d xform = GetPathTransform(a_Time);
    if (player == nullptr)
    {
        MoveToTime(a_Time);
        return true;
    }
    const CZephBoundingBox box = player->GetCollision();
    const kyVec3d position = player->GetPosition();
    // Starts as the present position, so that any difference after the test means that the model
    // pushed the player.
    kyVec3d pushedTo = position;
    if (!box.TestModelMove(m_KyrrexModel, xform, position, pushedTo))
    {
        if (traced)
            WexTrace("Model %s stopped at time %f due to player!", GetName().c_str(), m_Time);
        if (m_CrushDamagePerSecond > 0.0f)
        {
            // Damage follows the path time that was refused, not a_Elapsed. A refused step from
            // 2.0 to 2.05 at 40 per second costs 2 points. With a crush damage of 0 the player
            // just blocks the model.
            const float seconds = std::fabs(a_Time - m_Time);
            const float damage = seconds * m_CrushDamagePerSecond;
            if (traced)
                WexTrace("Model %s does %f damage to player in %f seconds", GetName().c_str(), damage,
                         seconds);
            player->OnDamage(damage, this, nullptr);
        }
        return false;
    }
    const bool pushed = pushedTo.X != position.X || pushedTo.Y != position.Y || pushedTo.Z != position.Z;
    if (pushed)
        player->SetPosition(pushedTo);
    kyWorld* world = GetKyrrexWorld();
    kyXForm3d old;
    // The old transform has to be read before the new one is set, since CarryPlayer works from the
    // difference between them.
    kyWorld_GetModelXForm(world, m_KyrrexModel, &old);
    kyWorld_SetModelXForm(world, m_KyrrexModel, &xform);
    kyVec3d displacement{0.0f, 0.0f, 0.0f};
    if (player->IsFloorObject(this) && player->GetHeightAboveFloor() < MODULE_STANDING_HEIGHT)
        displacement = CarryPlayer(*player, old, xform, pushed, pushedTo);
    WEXASSERT(a_Elapsed != ZEPHTIME_NONE);
    const float seconds = static_cast<float>(a_Elapsed) * 0.001f;
    // Turns the frame's displacement into a speed: 0.1 in 50 milliseconds gives 2 per second. A
    // frame without elapsed time gives zero instead of a division by zero, and so does a player
    // who is not standing on the model.
    kyVec3d_Scale(&displacement, seconds != 0.0f ? 1.0f / seconds : 0.0f, &m_CarryVelocity);
    m_Time = a_Time;
    if (traced)
        WexTrace("Model %s moved to time %f", GetName().c_str(), m_Time);
    return true;
}

// Adds the model's shift to the arc that the player makes around the pivot, which is his turned
// offset minus his offset before. In a pure quarter turn, a player one unit from the pivot along X
// moves one unit back along X and one unit along Z. His view turns by the same angle, even when he
// was pushed.
kyVec3d CZephModel::CarryPlayer(CZephPlayer& a_Player, const kyXForm3d& a_Old, const kyXForm3d& a_New,
                                bool a_Pushed, const kyVec3d& a_PushedTo)
{
    const float turn = MODULE_Heading(a_New) - MODULE_Heading(a_Old);
    a_Player.AddHeading(turn);
    const kyVec3d position = a_Player.GetPosition();
    kyVec3d displacement;
    if (a_Pushed)
    {
        // The push has moved the player already; the model does not carry him as well.
        kyVec3d_Subtract(&a_PushedTo, &position, &displacement);
        return displacement;
    }
    kyVec3d_Subtract(&a_New.Translation, &a_Old.Translation, &displacement);
    kyVec3d pivot;
    if (kyWorld_GetModelPivot(GetKyrrexWorld(), m_KyrrexModel, &pivot))
        kyVec3d_Add(&pivot, &a_New.Translation, &pivot);
    else
    {
        ReportError("could not get model origin");
        // With the player as his own pivot the offset is zero, so he still gets the shift but no
        // arc.
        pivot = position;
    }
    kyVec3d rel;
    kyVec3d_Subtract(&position, &pivot, &rel);
    kyVec3d turned;
    WexRotateY(turned, rel, turn);
    kyVec3d_Add(&displacement, &turned, &displacement);
    kyVec3d_Subtract(&displacement, &rel, &displacement);
    a_Player.MoveBy(displacement);
    return displacement;
}

kyVec3d CZephModel::GetVelocity() const
{
    // The exact comparison works because NoteStoodOn copies m_Time itself. The two differ only
    // after a later move.
    return m_Time != m_StoodOnTime ? m_CarryVelocity : kyVec3d{0.0f, 0.0f, 0.0f};
}

bool CZephModel::StepTowards(float a_Target, int a_Elapsed)
{
    const float step = static_cast<float>(a_Elapsed) * 0.001f;
    const bool forward = a_Target >= m_Time;
    const float t = forward ? m_Time + step : m_Time - step;
    // A step that lands exactly on the target still returns false; the next step would pass it and
    // reports the arrival. From 1.0 to 1.05 in 20 millisecond frames the times are 1.02, 1.04 and
    // 1.05, and only the last can return true. If the player blocks that last move, the result is
    // false and the caller has to try again.
    if (forward ? t <= a_Target : t >= a_Target)
    {
        TryMoveToTime(t, a_Elapsed);
        return false;
    }
    return TryMoveToTime(a_Target, a_Elapsed);
}
