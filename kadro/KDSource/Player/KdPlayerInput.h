#pragma once
// CKdPlayerInput: the hero's input for one frame: view angles, movement and four flags,
// taken from the game's input object at the start of the frame. The player owns it,
// made through its factory slot, and keeps a clone as the previous frame's input; the
// hero's turning and movement read and rewrite it.

#include "ZephPlayerInput.h"

class CKdPlayerInput : public CZephPlayerInput
{
public:
    CKdPlayerInput() = default;
    CKdPlayerInput(const CKdPlayerInput&) = default;

    CZephPlayerInput* Clone() const override { return new CKdPlayerInput(*this); }
    // Everything zero and false; answers false.
    bool Reset() override;
    // Clock direction 0 .. 12 to the heading in radians: 3 o'clock is -pi/2.
    void SetHeadingFromClock(float a_ClockHours) override;
    kyVec3d GetMovement() const override { return m_Movement; }
    bool IsMoving() const override { return m_Moving; }
    // "MoveLeft" or "MoveRight" is held: the hero side-steps instead of turning.
    virtual bool IsStrafing() const { return m_Strafing; }

    // The framework's slots under the hero's own names.
    bool ReadInput() override { return Update(); }
    void AddHeading(float a_Angle) override { Turn(a_Angle); }
    void SetAngles(float a_Roll, const kyVec3d& a_Angles) override
    {
        SetViewAnglesAndRoll(a_Roll, a_Angles.X, a_Angles.Y, a_Angles.Z);
    }
    void SetRoll(float a_Roll) override { ClearActions(a_Roll); }
    kyVec3d GetAngles() const override { return GetViewAngles(); }
    bool UseSecondSpeeds() const override { return IsWalking(); }
    bool WantsToJump() const override { return IsJumping(); }
    void DoOnUpright() override { ApplyPitchLock(); }

    // This frame's movement, jump and strafing from the application's input, which must
    // be the game's. Answers the strafing flag.
    bool Update();
    void Turn(float a_Angle) { m_ViewAngles.Y += a_Angle; }
    // The angles, then ClearActions: the roll given wins over the angles' z.
    void SetViewAnglesAndRoll(float a_Roll, float a_X, float a_Y, float a_Z);
    // Drops this frame's actions and movement and sets the roll.
    void ClearActions(float a_Roll);
    // x pitch, y heading, z roll, in radians.
    kyVec3d GetViewAngles() const { return m_ViewAngles; }
    // The walk flag.
    bool IsWalking() const { return m_Walk; }
    bool IsJumping() const { return m_Jump; }
    // Levels the pitch when the pitch lock is on.
    void ApplyPitchLock();

    void SetViewAngles(const kyVec3d& a_Angles) { m_ViewAngles = a_Angles; }
    void SetMovement(const kyVec3d& a_Movement) { m_Movement = a_Movement; }

private:
    kyVec3d m_ViewAngles{0.0f, 0.0f, 0.0f};
    bool m_Walk = false;
    bool m_Jump = false;
    bool m_Moving = false;
    bool m_PitchLock = false;
    bool m_Strafing = false;
    kyVec3d m_Movement{0.0f, 0.0f, 0.0f};
};
