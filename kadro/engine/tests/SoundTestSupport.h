#pragma once
// A fixture for the sound tests: a game folder holding the sound module, a headless
// host with one window, and fresh sound, device and error-log state per test.

#include "dsound/DirectSound.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "Engine/kyVFile.h"
#include "host/HeadlessHost.h"
#include "RunFolder.h"
#include "Sound/kySound.h"
#include "Sound/kySoundDef.h"
#include "TempGameFolder.h"
#include "WaveWriter.h"
#include "win32/Window.h"
#include "win32/WindowSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace sound_test
{
namespace fs = std::filesystem;

// The built sound module in the run folder, which lies beside the tests' folder.
inline fs::path SoundModule()
{
    return testing_support::RunFolderFile("dsound.so");
}

// Little-endian 16-bit samples as bytes.
inline sounds::Bytes Samples16(std::initializer_list<int16_t> a_Samples)
{
    sounds::Bytes bytes;
    for (int16_t sample : a_Samples)
    {
        bytes.push_back(static_cast<uint8_t>(sample));
        bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(sample) >> 8));
    }
    return bytes;
}

class SoundTest : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
        dsound::ResetDirectSound();
        kyErrorLog_Reset();
        kySound_Reset();
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &DefWindowProcA;
        windowClass.lpszClassName = "Game";
        ASSERT_NE(RegisterClassA(&windowClass), 0);
        m_Window =
            CreateWindowExA(0, "Game", "Game", WS_POPUP, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_Window, nullptr);
        const fs::path module = SoundModule();
        ASSERT_TRUE(fs::exists(module)) << module << " is built with the tests";
        fs::copy_file(module, m_Game.HostPath("dsound.so"));
    }

    void TearDown() override
    {
        kySound_DestroySoundSystem(m_System);
        dsound::ResetDirectSound();
        kySound_Reset();
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    void CreateSystem()
    {
        m_System = kySound_CreateSoundSystem(m_Window);
        ASSERT_NE(m_System, nullptr);
    }

    // Loads a_Bytes from a memory file, with a_Allocations engine allocations
    // allowed (kyRam_FailAfter) when not negative; the definition's id or 0.
    int Load(sounds::Bytes a_Bytes, int a_Allocations = -1)
    {
        static uint8_t MODULE_Empty = 0;
        kyVFileMemoryBlock block = {a_Bytes.empty() ? &MODULE_Empty : a_Bytes.data(),
                                    static_cast<int32_t>(a_Bytes.size())};
        kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
        EXPECT_NE(file, nullptr);
        kyRam_FailAfter(a_Allocations);
        const int id = kySound_LoadDef(m_System, file);
        kyRam_FailAfter(-1);
        kyVFile_Close(file);
        return id;
    }

    // A definition of 16-bit mono samples at a_Rate.
    int LoadMono(uint32_t a_Rate = 22050, std::initializer_list<int16_t> a_Samples = {1000, 2000, 3000, 4000})
    {
        return Load(sounds::PcmWave(1, a_Rate, 16, Samples16(a_Samples)));
    }

    // The device buffer behind a channel id.
    LPDIRECTSOUNDBUFFER BufferOf(int a_Id)
    {
        const kySoundDef* channel = kySoundDef_Find(m_System->Manager, a_Id);
        return channel ? channel->Buffer : nullptr;
    }

    LONG VolumeOf(int a_Id)
    {
        LONG volume = 1;
        EXPECT_EQ(BufferOf(a_Id)->GetVolume(&volume), DS_OK);
        return volume;
    }

    static std::string LastError()
    {
        const int count = kyErrorLog_GetCount();
        return count ? kyErrorLog_GetEntry(count - 1) : "";
    }

    std::string SoundLog() const { return m_Game.ReadFile("Sound.log").value_or("<none>"); }

    host::HeadlessHost* m_Host = nullptr;
    HWND m_Window = nullptr;
    kySound_System* m_System = nullptr;
};
} // namespace sound_test
