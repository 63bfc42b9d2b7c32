#include "BenchGameRun.h"

#include "BenchGameFolder.h"
#include "RunFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"

#include "host/HeadlessHost.h"

CBenchGameRun::CBenchGameRun(const std::string& a_Settings)
{
    if (!testing_support::WriteDemoContentInto(m_Folder.Path()) || !BenchPrepareGlideFolder(m_Folder))
        return;
    m_Folder.WriteFile("VEDUZUV.INI", m_Folder.ReadFile("VEDUZUV.INI").value_or("") + a_Settings);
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
    application->InitializeLevelStructure();
    m_Game->SetCurrentState(GS_GAME);
    m_Ready = m_Game->GetCurrentSubLevel()->GetPlayer() != nullptr;
}

int CBenchGameRun::GetFrameCount() const
{
    return m_Host->GetFrameCount();
}
