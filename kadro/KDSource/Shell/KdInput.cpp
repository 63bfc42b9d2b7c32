/*
 * Turns named actions and the mouse into the answers the game asks for. The questions go through
 * IsHeld or IsRepeated, which differ in the repeat flag they pass to the action table, except the
 * console question with a handle of its own. ReadMovement starts from the mouse and lets held keys
 * replace single axes.
 */
#include "KdInput.h"

#include "WexAssert.h"
#include "WexMainWindow.h"

#include <iterator>

namespace
{
// Mouse counts per unit of movement, before the sensitivity.
constexpr float MODULE_MOUSE_SCALE = 0.125f;
} // namespace

CKdInput::CKdInput(CZephInputActions::TimeFunc a_Time) : CZephInput(a_Time)
{
}

kyVec3d CKdInput::ReadMovement(bool& a_Moving)
{
    // The mouse comes first because a held key overwrites its axis: a mouse X of 0.4 with
    // "MoveLeft" held becomes -1. Of two opposite keys, the one tested first wins.
    kyVec3d movement = TakeMouseMovement();
    if (IsHeld("MoveForward"))
        movement.Z = -1.0f;
    else if (IsHeld("MoveBack"))
        movement.Z = 1.0f;
    if (IsHeld("MoveDown"))
        movement.Y = -1.0f;
    else if (IsHeld("MoveUp"))
        movement.Y = 1.0f;
    if (IsHeld("MoveLeft") || IsHeld("TurnLeft"))
        movement.X = -1.0f;
    else if (IsHeld("MoveRight") || IsHeld("TurnRight"))
        movement.X = 1.0f;

    const float length = kyVec3d_Length(&movement);
    a_Moving = length != 0.0f;
    // Forward and left together have length 1.41 and become about 0.71 each, so diagonal movement
    // is no faster. Shorter vectors keep their length, which lets a slow mouse steer gently.
    if (length > 1.0f)
        kyVec3d_Normalize(&movement);
    return movement;
}

void CKdInput::GetMouseMove(int& a_DX, int& a_DY, int& a_Buttons)
{
    a_DX = 0;
    a_DY = 0;
    a_Buttons = 0;
}

bool CKdInput::IsFirePressed()
{
    return IsHeld("Fire");
}

bool CKdInput::IsJumpPressed()
{
    return IsHeld("Jump");
}

bool CKdInput::IsQuitPressed()
{
    return IsHeld("Quit");
}

bool CKdInput::IsScoresPressed()
{
    return IsRepeated("Scores");
}

bool CKdInput::IsSizeUpPressed()
{
    return IsRepeated("SizeUp");
}

bool CKdInput::IsSizeDownPressed()
{
    return IsRepeated("SizeDown");
}

bool CKdInput::IsToggleConsolePressedFor(const CWexInputHandle* a_Handle, int a_ExtraKey)
{
    // The same assertion as every other question.
    GetInputHandle();
    return GetInputActions().IsActionActive("ToggleConsole", a_Handle, true, a_ExtraKey);
}

bool CKdInput::IsToggleConsolePressed()
{
    return IsRepeated("ToggleConsole");
}

bool CKdInput::IsMenuPressed(int a_ExtraKey)
{
    return IsRepeated("Menu", a_ExtraKey);
}

bool CKdInput::IsPausePressed(int a_ExtraKey)
{
    return IsRepeated("Pause", a_ExtraKey);
}

bool CKdInput::IsStrafing()
{
    return IsHeld("MoveLeft") || IsHeld("MoveRight");
}

int CKdInput::GetSelectedWeapon()
{
    static constexpr const char* weapons[] = {"Weapon1", "Weapon2", "Weapon3", "Weapon4", "Weapon5"};
    // With several weapon keys held the lowest number wins.
    for (int i = 0; i < static_cast<int>(std::size(weapons)); ++i)
        if (IsHeld(weapons[i]))
            return i;
    return -1;
}

bool CKdInput::IsHeld(const char* a_ActionName)
{
    return GetInputActions().IsActionActive(a_ActionName, GetInputHandle(), false);
}

bool CKdInput::IsRepeated(const char* a_ActionName, int a_ExtraKey)
{
    return GetInputActions().IsActionActive(a_ActionName, GetInputHandle(), true, a_ExtraKey);
}

kyVec3d CKdInput::TakeMouseMovement()
{
    kyVec3d movement{0.0f, 0.0f, 0.0f};
    // Returns before the window is asked, so the movement is not taken here while the mouse looks
    // around.
    if (!IsMouseAllowed() || IsMouseLook())
        return movement;
    CWexMainWindow* window = CWexMainWindow::FindInstance();
    WEXASSERT(window);
    int dx = 0;
    int dy = 0;
    window->GetMouseMovement(dx, dy, GetInputHandle());
    // At a sensitivity of 1, eight counts make one full unit. A positive dy goes to positive Z,
    // which is backward.
    const float scale = MODULE_MOUSE_SCALE * GetMouseSensitivity();
    movement.X = static_cast<float>(dx) * scale;
    movement.Z = static_cast<float>(dy) * scale;
    return movement;
}
