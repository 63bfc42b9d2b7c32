// The mode steps of the hero camera: follow, aim, hold a fixed position, fly a path.
#include "KdDop.h"

#include "WexUtils.h"
#include "ZephPlayer.h"
#include "ZephPlayerInput.h"

#include <cmath>

namespace
{
constexpr float MODULE_Pi = 3.14159265f;
constexpr float MODULE_HalfPi = 1.5707964f;
constexpr float MODULE_DegreesToRadians = 0.017453292f;
// How far the player must move (in some component) to count as moved.
constexpr float MODULE_MovedLimit = 0.01f;
// The movement vector's forward component of MoveBack alone.
constexpr float MODULE_BackwardsOnly = 1.0f;
// The aim view's height and distance factors.
constexpr float MODULE_AimHeightFactor = 1.2f;
constexpr float MODULE_AimDistanceFactor = 1.5f;
// The turn speed toward the player while the camera holds a spot.
constexpr float MODULE_HoldTurnSpeed = 4.0f;
const kyVec3d MODULE_YAxis{0.0f, 1.0f, 0.0f};
const kyVec3d MODULE_XAxis{1.0f, 0.0f, 0.0f};

// Compares each axis on its own and strictly, so a step of exactly 0.01 is still standing, and so
// is one of 0.009 along all three axes.
bool Moved(const kyVec3d& a_From, const kyVec3d& a_To)
{
    return std::fabs(a_From.X - a_To.X) > MODULE_MovedLimit ||
           std::fabs(a_From.Y - a_To.Y) > MODULE_MovedLimit ||
           std::fabs(a_From.Z - a_To.Z) > MODULE_MovedLimit;
}
} // namespace

// Besides picking the row, this sets m_Following, m_WasFollowing and m_Bumped, which
// KeepPlayerInView reads, so it has to run before that call. Offset mode returns first and leaves
// the flags and m_FollowPlayerPosition as they were.
SKdViewRow CKdDop::ChooseFollowRow()
{
    if (m_Mode == CM_OFFSET)
        return m_OffsetParams;
    const kyVec3d playerPosition = GetPlayerPosition();
    const bool playerMoved = Moved(m_FollowPlayerPosition, playerPosition);
    // Stored only after the comparison; the other way round the player would never count as moved
    // by position.
    m_FollowPlayerPosition = playerPosition;
    const CZephPlayerInput* input = m_Player->GetPlayerInput();
    const bool blocked = m_View.CameraBlocked && *m_View.CameraBlocked;
    const bool firing = m_View.MotionState && *m_View.MotionState == KD_MOTION_STATE_FIRING;
    const SKdViewPreset& preset = KdGetViewPreset(m_ViewPreset);
    if ((IsMoving() || playerMoved) && m_Player->IsControlEnabled() && !blocked && !firing)
    {
        m_Following = true;
        m_WasFollowing = false;
        m_Bumped = false;
        const bool backwards = input && input->GetMovement().Z == MODULE_BackwardsOnly;
        return backwards ? preset.Backwards : preset.Moving;
    }
    // The old flag is handed on before it is cleared, so m_WasFollowing is true for just the first
    // standing step after a move. That is the step in which KeepPlayerInView may hold the last
    // position of a camera that bumped into a wall.
    m_WasFollowing = m_Following;
    m_Following = false;
    return preset.Standing;
}

// Z is subtracted because headings turn from +X towards -Z. With a hero 100 high, factors 1.2 and
// 1.5 and heading 0, the camera lands 120 above the anchor and 150 back along -X; with heading
// pi/2 it lands 150 along +Z.
void CKdDop::PlaceBehind(float a_Heading, float a_HeightFactor, float a_DistanceFactor)
{
    const float height = a_HeightFactor * m_PlayerSize.Y;
    const float distance = a_DistanceFactor * m_PlayerSize.Y;
    m_Position = m_Anchor;
    m_Position.Y += height;
    m_Position.X += std::cos(a_Heading + MODULE_Pi) * distance;
    m_Position.Z -= std::sin(a_Heading + MODULE_Pi) * distance;
}

