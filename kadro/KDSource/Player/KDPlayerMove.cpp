// The hero's turning toward the direction the player asks for and its movement step.
#include "KdHeroTurning.h"
#include "KDPlayer.h"

#include "CharAnimActor.h"
#include "KdPlayerInput.h"
#include "KdPlayerProperties.h"

#include "WexTrace.h"
#include "WexUtils.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephFrameTime.h"
#include "ZephInput.h"

#include "Engine/kyQuaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace
{
// Angles in this file are in radians.
constexpr float PI = std::numbers::pi_v<float>;
// Turns smaller than this are made in one frame.
constexpr float SMALL_TURN = PI / 8.0f;
// Turn rates (parts of the turn per second) with and without forward movement.
constexpr float FORWARD_TURN_RATE = 6.1f;
constexpr float STANDING_TURN_RATE = 2.4f;
const kyVec3d UP_AXIS{0.0f, 1.0f, 0.0f};
// A camera direction with less horizontal length than this counts as vertical.
constexpr float MIN_HORIZONTAL = 0.001f;

// The movement read at the first turn of the run.
std::optional<kyVec3d> MODULE_FirstMovement;

kyVec3d Horizontal(kyVec3d a_V)
{
    a_V.Y = 0.0f;
    return a_V;
}

bool IsZero(const kyVec3d& a_V)
{
    return a_V.X == 0.0f && a_V.Y == 0.0f && a_V.Z == 0.0f;
}

// A zero vector comes back unchanged, since it has no direction to scale to length 1.
kyVec3d Normalized(kyVec3d a_V)
{
    if (!IsZero(a_V))
        kyVec3d_Normalize(&a_V);
    return a_V;
}

// The sign is 1 to add the second vector and -1 to take it away.
kyVec3d Sum(const kyVec3d& a_A, const kyVec3d& a_B, float a_Sign)
{
    kyVec3d result;
    kyVec3d_AddScaled(&a_A, a_Sign, &a_B, &result);
    return result;
}

// The camera's horizontal forward. Looking straight down or up it has none; then the
// up direction points where the top of the view shows.
kyVec3d CameraForward(const kyXForm3d& a_Camera)
{
    kyVec3d forward;
    kyXForm3d_GetForward(&a_Camera, &forward);
    forward = Horizontal(forward);
    // Tested before normalizing, which would blow a tiny remainder up into a random direction.
    if (kyVec3d_Length(&forward) < MIN_HORIZONTAL)
        kyXForm3d_GetUp(&a_Camera, &forward);
    return Normalized(Horizontal(forward));
}

// The heading of a turn about the up axis.
float HeadingOf(const kyQuaternion& a_Turn)
{
    kyVec3d axis;
    float angle = 0.0f;
    kyQuaternion_GetAxisAngle(&a_Turn, &axis, &angle);
    // The same turn can come as an axis pointing down with a positive angle: 0.5 about (0, -1, 0)
    // is a heading of -0.5.
    return axis.Y < 0.0f ? -angle : angle;
}
} // namespace

// Makes the next DoHandleInput read the first movement anew; otherwise it outlives the hero that
// read it.
void KdResetHeroTurningForTests()
{
    MODULE_FirstMovement.reset();
}

void CKDPlayer::DoHandleInput(int /*a_Now*/, int a_Elapsed, CZephPlayerInput* a_Previous,
                              CZephPlayerInput* a_Current)
{
    auto* input = dynamic_cast<CKdPlayerInput*>(a_Current);
    WEXASSERT(input != 0);
    // Has to be read before GetMoveDirection rewrites the movement. Its X and Z become the first
    // and third view angles of each later turn.
    if (!MODULE_FirstMovement)
        MODULE_FirstMovement = input->GetMovement();
    const bool strafing = input->IsStrafing();
    // Runs before the early return, so that a standing or held hero also keeps its target up to
    // date.
    UpdateTarget();
    if (!input->IsMoving() || !IsControlEnabled() || m_CameraBlocked || IsDead())
    {
        // Without a turn to make, the view keeps the angles of the previous input.
        input->SetViewAngles(a_Previous->GetAngles());
        return;
    }

    const kyVec3d direction = GetMoveDirection(*input);
    float wanted = WexNormalizeAngle(WexGetAngleXZBetween(kyVec3d{0.0f, 0.0f, 0.0f}, direction));
    float current = WexNormalizeAngle(GetYaw());
    if (m_Aiming)
    {
        const kyVec3d body = GetActor()->GetPosition();
        if (m_TargetEnemy)
            wanted = WexGetAngleXZBetween(body, m_TargetEnemy->GetPosition());
        // A button found along with an enemy wins here, as the later assignment.
        if (m_TargetButton)
            wanted = WexGetAngleXZBetween(body, m_TargetButton->GetPosition());
    }
    else if (strafing)
        wanted = current;

    // Both angles into one half turn so that the interpolation takes the short way.
    float offset = 0.0f;
    if (current >= 0.0f && wanted < 0.0f && current < PI / 2.0f)
        offset = PI / 2.0f;
    else if (current < 0.0f && wanted >= 0.0f && current > -PI / 2.0f)
        offset = PI / 2.0f;
    current += offset;
    wanted += offset;
    // Example: current -3.0 and wanted 3.0 become 3.28 and 3.0, a turn of 0.28 instead of 6.0,
    // which is below SMALL_TURN and made at once.
    if (current < 0.0f)
        current += 2.0f * PI;

    kyQuaternion from;
    kyQuaternion to;
    kyQuaternion_SetFromAxisAngle(&from, &UP_AXIS, current);
    kyQuaternion_SetFromAxisAngle(&to, &UP_AXIS, wanted);
    float part = 1.0f;
    if (std::fabs(wanted - current) >= SMALL_TURN)
    {
        // Z is the movement as GetMoveDirection left it, so a firing hero, whose movement was
        // zeroed, turns at the standing rate.
        const float rate = input->GetMovement().Z != 0.0f ? FORWARD_TURN_RATE : STANDING_TURN_RATE;
        // A frame of 16 ms covers about 0.098 of the remaining turn at the forward rate and 0.038
        // at the standing one; the cap keeps a long frame from turning past the goal.
        part = std::min(static_cast<float>(a_Elapsed) * 0.001f * rate, 1.0f);
    }
    kyQuaternion turn;
    kyQuaternion_Slerp(&from, &to, part, &turn);
    kyQuaternion_Normalize(&turn);
    const float heading = WexNormalizeAngle(HeadingOf(turn) - offset);
    // A strafing hero keeps the heading it had, even while it aims.
    const float facing = strafing ? current - offset : heading;
    // The view's yaw lies a quarter turn behind the hero's heading: a heading of PI / 2 gives 0.
    input->SetViewAngles(kyVec3d{MODULE_FirstMovement->X, facing - PI / 2.0f, MODULE_FirstMovement->Z});
}

