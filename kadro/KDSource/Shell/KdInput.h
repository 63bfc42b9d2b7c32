#pragma once
// CKdInput: the game's input object. Its answers test named actions of the framework's
// action table, whose keys the player binds in the menu program; it binds no keys
// itself. The application owns the one object of the program.

#include "ZephInput.h"

class CKdInput : public CZephInput
{
public:
    // The timer drives the actions' repeat; tests hand in their own.
    explicit CKdInput(CZephInputActions::TimeFunc a_Time = timeGetTime);

    // The mouse (unless it looks around) and the movement actions in one vector of at
    // most length 1: x sideways (negative left), y up, z backward (negative forward).
    // Turning and strafing both steer x; IsStrafing tells them apart.
    kyVec3d ReadMovement(bool& a_Moving) override;
    // Always nothing: the game takes the mouse through ReadMovement.
    void GetMouseMove(int& a_DX, int& a_DY, int& a_Buttons) override;
    bool IsJumpPressed() override;
    // "Pause" going down, and again every 300 ms while held; the extra key counts too.
    bool IsPausePressed(int a_ExtraKey) override;
    // "MoveLeft" or "MoveRight" is held.
    bool IsStrafing();

private:
    // Held, not repeated.
    bool IsHeld(const char* a_ActionName);
    // The mouse movement taken since the last take, scaled; zero unless the mouse is
    // allowed to steer and does not look around.
    kyVec3d TakeMouseMovement();
};
