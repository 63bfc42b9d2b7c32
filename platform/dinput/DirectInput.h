/*
 * Declares the types, constants and interfaces that a caller needs to read input by polling. The
 * calls go in this order: DirectInputCreateA, CreateDevice, then SetDataFormat and
 * SetCooperativeLevel in either order, then Acquire and repeated GetDeviceState. After a lost
 * foreground the caller must call Acquire again. Failures are negative HRESULTs, and objects are
 * reference counted, so Release takes the place of delete.
 */
#pragma once
// Keyboard and mouse devices read straight from the host: the keyboard as 256
// key bytes indexed by scan code (the DIK codes), the mouse as movement since the
// last read and its buttons.

#include "win32/Types.h"

using HRESULT = int32_t;
using ULONG = uint32_t;

// Tests the sign only, so DI_NOEFFECT (1) counts as success; a comparison with DI_OK would treat
// it as a failure.
constexpr bool SUCCEEDED(HRESULT a_Result)
{
    return a_Result >= 0;
}
constexpr bool FAILED(HRESULT a_Result)
{
    return a_Result < 0;
}

constexpr HRESULT DI_OK = 0;
constexpr HRESULT DI_NOEFFECT = 1;
// The literals have the top bit set and exceed int32_t, so they are written unsigned and cast:
// 0x8007001E becomes negative, which is what FAILED looks for.
constexpr HRESULT DIERR_INPUTLOST = static_cast<HRESULT>(0x8007001EU);
constexpr HRESULT DIERR_NOTACQUIRED = static_cast<HRESULT>(0x8007000CU);
constexpr HRESULT DIERR_ACQUIRED = static_cast<HRESULT>(0x800700AAU);
constexpr HRESULT DIERR_INVALIDPARAM = static_cast<HRESULT>(0x80070057U);
constexpr HRESULT DIERR_OTHERAPPHASPRIO = static_cast<HRESULT>(0x80070005U);
constexpr HRESULT DIERR_UNSUPPORTED = static_cast<HRESULT>(0x80004001U);
constexpr HRESULT DIERR_DEVICENOTREG = static_cast<HRESULT>(0x80040154U);
constexpr HRESULT DIERR_OLDDIRECTINPUTVERSION = static_cast<HRESULT>(0x8007047EU);
constexpr HRESULT DIERR_BETADIRECTINPUTVERSION = static_cast<HRESULT>(0x80070481U);

// The newest interface version that DirectInputCreateA accepts.
constexpr DWORD DIRECTINPUT_VERSION = 0x0700;

struct GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using REFGUID = const GUID&;
bool operator==(const GUID& a_Left, const GUID& a_Right);

extern const GUID GUID_SysKeyboard;
extern const GUID GUID_SysMouse;

// dwDataSize is the exact buffer size that GetDeviceState demands: 256 for the keyboard, 16 for
// the mouse.
struct DIDATAFORMAT
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwDataSize;
};
using LPCDIDATAFORMAT = const DIDATAFORMAT*;

// The two predefined formats: 256 key bytes, and a DIMOUSESTATE.
extern const DIDATAFORMAT c_dfDIKeyboard;
extern const DIDATAFORMAT c_dfDIMouse;

// In relative mode lX, lY and lZ hold the change since the last read, in absolute mode the running
// totals; lZ is the wheel.
struct DIMOUSESTATE
{
    LONG lX;
    LONG lY;
    LONG lZ;
    BYTE rgbButtons[4]; // High bit set while held: left, right, middle, fourth.
};
static_assert(sizeof(DIMOUSESTATE) == 16);

// Cooperative levels.
constexpr DWORD DISCL_EXCLUSIVE = 0x01;
// A level is one flag from each pair: 0x02 | 0x04 = 0x06 is nonexclusive in the foreground. Both
// flags of a pair, or neither, is refused with DIERR_INVALIDPARAM.
constexpr DWORD DISCL_NONEXCLUSIVE = 0x02;
constexpr DWORD DISCL_FOREGROUND = 0x04;
constexpr DWORD DISCL_BACKGROUND = 0x08;

// Properties.
struct DIPROPHEADER
{
    DWORD dwSize;
    DWORD dwHeaderSize;
    DWORD dwObj;
    DWORD dwHow;
};
using LPCDIPROPHEADER = const DIPROPHEADER*;

