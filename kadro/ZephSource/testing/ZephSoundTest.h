#pragma once
// Fixture of the sound system's tests: the framework's fixture with the sound module in
// the game folder, a window on a fresh headless host and fresh engine sound state. The
// waves are written into the game folder's sound folders.

#include "RunFolder.h"
#include "ZephTest.h"

#include "WexAssert.h"
#include "ZephCrashGuard.h"
#include "ZephSoundSystem.h"

#include "dsound/DirectSound.h"
#include "Engine/kyErrorLog.h"
#include "host/HeadlessHost.h"
#include "Sound/kySound.h"
#include "Sound/kySound3D.h"
#include "Sound/kySoundDef.h"
#include "WaveWriter.h"
#include "win32/Window.h"
#include "win32/WindowSystem.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace zeph_sound_test
{
namespace fs = std::filesystem;

// The sound device, the engine's sound modules, the sound system and the crash guard as
// at the start of a run.
inline void ResetSoundModules()
{
    dsound::ResetDirectSound();
    kySound_Reset();
    kySound3D_Reset();
    CZephSoundSystem::ResetForTests();
    ZephResetCrashGuardForTests();
}

// The built sound module in the run folder, which lies beside the tests' folder.
inline fs::path SoundModule()
{
    return testing_support::RunFolderFile("dsound.so");
}

// One second of a quiet 16-bit mono tone at 22050 Hz: long enough to play through a test.
inline sounds::Bytes ToneWave()
{
    sounds::Bytes samples(22050 * 2);
    for (size_t i = 0; i < samples.size(); i += 2)
        samples[i] = static_cast<uint8_t>(i & 0x3F);
    return sounds::PcmWave(1, 22050, 16, samples);
}

// The engine's buffer values of a channel.
struct SChannel
{
    LONG Volume = 1;
    LONG Pan = 1;
};

// The engine's buffer volume (hundredths of a decibel) for the framework's values: the
// master volume and the product of the channel, definition, requested and heard volumes.
inline LONG ExpectedBufferVolume(float a_Master, float a_Linear)
{
    float x = CZephSoundSystem::LinToLog(a_Master) - 1.0f + CZephSoundSystem::LinToLog(a_Linear);
    if (x < 0.0f)
        x = 0.0f;
    return static_cast<LONG>((1.0f - x) * -10000.0f);
}

class CZephSoundTest : public CZephTest
{
protected:
    void SetUp() override
    {
        CZephTest::SetUp();
        ResetSoundState();
        OpenWindow();
        const fs::path module = SoundModule();
        ASSERT_TRUE(fs::exists(module)) << module << " is built with the tests";
        fs::copy_file(module, m_Game.HostPath("dsound.so"));
    }

    // The window of the sound device, on a fresh headless host.
    void OpenWindow()
    {
        host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.lpszClassName = "Game";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        m_Window =
            CreateWindowExA(0, "Game", "Game", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_Window, nullptr);
    }

    void TearDown() override
    {
        DeleteSoundSystem();
        ResetSoundState();
        win32::ResetWindowSystem();
        host::ResetHost();
        CZephTest::TearDown();
    }

    static void ResetSoundState()
    {
        kyErrorLog_Reset();
        ResetSoundModules();
    }

    // Everything back as at the start of a run, files kept: settings are read again.
    void RestartRun()
    {
        DeleteSoundSystem();
        ResetSoundState();
        ZephResetGlobalStateForTests();
        WexResetGlobalStateForTests();
        WexSetAssertFunction(WexThrowingAssertFunction);
        OpenWindow();
    }

    // A started sound system; the test fails when it does not start.
    CZephSoundSystem& StartSoundSystem()
    {
        m_SoundSystem = new CZephSoundSystem();
        EXPECT_TRUE(m_SoundSystem->Init(m_Window));
        EXPECT_TRUE(m_SoundSystem->IsInitialized());
        return *m_SoundSystem;
    }

    void DeleteSoundSystem()
    {
        if (m_SoundSystem)
            m_SoundSystem->Free();
        delete m_SoundSystem;
        m_SoundSystem = nullptr;
    }

    // A wave in the normal sound folder.
    void WriteSound(const std::string& a_Name, const sounds::Bytes& a_Wave = ToneWave())
    {
        m_Game.WriteFile("Sounds/" + a_Name, std::string(a_Wave.begin(), a_Wave.end()));
    }

    SChannel Channel(int a_Channel) const
    {
        SChannel values;
        const kySoundDef* channel = kySoundDef_Find(m_SoundSystem->GetSystem()->Manager, a_Channel);
        EXPECT_NE(channel, nullptr) << "channel " << a_Channel;
        if (channel)
        {
            channel->Buffer->GetVolume(&values.Volume);
            channel->Buffer->GetPan(&values.Pan);
        }
        return values;
    }

    // Ends the channel in the engine, as when its sample has played through.
    void FinishInEngine(int a_Channel) { EXPECT_TRUE(kySound_Stop(m_SoundSystem->GetSystem(), a_Channel)); }

    HWND m_Window = nullptr;
    CZephSoundSystem* m_SoundSystem = nullptr;
};
} // namespace zeph_sound_test
