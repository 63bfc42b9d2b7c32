/*
 * Answers the multimedia joystick calls from the host's joystick state. Both query calls check the
 * caller's record, then the id, then whether the host has a state for it, and write only once all
 * three pass, so a failed call leaves the record untouched. Nothing is kept between calls.
 */
#include "win32/Joystick.h"

#include "host/Host.h"

#include <bit>
#include <cstring>
#include <string>

namespace
{
constexpr DWORD kAxisOffset = 32768;
constexpr UINT kAxisMax = 65535;

// Shifts the host's signed value into the unsigned range: -32768 gives 0, 0 gives 32768, 32767
// gives 65535. An axis the stick lacks reads as 32768.
DWORD AxisPosition(const host::JoystickState& a_State, int a_Axis)
{
    const int value = a_Axis < a_State.AxisCount ? a_State.Axes[a_Axis] : 0;
    return static_cast<DWORD>(static_cast<int64_t>(value) + kAxisOffset);
}

// Compares at full width, before the callers narrow the id to int, so a huge id cannot wrap into
// range.
bool IsKnownId(uintptr_t a_Id)
{
    return a_Id < static_cast<uintptr_t>(host::kMaxJoysticks);
}
} // namespace

UINT joyGetNumDevs()
{
    return static_cast<UINT>(host::kMaxJoysticks);
}

MMRESULT joyGetPosEx(UINT a_Id, JOYINFOEX* a_Info)
{
    if (a_Info == nullptr || a_Info->dwSize != sizeof(JOYINFOEX))
    {
        return MMSYSERR_INVALPARAM;
    }
    if (!IsKnownId(a_Id))
    {
        return JOYERR_PARMS;
    }
    host::JoystickState state;
    if (!host::GetHost().GetJoystickState(static_cast<int>(a_Id), state))
    {
        return JOYERR_UNPLUGGED;
    }
    const DWORD flags = a_Info->dwFlags;
    // Rows stand in the host's axis order, since the loop below uses one index for both.
    const struct
    {
        DWORD Flag;
        DWORD JOYINFOEX::*Field;
    } axes[] = {{JOY_RETURNX, &JOYINFOEX::dwXpos}, {JOY_RETURNY, &JOYINFOEX::dwYpos},
                {JOY_RETURNZ, &JOYINFOEX::dwZpos}, {JOY_RETURNR, &JOYINFOEX::dwRpos},
                {JOY_RETURNU, &JOYINFOEX::dwUpos}, {JOY_RETURNV, &JOYINFOEX::dwVpos}};
    for (int axis = 0; axis < host::kJoystickAxes; ++axis)
    {
        if ((flags & axes[axis].Flag) != 0)
        {
            a_Info->*axes[axis].Field = AxisPosition(state, axis);
        }
    }
    if ((flags & JOY_RETURNBUTTONS) != 0)
    {
        a_Info->dwButtons = state.Buttons;
        // Counts the buttons held: a mask of 0b101 gives 2.
        a_Info->dwButtonNumber = static_cast<DWORD>(std::popcount(state.Buttons));
    }
    if ((flags & JOY_RETURNPOV) != 0)
    {
        a_Info->dwPOV = JOY_POVCENTERED;
    }
    return JOYERR_NOERROR;
}

MMRESULT joyGetDevCapsA(uintptr_t a_Id, JOYCAPSA* a_Caps, UINT a_Size)
{
    if (a_Caps == nullptr || a_Size < sizeof(JOYCAPSA))
    {
        return MMSYSERR_INVALPARAM;
    }
    if (!IsKnownId(a_Id))
    {
        return JOYERR_PARMS;
    }
    host::Host& machine = host::GetHost();
    host::JoystickState state;
    if (!machine.GetJoystickState(static_cast<int>(a_Id), state))
    {
        return JOYERR_UNPLUGGED;
    }
    std::memset(a_Caps, 0, sizeof(JOYCAPSA));
    const std::string name = machine.GetJoystickName(static_cast<int>(a_Id));
    // The record was zeroed and at most 31 characters are copied, so the name stays terminated.
    std::strncpy(a_Caps->szPname, name.c_str(), sizeof(a_Caps->szPname) - 1);
    a_Caps->wXmax = a_Caps->wYmax = a_Caps->wZmax = kAxisMax;
    a_Caps->wRmax = a_Caps->wUmax = a_Caps->wVmax = kAxisMax;
    a_Caps->wNumButtons = static_cast<UINT>(state.ButtonCount);
    a_Caps->wPeriodMin = 10;
    a_Caps->wPeriodMax = 1000;
    a_Caps->wMaxAxes = host::kJoystickAxes;
    a_Caps->wNumAxes = static_cast<UINT>(state.AxisCount);
    a_Caps->wMaxButtons = host::kJoystickButtons;
    const UINT extraAxes[] = {JOYCAPS_HASZ, JOYCAPS_HASR, JOYCAPS_HASU, JOYCAPS_HASV};
    for (int axis = 2; axis < state.AxisCount && axis < host::kJoystickAxes; ++axis)
    {
        // X and Y have no flag, so axis 2 takes entry 0: four axes give HASZ and HASR, 0x0003.
        a_Caps->wCaps |= extraAxes[axis - 2];
    }
    return JOYERR_NOERROR;
}
