/*
 * Exercises secondary buffers through their public interface: locking and unlocking, controls,
 * playback position and forced failures. Tests get buffers from the DSoundTest fixture, which
 * releases them afterwards, and check contents by locking the whole buffer again with ReadAll.
 * Buffers are small, so that cursors and wrapped parts can be worked out by hand.
 */
#include "DSoundTestSupport.h"

namespace
{
using dsound_test::DSoundTest;
using dsound_test::PcmFormat;

// Copies the whole buffer out. It takes the lock itself, so it fails on a buffer that is already
// locked.
std::vector<uint8_t> ReadAll(LPDIRECTSOUNDBUFFER a_Buffer)
{
    LPVOID part = nullptr;
    DWORD bytes = 0;
    // DSBLOCK_ENTIREBUFFER overrides the byte count, so the 0 passed here is not refused as an
    // empty lock.
    EXPECT_EQ(a_Buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    const auto* data = static_cast<const uint8_t*>(part);
    std::vector<uint8_t> content(data, data + bytes);
    // Unlocking with 0 bytes ends the lock without writing anything back.
    EXPECT_EQ(a_Buffer->Unlock(part, 0, nullptr, 0), DS_OK);
    return content;
}

TEST_F(DSoundTest, LockHandsOutTwoPartsAcrossTheEnd)
{
    LPDIRECTSOUNDBUFFER buffer = MakeBuffer(PcmFormat(1, 8, 11025), 8);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(ReadAll(buffer), std::vector<uint8_t>(8, 0x80)) << "8-bit silence";

    LPVOID part1 = nullptr;
    LPVOID part2 = nullptr;
    DWORD bytes1 = 0;
    DWORD bytes2 = 0;
    // Four bytes from offset 6 of 8 wrap around: bytes 6 and 7 form the first part, bytes 0 and 1
    // the second.
    ASSERT_EQ(buffer->Lock(6, 4, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
    EXPECT_EQ(bytes1, 2u);
    EXPECT_EQ(bytes2, 2u);
    ASSERT_NE(part2, nullptr);
    std::memset(part1, 1, bytes1);
    std::memset(part2, 2, bytes2);
    // The refused call gets the same part1 and bytes1 that the Unlock below passes on, so this
    // also relies on a refusal leaving them as they were.
    EXPECT_EQ(buffer->Lock(0, 1, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDCALL)
        << "already locked";
    // Two bytes of the second part were filled but only one is reported, so byte 0 becomes 2 while
    // byte 1 stays 0x80.
    ASSERT_EQ(buffer->Unlock(part1, bytes1, part2, 1), DS_OK) << "only what was written counts";
    EXPECT_EQ(ReadAll(buffer), (std::vector<uint8_t>{2, 0x80, 0x80, 0x80, 0x80, 0x80, 1, 1}));

    ASSERT_EQ(buffer->Lock(6, 4, &part1, &bytes1, nullptr, nullptr, 0), DS_OK);
    EXPECT_EQ(bytes1, 2u) << "without a second pointer only the first part";
    EXPECT_EQ(buffer->Unlock(part1, 0, nullptr, 0), DS_OK);

    // With the buffer stopped at 5 the lock covers bytes 5 and 6, holding 0x80 and 1. Offset 0
    // would have given 2 and 0x80 instead, so the two starting points can be told apart.
    ASSERT_EQ(buffer->SetCurrentPosition(5), DS_OK);
    ASSERT_EQ(buffer->Lock(0, 2, &part1, &bytes1, &part2, &bytes2, DSBLOCK_FROMWRITECURSOR), DS_OK);
    EXPECT_EQ(static_cast<uint8_t*>(part1)[0], 0x80);
    EXPECT_EQ(static_cast<uint8_t*>(part1)[1], 1) << "from the write cursor, not the offset";
    EXPECT_EQ(buffer->Unlock(part1, 0, part2, 0), DS_OK);
}

TEST_F(DSoundTest, LockAndUnlockRefuseWhatDoesNotFit)
{
    LPDIRECTSOUNDBUFFER buffer = MakeBuffer(PcmFormat(1, 16, 22050), 16);
    ASSERT_NE(buffer, nullptr);
    struct Case
    {
        DWORD Offset;
        DWORD Bytes;
    };
    // In order: an offset just past the last byte, an empty lock, more bytes than the buffer
    // holds, and the same excess from a valid offset near the end.
    for (const Case& c : {Case{16, 1}, Case{0, 0}, Case{0, 17}, Case{15, 17}})
    {
        LPVOID part = nullptr;
        DWORD bytes = 0;
        EXPECT_EQ(buffer->Lock(c.Offset, c.Bytes, &part, &bytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM)
            << c.Offset << " " << c.Bytes;
    }
    LPVOID part = nullptr;
    DWORD bytes = 0;
    EXPECT_EQ(buffer->Lock(0, 4, nullptr, &bytes, nullptr, nullptr, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(buffer->Unlock(part, 0, nullptr, 0), DSERR_INVALIDPARAM) << "nothing locked";
    ASSERT_EQ(buffer->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DS_OK);
    int other = 0;
    // Neither refused Unlock ends the lock, which is why the correct call after them still
    // succeeds.
    EXPECT_EQ(buffer->Unlock(&other, 4, nullptr, 0), DSERR_INVALIDPARAM) << "not the locked pointer";
    EXPECT_EQ(buffer->Unlock(part, 5, nullptr, 0), DSERR_INVALIDPARAM) << "more than was locked";
    EXPECT_EQ(buffer->Unlock(part, 4, nullptr, 0), DS_OK);
}

// The plain buffer is created without any control flag, so its setters and getters are refused
// even for valid values. The controlled one has the fixture's default flags and is probed one step
// outside each limit: volume runs from -10000 to 0, pan from -10000 to 10000, and frequency from
// 100 to 100000 Hz.
TEST_F(DSoundTest, ControlsNeedTheirFlagAndAValueInRange)
{
    LPDIRECTSOUNDBUFFER plain = MakeBuffer(PcmFormat(1, 16, 22050), 16, DSBCAPS_LOCSOFTWARE);
    LPDIRECTSOUNDBUFFER controlled = MakeBuffer(PcmFormat(1, 16, 22050), 16);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(controlled, nullptr);
    LONG value = 0;
    DWORD frequency = 0;
    EXPECT_EQ(plain->SetVolume(-100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->SetPan(100), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->SetFrequency(11025), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->GetVolume(&value), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->GetFrequency(&frequency), DSERR_CONTROLUNAVAIL);

    EXPECT_EQ(controlled->SetVolume(1), DSERR_INVALIDPARAM);
    EXPECT_EQ(controlled->SetVolume(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(controlled->SetPan(10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(controlled->SetPan(-10001), DSERR_INVALIDPARAM);
    EXPECT_EQ(controlled->SetFrequency(99), DSERR_INVALIDPARAM);
    EXPECT_EQ(controlled->SetFrequency(100001), DSERR_INVALIDPARAM);
    EXPECT_EQ(controlled->GetVolume(&value), DS_OK);
    EXPECT_EQ(value, 0) << "refused values change nothing";

    EXPECT_EQ(controlled->SetFrequency(100), DS_OK);
    EXPECT_EQ(controlled->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, 100u);
    // DSBFREQUENCY_ORIGINAL is accepted although it lies below the lowest frequency, and reading
    // back gives the format's rate, not 0.
    EXPECT_EQ(controlled->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
    EXPECT_EQ(controlled->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(frequency, 22050u) << "0 is the format's rate";
    EXPECT_EQ(controlled->SetPan(-10000), DS_OK);
    EXPECT_EQ(controlled->GetPan(&value), DS_OK);
    EXPECT_EQ(value, -10000);
}

TEST_F(DSoundTest, PlayStopAndPositionInWholeFrames)
{
    // 16 samples of 2 bytes make 32 bytes, or 8 stereo frames of 4 bytes each.
    LPDIRECTSOUNDBUFFER buffer = MakeFilled(PcmFormat(2, 16, 22050), std::vector<int16_t>(16, 1000));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->SetCurrentPosition(64), DSERR_INVALIDPARAM);
    // Byte 7 lies in frame 1, which starts at byte 4.
    EXPECT_EQ(buffer->SetCurrentPosition(7), DS_OK);
    EXPECT_EQ(PlayCursorOf(buffer), 4u) << "a position inside a frame goes to its start";
    EXPECT_EQ(buffer->Play(1, 0, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(StatusOf(buffer), 0u);

    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(StatusOf(buffer), DSBSTATUS_PLAYING);
    // Playing again while already playing only turns looping on; the cursor is not rewound, as the
    // position after Render shows.
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    EXPECT_EQ(StatusOf(buffer), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    // Buffer and output both run at 22050 Hz, so 3 output frames move the cursor from frame 1 to
    // frame 4, which is byte 16.
    Render(3);
    DWORD play = 0;
    DWORD write = 0;
    EXPECT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
    EXPECT_EQ(play, 16u);
    EXPECT_EQ(write, play);
    ASSERT_EQ(buffer->Stop(), DS_OK);
    EXPECT_EQ(StatusOf(buffer), 0u);
    Render(3);
    EXPECT_EQ(PlayCursorOf(buffer), 16u) << "a stopped buffer keeps its place";
}

TEST_F(DSoundTest, FailedCallsChangeNothing)
{
    LPDIRECTSOUNDBUFFER buffer = MakeBuffer(PcmFormat(1, 16, 22050), 16);
    ASSERT_NE(buffer, nullptr);
    // The last argument lets one call through before the failures start, so -100 is stored and
    // must survive the two refused calls.
    dsound::FailCall(dsound::Call::SetVolume, DSERR_GENERIC, 1);
    EXPECT_EQ(buffer->SetVolume(-100), DS_OK);
    EXPECT_EQ(buffer->SetVolume(-200), DSERR_GENERIC);
    EXPECT_EQ(buffer->SetVolume(-300), DSERR_GENERIC) << "failing until cleared";
    LONG volume = 0;
    EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
    EXPECT_EQ(volume, -100);
    // Without a count the very first call fails, and the buffer must not be left playing.
    dsound::FailCall(dsound::Call::Play, DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    EXPECT_EQ(StatusOf(buffer), 0u);
    dsound::ClearFailures();
    EXPECT_EQ(buffer->SetVolume(-300), DS_OK);
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
}
} // namespace
