/*
 * Drives the sound device through its public interface and reads the result from the host's audio
 * buffer. SetUp creates the device in m_Sound, MakeBuffer and MakeFilled add secondary buffers to
 * m_Buffers, and Render pulls mixed frames out. TearDown releases what those two members still
 * hold, so a test that releases something itself must clear m_Sound or erase the buffer from
 * m_Buffers first, or it is released twice.
 */
#pragma once
// A fixture for the sound device tests: a fresh headless host with a window, an
// open device at the exclusive level, and buffers that are released after the test.

#include "dsound/DirectSound.h"

#include "../../win32/tests/WindowTestSupport.h"

#include <cstring>
#include <vector>

namespace dsound_test
{
// Default flags of the buffers made here; without them the volume, pan and frequency calls are
// refused.
constexpr DWORD kControls = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;

inline WAVEFORMATEX PcmFormat(WORD a_Channels, WORD a_Bits, DWORD a_Rate)
{
    // Derived even for unsupported formats, such as 6 for 3 channels of 16 bits, so that a test of
    // one bad field is not refused for its alignment instead.
    const WORD blockAlign = static_cast<WORD>(a_Channels * a_Bits / 8);
    return {WAVE_FORMAT_PCM, a_Channels, a_Rate, a_Rate * blockAlign, blockAlign, a_Bits, 0};
}

class DSoundTest : public win32_test::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        dsound::ResetDirectSound();
        m_Window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
        ASSERT_EQ(dsound::CreateDevice(nullptr, &m_Sound, nullptr), DS_OK);
        // The device refuses to create buffers until a level is set.
        ASSERT_EQ(m_Sound->SetCooperativeLevel(m_Window, DSSCL_EXCLUSIVE), DS_OK);
    }

    void TearDown() override
    {
        // Buffers go before the device, whose last release closes the audio stream.
        for (LPDIRECTSOUNDBUFFER buffer : m_Buffers)
        {
            buffer->Release();
        }
        if (m_Sound)
        {
            m_Sound->Release();
        }
        dsound::ResetDirectSound();
        WindowTest::TearDown();
    }

    // A secondary buffer kept for release; null when refused (a_Result says why).
    LPDIRECTSOUNDBUFFER MakeBuffer(const WAVEFORMATEX& a_Format, DWORD a_Bytes, DWORD a_Flags = kControls,
                                   HRESULT* a_Result = nullptr)
    {
        // The description takes a pointer to a non-const format, so it points at a local copy.
        WAVEFORMATEX format = a_Format;
        const DSBUFFERDESC description{sizeof(DSBUFFERDESC), a_Flags, a_Bytes, 0, &format};
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        const HRESULT result = m_Sound->CreateSoundBuffer(&description, &buffer, nullptr);
        if (a_Result)
        {
            *a_Result = result;
        }
        if (buffer)
        {
            m_Buffers.push_back(buffer);
        }
        return buffer;
    }

    // A buffer holding the samples.
    template <typename Sample>
    LPDIRECTSOUNDBUFFER MakeFilled(const WAVEFORMATEX& a_Format, const std::vector<Sample>& a_Samples,
                                   DWORD a_Flags = kControls)
    {
        const auto bytes = static_cast<DWORD>(a_Samples.size() * sizeof(Sample));
        LPDIRECTSOUNDBUFFER buffer = MakeBuffer(a_Format, bytes, a_Flags);
        if (buffer)
        {
            Write(buffer, 0, a_Samples.data(), bytes);
        }
        return buffer;
    }

    // Copies bytes in through one lock, following it round the end of the buffer if it wraps. It
    // returns void because the fatal assertions need that; a failure leaves this function but not
    // the calling test.
    static void Write(LPDIRECTSOUNDBUFFER a_Buffer, DWORD a_Offset, const void* a_Bytes, DWORD a_Count)
    {
        LPVOID part1 = nullptr;
        LPVOID part2 = nullptr;
        DWORD bytes1 = 0;
        DWORD bytes2 = 0;
        ASSERT_EQ(a_Buffer->Lock(a_Offset, a_Count, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
        std::memcpy(part1, a_Bytes, bytes1);
        // The second part is null when the range did not wrap.
        if (part2)
        {
            std::memcpy(part2, static_cast<const uint8_t*>(a_Bytes) + bytes1, bytes2);
        }
        ASSERT_EQ(a_Buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);
    }

    // The next a_FrameCount frames of the output, left and right interleaved.
    std::vector<int16_t> Render(int a_FrameCount)
    {
        // Clearing first leaves just the new frames in the result, two samples per frame.
        m_Host->ClearAudioBuffer();
        m_Host->RenderAudio(a_FrameCount);
        return m_Host->GetAudioBuffer();
    }

    static DWORD StatusOf(LPDIRECTSOUNDBUFFER a_Buffer)
    {
        // Starts at a value that no test expects, so a call that succeeds without storing a status
        // is not mistaken for a stopped buffer's 0.
        DWORD status = 0xFFFF;
        EXPECT_EQ(a_Buffer->GetStatus(&status), DS_OK);
        return status;
    }

    static DWORD PlayCursorOf(LPDIRECTSOUNDBUFFER a_Buffer)
    {
        DWORD play = 0;
        EXPECT_EQ(a_Buffer->GetCurrentPosition(&play, nullptr), DS_OK);
        return play;
    }

    HWND m_Window = nullptr;
    LPDIRECTSOUND m_Sound = nullptr;
    std::vector<LPDIRECTSOUNDBUFFER> m_Buffers;
};
} // namespace dsound_test
