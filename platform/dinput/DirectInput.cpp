/*
 * Hands out the input objects: DirectInputCreateA checks its arguments and makes the DirectInput
 * object, whose CreateDevice turns one of the two GUIDs into a dinput::Device. Both creators clear
 * the caller's pointer before the remaining checks, so a refused call leaves null there. Each
 * object starts with one reference, which the caller gives back with Release.
 */
#include "dinput/DirectInput.h"

#include "dinput/DirectInputDevice.h"

#include <cstring>

namespace
{
constexpr DWORD kOldestVersion = 0x0300;

class DirectInput final : public IDirectInput
{
public:
    HRESULT CreateDevice(REFGUID a_Device, LPDIRECTINPUTDEVICE* a_Result, void* a_Outer) override
    {
        if (a_Result == nullptr)
        {
            return DIERR_INVALIDPARAM;
        }
        *a_Result = nullptr;
        if (a_Outer != nullptr)
        {
            return DIERR_UNSUPPORTED;
        }
        if (a_Device == GUID_SysKeyboard)
        {
            *a_Result = new dinput::Device(dinput::DeviceKind::Keyboard);
        }
        else if (a_Device == GUID_SysMouse)
        {
            *a_Result = new dinput::Device(dinput::DeviceKind::Mouse);
        }
        else
        {
            return DIERR_DEVICENOTREG;
        }
        return DI_OK;
    }

    ULONG AddRef() override { return ++m_References; }

    ULONG Release() override
    {
        const ULONG remaining = --m_References;
        if (remaining == 0)
        {
            delete this;
        }
        return remaining;
    }

private:
    // Private so that Release is the one way to destroy the object; a plain delete elsewhere does
    // not compile.
    ~DirectInput() override = default;

    ULONG m_References = 1;
};
} // namespace

// Only their identity matters: each names one of the two devices.
const GUID GUID_SysKeyboard = {0x6B616472, 0x0001, 0x0000, {'k', 'e', 'y', 'b', 'o', 'a', 'r', 'd'}};
const GUID GUID_SysMouse = {0x6B616472, 0x0002, 0x0000, {'m', 'o', 'u', 's', 'e', 0, 0, 0}};

// Device::SetDataFormat compares addresses, so a copy of one of these with equal fields is
// refused.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 0, 256};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), 0, sizeof(DIMOUSESTATE)};

bool operator==(const GUID& a_Left, const GUID& a_Right)
{
    return a_Left.Data1 == a_Right.Data1 && a_Left.Data2 == a_Right.Data2 && a_Left.Data3 == a_Right.Data3 &&
           std::memcmp(a_Left.Data4, a_Right.Data4, sizeof(a_Left.Data4)) == 0;
}

HRESULT DirectInputCreateA(HINSTANCE, DWORD a_Version, LPDIRECTINPUT* a_Result, void* a_Outer)
{
    if (a_Result == nullptr)
    {
        return DIERR_INVALIDPARAM;
    }
    *a_Result = nullptr;
    // Versions 0x0300 to 0x0700 are accepted, both included: 0x0200 is too old, 0x0800 too new.
    if (a_Version < kOldestVersion)
    {
        return DIERR_OLDDIRECTINPUTVERSION;
    }
    if (a_Version > DIRECTINPUT_VERSION)
    {
        return DIERR_BETADIRECTINPUTVERSION;
    }
    if (a_Outer != nullptr)
    {
        return DIERR_UNSUPPORTED;
    }
    *a_Result = new DirectInput();
    return DI_OK;
}
