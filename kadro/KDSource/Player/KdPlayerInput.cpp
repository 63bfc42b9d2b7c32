/*
 * Keeps one frame's movement, action flags and view angles as plain values. Update refreshes all
 * but the angles and the pitch lock, so the heading carries over from frame to frame until
 * something sets it.
 */
#include "KdPlayerInput.h"
#include "KdInput.h"

#include "WexAssert.h"
#include "ZephApplication.h"

#include <numbers>

namespace
{
constexpr float MODULE_CLOCK_HOURS = 12.0f;

CKdInput& MODULE_GameInput()
{
    CKdInput* input = dynamic_cast<CKdInput*>(CZephApplication::Instance()->GetInput());
    WEXASSERT(input != 0);
    return *input;
}
} // namespace

bool CKdPlayerInput::Reset()
{
    m_ViewAngles = kyVec3d{0.0f, 0.0f, 0.0f};
    m_Walk = false;
    m_Jump = false;
    m_Moving = false;
    m_PitchLock = false;
    m_Strafing = false;
    m_Movement = kyVec3d{0.0f, 0.0f, 0.0f};
    return false;
}

bool CKdPlayerInput::Update()
{
    CKdInput& input = MODULE_GameInput();
    m_Movement = input.ReadMovement(m_Moving);
    m_Walk = input.IsSpareAction1Pressed();
    m_Jump = input.IsJumpPressed();
    m_Strafing = input.IsStrafing();
    return m_Strafing;
}

void CKdPlayerInput::SetHeadingFromClock(float a_ClockHours)
{
    // The result is not wrapped: 9 gives -3 pi / 2, and 12 gives -2 pi, the same direction as 0.
    m_ViewAngles.Y = a_ClockHours * (-1.0f / MODULE_CLOCK_HOURS) * 2.0f * std::numbers::pi_v<float>;
}

void CKdPlayerInput::SetViewAnglesAndRoll(float a_Roll, float a_X, float a_Y, float a_Z)
{
    m_ViewAngles = kyVec3d{a_X, a_Y, a_Z};
    ClearActions(a_Roll);
}

void CKdPlayerInput::ClearActions(float a_Roll)
{
    // The walk flag, the pitch lock, the pitch and the heading are kept.
    m_Jump = false;
    m_Moving = false;
    m_Strafing = false;
    m_Movement = kyVec3d{0.0f, 0.0f, 0.0f};
    m_ViewAngles.Z = a_Roll;
}

void CKdPlayerInput::ApplyPitchLock()
{
    if (m_PitchLock)
        m_ViewAngles.X = 0.0f;
}