// The goal is placed first, KeepPlayerInView may replace it with a held spot, and MoveTowards then
// goes there from the last position. The first step after a mode switch skips the gradual move,
// and without a held spot the gradual turn too, so the camera jumps into place. The returned
// heading lacks the quarter turn that goes into m_Rotation.
CKdDop::SAngles CKdDop::Follow(int a_Elapsed)
{
    float heading = m_Player->GetYaw();
    const float turnSpeed = IsMoving() ? m_TurnSpeed * m_TurnRatio : m_TurnSpeed;
    if (!m_ModeChanged)
        heading = KdTurnAngle(MODULE_YAxis, m_LastYaw, heading, turnSpeed, a_Elapsed);
    const SKdViewRow row = ChooseFollowRow();
    PlaceBehind(heading, row.HeightFactor, row.DistanceFactor);
    KeepPlayerInView();
    if (!m_ModeChanged)
        MoveTowards(a_Elapsed, true);
    float pitch = row.PitchDegrees * MODULE_DegreesToRadians;
    float yaw;
    // A held camera no longer stands behind the hero, so it turns towards him from where it now
    // is. This replaces the heading computed from his yaw, and must follow MoveTowards, which sets
    // the position measured from.
    if (m_Holding)
    {
        const float toPlayer = WexGetAngleXZBetween(m_Position, GetPlayerPosition());
        heading = KdTurnAngle(MODULE_YAxis, m_LastYaw, toPlayer, MODULE_HoldTurnSpeed, a_Elapsed);
    }
    yaw = WexNormalizeAngle(heading - MODULE_HalfPi);
    pitch = m_ModeChanged ? WexNormalizeAngle(pitch)
                          : KdTurnAngle(MODULE_XAxis, m_LastPitch, pitch, turnSpeed, a_Elapsed);
    m_Rotation = kyVec3d{pitch, yaw, 0.0f};
    // Cleared last, since the turn, the move and the pitch above all test it.
    m_ModeChanged = false;
    return {pitch, heading};
}

CKdDop::SAngles CKdDop::Aim(int a_Elapsed)
{
    CZephGO* target = GetTarget();
    // A target that is gone or disabled ends aiming; the step then reports the last angles instead
    // of new ones.
    if (!target || !target->GetEnabled())
    {
        RestoreCameraMode();
        return {m_LastPitch, m_LastYaw};
    }
    const bool moving = IsMoving();
    // The same handover of flags as in ChooseFollowRow, but here movement alone decides: lost
    // control, a trigger camera or firing does not count as standing.
    if (moving)
    {
        m_Following = true;
        m_WasFollowing = false;
        m_Bumped = false;
    }
    else
    {
        m_WasFollowing = m_Following;
        m_Following = false;
    }
    float heading = m_Player->GetYaw();
    const float turnSpeed = moving ? m_TurnSpeed * m_TurnRatio : m_TurnSpeed;
    if (!m_ModeChanged)
        heading = KdTurnAngle(MODULE_YAxis, m_LastYaw, heading, turnSpeed, a_Elapsed);
    PlaceBehind(heading, MODULE_AimHeightFactor, MODULE_AimDistanceFactor);
    KeepPlayerInView();
    if (!m_ModeChanged)
        MoveTowards(a_Elapsed, true);
    const float yaw = WexNormalizeAngle(heading - MODULE_HalfPi);
    // Only the pitch seeks the target; the heading stays with the hero's yaw. It is measured after
    // the move, from the position the camera really takes.
    float pitch = KdGetElevationAngle(m_Position, target->GetPosition());
    pitch = m_ModeChanged ? WexNormalizeAngle(pitch)
                          : KdTurnAngle(MODULE_XAxis, m_LastPitch, pitch, turnSpeed, a_Elapsed);
    m_Rotation = kyVec3d{pitch, yaw, 0.0f};
    m_ModeChanged = false;
    return {pitch, heading};
}

