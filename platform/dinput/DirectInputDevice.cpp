/*
 * Implements both devices on top of the host's key state, press counts and mouse totals. Acquire
 * records a baseline of counts, totals and the activation serial; GetDeviceState compares the
 * present values with it and moves the counts or totals on. A foreground device that sees the
 * serial change gives itself up and must be acquired again. MODULE_ExclusiveMouse is shared by all
 * devices and points at the exclusive mouse that is acquired, if there is one; LetGo clears it
 * when that device stops.
 */
#include "dinput/DirectInputDevice.h"

#include "win32/InputRouter.h"
#include "win32/Window.h"
#include "win32/WindowActivation.h"

#include <cstring>
#include <utility>

namespace
{
// Equals dwDataSize of the keyboard format, so a buffer that passed the size check in
// GetDeviceState has room for each byte that ReadKeyboard writes.
constexpr DWORD kKeyCount = 256;
constexpr BYTE kHeld = 0x80;

// The device that holds the mouse for itself: no cursor, no mouse messages.
dinput::Device* MODULE_ExclusiveMouse = nullptr;

void HoldMouse(bool a_Hold)
{
    host::GetHost().SetRelativeMouse(a_Hold);
    win32::input::SetMouseMessagesSuppressed(a_Hold);
}

// True for exactly one of the two flags: the test is an exclusive or, so having both fails just as
// having neither does.
bool IsOneOf(DWORD a_Flags, DWORD a_First, DWORD a_Second)
{
    return ((a_Flags & a_First) != 0) != ((a_Flags & a_Second) != 0);
}

// Subtracts in 64 bits and narrows afterwards, so totals that have outgrown LONG still give the
// right small difference.
LONG Difference(int64_t a_Now, int64_t a_Before)
{
    return static_cast<LONG>(a_Now - a_Before);
}
} // namespace

