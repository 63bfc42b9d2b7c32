/*
 * Owns the DirectInput interface, the keyboard and mouse devices and the last key state, all
 * shared by the functions below. InitInputDevices has to run first to make the devices. The read
 * functions then poll them: keys go into the shared table that IsDIKeyDown looks at, mouse data
 * into the caller's structure. The devices work only while the window is in the foreground, so
 * they are acquired again when it comes back.
 */
#include "WexDInput.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"

#include "dinput/DirectInput.h"

#include <cstring>

namespace
{
constexpr int KEY_COUNT = 256;
constexpr DWORD MOUSE_BUFFER_SIZE = 16;
constexpr BYTE HIGH_BIT = 0x80;

LPDIRECTINPUT MODULE_DirectInput = nullptr;
LPDIRECTINPUTDEVICE MODULE_DIKeyboard = nullptr;
LPDIRECTINPUTDEVICE MODULE_DIMouse = nullptr;
// Holds the last successful read, so IsDIKeyDown answers as of that read and not as of the moment
// it is called.
BYTE MODULE_KeyState[KEY_COUNT] = {};

// DirectInput checks the sizes in the header before it takes the value. DIPH_DEVICE applies the
// property to the whole device, and dwObj must then be 0.
HRESULT SetDeviceProperty(LPDIRECTINPUTDEVICE a_Device, DIPROPID a_Property, DWORD a_Value)
{
    DIPROPDWORD property{};
    property.diph.dwSize = sizeof(DIPROPDWORD);
    property.diph.dwHeaderSize = sizeof(DIPROPHEADER);
    property.diph.dwObj = 0;
    property.diph.dwHow = DIPH_DEVICE;
    property.dwData = a_Value;
    return a_Device->SetProperty(a_Property, &property.diph);
}

bool InitDIKeyboard(HWND a_Window)
{
    if (FAILED(MODULE_DirectInput->CreateDevice(GUID_SysKeyboard, &MODULE_DIKeyboard, nullptr)))
    {
        WexLogError(__FILE__, __LINE__, "Couldn't create DirectInput keyboard device");
        return false;
    }
    if (FAILED(MODULE_DIKeyboard->SetCooperativeLevel(a_Window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND)))
    {
        WexLogError(__FILE__, __LINE__, "Couldn't set cooperation level for DirectInput keyboard device");
        return false;
    }
    if (FAILED(MODULE_DIKeyboard->SetDataFormat(&c_dfDIKeyboard)))
    {
        WexLogError(__FILE__, __LINE__, "Couldn't set data receive format for DirectInput keyboard device");
        return false;
    }
    // The result is not looked at: a window that is not in front cannot acquire a foreground
    // device, and ReAcquireInputDevices can do it later.
    MODULE_DIKeyboard->Acquire();
    return true;
}

bool InitDIMouse(HWND a_Window, SWexDIMouseState& a_MouseState)
{
    a_MouseState = SWexDIMouseState{};
    if (FAILED(MODULE_DirectInput->CreateDevice(GUID_SysMouse, &MODULE_DIMouse, nullptr)))
    {
        WexLogError(__FILE__, __LINE__, "Couldn't create DirectInput mouse device");
        return false;
    }
    // Exclusive, unlike the keyboard: while the mouse is acquired, Windows shows no cursor and
    // gets no mouse messages for its windows.
    if (FAILED(MODULE_DIMouse->SetCooperativeLevel(a_Window, DISCL_EXCLUSIVE | DISCL_FOREGROUND)))
    {
        WexLogError(__FILE__, __LINE__, "Couldn't set cooperation level for DirectInput mouse device");
        return false;
    }
    if (FAILED(MODULE_DIMouse->SetDataFormat(&c_dfDIMouse)))
    {
        WexLogError(__FILE__, __LINE__, "Couldn't set data receive format for DirectInput mouse device\n");
        return false;
    }
    // Both properties have to be set before Acquire, as DirectInput refuses them on an acquired
    // device. The relative axis mode makes each read return movement, not a position.
    if (FAILED(SetDeviceProperty(MODULE_DIMouse, DIPROP_BUFFERSIZE, MOUSE_BUFFER_SIZE)) ||
        FAILED(SetDeviceProperty(MODULE_DIMouse, DIPROP_AXISMODE, DIPROPAXISMODE_REL)))
    {
        WexLogError(__FILE__, __LINE__, "Couldn't set properties for DirectInput mouse device\n");
        return false;
    }
    if (FAILED(MODULE_DIMouse->Acquire()))
    {
        // Logged but not counted as a failed setup, because the device exists and can be acquired
        // later.
        WexLogError(__FILE__, __LINE__, "Couldn't acquire DirectInput mouse device\n");
    }
    return true;
}

// Acquires one device again; without DirectInput nothing happens.
bool ReAcquireDevice(LPDIRECTINPUTDEVICE a_Device, const char* a_NotCreated, const char* a_NotAcquired)
{
    if (MODULE_DirectInput == nullptr)
    {
        return true;
    }
    if (a_Device == nullptr)
    {
        WexLogError(__FILE__, __LINE__, a_NotCreated);
        return false;
    }
    if (FAILED(a_Device->Acquire()))
    {
        // A refused Acquire still counts as handled. Only a device that was never made gives
        // false.
        WexLogError(__FILE__, __LINE__, a_NotAcquired);
    }
    return true;
}

bool ReAcquireKeyboard()
{
    return ReAcquireDevice(MODULE_DIKeyboard, "Couldn't ReAcquire, keyboard device not created.\n",
                           "Couldn't acquire DirectInput keyboard device\n");
}

bool ReAcquireMouse()
{
    return ReAcquireDevice(MODULE_DIMouse, "Couldn't ReAcquire, Mouse device not created.\n",
                           "Couldn't acquire DirectInput mouse device\n");
}

// Clears the caller's pointer after the release, so a second call does nothing and the null tests
// elsewhere hold.
template <typename T> void ReleaseObject(T*& a_Object)
{
    if (a_Object != nullptr)
    {
        a_Object->Release();
        a_Object = nullptr;
    }
}
} // namespace

