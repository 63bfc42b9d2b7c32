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

    // Held: true in every frame while the action's key is down.
    bool IsFirePressed() override;
    bool IsJumpPressed() override;
    bool IsQuitPressed() override;
    // Repeated: true when the action goes down, and again every 300 ms while held. An
    // extra key counts as the action.
    bool IsScoresPressed() override;
    bool IsSizeUpPressed() override;
    bool IsSizeDownPressed() override;
    // For the given handle (the console's) instead of the game's.
    bool IsToggleConsolePressedFor(const CWexInputHandle* a_Handle, int a_ExtraKey) override;
    bool IsToggleConsolePressed() override;
    bool IsMenuPressed(int a_ExtraKey) override;
    bool IsPausePressed(int a_ExtraKey) override;

    // "MoveLeft" or "MoveRight" is held.
    bool IsStrafing();
    // 0 to 4 for the first of "Weapon1" to "Weapon5" held; -1 for none.
    int GetSelectedWeapon();

private:
    // Held, not repeated.
    bool IsHeld(const char* a_ActionName);
    // Repeated, for the game's handle.
    bool IsRepeated(const char* a_ActionName, int a_ExtraKey = -1);
    // The mouse movement taken since the last take, scaled; zero unless the mouse is
    // allowed to steer and does not look around.
    kyVec3d TakeMouseMovement();
};
