/*
 * Declares the joystick calls with the result codes, flags and records they share. A caller sets
 * dwSize and dwFlags in a JOYINFOEX before asking for a position; fields whose flag is not set
 * keep the caller's values. The capabilities call takes the record's size as an argument instead.
 */
#pragma once
// The multimedia joystick calls over the host's joysticks. Axes read 0 to 65535,
// 32767 at rest.

#include "win32/Types.h"

using MMRESULT = UINT;

constexpr MMRESULT JOYERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT JOYERR_PARMS = 165;
constexpr MMRESULT JOYERR_UNPLUGGED = 167;

constexpr UINT JOYSTICKID1 = 0;
constexpr UINT JOYSTICKID2 = 1;

constexpr DWORD JOY_RETURNX = 0x0001;
constexpr DWORD JOY_RETURNY = 0x0002;
constexpr DWORD JOY_RETURNZ = 0x0004;
constexpr DWORD JOY_RETURNR = 0x0008;
constexpr DWORD JOY_RETURNU = 0x0010;
constexpr DWORD JOY_RETURNV = 0x0020;
constexpr DWORD JOY_RETURNPOV = 0x0040;
constexpr DWORD JOY_RETURNBUTTONS = 0x0080;
// The eight flags above combined.
constexpr DWORD JOY_RETURNALL = 0x00FF;
constexpr DWORD JOY_POVCENTERED = 0xFFFF;

constexpr UINT JOYCAPS_HASZ = 0x0001;
constexpr UINT JOYCAPS_HASR = 0x0002;
constexpr UINT JOYCAPS_HASU = 0x0004;
constexpr UINT JOYCAPS_HASV = 0x0008;

struct JOYINFOEX
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwXpos;
    DWORD dwYpos;
    DWORD dwZpos;
    DWORD dwRpos;
    DWORD dwUpos;
    DWORD dwVpos;
    DWORD dwButtons;
    DWORD dwButtonNumber;
    DWORD dwPOV;
    DWORD dwReserved1;
    DWORD dwReserved2;
};
// Thirteen 4-byte fields; joyGetPosEx refuses any other dwSize.
static_assert(sizeof(JOYINFOEX) == 52);

struct JOYCAPSA
{
    WORD wMid;
    WORD wPid;
    char szPname[32];
    UINT wXmin;
    UINT wXmax;
    UINT wYmin;
    UINT wYmax;
    UINT wZmin;
    UINT wZmax;
    UINT wNumButtons;
    UINT wPeriodMin;
    UINT wPeriodMax;
    UINT wRmin;
    UINT wRmax;
    UINT wUmin;
    UINT wUmax;
    UINT wVmin;
    UINT wVmax;
    UINT wCaps;
    UINT wMaxAxes;
    UINT wNumAxes;
    UINT wMaxButtons;
    char szRegKey[32];
    char szOEMVxD[260];
};
// 4 bytes of ids, 32 of name, 19 UINTs (76 bytes), then 32 and 260 bytes of text, with no padding.
static_assert(sizeof(JOYCAPSA) == 404);

// How many joystick ids the calls take.
UINT joyGetNumDevs();
// a_Info->dwSize must be sizeof(JOYINFOEX); dwFlags names what to fill.
MMRESULT joyGetPosEx(UINT a_Id, JOYINFOEX* a_Info);
// a_Size may exceed sizeof(JOYCAPSA) but not fall below it.
MMRESULT joyGetDevCapsA(uintptr_t a_Id, JOYCAPSA* a_Caps, UINT a_Size);
