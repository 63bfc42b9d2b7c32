/*
 * Sums the started voices into 16-bit stereo output. The list holds bare pointers, so a voice must
 * be removed before it is destroyed.
 */
#include "dsound/Mixer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dsound
{
void Mixer::Start(Voice& a_Voice)
{
    a_Voice.Playing = true;
    // A voice stopped and restarted between two pulls is still listed; a second entry would mix it
    // twice.
    if (std::find(m_Voices.begin(), m_Voices.end(), &a_Voice) == m_Voices.end())
    {
        m_Voices.push_back(&a_Voice);
    }
}

void Mixer::Remove(const Voice& a_Voice)
{
    std::erase(m_Voices, &a_Voice);
}

void Mixer::StopAll()
{
    for (Voice* voice : m_Voices)
    {
        voice->Playing = false;
    }
    m_Voices.clear();
}

void Mixer::Mix(int16_t* a_Samples, int a_FrameCount)
{
    if (a_FrameCount <= 0)
    {
        return;
    }
    const std::lock_guard lock(m_Mutex);
    const size_t sampleCount = static_cast<size_t>(a_FrameCount) * 2;
    m_Sums.assign(sampleCount, 0);
    for (Voice* voice : m_Voices)
    {
        MixVoice(*voice, m_Rate, m_Sums.data(), a_FrameCount);
    }
    // Stopping a buffer only clears Playing, so its voice leaves the list here.
    std::erase_if(m_Voices, [](const Voice* a_Voice) { return !a_Voice->Playing; });
    for (size_t i = 0; i < sampleCount; ++i)
    {
        // The sums are 32 bits wide so that loud voices clip instead of wrapping: 30000 + 30000
        // gives 32767.
        a_Samples[i] = static_cast<int16_t>(std::clamp<int32_t>(
            m_Sums[i], std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    }
}
} // namespace dsound
