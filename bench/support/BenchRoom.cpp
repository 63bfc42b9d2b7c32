#include "BenchRoom.h"

#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"

#include "host/HeadlessHost.h"

#include <filesystem>

CWexRCPointer<CZephSubLevel> BenchEnterRoom(const testing_support::TempGameFolder& a_Game,
                                            const std::string& a_World, bool a_WithScripts)
{
    a_Game.WriteFile("Levels/Room.bsp", a_World);
    std::filesystem::create_directories(a_Game.HostPath("Settings"));
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
    host::UseFreshHeadlessHost();
    CZephEngine::SetAutoSelectDriverAllowed(false);
    // The application may have made the main window already.
    CWexMainWindow* window =
        CWexMainWindow::FindInstance() ? CWexMainWindow::FindInstance() : CWexMainWindow::CreateInstance();
    bool userAbort = false;
    if (!window->Create(nullptr, "Kadro", 640, 480, false) ||
        !CZephEngine::Instance()->Init(nullptr, *window, userAbort))
        return nullptr;
    CWexRCPointer<CZephSubLevel> subLevel(new CZephSubLevel("SubLevel1_1"));
    subLevel->SetWorldFileName(".\\Levels\\Room.bsp");
    if (!subLevel->CreateWorldFromFile())
        return nullptr;
    if (a_WithScripts)
        CZephApplication::Instance()->GetGame()->CreateScriptEnv();
    CZephEngine::Instance()->AddSubLevel(subLevel);
    return subLevel;
}
