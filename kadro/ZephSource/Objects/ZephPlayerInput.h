#pragma once
// CZephPlayerInput: what the user wants the player to do this frame: movement, view
// angles, jump and the like. The player owns one, made through its factory slot, and
// keeps a clone of it as the previous frame's input while it handles the new one. This
// base wants nothing: its queries answer zero vectors and false.

#include "WexObject.h"

#include "Engine/kyVec3d.h"

class CZephPlayerInput : public CWexObject
{
public:
    CZephPlayerInput() = default;
    // Copies nothing at this level; subclasses copy their own members.
    CZephPlayerInput(const CZephPlayerInput&) = default;
    CZephPlayerInput& operator=(const CZephPlayerInput&) = delete;

    // A new input object like this one, owned by the caller.
    virtual CZephPlayerInput* Clone() const = 0;
    virtual bool Reset() = 0;
    // Takes this frame's input from the application's input object.
    virtual bool ReadInput() = 0;
    virtual void DoOnFrameEnd() {}
    // A clock direction: 12 hours make a full turn.
    virtual void SetHeadingFromClock(float /*a_ClockHours*/) {}
    // Radians.
    virtual void AddHeading(float /*a_Angle*/) {}
    // Angles in radians: x pitch, y heading, z roll. This base only passes the roll on.
    virtual void SetAngles(float a_Roll, const kyVec3d& /*a_Angles*/) { SetRoll(a_Roll); }
    virtual void SetRoll(float /*a_Roll*/) {}
    virtual kyVec3d GetMovement() const { return kyVec3d{0.0f, 0.0f, 0.0f}; }
    // The heading is the y component.
    virtual kyVec3d GetAngles() const { return kyVec3d{0.0f, 0.0f, 0.0f}; }
    // Which of the player's two pairs of speeds applies.
    virtual bool UseSecondSpeeds() const { return false; }
    virtual bool WantsToJump() const { return false; }
    virtual bool IsMoving() const { return false; }
    virtual void DoOnUpright() {}

    // The slots under the names the framework's player uses for them.
    bool Update() { return ReadInput(); }
    void AfterFrame() { DoOnFrameEnd(); }
    void SetHeading(float a_Heading) { SetHeadingFromClock(a_Heading); }
    kyVec3d GetViewAngles() const { return GetAngles(); }
    bool IsWalking() const { return UseSecondSpeeds(); }
    bool IsJumpPressed() const { return WantsToJump(); }
    bool WantsToMove() const { return IsMoving(); }
    void ResetPitch() { DoOnUpright(); }
};
