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
    // This frame's movement, jump and strafing from the application's input, which must
    // be the game's. Answers the strafing flag.
    bool ReadInput() override;
    // Clock direction 0 .. 12 to the heading in radians: 3 o'clock is -pi/2.
    void SetHeadingFromClock(float a_ClockHours) override;
    void AddHeading(float a_Angle) override { m_ViewAngles.Y += a_Angle; }
    // The angles, then SetRoll: the roll given wins over the angles' z.
    void SetAngles(float a_Roll, const kyVec3d& a_Angles) override;
    // Drops this frame's actions and movement and sets the roll.
    void SetRoll(float a_Roll) override;
    // x sideways (negative left), z backward (negative forward).
    kyVec3d GetMovement() const override { return m_Movement; }
    // x pitch, y heading, z roll, in radians.
    kyVec3d GetAngles() const override { return m_ViewAngles; }
    // The walk flag.
    bool UseSecondSpeeds() const override { return m_Walk; }
    bool WantsToJump() const override { return m_Jump; }
    bool IsMoving() const override { return m_Moving; }
    // Levels the pitch when the pitch lock is on.
    void DoOnUpright() override;
    // "MoveLeft" or "MoveRight" is held: the hero side-steps instead of turning.
    virtual bool IsStrafing() const { return m_Strafing; }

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