bool InitInputDevices(HINSTANCE a_Instance, HWND a_Window, bool a_Keyboard, bool a_Mouse,
                      SWexDIMouseState& a_MouseState)
{
    if (FAILED(DirectInputCreateA(a_Instance, 0x0700, &MODULE_DirectInput, nullptr)))
    {
        WexLogError(__FILE__, __LINE__, "Couldn't create DirectInput");
        return false;
    }
    // A failed keyboard does not keep the mouse from being set up; the failure is kept here and
    // returned at the end.
    bool keyboardReady = true;
    if (a_Keyboard)
    {
        keyboardReady = InitDIKeyboard(a_Window);
        if (!keyboardReady)
        {
            WexLogError(__FILE__, __LINE__, WexFormat("%s(%d): Init keyboard failed.\n", __FILE__, __LINE__));
        }
    }
    if (a_Mouse && !InitDIMouse(a_Window, a_MouseState))
    {
        WexLogError(__FILE__, __LINE__, WexFormat("%s(%d): Init Mouse failed.\n", __FILE__, __LINE__));
        return false;
    }
    return keyboardReady;
}

bool ReAcquireInputDevices(bool a_Keyboard, bool a_Mouse)
{
    // A device that is not asked for, or was never made, counts as handled.
    bool handled = MODULE_DIKeyboard != nullptr && a_Keyboard ? ReAcquireKeyboard() : true;
    if (MODULE_DIMouse != nullptr && a_Mouse)
    {
        // The call stands first in the condition, so the mouse is acquired again even when the
        // keyboard has already failed.
        handled = ReAcquireMouse() && handled;
    }
    return handled;
}

bool UnAcquireInputDevices(bool a_Keyboard, bool a_Mouse)
{
    if (MODULE_DIKeyboard != nullptr && a_Keyboard)
    {
        MODULE_DIKeyboard->Unacquire();
    }
    if (MODULE_DIMouse != nullptr && a_Mouse)
    {
        MODULE_DIMouse->Unacquire();
    }
    return true;
}

void ReadDIKeyboard()
{
    if (MODULE_DIKeyboard == nullptr)
    {
        return;
    }
    // Read into a local buffer first, so a failed read leaves the shared key state as it was.
    BYTE keys[KEY_COUNT];
    const HRESULT result = MODULE_DIKeyboard->GetDeviceState(sizeof(keys), keys);
    if (SUCCEEDED(result))
    {
        std::memcpy(MODULE_KeyState, keys, sizeof(keys));
    }
    else if (result == DIERR_INPUTLOST)
    {
        WexLogError(__FILE__, __LINE__, "Keyboard not acquired.");
        // Input is lost when another window comes to the front. This only acquires the device
        // again; the keys are read at the next call.
        MODULE_DIKeyboard->Acquire();
    }
    else
    {
        WexLogError(__FILE__, __LINE__, "Warning failed to read DIKeyboard data");
    }
}

void ReadDIMouse(SWexDIMouseState& a_MouseState)
{
    if (MODULE_DIMouse == nullptr)
    {
        return;
    }
    DIMOUSESTATE state{};
    if (FAILED(MODULE_DIMouse->GetDeviceState(sizeof(state), &state)))
    {
        return;
    }
    // DirectInput numbers the buttons left 0, right 1, middle 2, and sets the high bit of a byte
    // while its button is down.
    a_MouseState.LeftButton = (state.rgbButtons[0] & HIGH_BIT) != 0;
    a_MouseState.MiddleButton = (state.rgbButtons[2] & HIGH_BIT) != 0;
    a_MouseState.RightButton = (state.rgbButtons[1] & HIGH_BIT) != 0;
    // The old movement must be saved before the new one overwrites it. After reads of 5 and then
    // 3, PrevMoveX is 5 and MoveX is 3.
    a_MouseState.PrevMoveX = a_MouseState.MoveX;
    a_MouseState.PrevMoveY = a_MouseState.MoveY;
    a_MouseState.MoveX = state.lX;
    a_MouseState.MoveY = state.lY;
}

bool IsDIKeyDown(int a_Key)
{
    // The code is used directly as an index into the table of 256 keys, so it has to be checked
    // first.
    WEXASSERT(a_Key >= 0 && a_Key < 256);
    return MODULE_KeyState[a_Key] != 0;
}

void WexResetDInputForTests()
{
    // The devices go before the interface that made them. With all pointers null, InitInputDevices
    // can start afresh.
    ReleaseObject(MODULE_DIKeyboard);
    ReleaseObject(MODULE_DIMouse);
    ReleaseObject(MODULE_DirectInput);
    std::memset(MODULE_KeyState, 0, sizeof(MODULE_KeyState));
}
