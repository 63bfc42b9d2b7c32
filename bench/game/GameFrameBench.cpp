// One frame of the game state GAME on Level1_1 of the demo content as a run plays it: the
// sub level's frame call with its player, the objects' render pass, the world drawn
// through the player's camera, the messages, and the frame presented on the headless
// screen in 640 x 480. The game enters the level through the level structure of its
// settings file, as at the start of a run. Skipped when the driver or the demo content
// program is not built.
#include "BenchGameFolder.h"
#include "RunFolder.h"
#include "TempGameFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"

#include "host/HeadlessHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// The demo content, laid out by its own program in the game folder; false when it is not
// built or fails.
bool WriteDemoContent(const testing_support::TempGameFolder& a_Game)
{
    return testing_support::WriteDemoContentInto(a_Game.Path());
}

// The game started on the level and in GS_GAME, faded in.
class CGameRun
{
public:
    CGameRun()
    {
        if (!WriteDemoContent(m_Game) || !BenchPrepareGlideFolder(m_Game))
            return;
        // The fade-in is no part of the measure.
        m_Game.WriteFile("VEDUZUV.INI",
                         m_Game.ReadFile("VEDUZUV.INI").value_or("") + "[GS_GAME]\nFadeInTime=0\n");
        CWexFileSystem::GetInstance()->SetBaseFolder(".");
        m_Host = &host::UseFreshHeadlessHost();
        CZephEngine::SetAutoSelectDriverAllowed(false);
        CWexMainWindow* window = CWexMainWindow::CreateInstance();
        bool userAbort = false;
        if (!window->Create(nullptr, "Kadro", 640, 480, false) ||
            !CZephEngine::Instance()->Init(nullptr, *window, userAbort))
            return;
        CZephApplication* application = CZephApplication::Instance();
        m_GameObject = application->GetGame();
        m_GameObject->Init();
        application->InitializeLevelStructure();
        m_GameObject->SetCurrentState(GS_GAME);
        m_Ready = m_GameObject->GetCurrentSubLevel()->GetPlayer() != nullptr;
    }
    CGameRun(const CGameRun&) = delete;
    CGameRun& operator=(const CGameRun&) = delete;

    bool IsReady() const { return m_Ready; }
    CZephGame& Game() const { return *m_GameObject; }
    int GetFrameCount() const { return m_Host->GetFrameCount(); }

private:
    testing_support::TempGameFolder m_Game;
    host::HeadlessHost* m_Host = nullptr;
    CZephGame* m_GameObject = nullptr;
    bool m_Ready = false;
};

void BM_GameFrameLevel1_1(benchmark::State& a_State)
{
    // The engine starts once per process.
    static CGameRun* run = new CGameRun();
    if (!run->IsReady())
    {
        a_State.SkipWithError("fxraster.so or democontent is not built, or the level has no player");
        return;
    }
    const int framesBefore = run->GetFrameCount();
    for (auto _ : a_State)
        run->Game().HandleCurrentState();
    if (run->GetFrameCount() - framesBefore != static_cast<int>(a_State.iterations()))
        a_State.SkipWithError("a frame was not presented");
    a_State.SetItemsProcessed(a_State.iterations());
}
BENCHMARK(BM_GameFrameLevel1_1)->Unit(benchmark::kMillisecond);
} // namespace