// diph must stay first: callers pass the address of diph, and SetProperty casts that pointer back
// to the whole DIPROPDWORD to reach dwData. dwSize must be the size of this struct and
// dwHeaderSize that of DIPROPHEADER.
struct DIPROPDWORD
{
    DIPROPHEADER diph;
    DWORD dwData;
};

using DIPROPID = int;
constexpr DIPROPID DIPROP_BUFFERSIZE = 1;
constexpr DIPROPID DIPROP_AXISMODE = 2;
// The one dwHow value that SetProperty accepts, together with dwObj 0; DIPH_BYOFFSET is answered
// with DIERR_INVALIDPARAM.
constexpr DWORD DIPH_DEVICE = 0;
constexpr DWORD DIPH_BYOFFSET = 1;
constexpr DWORD DIPROPAXISMODE_ABS = 0;
constexpr DWORD DIPROPAXISMODE_REL = 1;

class IDirectInputDevice
{
public:
    // Refused with DIERR_ACQUIRED while the device is acquired, as are SetCooperativeLevel and the
    // buffer size; the axis mode may still change then.
    virtual HRESULT SetDataFormat(LPCDIDATAFORMAT a_Format) = 0;
    virtual HRESULT SetCooperativeLevel(HWND a_Window, DWORD a_Flags) = 0;
    virtual HRESULT SetProperty(DIPROPID a_Property, LPCDIPROPHEADER a_Header) = 0;
    // DI_OK, or DI_NOEFFECT when already acquired; a foreground device needs its
    // window to be the foreground window.
    virtual HRESULT Acquire() = 0;
    // Gives DI_NOEFFECT when the device is not acquired, so calling it twice is not a failure.
    virtual HRESULT Unacquire() = 0;
    // DIERR_INPUTLOST once when the foreground was lost, then DIERR_NOTACQUIRED.
    virtual HRESULT GetDeviceState(DWORD a_Size, LPVOID a_Data) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    // Protected, so that outside code cannot delete through the interface and must use Release.
    virtual ~IDirectInputDevice() = default;
};
using LPDIRECTINPUTDEVICE = IDirectInputDevice*;

class IDirectInput
{
public:
    // GUID_SysKeyboard or GUID_SysMouse.
    virtual HRESULT CreateDevice(REFGUID a_Device, LPDIRECTINPUTDEVICE* a_Result, void* a_Outer) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~IDirectInput() = default;
};
using LPDIRECTINPUT = IDirectInput*;

// The instance is ignored. a_Outer must be null, as aggregation is not supported, and the result
// arrives with one reference.
HRESULT DirectInputCreateA(HINSTANCE a_Instance, DWORD a_Version, LPDIRECTINPUT* a_Result, void* a_Outer);

namespace dinput
{
// For tests: frees the mouse from any exclusive device that was not released.
void ResetDirectInput();
} // namespace dinput

