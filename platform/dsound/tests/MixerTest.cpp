/*
 * Plays small hand-written buffers through the mixer and compares the rendered frames with values
 * worked out by hand. The fixture's helpers fill a buffer and render a given number of output
 * frames; the result is interleaved, left sample then right, so the left side sits at even
 * indexes. Format conversion, attenuation, resampling, end-of-buffer behaviour and the summing of
 * voices each have a test. Position and playing state carry over from one render to the next, so
 * cases that reuse a buffer set it back first.
 */
#include "DSoundTestSupport.h"

#include <cmath>

namespace
{
using dsound_test::DSoundTest;
using dsound_test::PcmFormat;
using Samples = std::vector<int16_t>;

// Samples of 16 bits are little-endian: 0x10, 0x27 is 0x2710, or 10000. Samples of 8 bits are
// unsigned around 0x80 and scale by 256: 0xFF gives (255 - 128) * 256 = 32512, and 0x00 gives
// -32768. A mono sample appears on both sides.
TEST_F(DSoundTest, EveryFormatReachesTheOutputAsSixteenBitStereo)
{
    struct Case
    {
        const char* What;
        WAVEFORMATEX Format;
        std::vector<uint8_t> Bytes;
        Samples Expected; // The first two output frames.
    };
    const Case cases[] = {
        {"16-bit mono", PcmFormat(1, 16, 22050), {0x10, 0x27, 0xF0, 0xD8}, {10000, 10000, -10000, -10000}},
        {"16-bit stereo",
         PcmFormat(2, 16, 22050),
         {0x10, 0x27, 0xF0, 0xD8, 0x01, 0x00, 0xFF, 0x7F},
         {10000, -10000, 1, 32767}},
        {"8-bit mono", PcmFormat(1, 8, 22050), {0xFF, 0x00, 0x80, 0x80}, {32512, 32512, -32768, -32768}},
        {"8-bit stereo", PcmFormat(2, 8, 22050), {0x81, 0x7F, 0x80, 0xC0}, {256, -256, 0, 16384}},
    };
    for (const Case& c : cases)
    {
        LPDIRECTSOUNDBUFFER buffer = MakeFilled(c.Format, c.Bytes);
        ASSERT_NE(buffer, nullptr) << c.What;
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        EXPECT_EQ(Render(2), c.Expected) << c.What;
        // The 8-bit mono case holds four frames and renders two; without the stop its rest would
        // be mixed into the next case.
        ASSERT_EQ(buffer->Stop(), DS_OK);
    }
}

TEST_F(DSoundTest, VolumeAndPanAttenuateEachSideInHundredthsOfADecibel)
{
    struct Case
    {
        LONG Volume;
        LONG Pan;
        double Left; // Output factors.
        double Right;
    };
    // Hundredths of a decibel turn into a factor by 10^(v / 2000): -600 gives about 0.501, so
    // 16000 comes out near 8019.
    const double minus6dB = std::pow(10.0, -600 / 2000.0);
    // A positive pan lowers the left side and a negative one the right. Volume and pan multiply,
    // so -600 with -600 leaves about 0.251 on the right.
    const Case cases[] = {
        {0, 0, 1, 1},           {-600, 0, minus6dB, minus6dB},
        {-10000, 0, 0, 0},      {0, 600, minus6dB, 1},
        {0, -600, 1, minus6dB}, {0, DSBPAN_RIGHT, 0, 1},
        {0, DSBPAN_LEFT, 1, 0}, {-600, -600, minus6dB, minus6dB * minus6dB},
    };
    // All samples are equal and the buffer loops, so each case can render from wherever the last
    // one stopped.
    LPDIRECTSOUNDBUFFER buffer = MakeFilled(PcmFormat(1, 16, 22050), Samples(64, 16000));
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    for (const Case& c : cases)
    {
        ASSERT_EQ(buffer->SetVolume(c.Volume), DS_OK);
        ASSERT_EQ(buffer->SetPan(c.Pan), DS_OK);
        const Samples output = Render(1);
        EXPECT_NEAR(output[0], 16000 * c.Left, 1.0) << c.Volume << " " << c.Pan;
        EXPECT_NEAR(output[1], 16000 * c.Right, 1.0) << c.Volume << " " << c.Pan;
    }
}

TEST_F(DSoundTest, FrequencyResamplesToTheMixingRate)
{
    struct Case
    {
        DWORD Frequency;
        Samples Left; // The left side of the first four output frames.
    };
    // The source moves on by Frequency / 22050 samples per output frame, with linear interpolation
    // between neighbours. At 33075 the step is 1.5, and position 1.5 lies halfway between 1000 and
    // 2000, giving 1500.
    const Case cases[] = {
        {22050, {0, 1000, 2000, 3000}},
        {11025, {0, 500, 1000, 1500}},
        {44100, {0, 2000, 4000, 6000}},
        {33075, {0, 1500, 3000, 4500}},
    };
    LPDIRECTSOUNDBUFFER buffer =
        MakeFilled(PcmFormat(1, 16, 22050), Samples{0, 1000, 2000, 3000, 4000, 5000, 6000, 7000});
    ASSERT_NE(buffer, nullptr);
    for (const Case& c : cases)
    {
        ASSERT_EQ(buffer->SetFrequency(c.Frequency), DS_OK);
        ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);
        ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
        const Samples output = Render(4);
        EXPECT_EQ((Samples{output[0], output[2], output[4], output[6]}), c.Left) << c.Frequency;
        ASSERT_EQ(buffer->Stop(), DS_OK);
    }

