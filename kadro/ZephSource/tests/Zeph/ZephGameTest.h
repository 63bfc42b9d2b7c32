#pragma once
// Fixture of the game's tests: the engine wrapper on the headless host with the test
// application, whose game records what the framework asks of it and makes states that
// tests can steer: they count their calls, finish after a number of frames, and the
// retry question answers the code a test gives. The system time of fades and messages
// is a test clock that moves on by a step at every reading.

#include "ZephEngineTest.h"

#include "ZephApplication.h"
#include "ZephGame.h"
#include "ZephGameState.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephGameState_GS_RESTART.h"
#include "ZephTestApplication.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zeph_game_test
{
// Frame counting shared by the test states: finished once a_Frames frames ran (never
// for -1).
struct SFrameCount
{
    int m_Frames = 0;
    int m_FramesToFinish = -1;
    bool Finished() const { return m_FramesToFinish >= 0 && m_Frames >= m_FramesToFinish; }
};

class CTestState : public CZephGameState
{
public:
    using CZephGameState::CZephGameState;

    void DoHandle(bool a_FirstTime) override;
    void DoEnter() override { ++m_Enters; }
    void DoLeave() override { ++m_Leaves; }
    bool DoUseFade() override { return m_UseFade; }
    bool DoIsFinished() override;
    DWORD DoGetFrameWait() override
    {
        m_FrameWaitFrames.push_back(m_Count.m_Frames);
        return 0;
    }

    SFrameCount m_Count;
    // The frame count at each wait for the next frame.
    std::vector<int> m_FrameWaitFrames;
    int m_Enters = 0;
    int m_Leaves = 0;
    int m_FinishedQuestions = 0;
    std::vector<bool> m_FirstTimes;
    bool m_UseFade = true;
    // Runs at the start of every frame.
    std::function<void()> m_OnFrame;
};

class CTestPause : public CZephGameState_GS_PAUSE
{
public:
    using CZephGameState_GS_PAUSE::CZephGameState_GS_PAUSE;

    void DoHandle(bool a_FirstTime) override;

    SFrameCount m_Count;
    std::vector<CZephGameState*> m_Backgrounds;
};

class CTestRestart : public CZephGameState_GS_RESTART
{
public:
    using CZephGameState_GS_RESTART::CZephGameState_GS_RESTART;

    void DoHandle(bool a_FirstTime) override;

    SFrameCount m_Count;
    int m_Answer = MODAL_RETRY;
};

class CTestFactory : public CZephGOFactory
{
public:
    using CZephGOFactory::CZephGOFactory;
    CZephGO* Create(CZephWayPointSystem* /*a_WayPointSystem*/, void* /*a_Entity*/) override
    {
        return nullptr;
    }
};

class CRecordingGame : public CZephTestGame
{
public:
    using CZephGame::AddGOFactory;

    template <class T> T* State(int a_State) const { return dynamic_cast<T*>(GetState(a_State)); }

    std::vector<std::string> m_Calls;
    // The entity class names that DoRegisterGOFactories registers.
    std::vector<std::string> m_FactoryNames;
    // DoCreatePlayer answers null instead of the test player.
    bool m_NoPlayer = false;
    // Runs in DoOnInit, when the states are there: a run of Start steers them here.
    std::function<void()> m_OnInit;

protected:
    void DoOnInit() override
    {
        m_Calls.push_back("DoOnInit");
        if (m_OnInit)
            m_OnInit();
    }
    CZephGO* DoCreatePlayer() override { return m_NoPlayer ? nullptr : CZephTestGame::DoCreatePlayer(); }
    void DoAddPreloadActors() override;
    void DoRegisterGOFactories() override;
    CZephGameState* DoCreateGameState(CZephGame* a_Game, int a_State, const std::string& a_Name) override;
};

// Presses the actions a test asks for, once each.
class CSteeringInput : public CZephTestInput
{
public:
    bool IsQuitPressed() override { return Take(m_Quit); }
    bool IsMenuPressed(int /*a_ExtraKey*/) override { return Take(m_Menu); }
    bool IsPausePressed(int /*a_ExtraKey*/) override { return Take(m_Pause); }

    bool m_Quit = false;
    bool m_Menu = false;
    bool m_Pause = false;

private:
    static bool Take(bool& a_Pressed) { return std::exchange(a_Pressed, false); }
};

class CZephGameTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine in the mode with the game's bitmaps, then the application with the
    // recording game, initialised. Further text of the default settings file first.
    void StartGame(const std::string& a_DefaultIni = std::string(), const std::string& a_Mode = "640x480");
    // After StartGame: the game of "-game" on the level structure in GS_GAME, its intro and
    // results one frame each.
    CRecordingGame* EnterGameMode();
    // The application's recording game, made with the application on the first call.
    CRecordingGame* Game() const;
    CSteeringInput* Input() const;
    CTestState* TestState(int a_State) const { return Game()->State<CTestState>(a_State); }

    // The test clock: its time now and how far each reading moves it on.
    static DWORD& Now();
    static DWORD& Step();

    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

private:
    // The test clock and the recording game's application; a restarted run needs them
    // again.
    static void InstallHooks();
};
} // namespace zeph_game_test