// Key codes: the PC set-1 scan codes, extended keys with 0x80 added.
constexpr int DIK_ESCAPE = 0x01;
// The digits run in keyboard order, so 0 comes after 9: the code is the digit plus 1, except for
// DIK_0 at 0x0B.
constexpr int DIK_1 = 0x02;
constexpr int DIK_2 = 0x03;
constexpr int DIK_3 = 0x04;
constexpr int DIK_4 = 0x05;
constexpr int DIK_5 = 0x06;
constexpr int DIK_6 = 0x07;
constexpr int DIK_7 = 0x08;
constexpr int DIK_8 = 0x09;
constexpr int DIK_9 = 0x0A;
constexpr int DIK_0 = 0x0B;
constexpr int DIK_MINUS = 0x0C;
constexpr int DIK_EQUALS = 0x0D;
constexpr int DIK_BACK = 0x0E;
constexpr int DIK_TAB = 0x0F;
constexpr int DIK_Q = 0x10;
constexpr int DIK_W = 0x11;
constexpr int DIK_E = 0x12;
constexpr int DIK_R = 0x13;
constexpr int DIK_T = 0x14;
constexpr int DIK_Y = 0x15;
constexpr int DIK_U = 0x16;
constexpr int DIK_I = 0x17;
constexpr int DIK_O = 0x18;
constexpr int DIK_P = 0x19;
constexpr int DIK_LBRACKET = 0x1A;
constexpr int DIK_RBRACKET = 0x1B;
constexpr int DIK_RETURN = 0x1C;
constexpr int DIK_LCONTROL = 0x1D;
constexpr int DIK_A = 0x1E;
constexpr int DIK_S = 0x1F;
constexpr int DIK_D = 0x20;
constexpr int DIK_F = 0x21;
constexpr int DIK_G = 0x22;
constexpr int DIK_H = 0x23;
constexpr int DIK_J = 0x24;
constexpr int DIK_K = 0x25;
constexpr int DIK_L = 0x26;
constexpr int DIK_SEMICOLON = 0x27;
constexpr int DIK_APOSTROPHE = 0x28;
constexpr int DIK_GRAVE = 0x29;
constexpr int DIK_LSHIFT = 0x2A;
constexpr int DIK_BACKSLASH = 0x2B;
constexpr int DIK_Z = 0x2C;
constexpr int DIK_X = 0x2D;
constexpr int DIK_C = 0x2E;
constexpr int DIK_V = 0x2F;
constexpr int DIK_B = 0x30;
constexpr int DIK_N = 0x31;
constexpr int DIK_M = 0x32;
constexpr int DIK_COMMA = 0x33;
constexpr int DIK_PERIOD = 0x34;
constexpr int DIK_SLASH = 0x35;
constexpr int DIK_RSHIFT = 0x36;
constexpr int DIK_MULTIPLY = 0x37;
constexpr int DIK_LMENU = 0x38;
constexpr int DIK_SPACE = 0x39;
constexpr int DIK_CAPITAL = 0x3A;
constexpr int DIK_F1 = 0x3B;
constexpr int DIK_F2 = 0x3C;
constexpr int DIK_F3 = 0x3D;
constexpr int DIK_F4 = 0x3E;
constexpr int DIK_F5 = 0x3F;
constexpr int DIK_F6 = 0x40;
constexpr int DIK_F7 = 0x41;
constexpr int DIK_F8 = 0x42;
constexpr int DIK_F9 = 0x43;
constexpr int DIK_F10 = 0x44;
constexpr int DIK_NUMLOCK = 0x45;
constexpr int DIK_SCROLL = 0x46;
constexpr int DIK_NUMPAD7 = 0x47;
constexpr int DIK_NUMPAD8 = 0x48;
constexpr int DIK_NUMPAD9 = 0x49;
constexpr int DIK_SUBTRACT = 0x4A;
constexpr int DIK_NUMPAD4 = 0x4B;
constexpr int DIK_NUMPAD5 = 0x4C;
constexpr int DIK_NUMPAD6 = 0x4D;
constexpr int DIK_ADD = 0x4E;
constexpr int DIK_NUMPAD1 = 0x4F;
constexpr int DIK_NUMPAD2 = 0x50;
constexpr int DIK_NUMPAD3 = 0x51;
constexpr int DIK_NUMPAD0 = 0x52;
constexpr int DIK_DECIMAL = 0x53;
constexpr int DIK_OEM_102 = 0x56;
constexpr int DIK_F11 = 0x57;
constexpr int DIK_F12 = 0x58;
// Shares its low seven bits with the main Enter key: DIK_RETURN 0x1C + 0x80 = 0x9C.
constexpr int DIK_NUMPADENTER = 0x9C;
constexpr int DIK_RCONTROL = 0x9D;
constexpr int DIK_DIVIDE = 0xB5;
constexpr int DIK_SYSRQ = 0xB7;
constexpr int DIK_RMENU = 0xB8;
constexpr int DIK_PAUSE = 0xC5;
constexpr int DIK_HOME = 0xC7;
// The arrows share their low bits with the numeric pad: DIK_NUMPAD8 0x48 + 0x80 = 0xC8.
constexpr int DIK_UP = 0xC8;
constexpr int DIK_PRIOR = 0xC9;
constexpr int DIK_LEFT = 0xCB;
constexpr int DIK_RIGHT = 0xCD;
constexpr int DIK_END = 0xCF;
constexpr int DIK_DOWN = 0xD0;
constexpr int DIK_NEXT = 0xD1;
constexpr int DIK_INSERT = 0xD2;
constexpr int DIK_DELETE = 0xD3;
constexpr int DIK_LWIN = 0xDB;
constexpr int DIK_RWIN = 0xDC;
constexpr int DIK_APPS = 0xDD;
