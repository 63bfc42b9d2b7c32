/*
 * Sets up and drives a whole headless run of the game under two hand-moved clocks.
 * PrepareDemoContent must come first: it fills the game folder and installs the system clock.
 * Changes to the start sub level or the player file follow it, since they rewrite files written
 * there. RunGame then restarts the game clock and blocks in the application's Start, while a frame
 * observer steps the clock and calls the test. From that callback the test reads the hero, counts
 * stretches of frames or lengthens a frame.
 */
#include "KdDemoRunTest.h"

#include "RunFolder.h"
#include "WexFileSystem.h"
#include "ZephClock.h"
#include "ZephEngine.h"
#include "ZephGameState_GS_RESTART.h"
#include "ZephScreenShot.h"
#include "ZephSoundTest.h"
#include "ZephSubLevel.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kd_game_test
{
namespace
{
constexpr DWORD STEP_MS = 20;
DWORD MODULE_RunTime = 0;
DWORD MODULE_GameTime = 0;
DWORD MODULE_GameTimePerReading = 0;

DWORD RunTime()
{
    MODULE_RunTime += STEP_MS;
    return MODULE_RunTime;
}

DWORD GameTime()
{
    // Moved before it is returned: with 3 ms per reading, the first reading after 100020 gives
    // 100023. With 0 the time stands still between frames.
    MODULE_GameTime += MODULE_GameTimePerReading;
    return MODULE_GameTime;
}

// The state whose frames are shown: the retry question runs its own frames while the game
// state stays current behind it.
int ShownState(CKDGame& a_Game)
{
    const auto* retry = dynamic_cast<const CZephGameState_GS_RESTART*>(a_Game.GetState(GS_RESTART));
    return retry != nullptr && retry->GetBackgroundState() != nullptr ? GS_RESTART : a_Game.GetCurrentState();
}
} // namespace

void CKdDemoRunTest::TearDown()
{
    // RunGame clears the observer too, but not when an exception leaves it; the callback may refer
    // to locals of the test body that are gone by now.
    m_Host->SetFrameObserver(nullptr);
    CKdGameTest::TearDown();
}

bool CKdDemoRunTest::PrepareDemoContent(int a_GameType, bool a_WithSound)
{
    for (const char* program : {"democontent", "fxraster.so"})
        testing_support::SkipTestUnlessBuilt(program);
    if (a_WithSound)
        testing_support::SkipTestUnlessBuilt("dsound.so");
    PlayAsTheHero();
    // The program lists its own file names, by which a sub level's start gives each
    // bitmap its alpha twin and colour key.
    CWexFileSystem::ListSetAsideFileNamesForTests();
    if (!InstallGlide())
        return false;
    // The demo writes its own communicator panel, default portrait and spark pictures.
    for (const char* fixtureBitmap :
         {"communic.bmp", "communic_a.bmp", "PortraitDef.bmp", "spark.bmp", "spark_a.bmp"})
        std::filesystem::remove(m_Game.HostPath("Bitmaps") / fixtureBitmap);
    // Removes Spark_01.bmp to Spark_10.bmp and their Spark_A_ twins. This has to precede the
    // demo's writing, or it would delete the demo's own pictures.
    for (int flare = 1; flare <= 10; ++flare)
        for (const char* format : {"Spark_%02d.bmp", "Spark_A_%02d.bmp"})
        {
            char name[32];
            std::snprintf(name, sizeof(name), format, flare);
            std::filesystem::remove(m_Game.HostPath("Bitmaps") / name);
        }
    if (!testing_support::WriteDemoContentInto(m_Game.Path()))
    {
        ADD_FAILURE() << "democontent failed";
        return false;
    }
    std::error_code error;
    // Without sound the copy is not tried at all. The error code overload makes a failed copy
    // return false instead of throwing.
    if (a_WithSound &&
        !std::filesystem::copy_file(zeph_sound_test::SoundModule(), m_Game.HostPath("dsound.so"),
                                    std::filesystem::copy_options::overwrite_existing, error))
    {
        ADD_FAILURE() << "dsound.so could not be copied: " << error.message();
        return false;
    }
    m_Game.WriteFile("VEDUZUV.INI", m_Game.ReadFile("VEDUZUV.INI").value_or("") +
                                        "\n[Engine]\nDriver=" + zeph_engine_test::GLIDE_DRIVER_NAME +
                                        "\nMode=640x480\n[GS_GAME]\nFadeInTime=0\n");
    m_Game.WriteFile("Settings/Player1.ini",
                     "[General]\r\nPlayerName=Tester\r\nGameType=" + std::to_string(a_GameType) + "\r\n");
    MODULE_RunTime = 100000;
    ZephSetSystemTimeFuncForTests(RunTime);
    CZephEngine::SetAutoSelectDriverAllowed(false);
    return true;
}

void CKdDemoRunTest::LengthenNextFrame(DWORD a_Ms)
{
    // Adds to the step the observer has already made for this frame: 80 makes the next frame 100
    // ms long. A call before RunGame is lost, as the clock is reset there.
    MODULE_GameTime += a_Ms;
}

void CKdDemoRunTest::StartAtSubLevel(int a_Number)
{
    std::string gameIni = m_Game.ReadFile("Settings/GAME.INI").value_or("");
    const std::string installedStart = "StartSubLevelNumber=1";
    const size_t at = gameIni.find(installedStart);
    // A failed assertion leaves only this function, with the file unchanged. The installed text is
    // what is searched for, so after a change to 3 a second call finds nothing and fails.
    ASSERT_NE(at, std::string::npos) << "GAME.INI names no start sub level";
    gameIni.replace(at, installedStart.size(), "StartSubLevelNumber=" + std::to_string(a_Number));
    m_Game.WriteFile("Settings/GAME.INI", gameIni);
}

void CKdDemoRunTest::WriteNormalPlayer()
{
    m_Game.WriteFile("Settings/Player1.ini", "[General]\r\nPlayerName=Tester\r\nGameType=0\r\n"
                                             "DifficultyLevel=1\r\n[PLAYER]\r\nHealth=10\r\nMaxHealth=10\r\n"
                                             "Life=3\r\n");
}

void CKdDemoRunTest::RunGame(std::function<void(const Frame&)> a_See, DWORD a_MsPerReading)
{
    // Each run's game clock starts again, and so does the sub levels' check of its order.
    MODULE_GameTime = 100000;
    MODULE_GameTimePerReading = a_MsPerReading;
    ZephSetGameTimeFuncForTests(GameTime);
    CZephSubLevel::ResetFrameClockForTests();
    m_Host->SetFrameObserver(
        [see = std::move(a_See)](const Frame& a_Frame)
        {
            // Stepped before the test sees the frame, so the callback already reads the next
            // frame's time.
            MODULE_GameTime += STEP_MS;
            see(a_Frame);
        });
    CZephApplication* application = CZephApplication::Instance();
    application->SetCommandLine("-game");
    application->ProcessCommandLine();
    // Returns only when the main loop ends, so the callback has to set the application's quit flag
    // at some point.
    application->Start();
    m_Host->SetFrameObserver(nullptr);
}

CKDPlayer* CKdDemoRunTest::HeroInPlay() const
{
    CKDGame* game = Game();
    if (game->GetCurrentState() != GS_GAME || game->GetCurrentSubLevel().IsNull())
        return nullptr;
    // The cast also gives null when the sub level has no player yet.
    return dynamic_cast<CKDPlayer*>(game->GetCurrentSubLevel()->GetPlayer());
}

const SStretch& CKdDemoRunTest::CountFrame()
{
    CKDGame* game = Game();
    const SStretch stretch{ShownState(*game), game->GetCurrentSubLevel().IsNotNull()
                                                  ? game->GetCurrentSubLevel()->GetName()
                                                  : std::string()};
    // Only the last stretch is compared, so a return to an earlier state opens a new one: frames A
    // A B A give three stretches and a count of 1. The list is not emptied between runs of one
    // test.
    if (m_Stretches.empty() || !(m_Stretches.back() == stretch))
    {
        m_Stretches.push_back(stretch);
        m_FramesInStretch = 0;
    }
    ++m_FramesInStretch;
    // The reference points into the vector, so a later call that adds a stretch can invalidate it.
    return m_Stretches.back();
}

bool CKdDemoRunTest::KeepFrame(const Frame& a_Frame, const std::string& a_FileName) const
{
    const std::filesystem::path shot = m_Game.HostPath(a_FileName);
    if (!zeph_testing::WriteFramePng(a_Frame, shot))
        return false;
    std::error_code error;
    std::filesystem::copy_file(shot, std::filesystem::path("/tmp") / a_FileName,
                               std::filesystem::copy_options::overwrite_existing, error);
    return !error;
}

bool HasBrightPixel(const host::HeadlessHost::Frame& a_Frame)
{
    // One colour channel above 160 is enough: 0xA10000 counts, 0xA0A0A0 does not. The top eight
    // bits are ignored.
    for (const uint32_t pixel : a_Frame.Pixels)
        if (((pixel >> 16) & 0xFF) > 160 || ((pixel >> 8) & 0xFF) > 160 || (pixel & 0xFF) > 160)
            return true;
    return false;
}
} // namespace kd_game_test
