#pragma once
// The voices that play, mixed into 16-bit stereo frames at the output rate. The
// mixer runs on whichever thread pulls the output (the host's audio thread); its
// mutex guards every voice it knows, and callers hold it while they touch one.

#include "dsound/Voice.h"

#include <mutex>
#include <vector>

namespace dsound
{
class Mixer
{
public:
    static constexpr int kDefaultRate = 22050;

    std::mutex& GetMutex() { return m_Mutex; }

    // The callers of these hold the mutex.
    int GetRate() const { return m_Rate; }
    void SetRate(int a_Rate) { m_Rate = a_Rate; }
    // Marks the voice playing and mixes it from the next pull on.
    void Start(Voice& a_Voice);
    // Forgets the voice (which stays as it is); for a voice that goes away.
    void Remove(const Voice& a_Voice);
    // Stops every voice.
    void StopAll();

    // Takes the mutex: fills a_FrameCount frames (left and right interleaved).
    void Mix(int16_t* a_Samples, int a_FrameCount);

private:
    std::mutex m_Mutex;
    int m_Rate = kDefaultRate;
    std::vector<Voice*> m_Voices; // Those started and not yet found stopped.
    std::vector<int32_t> m_Sums;
};
} // namespace dsound
