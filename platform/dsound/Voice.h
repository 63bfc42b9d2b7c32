#pragma once
// What the mixer reads and moves of one secondary buffer. Every field is guarded
// by the mutex of the device's mixer.

#include "dsound/Gain.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dsound
{
using SampleBlock = std::vector<uint8_t>;

struct Voice
{
    // Shared by a buffer and its duplicates.
    std::shared_ptr<SampleBlock> Samples;
    int Channels = 2;
    int BitsPerSample = 16;
    int BlockAlign = 4;
    uint32_t FrameCount = 0;
    uint32_t Frequency = 22050; // Hz
    StereoGain Gain;
    uint64_t Position = 0; // In frames, 32.32 fixed point.
    bool Playing = false;
    bool Looping = false;

    uint32_t GetFrame() const { return static_cast<uint32_t>(Position >> 32); }
    void SetFrame(uint32_t a_Frame) { Position = uint64_t{a_Frame} << 32; }
};

// Adds a_FrameCount stereo frames of the voice, resampled to a_OutputRate, into
// a_Mix (left and right interleaved). A voice that is not looping stops at its
// end and goes back to its first frame.
void MixVoice(Voice& a_Voice, int a_OutputRate, int32_t* a_Mix, int a_FrameCount);
} // namespace dsound
