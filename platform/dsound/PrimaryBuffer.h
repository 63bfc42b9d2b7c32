#pragma once
// The device's primary buffer: its format sets the rate the mixer runs at. The
// mixer always plays it, and none of the calls that handle samples apply to it.

#include "dsound/DeviceCore.h"
#include "dsound/DirectSound.h"

#include <memory>

namespace dsound
{
class PrimaryBuffer final : public IDirectSoundBuffer
{
public:
    explicit PrimaryBuffer(std::shared_ptr<DeviceCore> a_Core) : m_Core(std::move(a_Core)) {}

    HRESULT GetCurrentPosition(LPDWORD, LPDWORD) override { return DSERR_INVALIDCALL; }
    HRESULT GetVolume(LPLONG) override { return DSERR_INVALIDCALL; }
    HRESULT GetPan(LPLONG) override { return DSERR_INVALIDCALL; }
    HRESULT GetFrequency(LPDWORD) override { return DSERR_INVALIDCALL; }
    HRESULT GetStatus(LPDWORD a_Status) override;
    HRESULT Lock(DWORD, DWORD, LPVOID*, LPDWORD, LPVOID*, LPDWORD, DWORD) override
    {
        return DSERR_INVALIDCALL;
    }
    HRESULT Play(DWORD, DWORD, DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT SetCurrentPosition(DWORD) override { return DSERR_INVALIDCALL; }
    // Needs the cooperative level DSSCL_PRIORITY or above.
    HRESULT SetFormat(LPCWAVEFORMATEX a_Format) override;
    HRESULT SetVolume(LONG) override { return DSERR_INVALIDCALL; }
    HRESULT SetPan(LONG) override { return DSERR_INVALIDCALL; }
    HRESULT SetFrequency(DWORD) override { return DSERR_INVALIDCALL; }
    HRESULT Stop() override { return DSERR_INVALIDCALL; }
    HRESULT Unlock(LPVOID, DWORD, LPVOID, DWORD) override { return DSERR_INVALIDCALL; }
    ULONG AddRef() override { return ++m_References; }
    ULONG Release() override;

private:
    ~PrimaryBuffer() override = default;

    std::shared_ptr<DeviceCore> m_Core;
    ULONG m_References = 1;
};
} // namespace dsound
