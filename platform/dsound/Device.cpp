/*
 * Hands out the process's sound device and the buffers made through it. CreateDevice opens the
 * host's stream on a new DeviceCore and only then wraps it in a Device, which starts with one
 * reference and records itself in MODULE_OpenDevice. Buffers take a shared_ptr to the same core,
 * so they can outlive the device. SetCooperativeLevel must succeed before CreateSoundBuffer will
 * make anything. Each creating call asks ForcedFailure first, then checks its arguments, and nulls
 * the result pointer before the later checks.
 */
#include "dsound/DeviceCore.h"
#include "dsound/Faults.h"
#include "dsound/PrimaryBuffer.h"
#include "dsound/SecondaryBuffer.h"
#include "dsound/WaveFormat.h"

#include "win32/Window.h"

namespace
{
using dsound::DeviceCore;

class Device;
Device* MODULE_OpenDevice = nullptr; // The process's one device, while it is open.

class Device final : public IDirectSound
{
public:
    explicit Device(std::shared_ptr<DeviceCore> a_Core) : m_Core(std::move(a_Core))
    {
        MODULE_OpenDevice = this;
    }

    HRESULT CreateSoundBuffer(LPCDSBUFFERDESC a_Description, LPDIRECTSOUNDBUFFER* a_Buffer,
                              void* a_Outer) override
    {
        if (const HRESULT forced = dsound::ForcedFailure(dsound::Call::CreateSoundBuffer); forced != DS_OK)
        {
            return forced;
        }
        // A failure here leaves *a_Buffer untouched, as a_Buffer itself may be null; the failures
        // further down leave it null.
        if (!a_Buffer || !a_Description || a_Description->dwSize != sizeof(DSBUFFERDESC))
        {
            return DSERR_INVALIDPARAM;
        }
        *a_Buffer = nullptr;
        if (a_Outer)
        {
            return DSERR_NOAGGREGATION;
        }
        // The level is 0 until SetCooperativeLevel stores one of 1 to 4, so this refuses buffers
        // on a device that has no level yet.
        if (m_Core->GetLevel() == 0)
        {
            return DSERR_PRIOLEVELNEEDED;
        }
        if (a_Description->dwFlags & DSBCAPS_PRIMARYBUFFER)
        {
            // The primary buffer has no samples of its own and gets its format later through
            // SetFormat, so a size or a format here is an error.
            if (a_Description->dwBufferBytes != 0 || a_Description->lpwfxFormat)
            {
                return DSERR_INVALIDPARAM;
            }
            *a_Buffer = new dsound::PrimaryBuffer(m_Core);
            return DS_OK;
        }
        const LPCWAVEFORMATEX format = a_Description->lpwfxFormat;
        if (!format || a_Description->dwBufferBytes < DSBSIZE_MIN ||
            a_Description->dwBufferBytes > DSBSIZE_MAX)
        {
            return DSERR_INVALIDPARAM;
        }
        if (!dsound::IsPlayableFormat(*format))
        {
            return DSERR_BADFORMAT;
        }
        *a_Buffer = new dsound::SecondaryBuffer(m_Core, a_Description->dwFlags, *format,
                                                a_Description->dwBufferBytes);
        return DS_OK;
    }

    HRESULT DuplicateSoundBuffer(LPDIRECTSOUNDBUFFER a_Original, LPDIRECTSOUNDBUFFER* a_Duplicate) override
    {
        if (const HRESULT forced = dsound::ForcedFailure(dsound::Call::DuplicateSoundBuffer); forced != DS_OK)
        {
            return forced;
        }
        if (!a_Original || !a_Duplicate)
        {
            return DSERR_INVALIDPARAM;
        }
        *a_Duplicate = nullptr;
        // Only a secondary buffer has samples to share; the cast gives null for a primary buffer.
        // The copy takes its core from the original, not from this device.
        const auto* original = dynamic_cast<const dsound::SecondaryBuffer*>(a_Original);
        if (!original)
        {
            return DSERR_INVALIDCALL;
        }
        *a_Duplicate = new dsound::SecondaryBuffer(*original);
        return DS_OK;
    }

    HRESULT SetCooperativeLevel(HWND a_Window, DWORD a_Level) override
    {
        if (const HRESULT forced = dsound::ForcedFailure(dsound::Call::SetCooperativeLevel); forced != DS_OK)
        {
            return forced;
        }
        if (!IsWindow(a_Window) || a_Level < DSSCL_NORMAL || a_Level > DSSCL_WRITEPRIMARY)
        {
            return DSERR_INVALIDPARAM;
        }
        m_Core->SetLevel(a_Level);
        return DS_OK;
    }

    ULONG AddRef() override { return ++m_References; }

    ULONG Release() override
    {
        // The count is kept in a local because no member may be read once the object has deleted
        // itself.
        const ULONG left = --m_References;
        if (left == 0)
        {
            delete this;
        }
        return left;
    }

    // Stops the mixing; buffers still held keep the core but are heard no more.
    void Close()
    {
        m_Core->Close();
        MODULE_OpenDevice = nullptr;
    }

private:
    ~Device() override { Close(); }

    std::shared_ptr<DeviceCore> m_Core;
    ULONG m_References = 1;
};
} // namespace

namespace dsound
{
HRESULT CreateDevice(const GUID* a_Device, LPDIRECTSOUND* a_Result, void* a_Outer)
{
    if (const HRESULT forced = ForcedFailure(Call::Create); forced != DS_OK)
    {
        return forced;
    }
    if (!a_Result)
    {
        return DSERR_INVALIDPARAM;
    }
    *a_Result = nullptr;
    if (a_Outer)
    {
        return DSERR_NOAGGREGATION;
    }
    if (a_Device)
    {
        return DSERR_NODRIVER;
    }
    if (MODULE_OpenDevice)
    {
        return DSERR_ALLOCATED;
    }
    // The stream is opened before a Device exists. If that fails, the core goes away on return and
    // MODULE_OpenDevice is still null, so a later call may try again.
    auto core = std::make_shared<DeviceCore>();
    if (!core->OpenStream())
    {
        return DSERR_NODRIVER;
    }
    *a_Result = new Device(std::move(core));
    return DS_OK;
}

void ResetDirectSound()
{
    // Closing does not delete the device: whoever holds a reference must still release it.
    if (MODULE_OpenDevice)
    {
        MODULE_OpenDevice->Close();
    }
    ClearFailures();
}
} // namespace dsound
