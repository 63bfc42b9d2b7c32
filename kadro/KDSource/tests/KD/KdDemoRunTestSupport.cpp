#include "KdDemoRunTest.h"

#include "ZephActorSettings.h"
#include "ZephClock.h"
#include "ZephEngine.h"
#include "ZephScreenShot.h"

#include <cstdlib>
#include <filesystem>

namespace kd_game_test
{
namespace
{
DWORD MODULE_RunTime = 0;

DWORD RunTime()
{
    MODULE_RunTime += 20;
    return MODULE_RunTime;
}
} // namespace

void CKdDemoRunTest::TearDown()
{
    m_Host->SetFrameObserver(nullptr);
    // The actor settings cache is made once per run.
    CZephActorSettings::ResetForTests();
    CKdGameTest::TearDown();
}

bool CKdDemoRunTest::PrepareDemoContent(int a_GameType)
{
    const std::filesystem::path writer = testing_support::RunFolderFile("democontent");
    if (writer.empty() || !std::filesystem::exists(writer) || !InstallGlide())
        return false;
    const std::string command =
        "cd '" + m_Game.Path().string() + "' && '" + writer.string() + "' > /dev/null";
    if (std::system(command.c_str()) != 0)
        return false;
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

bool CKdDemoRunTest::KeepFrame(const host::HeadlessHost::Frame& a_Frame, const std::string& a_FileName) const
{
    const std::filesystem::path shot = m_Game.HostPath(a_FileName);
    if (!zeph_testing::WriteFramePng(a_Frame, shot))
        return false;
    std::error_code error;
    std::filesystem::copy_file(shot, "/tmp/" + a_FileName, std::filesystem::copy_options::overwrite_existing,
                               error);
    return !error;
}
} // namespace kd_game_test