kyVec3d CKDPlayer::GetMoveDirection(CKdPlayerInput& a_Input)
{
    const kyXForm3d& camera = CZephEngine::Instance()->GetCurrentCamera()->GetXForm();
    const kyVec3d forward = CameraForward(camera);
    kyVec3d left;
    kyXForm3d_GetLeft(&camera, &left);
    left = Horizontal(left);
    kyVec3d direction{0.0f, 0.0f, 0.0f};
    const kyVec3d m = a_Input.GetMovement();
    const bool aimOrStrafe = m_Aiming || a_Input.IsStrafing();

    // Negative X is left. The hero turns to the direction and then walks forward along it: Z -1
    // with X -1 gives forward plus left, Z 0 with X -1 just left.
    if (m.Z <= 0.0f && !aimOrStrafe)
    {
        if (m.Z != 0.0f)
            direction = forward;
        if (m.X < 0.0f)
            direction = Sum(direction, left, 1.0f);
        else if (m.X > 0.0f)
            direction = Sum(direction, left, -1.0f);
        direction = Normalized(direction);
        // No input stays no movement in control mode 1 alone; the other modes get forward here.
        const bool still = m.X == 0.0f && m.Z == 0.0f && m_ControlMode == 1;
        a_Input.SetMovement(kyVec3d{0.0f, 0.0f, still ? 0.0f : -1.0f});
    }
    else if (m.Z > 0.0f && !aimOrStrafe)
    {
        // Walking backward, the hero faces away from where it goes, so the sides are mirrored:
        // back and left means facing forward and right.
        direction = forward;
        if (m.X < 0.0f)
            direction = Sum(forward, left, -1.0f);
        else if (m.X > 0.0f)
            direction = Sum(forward, left, 1.0f);
        direction = Normalized(direction);
        a_Input.SetMovement(kyVec3d{0.0f, 0.0f, 1.0f});
    }
    else if (!m_Aiming)
        a_Input.SetMovement(kyVec3d{m.X, 0.0f, 0.0f});

    // Comes last to override every movement set above; the direction is still returned, so the
    // hero can turn while it fires.
    if (CZephApplication::Instance()->GetInput()->IsFirePressed() && GetProperties().GetSkills() != 0)
        a_Input.SetMovement(kyVec3d{0.0f, 0.0f, 0.0f});
    return direction;
}

kyVec3d CKDPlayer::DoMove(const kyVec3d& a_Position, const kyVec3d& a_Velocity, float a_Dt)
{
    if (!IsControlEnabled() || m_CameraBlocked)
        return a_Position;
    // Kept from before the framework's step, which may change the state; the two together show a
    // take-off or a landing.
    const int before = GetMoveState();
    const kyVec3d position = CZephPlayer::DoMove(a_Position, a_Velocity, a_Dt);
    if (before == PMS_WALKING && GetMoveState() == PMS_JUMPING && GetInput().IsJumping())
        WexTrace("JUMPSPEED %5.0f", GetJumpSpeed());
    // Landing ends the super jump, so that DoOnAirMove can grant another.
    if (before == PMS_JUMPING && GetMoveState() == PMS_WALKING)
        m_SuperJump = false;
    return position;
}

void CKDPlayer::DoOnAirMove(kyVec3d& a_AirVelocity, float& a_HorizontalFactor)
{
    const bool super = GetProperties().HasSkill(CKdPlayerProperties::SKILL_SUPER_JUMP);
    // The order matters: IsSuperJumpTap moves its time mark, so it is asked just while jump is
    // pressed with the skill, and also during a super jump.
    if (GetInput().IsJumping() && super && IsSuperJumpTap() && !m_SuperJump)
    {
        a_AirVelocity.Y = m_SJumpHeightFactor * GetJumpSpeed();
        m_SuperJump = true;
    }
    else if (!super)
        m_SuperJump = false;
    // Set on each call, so the horizontal part is whole again once the super jump ends.
    a_HorizontalFactor = m_SuperJump ? SUPER_JUMP_AIR_FACTOR : 1.0f;
}

bool CKDPlayer::IsSuperJumpTap()
{
    const int now = ZephGetFrameTime(*this);
    const float gap = static_cast<float>(now - m_LastTapTime);
    // Each question restarts the gap. If the bounds were 50 and 300 ms, jump held down would give
    // gaps of one frame, about 16 ms, and fail, while a press 200 ms after the last question would
    // pass. The lower bound itself fails, the upper one passes.
    m_LastTapTime = now;
    return m_SJumpMinTapTime < gap && gap <= m_SJumpMaxTapTime;
}
