#pragma once
// Fixture of the engine wrapper's tests: the framework's fixture on a fresh headless
// host, with the built Glide driver library in the game folder, where the wrapper
// probes its drivers, and one-colour bitmaps in the bitmaps folder: the hide fog, the
// fade and the communicator's.

#include "RunFolder.h"
#include "ZephTest.h"

#include "BmpWriter.h"
#include "WexAssert.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephEngine.h"
#include "ZephSubLevel.h"
#include "ZephTestApplication.h"

#include "Engine/kyDriverSystem.h"
#include "Engine/kyEngine.h"
#include "Engine/kyErrorLog.h"
#include "glide/Glide.h"
#include "host/HeadlessHost.h"
#include "WorldFiles.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zeph_engine_test
{
namespace fs = std::filesystem;

struct SColor
{
    uint8_t Red;
    uint8_t Green;
    uint8_t Blue;
};

constexpr SColor HIDE_FOG_COLOR{200, 40, 40};
// The communicator's panel and default portrait.
constexpr SColor COMMUNICATOR_COLOR{40, 200, 40};
constexpr SColor PORTRAIT_DEFAULT_COLOR{200, 200, 40};

// The one driver of the built Glide library.
constexpr const char* GLIDE_DRIVER_NAME = "Glide Wex Driver v100.3.";

// A BMP file of one colour.
inline std::string BitmapFile(int a_Width, int a_Height, SColor a_Color)
{
    bmp::Image image;
    image.Width = a_Width;
    image.Height = a_Height;
    for (int i = 0; i < a_Width * a_Height; ++i)
        image.Pixels.insert(image.Pixels.end(), {a_Color.Blue, a_Color.Green, a_Color.Red});
    const std::vector<uint8_t> bytes = bmp::Write(image);
    return std::string(bytes.begin(), bytes.end());
}

// Whether a presented pixel (0x00RRGGBB) is that colour, within the 16-bit screen's steps.
inline bool IsColor(uint32_t a_Pixel, SColor a_Color)
{
    const auto near = [](uint32_t a_Value, uint8_t a_Wanted)
    { return std::abs(int(a_Value) - int(a_Wanted)) <= 8; };
    return near((a_Pixel >> 16) & 0xFF, a_Color.Red) && near((a_Pixel >> 8) & 0xFF, a_Color.Green) &&
           near(a_Pixel & 0xFF, a_Color.Blue);
}

// The value of a key in a section of an INI file of the game folder, or "<none>".
inline std::string IniValue(const testing_support::TempGameFolder& a_Game, const std::string& a_File,
                            const std::string& a_Section, const std::string& a_Key)
{
    const std::string text = a_Game.ReadFile(a_File).value_or("");
    std::string section;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[')
            section = line.substr(1, line.find(']') - 1);
        else if (section == a_Section && line.rfind(a_Key + "=", 0) == 0)
            return line.substr(a_Key.size() + 1);
        start = end + 1;
    }
    return "<none>";
}

class CZephEngineTest : public CZephTest
{
protected:
    void SetUp() override
    {
        CZephTest::SetUp();
        m_Host = &host::UseFreshHeadlessHost();
        glide::ResetForTests();
        kyErrorLog_Reset();
        kyEngine_ResetGlobals();
        kySystem_ResetDriverProbing();
        m_Game.WriteFile("Bitmaps/hidefog.bmp", BitmapFile(8, 8, HIDE_FOG_COLOR));
        // Entering a sub level adds the fade bitmap of the game states.
        m_Game.WriteFile("Bitmaps/fade.bmp", BitmapFile(8, 8, {0, 0, 0}));
        // Every player's communicator takes its panel and default portrait.
        m_Game.WriteFile("Bitmaps/communic.bmp", BitmapFile(8, 8, COMMUNICATOR_COLOR));
        m_Game.WriteFile("Bitmaps/communic_a.bmp", BitmapFile(8, 8, {255, 255, 255}));
        m_Game.WriteFile("Bitmaps/PortraitDef.bmp", BitmapFile(8, 8, PORTRAIT_DEFAULT_COLOR));
    }

    void TearDown() override
    {
        ExitEnteredSubLevels();
        CZephEngine::ResetForTests();
        CZephTest::TearDown();
        kyEngine_ResetGlobals();
        kySystem_ResetDriverProbing();
        glide::ResetForTests();
    }

    // The sub levels of EnterBoxRoom leave the engine with their bitmaps, before it goes.
    void ExitEnteredSubLevels()
    {
        for (const CZephEngine::SubLevelPointer& subLevel : m_EnteredSubLevels)
            subLevel->Exit();
        m_EnteredSubLevels.clear();
    }

    // Everything back as at the start of a run, files kept: the next settings are read
    // from the files again.
    void RestartRun()
    {
        CZephEngine::ResetForTests();
        ZephResetGlobalStateForTests();
        WexResetGlobalStateForTests();
        WexSetAssertFunction(WexThrowingAssertFunction);
        CWexFileSystem::GetInstance()->SetBaseFolder(".");
        m_Host = &host::UseFreshHeadlessHost();
        glide::ResetForTests();
        kyEngine_ResetGlobals();
        kySystem_ResetDriverProbing();
        m_Window = nullptr;
        m_Engine = nullptr;
    }

    // The live setting of that section and key, or null.
    static CWexSetting* FindSetting(const std::string& a_Section, const std::string& a_Key)
    {
        for (CWexSetting* setting = CWexSetting::GetFirst(); setting; setting = setting->GetNextSetting())
            if (setting->GetSection() == a_Section && setting->GetName() == a_Key)
                return setting;
        return nullptr;
    }

    // The built driver in the run folder, which lies beside the tests' folder.
    static fs::path GlideLibrary() { return testing_support::RunFolderFile("fxraster.so"); }

    // False when the driver is not built.
    bool InstallGlide()
    {
        const fs::path library = GlideLibrary();
        if (library.empty() || !fs::exists(library))
            return false;
        fs::copy_file(library, m_Game.HostPath("fxraster.so"), fs::copy_options::overwrite_existing);
        return true;
    }

    // The wrapper started on a full-screen main window in the mode of that name, chosen
    // in the driver dialog as when SHIFT is held at start: the dialog opens on the last
    // choice and the headless host takes its OK button. Skips the rest of the test when
    // the driver is not built, from SetUp as from the body (see SkipTestUnlessBuilt).
    void StartEngine(const std::string& a_Mode = "640x480")
    {
        testing_support::SkipTestUnlessBuilt("fxraster.so");
        ASSERT_TRUE(InstallGlide());
        m_Game.WriteFile("VEDUZUV.INI",
                         m_DefaultIni + "[Engine]\nDriver=" + GLIDE_DRIVER_NAME + "\nMode=" + a_Mode + "\n");
        CZephEngine::SetAutoSelectDriverAllowed(false);
        m_Window = CWexMainWindow::CreateInstance();
        ASSERT_TRUE(m_Window->Create(nullptr, "Kadro", 640, 480, false));
        m_Engine = CZephEngine::Instance();
        bool userAbort = true;
        ASSERT_TRUE(m_Engine->Init(nullptr, *m_Window, userAbort));
        EXPECT_FALSE(userAbort);
    }

    // Enters the sub level as the game does: it is the game's current sub level while it
    // loads, so that what its player makes (the communicator's glyph sheet) joins its world.
    static void EnterAsCurrent(const CZephEngine::SubLevelPointer& a_SubLevel)
    {
        ZephMakeSubLevelCurrentForTests(a_SubLevel);
        a_SubLevel->Enter();
    }

    // The box room as a sub level whose world is in the engine, entered as the game does.
    CZephEngine::SubLevelPointer EnterBoxRoom()
    {
        m_Game.WriteFile("Levels/box.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
        CZephEngine::SubLevelPointer subLevel(new CZephSubLevel("SubLevel1_1"));
        subLevel->SetWorldFileName(".\\Levels\\box.bsp");
        EnterAsCurrent(subLevel);
        m_EnteredSubLevels.push_back(subLevel);
        return subLevel;
    }

    // The presented screen pixel (0x00RRGGBB).
    uint32_t ScreenPixel(int a_X, int a_Y) const
    {
        const host::HeadlessHost::Frame& frame = m_Host->GetLastFrame();
        return frame.Pixels.at(static_cast<size_t>(a_Y) * frame.Width + a_X) & 0xFFFFFF;
    }

    // Further sections of the default settings file, written by StartEngine.
    std::string m_DefaultIni;
    host::HeadlessHost* m_Host = nullptr;
    CWexMainWindow* m_Window = nullptr;
    CZephEngine* m_Engine = nullptr;
    // Made by EnterBoxRoom.
    std::vector<CZephEngine::SubLevelPointer> m_EnteredSubLevels;
};
} // namespace zeph_engine_test