    const DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    LPDIRECTSOUNDBUFFER primary = nullptr;
    ASSERT_EQ(m_Sound->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    m_Buffers.push_back(primary);
    // Halving the output rate has the same effect as doubling the buffer's frequency: 22050 /
    // 11025 is a step of 2, so the second frame reads sample 2, which is 2000.
    const WAVEFORMATEX slow = PcmFormat(2, 16, 11025);
    ASSERT_EQ(primary->SetFormat(&slow), DS_OK);
    ASSERT_EQ(buffer->SetFrequency(22050), DS_OK);
    ASSERT_EQ(buffer->SetCurrentPosition(0), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    const Samples output = Render(2);
    EXPECT_EQ((Samples{output[0], output[2]}), (Samples{0, 2000})) << "mixed at the primary buffer's rate";
}

TEST_F(DSoundTest, OneShotsStopAtTheirEndAndLoopsWrap)
{
    LPDIRECTSOUNDBUFFER buffer = MakeFilled(PcmFormat(1, 16, 22050), Samples{100, 200, 300});
    ASSERT_NE(buffer, nullptr);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Render(5), (Samples{100, 100, 200, 200, 300, 300, 0, 0, 0, 0}));
    EXPECT_EQ(StatusOf(buffer), 0u);
    EXPECT_EQ(PlayCursorOf(buffer), 0u) << "back at the start";

    // The position counts bytes, so 4 is the third 16-bit sample and the loop starts with 300
    // before it wraps.
    ASSERT_EQ(buffer->SetCurrentPosition(4), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    const Samples looped = Render(5);
    EXPECT_EQ((Samples{looped[0], looped[2], looped[4], looped[6], looped[8]}),
              (Samples{300, 100, 200, 300, 100}));
    EXPECT_EQ(StatusOf(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    // The buffer still loops here. Its highest frequency against the lowest output rate passes the
    // three samples many times per output frame, so taking the length off once would not bring the
    // position back into range.
    ASSERT_EQ(buffer->SetFrequency(DSBFREQUENCY_MAX), DS_OK);
    const DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    LPDIRECTSOUNDBUFFER primary = nullptr;
    ASSERT_EQ(m_Sound->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    m_Buffers.push_back(primary);
    const WAVEFORMATEX slowest = PcmFormat(2, 16, DSBFREQUENCY_MIN);
    ASSERT_EQ(primary->SetFormat(&slowest), DS_OK);
    EXPECT_EQ(Render(4).size(), 8u) << "a step of many loops per frame stays inside the buffer";
}

// The sum needs more than 16 bits before it is clipped: 30000 + 30000 is 60000 and becomes 32767,
// while 1000 + 2000 stays 3000.
TEST_F(DSoundTest, VoicesAddUpAndClipAtFullScale)
{
    LPDIRECTSOUNDBUFFER first = MakeFilled(PcmFormat(1, 16, 22050), Samples{30000, -30000, 1000});
    LPDIRECTSOUNDBUFFER second = MakeFilled(PcmFormat(1, 16, 22050), Samples{30000, -30000, 2000});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(first->Play(0, 0, 0), DS_OK);
    ASSERT_EQ(second->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Render(3), (Samples{32767, 32767, -32768, -32768, 3000, 3000}));
}
} // namespace