void CKdDop::HoldFixed(int a_Elapsed)
{
    m_Elapsed += a_Elapsed;
    // A duration of 0 holds without limit. Otherwise the time must be exceeded: with 2000, the
    // step that reaches 2000 still holds and 2001 goes back to following.
    if (m_Duration != 0 && m_Elapsed > m_Duration)
    {
        SetCameraMode(CM_FOLLOW);
        return;
    }
    if (m_Mode == CM_WATCH)
    {
        CZephGO* target = GetTarget();
        // Watching refreshes the look-at point at each step and falls back to the player when the
        // target is gone or disabled; fixed mode keeps the point it has.
        m_LookAt = target && target->GetEnabled() ? target->GetPosition() : GetPlayerPosition();
    }
    m_Position = m_FixedPosition;
    const float pitch = WexNormalizeAngle(KdGetElevationAngle(m_Position, m_LookAt));
    const float yaw = WexNormalizeAngle(WexGetAngleXZBetween(m_Position, m_LookAt) - MODULE_HalfPi);
    m_Rotation = kyVec3d{pitch, yaw, 0.0f};
}

CKdDop::SAngles CKdDop::FlyPath(int a_Elapsed)
{
    m_Elapsed += a_Elapsed;
    // Unlike in HoldFixed, a duration of 0 is no endless flight: it ends with the first step that
    // has any elapsed time.
    if (m_Elapsed > m_Duration || !m_PathValid)
    {
        SetCameraMode(CM_FOLLOW);
        m_PathValid = false;
        return {m_LastPitch, m_LastYaw};
    }
    const kyVec3d target = GetTargetPosition();
    if (m_ModeChanged)
    {
        m_ModeChanged = false;
        m_Position = m_Path[static_cast<size_t>(m_PathIndex)];
        const float pitch = WexNormalizeAngle(KdGetElevationAngle(m_Position, target));
        const float heading = WexGetAngleXZBetween(m_Position, target);
        m_Rotation = kyVec3d{pitch, WexNormalizeAngle(heading - MODULE_HalfPi), 0.0f};
        return {pitch, heading};
    }
    const int last = std::min(m_PathCount, MAX_PATH_POINTS) - 1;
    const kyVec3d& point = m_Path[static_cast<size_t>(m_PathIndex)];
    // The tolerance is 0, so the next leg starts only when the last position equals the point
    // exactly. At the last point the camera stays put until the time runs out.
    if (kyVec3d_Compare(&m_LastPosition, &point, 0.0f))
    {
        if (m_PathIndex >= last)
            m_Position = m_LastPosition;
        else
        {
            ++m_PathIndex;
            m_Position = m_Path[static_cast<size_t>(m_PathIndex)];
            // The table speed is used only on the leg to the last point: with four points, the
            // legs to 1 and 2 pass false and the leg to 3 passes true.
            MoveTowards(a_Elapsed, m_PathIndex >= last);
        }
    }
    else
    {
        m_Position = point;
        MoveTowards(a_Elapsed, m_PathIndex >= last);
    }
    const float heading = WexGetAngleXZBetween(m_Position, target);
    const float yaw = WexNormalizeAngle(
        KdTurnAngle(MODULE_YAxis, m_LastYaw, heading, m_TurnSpeed, a_Elapsed) - MODULE_HalfPi);
    const float pitch = WexNormalizeAngle(KdGetElevationAngle(m_Position, target));
    m_Rotation = kyVec3d{pitch, yaw, 0.0f};
    return {pitch, heading};
}

// Takes m_Position as the goal and overwrites it with the position reached, so the goal must be
// settled before the call. The start is the last position shifted by the player's own move, which
// carries the camera along with him: from X 0, with the player moved by 5 and a goal at 8, only 3
// remain to travel.
void CKdDop::MoveTowards(int a_Elapsed, bool a_TableSpeed)
{
    kyVec3d playerMove;
    const kyVec3d playerPosition = GetPlayerPosition();
    kyVec3d_Subtract(&playerPosition, &m_LastPlayerPosition, &playerMove);
    kyVec3d expected;
    kyVec3d_Add(&m_LastPosition, &playerMove, &expected);
    m_Position = KdMoveTowards(expected, m_Position, a_Elapsed, a_TableSpeed);
}
