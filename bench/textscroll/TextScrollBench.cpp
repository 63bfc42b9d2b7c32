// One firing of a text scroller's cell into a 256 x 256 world texture: the texture is
// restored from its backup and the text printed at the next offset. The framework runs on
// the Glide driver library and the headless host in a temporary game folder; the
// framework's test application stands in for the game's.
#include "BenchGameFolder.h"
#include "BenchTexturedRoom.h"
#include "TempGameFolder.h"
#include "WexFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephSubLevel.h"
#include "ZephTestApplication.h"
#include "ZephTextAnimator.h"

#include "host/HeadlessHost.h"
#include "World/kyWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr const char* TEXTURE_NAME = "Sign";
constexpr int TEXTURE_SIDE = 256;
constexpr int FIRING_INTERVAL = 100;

// The engine wrapper on the driver in 640 x 480, a sub level of the world, and a ticker in it.
class TickerFixture
{
public:
    TickerFixture()
    {
        const bool prepared = BenchPrepareGlideFolder(m_Game);
        CWexFileSystem::GetInstance()->SetBaseFolder(".");
        host::UseFreshHeadlessHost();
        CZephEngine::SetAutoSelectDriverAllowed(false);
        CWexMainWindow* window = CWexMainWindow::CreateInstance();
        bool userAbort = true;
        if (!prepared || !window->Create(nullptr, "Kadro", 640, 480, false) ||
            !CZephEngine::Instance()->Init(nullptr, *window, userAbort))
            return;
        CZephApplication::Instance()->GetGame()->CreateScriptEnv();
        m_World = BenchTexturedRoom(TEXTURE_NAME, TEXTURE_SIDE);
        if (m_World == nullptr)
            return;
        m_SubLevel = new CZephSubLevel("SubLevel1_1");
        m_SubLevel->SetWorld(m_World);
        const SZephTextureTextScrollerEntity entity = {
            "Ticker1", nullptr, {0, 0, 0}, 0, 0, 3, 0, 0, TEXTURE_NAME, "Arial", "Welkom in Nachtmoor",
            0,         1,       0};
        m_Ticker = CZephTextureTextScrollAnimator::CreateFromEntity(&entity);
        if (m_Ticker == nullptr)
            return;
        m_SubLevel->AddGameObject(m_Ticker);
        m_Ready = true;
    }
    ~TickerFixture()
    {
        if (m_SubLevel.IsNotNull())
        {
            m_SubLevel->SetWorld(nullptr);
            m_SubLevel->Exit();
        }
        m_SubLevel = nullptr;
        kyWorld_Free(m_World);
        CZephEngine::ResetForTests();
        ZephResetApplicationForTests();
        CWexMainWindow::ResetForTests();
    }
    TickerFixture(const TickerFixture&) = delete;
    TickerFixture& operator=(const TickerFixture&) = delete;

    bool Ready() const { return m_Ready; }
    // One frame call a firing interval after the last: the cell fires.
    void Fire()
    {
        m_Now += FIRING_INTERVAL;
        m_Ticker->OnFrameCall(m_Now, FIRING_INTERVAL);
    }

private:
    testing_support::TempGameFolder m_Game;
    kyWorld* m_World = nullptr;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    CZephGO* m_Ticker = nullptr;
    int m_Now = 1000;
    bool m_Ready = false;
};

// One run for the whole program: the window class is registered once per process.
TickerFixture& Ticker()
{
    static TickerFixture fixture;
    return fixture;
}

void BM_TextScrollerFiring(benchmark::State& a_State)
{
    TickerFixture& ticker = Ticker();
    if (!ticker.Ready())
    {
        a_State.SkipWithError("the engine or the ticker cannot be made");
        return;
    }
    for (auto _ : a_State)
        ticker.Fire();
    a_State.SetItemsProcessed(a_State.iterations());
    a_State.counters["pixels/s"] = benchmark::Counter(
        static_cast<double>(a_State.iterations()) * TEXTURE_SIDE * TEXTURE_SIDE, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(BM_TextScrollerFiring)->Unit(benchmark::kMicrosecond);
