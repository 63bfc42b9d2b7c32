#include "BenchGameRun.h"

#include "BenchGameFolder.h"
#include "RunFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"

#include "host/HeadlessHost.h"

#include <ctime>

namespace
{
double Milliseconds(clockid_t a_Clock)
{
    timespec now = {};
    clock_gettime(a_Clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The game settings file's start sub level, as the menu sets it to resume a game.
void SetStartSubLevel(const testing_support::TempGameFolder& a_Folder, int a_SubLevelNr)
{
    const std::string key = "StartSubLevelNumber=";
    std::string game = a_Folder.ReadFile("Settings/GAME.INI").value_or("");
    const size_t at = game.find(key);
    if (at == std::string::npos)
        return;
    const size_t end = game.find_first_of("\r\n", at);
    game.replace(at, end == std::string::npos ? std::string::npos : end - at,
                 key + std::to_string(a_SubLevelNr));
    a_Folder.WriteFile("Settings/GAME.INI", game);
}
} // namespace

SBenchTimes BenchTimesNow()
{
    return {Milliseconds(CLOCK_THREAD_CPUTIME_ID), Milliseconds(CLOCK_MONOTONIC)};
}

CBenchGameRun::CBenchGameRun(const std::string& a_Settings, int a_StartSubLevelNr)
{
    if (!testing_support::WriteDemoContentInto(m_Folder.Path()) || !BenchPrepareGlideFolder(m_Folder))
        return;
    m_Folder.WriteFile("VEDUZUV.INI", m_Folder.ReadFile("VEDUZUV.INI").value_or("") + a_Settings);
    if (a_StartSubLevelNr != 1)
        SetStartSubLevel(m_Folder, a_StartSubLevelNr);
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
    m_Host = &host::UseFreshHeadlessHost();
    CZephEngine::SetAutoSelectDriverAllowed(false);
    CWexMainWindow* window = CWexMainWindow::CreateInstance();
    bool userAbort = false;
    if (!window->Create(nullptr, "Kadro", 640, 480, false) ||
        !CZephEngine::Instance()->Init(nullptr, *window, userAbort))
        return;
    CZephApplication* application = CZephApplication::Instance();
    m_Game = application->GetGame();
    m_Game->Init();
    const SBenchTimes start = BenchTimesNow();
    application->InitializeLevelStructure();
    const SBenchTimes end = BenchTimesNow();
    m_FirstLoad = {end.CpuMs - start.CpuMs, end.WallMs - start.WallMs};
    m_Game->SetCurrentState(GS_GAME);
    m_Ready = m_Game->GetCurrentSubLevel()->GetPlayer() != nullptr;
}

int CBenchGameRun::GetFrameCount() const
{
    return m_Host->GetFrameCount();
}
