#pragma once
// What a device shares with its buffers: the mixer, the host's audio stream that
// pulls it, and the cooperative level. Buffers keep it alive; closing the device
// stops every voice and the stream.

#include "dsound/DirectSound.h"
#include "dsound/Mixer.h"

namespace dsound
{
class DeviceCore
{
public:
    ~DeviceCore();

    Mixer& GetMixer() { return m_Mixer; }

    // Opens the host's stream at the mixer's rate; false when the host has no audio.
    bool OpenStream();
    // Stops every voice and closes the stream; later calls change nothing audible.
    void Close();
    bool IsOpen() const { return m_StreamOpen; }
    // Mixes at a new rate; an open stream is reopened at it.
    bool ChangeRate(int a_Rate);

    DWORD GetLevel() const { return m_Level; }
    void SetLevel(DWORD a_Level) { m_Level = a_Level; }

private:
    void CloseStream();

    Mixer m_Mixer;
    bool m_StreamOpen = false;
    DWORD m_Level = 0; // 0 until the cooperative level is set
};
} // namespace dsound
