/*
 * Gives the game tests a clock they control, an application that makes the recording game and the
 * steering input, and states that log their frames around the framework's own handling. SetUp sets
 * the clock and installs the hooks; StartGame then writes the bitmaps, starts the engine and
 * initialises the game, and EnterGameMode has to come after it. The clock is two file-level
 * variables handed out by reference, so a test can move time while the game runs.
 */
#include "ZephGameTest.h"

#include "ZephClock.h"
#include "ZephGameState_GS_NONE.h"

namespace zeph_game_test
{
namespace
{
DWORD MODULE_Now = 0;
DWORD MODULE_Step = 0;

DWORD TestTime()
{
    // The reading is taken before the step is added, so with SetUp's values successive calls give
    // 100000, 100100, 100200.
    const DWORD now = MODULE_Now;
    MODULE_Now += MODULE_Step;
    return now;
}

CZephApplication* MakeApplication()
{
    class CApplication : public CZephTestApplication
    {
    protected:
        CZephGame* DoCreateGame() override { return new CRecordingGame(); }
        CZephInput* DoCreateInput() override { return new CSteeringInput(); }
    };
    return new CApplication();
}
} // namespace

void CTestState::DoHandle(bool a_FirstTime)
{
    // The callback runs before the counter moves, so during the first frame it sees m_Frames at 0.
    if (m_OnFrame)
        m_OnFrame();
    m_FirstTimes.push_back(a_FirstTime);
    ++m_Count.m_Frames;
    CZephGameState::DoHandle(a_FirstTime);
}

bool CTestState::DoIsFinished()
{
    ++m_FinishedQuestions;
    return m_Count.Finished();
}

void CTestPause::DoHandle(bool a_FirstTime)
{
    ++m_Count.m_Frames;
    m_Backgrounds.push_back(GetBackgroundState());
    CZephGameState_GS_PAUSE::DoHandle(a_FirstTime);
    // Asked after the base class has handled the frame, so a limit of 1 still gives the pause one
    // full frame.
    if (m_Count.Finished())
        SetDone();
}

void CTestRestart::DoHandle(bool a_FirstTime)
{
    ++m_Count.m_Frames;
    CZephGameState_GS_RESTART::DoHandle(a_FirstTime);
    if (m_Count.Finished())
    {
        // The answer goes in before SetDone, so the code is in place once the state counts as
        // done.
        SetModalCode(m_Answer);
        SetDone();
    }
}

void CRecordingGame::DoAddPreloadActors()
{
    m_Calls.push_back("DoAddPreloadActors");
    m_PreloadActorFiles.push_back("spiderg.act");
}

void CRecordingGame::DoRegisterGOFactories()
{
    m_Calls.push_back("DoRegisterGOFactories");
    for (const std::string& name : m_FactoryNames)
        AddGOFactory(new CTestFactory(CEntityName(name)));
}

CZephGameState* CRecordingGame::DoCreateGameState(CZephGame* a_Game, int a_State, const std::string& a_Name)
{
    m_Calls.push_back(a_Name);
    // Pause, restart and GS_NONE are not CTestState objects, so TestState gives null for them; use
    // State with the matching class.
    switch (a_State)
    {
    case GS_NONE:
        return new CZephGameState_GS_NONE(a_Game, a_State, a_Name);
    case GS_PAUSE:
        return new CTestPause(a_Game, a_State, a_Name);
    case GS_RESTART:
        return new CTestRestart(a_Game, a_State, a_Name);
    default:
        return new CTestState(a_Game, a_State, a_Name);
    }
}

void CZephGameTest::SetUp()
{
    CZephEngineTest::SetUp();
    // The variables outlive a test, so a test that changed them must not pass its time on to the
    // next.
    MODULE_Now = 100000;
    MODULE_Step = 100;
    InstallHooks();
}

void CZephGameTest::InstallHooks()
{
    ZephSetSystemTimeFuncForTests(TestTime);
    ZephSetApplicationFactory(MakeApplication);
}

void CZephGameTest::TearDown()
{
    ExitEnteredSubLevels();
    ZephResetApplicationForTests();
    CZephEngineTest::TearDown();
}

CRecordingGame* CZephGameTest::EnterGameMode()
{
    CZephApplication* application = CZephApplication::Instance();
    application->SetCommandLine("-game");
    application->ProcessCommandLine();
    application->InitializeLevelStructure();
    CRecordingGame* game = Game();
    // With the default of -1 DoIsFinished would keep answering false and the intro would not end
    // by itself.
    TestState(GS_INTRO)->m_Count.m_FramesToFinish = 1;
    TestState(GS_RESULTS)->m_Count.m_FramesToFinish = 1;
    game->SetCurrentState(GS_GAME);
    return game;
}

void CZephGameTest::StartGame(const std::string& a_DefaultIni, const std::string& a_Mode)
{
    using zeph_engine_test::BitmapFile;
    m_Game.WriteFile("Bitmaps/black.bmp", BitmapFile(8, 8, {0, 0, 0}));
    m_Game.WriteFile("Bitmaps/black_a.bmp", BitmapFile(8, 8, {128, 128, 128}));
    m_Game.WriteFile("Bitmaps/fade.bmp", BitmapFile(8, 8, {0, 0, 0}));
    m_DefaultIni = a_DefaultIni;
    InstallHooks();
    StartEngine(a_Mode);
    // Without an engine the game stays uninitialised.
    if (m_Engine == nullptr)
        return;
    Game()->Init();
}

CRecordingGame* CZephGameTest::Game() const
{
    return dynamic_cast<CRecordingGame*>(CZephApplication::Instance()->GetGame());
}

CSteeringInput* CZephGameTest::Input() const
{
    return dynamic_cast<CSteeringInput*>(CZephApplication::Instance()->GetInput());
}

DWORD& CZephGameTest::Now()
{
    return MODULE_Now;
}

DWORD& CZephGameTest::Step()
{
    return MODULE_Step;
}
} // namespace zeph_game_test
