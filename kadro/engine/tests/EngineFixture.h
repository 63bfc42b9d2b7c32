#pragma once
// Fixture of the engine's tests: a fresh headless host, emulated board, game folder and
// engine per test, with the built Glide driver library in the game's driver folder when
// a test starts it, as the game finds it.

#include "Bitmap/kyBitmap.h"
#include "Engine/kyEngine.h"
#include "Engine/kyEngineRecord.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "glide/Glide.h"
#include "host/HeadlessHost.h"
#include "RunFolder.h"
#include "TempGameFolder.h"
#include "World/kyTrace.h"
#include "World/kyWorldRender.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine_test
{
namespace fs = std::filesystem;

inline bool ErrorLogMentions(const std::string& a_Text)
{
    for (int i = 0; i < kyErrorLog_GetCount(); ++i)
        if (std::string(kyErrorLog_GetEntry(i)).find(a_Text) != std::string::npos)
            return true;
    return false;
}

class EngineTest : public testing_support::GameFolderTest
{
protected:
    EngineTest()
    {
        m_Host = &host::UseFreshHeadlessHost();
        glide::ResetForTests();
        kyErrorLog_Reset();
        kyEngine_ResetGlobals();
        kyWorld_ResetRenderCounters();
        kyTrace_ResetCounters();
        kySystem_ResetDriverProbing();
    }

    ~EngineTest() override
    {
        kyEngine_Free(m_Engine);
        EXPECT_EQ(kyBitmap_GetLiveCount(), 0);
        kyRam_FailAfter(-1);
        glide::ResetForTests();
    }

    // The built driver in the run folder, which lies beside the tests' folder.
    static fs::path GlideLibrary() { return testing_support::RunFolderFile("fxraster.so"); }

    // Copies a library into the driver folder as "drivers/<a_Name>.so"; false when it
    // is not built.
    bool Install(const fs::path& a_Library, const std::string& a_Name)
    {
        if (a_Library.empty() || !fs::exists(a_Library))
            return false;
        fs::create_directories(m_Game.HostPath("drivers"));
        fs::copy_file(a_Library, m_Game.HostPath("drivers/" + a_Name + ".so"),
                      fs::copy_options::overwrite_existing);
        return true;
    }

    void Create()
    {
        m_Engine = kyEngine_Create(nullptr, "Engine test", ".\\drivers", KY_ENGINE_VERSION);
        ASSERT_NE(m_Engine, nullptr);
    }

    // The mode of that size of the first driver found, or null.
    kyDriver_Mode* FindMode(int a_Width, int a_Height)
    {
        kyDriver* driver = kySystem_GetNextDriver(kyEngine_GetDriverSystem(m_Engine), nullptr);
        for (kyDriver_Mode* mode = driver ? kySystem_GetNextMode(driver, nullptr) : nullptr; mode;
             mode = kySystem_GetNextMode(driver, mode))
            if (mode->Width == a_Width && mode->Height == a_Height)
                return mode;
        return nullptr;
    }

    // Installs and starts the Glide driver in a mode; skips the test when the driver
    // is not built.
    void StartGlide(int a_Width = 640, int a_Height = 480)
    {
        if (!Install(GlideLibrary(), "fxraster"))
            GTEST_SKIP() << "fxraster.so is not built";
        Create();
        kyDriver_Mode* mode = FindMode(a_Width, a_Height);
        ASSERT_NE(mode, nullptr);
        ASSERT_TRUE(kyEngine_SetDriverAndMode(
            m_Engine, kySystem_GetNextDriver(&m_Engine->DriverSystem, nullptr), mode));
    }

    // One whole frame without a camera.
    void Frame(bool a_Clear = true)
    {
        ASSERT_TRUE(kyEngine_BeginFrame(m_Engine, nullptr, a_Clear));
        ASSERT_TRUE(kyEngine_EndFrame(m_Engine));
    }

    // The presented screen pixel (0x00RRGGBB).
    uint32_t ScreenPixel(int a_X, int a_Y) const
    {
        const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
        return frame.Pixels.at(static_cast<size_t>(a_Y) * frame.Width + a_X) & 0xFFFFFF;
    }

    // Pixels of the presented screen in a rectangle that are not black.
    int LitPixels(int a_Left, int a_Top, int a_Width, int a_Height) const
    {
        int lit = 0;
        for (int y = a_Top; y < a_Top + a_Height; ++y)
            for (int x = a_Left; x < a_Left + a_Width; ++x)
                lit += ScreenPixel(x, y) != 0;
        return lit;
    }

    host::HeadlessHost* m_Host = nullptr;
    kyEngine* m_Engine = nullptr;
};
} // namespace engine_test
