/*
 * Ties the mixer to the host's audio stream, which pulls samples through a callback into
 * Mixer::Mix. The mixer's mutex is held only around the mixer's own state and is free whenever the
 * host opens or closes the stream.
 */
#include "dsound/DeviceCore.h"

#include "host/Host.h"

namespace dsound
{
DeviceCore::~DeviceCore()
{
    Close();
}

bool DeviceCore::OpenStream()
{
    int rate = 0;
    {
        const std::lock_guard lock(m_Mixer.GetMutex());
        rate = m_Mixer.GetRate();
    }
    // The callback keeps a bare pointer to the mixer, so the stream must be closed before the core
    // goes away; the destructor sees to that.
    Mixer* mixer = &m_Mixer;
    m_StreamOpen = host::GetHost().OpenAudio(rate, [mixer](int16_t* a_Samples, int a_FrameCount)
                                             { mixer->Mix(a_Samples, a_FrameCount); });
    return m_StreamOpen;
}

// The host waits for a running pull to end, so the mixer's mutex is not held here.
void DeviceCore::CloseStream()
{
    if (m_StreamOpen)
    {
        host::GetHost().CloseAudio();
        m_StreamOpen = false;
    }
}

void DeviceCore::Close()
{
    CloseStream();
    const std::lock_guard lock(m_Mixer.GetMutex());
    m_Mixer.StopAll();
}

bool DeviceCore::ChangeRate(int a_Rate)
{
    // Read before CloseStream clears the flag. With no stream open, the rate is only stored and
    // the result is true.
    const bool reopen = m_StreamOpen;
    CloseStream();
    {
        const std::lock_guard lock(m_Mixer.GetMutex());
        m_Mixer.SetRate(a_Rate);
    }
    return !reopen || OpenStream();
}
} // namespace dsound
