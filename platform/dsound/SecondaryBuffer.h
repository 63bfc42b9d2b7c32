#pragma once
// A buffer of samples that plays through the device's mixer.

#include "dsound/DeviceCore.h"
#include "dsound/DirectSound.h"
#include "dsound/Voice.h"

#include <memory>

namespace dsound
{
class SecondaryBuffer final : public IDirectSoundBuffer
{
public:
    // a_Format must be playable and a_Bytes within the buffer sizes.
    SecondaryBuffer(std::shared_ptr<DeviceCore> a_Core, DWORD a_Flags, const WAVEFORMATEX& a_Format,
                    DWORD a_Bytes);
    // A duplicate: the original's samples, format, controls, volume, pan and frequency.
    explicit SecondaryBuffer(const SecondaryBuffer& a_Original);
    SecondaryBuffer& operator=(const SecondaryBuffer&) = delete;

    HRESULT GetCurrentPosition(LPDWORD a_PlayCursor, LPDWORD a_WriteCursor) override;
    HRESULT GetVolume(LPLONG a_Volume) override;
    HRESULT GetPan(LPLONG a_Pan) override;
    HRESULT GetFrequency(LPDWORD a_Frequency) override;
    HRESULT GetStatus(LPDWORD a_Status) override;
    HRESULT Lock(DWORD a_Offset, DWORD a_Bytes, LPVOID* a_AudioPtr1, LPDWORD a_AudioBytes1,
                 LPVOID* a_AudioPtr2, LPDWORD a_AudioBytes2, DWORD a_Flags) override;
    HRESULT Play(DWORD a_Reserved, DWORD a_Priority, DWORD a_Flags) override;
    HRESULT SetCurrentPosition(DWORD a_NewPosition) override;
    HRESULT SetFormat(LPCWAVEFORMATEX a_Format) override;
    HRESULT SetVolume(LONG a_Volume) override;
    HRESULT SetPan(LONG a_Pan) override;
    HRESULT SetFrequency(DWORD a_Frequency) override;
    HRESULT Stop() override;
    HRESULT Unlock(LPVOID a_AudioPtr1, DWORD a_AudioBytes1, LPVOID a_AudioPtr2, DWORD a_AudioBytes2) override;
    ULONG AddRef() override;
    ULONG Release() override;

private:
    ~SecondaryBuffer() override;

    std::unique_lock<std::mutex> LockMixer() { return std::unique_lock(m_Core->GetMixer().GetMutex()); }
    DWORD GetSize() const { return static_cast<DWORD>(m_Voice.Samples->size()); }
    bool Has(DWORD a_Control) const { return (m_Flags & a_Control) != 0; }
    // Volume and pan as the mixer applies them; the mixer's mutex is held.
    void UpdateGain();

    std::shared_ptr<DeviceCore> m_Core;
    DWORD m_Flags;
    DWORD m_FormatFrequency;
    LONG m_Volume = DSBVOLUME_MAX;
    LONG m_Pan = DSBPAN_CENTER;
    ULONG m_References = 1;
    Voice m_Voice;

    // The bytes handed out by Lock until Unlock writes them into the samples.
    std::vector<uint8_t> m_Locked;
    DWORD m_LockedOffset = 0;
    DWORD m_LockedBytes1 = 0;
    DWORD m_LockedBytes2 = 0;
    bool m_IsLocked = false;
};
} // namespace dsound
