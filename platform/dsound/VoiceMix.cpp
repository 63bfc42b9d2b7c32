/*
 * Resamples a voice by linear interpolation and adds it to an interleaved 32-bit stereo mix.
 * MixVoice turns the two rates into a 32.32 step and picks a MixFrames instantiation by sample
 * width and channel count, which keeps format checks out of the frame loop. MixFrames works on a
 * local copy of the position and stores it back at the end, so the next call continues from the
 * same fraction of a frame.
 */
#include "dsound/Voice.h"

#include <cstring>

namespace
{
using dsound::Voice;

// Of the position's 32 fraction bits, those used to interpolate: few enough that a
// full-scale difference times the fraction stays inside 32 bits.
constexpr int kFractionBits = 15;

template <int Bits> int32_t SampleAt(const uint8_t* a_Bytes)
{
    if constexpr (Bits == 8)
    {
        // 8-bit samples are unsigned around 128 and are widened to the 16-bit range: 0 gives
        // -32768, 128 gives 0 and 255 gives 32512.
        return (int32_t{*a_Bytes} - 128) * 256;
    }
    else
    {
        int16_t sample = 0;
        std::memcpy(&sample, a_Bytes, sizeof(sample));
        return sample;
    }
}

template <int Bits, int Channels> struct Frame
{
    int32_t Left;
    int32_t Right;

    static Frame Read(const uint8_t* a_Samples, uint32_t a_Index)
    {
        const uint8_t* bytes = a_Samples + size_t{a_Index} * Channels * (Bits / 8);
        const int32_t left = SampleAt<Bits>(bytes);
        return {left, Channels == 2 ? SampleAt<Bits>(bytes + Bits / 8) : left};
    }
};

int32_t Interpolate(int32_t a_From, int32_t a_To, int32_t a_Fraction)
{
    // The largest 16-bit difference, 65535, times the largest fraction, 32767, is 2147385345,
    // which still fits in int32_t.
    return a_From + (((a_To - a_From) * a_Fraction) >> kFractionBits);
}

template <int Bits, int Channels>
void MixFrames(Voice& a_Voice, uint64_t a_Step, int32_t* a_Mix, int a_FrameCount)
{
    using VoiceFrame = Frame<Bits, Channels>;
    const uint8_t* samples = a_Voice.Samples->data();
    const uint32_t frameCount = a_Voice.FrameCount;
    const int32_t gainLeft = a_Voice.Gain.Left;
    const int32_t gainRight = a_Voice.Gain.Right;
    uint64_t position = a_Voice.Position;
    for (int i = 0; i < a_FrameCount; ++i)
    {
        uint32_t index = static_cast<uint32_t>(position >> 32);
        if (index >= frameCount)
        {
            if (!a_Voice.Looping)
            {
                a_Voice.Playing = false;
                position = 0;
                break;
            }
            // The remainder keeps the fraction and copes with a step longer than the buffer: with
            // 4 frames, position 9.5 becomes 1.5.
            position %= uint64_t{frameCount} << 32;
            index = static_cast<uint32_t>(position >> 32);
        }
        // The last frame blends into the first when looping and into itself otherwise, so no read
        // goes past the samples.
        const uint32_t nextIndex = index + 1 < frameCount ? index + 1 : (a_Voice.Looping ? 0 : index);
        const VoiceFrame from = VoiceFrame::Read(samples, index);
        const VoiceFrame to = VoiceFrame::Read(samples, nextIndex);
        const auto fraction =
            static_cast<int32_t>((position >> (32 - kFractionBits)) & ((1 << kFractionBits) - 1));
        a_Mix[2 * i] += (Interpolate(from.Left, to.Left, fraction) * gainLeft) >> dsound::kGainShift;
        a_Mix[2 * i + 1] += (Interpolate(from.Right, to.Right, fraction) * gainRight) >> dsound::kGainShift;
        position += a_Step;
    }
    a_Voice.Position = position;
}
} // namespace

namespace dsound
{
void MixVoice(Voice& a_Voice, int a_OutputRate, int32_t* a_Mix, int a_FrameCount)
{
    if (!a_Voice.Playing || a_OutputRate <= 0)
    {
        return;
    }
    if (a_Voice.FrameCount == 0)
    {
        a_Voice.Playing = false;
        return;
    }
    // Frames to advance per output frame, in 32.32 fixed point: 11025 Hz into 22050 Hz gives
    // 0x80000000, half a frame.
    const uint64_t step = (uint64_t{a_Voice.Frequency} << 32) / static_cast<uint64_t>(a_OutputRate);
    const bool stereo = a_Voice.Channels == 2;
    if (a_Voice.BitsPerSample == 8)
    {
        stereo ? MixFrames<8, 2>(a_Voice, step, a_Mix, a_FrameCount)
               : MixFrames<8, 1>(a_Voice, step, a_Mix, a_FrameCount);
    }
    else
    {
        stereo ? MixFrames<16, 2>(a_Voice, step, a_Mix, a_FrameCount)
               : MixFrames<16, 1>(a_Voice, step, a_Mix, a_FrameCount);
    }
}
} // namespace dsound