namespace dinput
{
void ResetDirectInput()
{
    if (MODULE_ExclusiveMouse != nullptr)
    {
        HoldMouse(false);
        MODULE_ExclusiveMouse = nullptr;
    }
}

// A device can be released while it holds the mouse; without this the host would stay in relative
// mode and MODULE_ExclusiveMouse would point at freed memory.
Device::~Device()
{
    LetGo();
}

const DIDATAFORMAT& Device::OwnFormat() const
{
    return m_Kind == DeviceKind::Keyboard ? c_dfDIKeyboard : c_dfDIMouse;
}

bool Device::IsExclusiveMouse() const
{
    return m_Kind == DeviceKind::Mouse && (m_Level & DISCL_EXCLUSIVE) != 0;
}

bool Device::IsInBackground() const
{
    return (m_Level & DISCL_FOREGROUND) != 0 && GetForegroundWindow() != m_Window;
}

// Compares serials, not windows: going away and coming back leaves the same foreground window but
// a different serial. IsInBackground, used by Acquire, asks only about the present moment.
bool Device::HasLostForeground() const
{
    return (m_Level & DISCL_FOREGROUND) != 0 &&
           m_ActivationSerial != win32::activation::GetActivationSerial();
}

// Frees the mouse only if this device holds it, so a keyboard or a second mouse letting go leaves
// the holder alone.
void Device::LetGo()
{
    m_Acquired = false;
    if (MODULE_ExclusiveMouse == this)
    {
        HoldMouse(false);
        MODULE_ExclusiveMouse = nullptr;
    }
}

HRESULT Device::SetDataFormat(LPCDIDATAFORMAT a_Format)
{
    if (m_Acquired)
    {
        return DIERR_ACQUIRED;
    }
    if (a_Format != &OwnFormat())
    {
        return DIERR_INVALIDPARAM;
    }
    m_Format = a_Format;
    return DI_OK;
}

HRESULT Device::SetCooperativeLevel(HWND a_Window, DWORD a_Flags)
{
    if (m_Acquired)
    {
        return DIERR_ACQUIRED;
    }
    if (!IsOneOf(a_Flags, DISCL_EXCLUSIVE, DISCL_NONEXCLUSIVE) ||
        !IsOneOf(a_Flags, DISCL_FOREGROUND, DISCL_BACKGROUND) || !IsWindow(a_Window) ||
        (GetWindowLongA(a_Window, GWL_STYLE) & WS_CHILD) != 0)
    {
        return DIERR_INVALIDPARAM;
    }
    m_Window = a_Window;
    m_Level = a_Flags;
    return DI_OK;
}

HRESULT Device::SetProperty(DIPROPID a_Property, LPCDIPROPHEADER a_Header)
{
    if (a_Header == nullptr || a_Header->dwHeaderSize != sizeof(DIPROPHEADER) ||
        a_Header->dwSize != sizeof(DIPROPDWORD) || a_Header->dwHow != DIPH_DEVICE || a_Header->dwObj != 0)
    {
        return DIERR_INVALIDPARAM;
    }
    const DWORD value = reinterpret_cast<const DIPROPDWORD*>(a_Header)->dwData;
    switch (a_Property)
    {
    case DIPROP_BUFFERSIZE:
        if (m_Acquired)
        {
            return DIERR_ACQUIRED;
        }
        m_BufferSize = value;
        return DI_OK;
    case DIPROP_AXISMODE:
        if (m_Kind != DeviceKind::Mouse)
        {
            return DIERR_UNSUPPORTED;
        }
        if (value != DIPROPAXISMODE_ABS && value != DIPROPAXISMODE_REL)
        {
            return DIERR_INVALIDPARAM;
        }
        m_AxisMode = value;
        return DI_OK;
    default:
        return DIERR_UNSUPPORTED;
    }
}

HRESULT Device::Acquire()
{
    if (m_Format == nullptr || m_Window == nullptr || !IsWindow(m_Window))
    {
        return DIERR_INVALIDPARAM;
    }
    if (m_Acquired)
    {
        return DI_NOEFFECT;
    }
    if (IsInBackground() || (IsExclusiveMouse() && MODULE_ExclusiveMouse != nullptr))
    {
        return DIERR_OTHERAPPHASPRIO;
    }
    m_Acquired = true;
    m_Lost = false;
    // The baselines are taken anew on each successful acquisition, so movement and taps from
    // before it are not reported.
    m_LastTotals = host::GetHost().GetMouseTotals();
    NoteSeenPresses();
    m_ActivationSerial = win32::activation::GetActivationSerial();
    if (IsExclusiveMouse())
    {
        MODULE_ExclusiveMouse = this;
        HoldMouse(true);
    }
    return DI_OK;
}

HRESULT Device::Unacquire()
{
    if (!m_Acquired)
    {
        return DI_NOEFFECT;
    }
    LetGo();
    return DI_OK;
}

HRESULT Device::GetDeviceState(DWORD a_Size, LPVOID a_Data)
{
    if (a_Data == nullptr || m_Format == nullptr || a_Size != m_Format->dwDataSize)
    {
        return DIERR_INVALIDPARAM;
    }
    // Must come before the m_Acquired test: it turns a lost foreground into a released device,
    // which that test then reports in the same call.
    if (m_Acquired && HasLostForeground())
    {
        LetGo();
        m_Lost = true;
    }
    if (!m_Acquired)
    {
        const bool reportLoss = m_Lost;
        m_Lost = false;
        return reportLoss ? DIERR_INPUTLOST : DIERR_NOTACQUIRED;
    }
    // Takes in waiting host events first, so that the state read below is current.
    host::GetHost().PumpEvents();
    if (m_Kind == DeviceKind::Keyboard)
    {
        ReadKeyboard(static_cast<BYTE*>(a_Data));
    }
    else
    {
        ReadMouse(*static_cast<DIMOUSESTATE*>(a_Data));
    }
    return DI_OK;
}

void Device::ReadKeyboard(BYTE* a_Keys)
{
    const host::Host& machine = host::GetHost();
    for (DWORD key = 0; key < kKeyCount; ++key)
    {
        // A key tapped since the last read reads as held once, so a tap between two
        // reads is not lost.
        const uint32_t presses = machine.GetKeyPressCount(static_cast<int>(key));
        // exchange stores the new count and returns the old one. With 4 seen and 5 now, tapped is
        // true, and the next read finds 5 against 5. A key read while down has had its press
        // counted, so its release adds no tap.
        const bool tapped = std::exchange(m_SeenPresses[key], presses) != presses;
        a_Keys[key] = machine.IsKeyDown(static_cast<int>(key)) || tapped ? kHeld : 0;
    }
}

void Device::NoteSeenPresses()
{
    const host::Host& machine = host::GetHost();
    for (DWORD key = 0; key < kKeyCount; ++key)
    {
        m_SeenPresses[key] = machine.GetKeyPressCount(static_cast<int>(key));
    }
}

void Device::ReadMouse(DIMOUSESTATE& a_State)
{
    const host::Host& machine = host::GetHost();
    const host::MouseTotals totals = machine.GetMouseTotals();
    if (m_AxisMode == DIPROPAXISMODE_REL)
    {
        a_State.lX = Difference(totals.X, m_LastTotals.X);
        a_State.lY = Difference(totals.Y, m_LastTotals.Y);
        a_State.lZ = Difference(totals.Wheel, m_LastTotals.Wheel);
    }
    else
    {
        a_State.lX = static_cast<LONG>(totals.X);
        a_State.lY = static_cast<LONG>(totals.Y);
        a_State.lZ = static_cast<LONG>(totals.Wheel);
    }
    // Updated in absolute mode too, so that a switch to relative counts from the last read and not
    // from Acquire.
    m_LastTotals = totals;
    a_State.rgbButtons[0] = machine.IsMouseButtonDown(host::MouseButton::Left) ? kHeld : 0;
    a_State.rgbButtons[1] = machine.IsMouseButtonDown(host::MouseButton::Right) ? kHeld : 0;
    a_State.rgbButtons[2] = machine.IsMouseButtonDown(host::MouseButton::Middle) ? kHeld : 0;
    a_State.rgbButtons[3] = 0;
}

ULONG Device::AddRef()
{
    return ++m_References;
}

ULONG Device::Release()
{
    const ULONG remaining = --m_References;
    if (remaining == 0)
    {
        delete this;
    }
    return remaining;
}
} // namespace dinput
