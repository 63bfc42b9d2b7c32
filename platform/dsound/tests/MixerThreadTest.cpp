// The mixer on the SDL host's audio thread (dummy drivers): buffers change, come and
// go while the thread mixes them.
#include "dsound/DirectSound.h"
#include "host/Host.h"
#include "win32/Window.h"
#include "win32/WindowSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
// Sets up a window and a sound device on SDL's dummy drivers, so that a real audio thread mixes
// without hardware. Where SDL or the audio driver cannot start, the test is skipped and not
// failed.
class MixerThread : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The variables are set before the resets, so that what starts afterwards finds them in
        // place.
        setenv("KADRO_HOST", "sdl", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        host::ResetHost();
        win32::ResetWindowSystem();
        dsound::ResetDirectSound();
        if (host::GetHost().IsHeadless())
            GTEST_SKIP() << "SDL cannot start here";
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.lpszClassName = "Sound";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        m_Window =
            CreateWindowExA(0, "Sound", "Sound", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr, nullptr, nullptr);
        if (dsound::CreateDevice(nullptr, &m_Sound, nullptr) != DS_OK)
            GTEST_SKIP() << "no dummy audio driver";
        ASSERT_EQ(m_Sound->SetCooperativeLevel(m_Window, DSSCL_EXCLUSIVE), DS_OK);
    }

    void TearDown() override
    {
        // A skip in SetUp still leads here, possibly before the device exists, hence the null
        // check.
        if (m_Sound)
            m_Sound->Release();
        dsound::ResetDirectSound();
        win32::ResetWindowSystem();
        host::ResetHost();
        // Later tests in the same process expect the headless host again.
        setenv("KADRO_HOST", "headless", 1);
        unsetenv("SDL_VIDEODRIVER");
    }

    LPDIRECTSOUNDBUFFER MakeLooping()
    {
        // Mono 16-bit at 22050 Hz takes 44100 bytes a second, so the buffer below lasts one
        // second.
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 44100, 2, 16, 0};
        const DSBUFFERDESC description{sizeof(DSBUFFERDESC),
                                       DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY, 44100, 0,
                                       &format};
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(m_Sound->CreateSoundBuffer(&description, &buffer, nullptr), DS_OK);
        if (buffer)
        {
            EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
        }
        return buffer;
    }

    HWND m_Window = nullptr;
    LPDIRECTSOUND m_Sound = nullptr;
};

// One buffer plays throughout while others are created, duplicated and released about every
// millisecond, for 300 ms.
TEST_F(MixerThread, BuffersChangeAndGoWhileTheAudioThreadMixes)
{
    LPDIRECTSOUNDBUFFER steady = MakeLooping();
    ASSERT_NE(steady, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    for (int round = 0; std::chrono::steady_clock::now() < deadline; ++round)
    {
        LPDIRECTSOUNDBUFFER passing = MakeLooping();
        LPDIRECTSOUNDBUFFER duplicate = nullptr;
        ASSERT_EQ(m_Sound->DuplicateSoundBuffer(passing, &duplicate), DS_OK);
        ASSERT_EQ(duplicate->Play(0, 0, 0), DS_OK);
        // Volume runs from 0 down to -990 and frequency from 11025 up to 20925, both starting over
        // every 100 rounds.
        ASSERT_EQ(steady->SetVolume(-(round % 100) * 10), DS_OK);
        ASSERT_EQ(steady->SetFrequency(11025 + (round % 100) * 100), DS_OK);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Both are released while playing, and the original goes first, so the duplicate has to
        // outlive the buffer it was made from.
        passing->Release();
        duplicate->Release();
    }
    DWORD play = 0;
    ASSERT_EQ(steady->GetCurrentPosition(&play, nullptr), DS_OK);
    // At 20925 Hz about 12500 bytes pass in 300 ms, well short of the 44100 at which the cursor
    // would wrap to zero.
    EXPECT_GT(play, 0u) << "the audio thread moved the buffer on";
    steady->Release();
}
} // namespace
