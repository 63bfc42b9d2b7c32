#pragma once
// The keyboard and mouse devices behind IDirectInputDevice.

#include "dinput/DirectInput.h"

#include "host/Host.h"

#include <array>
#include <cstdint>

namespace dinput
{
enum class DeviceKind
{
    Keyboard,
    Mouse,
};

class Device final : public IDirectInputDevice
{
public:
    explicit Device(DeviceKind a_Kind) : m_Kind(a_Kind) {}

    HRESULT SetDataFormat(LPCDIDATAFORMAT a_Format) override;
    HRESULT SetCooperativeLevel(HWND a_Window, DWORD a_Flags) override;
    HRESULT SetProperty(DIPROPID a_Property, LPCDIPROPHEADER a_Header) override;
    HRESULT Acquire() override;
    HRESULT Unacquire() override;
    HRESULT GetDeviceState(DWORD a_Size, LPVOID a_Data) override;
    ULONG AddRef() override;
    ULONG Release() override;

private:
    ~Device() override;

    const DIDATAFORMAT& OwnFormat() const;
    bool IsExclusiveMouse() const;
    bool IsInBackground() const;
    bool HasLostForeground() const;
    void LetGo();
    void ReadKeyboard(BYTE* a_Keys);
    void NoteSeenPresses();
    void ReadMouse(DIMOUSESTATE& a_State);

    DeviceKind m_Kind;
    ULONG m_References = 1;
    const DIDATAFORMAT* m_Format = nullptr;
    HWND m_Window = nullptr;
    DWORD m_Level = 0;
    DWORD m_BufferSize = 0;
    DWORD m_AxisMode = DIPROPAXISMODE_REL;
    bool m_Acquired = false;
    bool m_Lost = false;
    // Mouse totals at the last read: relative reads report what came since.
    host::MouseTotals m_LastTotals;
    // Key press counts at the last read: a count that moved since is a tap to report.
    std::array<uint32_t, host::kScanCodeCount> m_SeenPresses{};
    // The activation count when acquired: any change since means the foreground was lost.
    uint32_t m_ActivationSerial = 0;
};
} // namespace dinput
