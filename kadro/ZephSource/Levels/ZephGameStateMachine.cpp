// The game's state machine: state changes with their fades, the intro and results
// loops, and the modal pause and retry question over GS_GAME.

#include "ZephGame.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexSourceFile.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGameState.h"
#include "ZephGameState_GS_PAUSE.h"
#include "ZephGameState_GS_RESTART.h"
#include "ZephSoundSystem.h"

namespace
{
bool TraceGameState()
{
    return GET_GLOBAL_SETTING_DebugGameState().GetInt() != 0;
}

// One pass of the application's message pump, as nested loops make it.
void PumpMessages()
{
    // ProcessMessages needs somewhere to put its reply; it is dropped here.
    std::string reply;
    CZephApplication::Instance()->ProcessMessages(false, reply);
}

// Runs frames of the state until its fade state is a_Target, starting the fade phase
// a_Fading while it is not running; a state without fades goes to a_Target at once.
// Between frames the state waits for its next one; the frame that ends the fade is
// followed at once by what comes after the fade.
void FadeCompletely(CZephGameState* a_State, int a_Fading, int a_Target)
{
    if (!a_State->DoUseFade())
    {
        // Sets the end state directly, so code that checks for the end of the fade sees the same
        // result as after a real one.
        a_State->SetFadeState(a_Target);
        return;
    }
    while (a_State->GetFadeState() != a_Target)
    {
        // A phase already under way is continued and not restarted; starting it again in every
        // pass would reset its time and the loop would not end.
        if (a_State->GetFadeState() != a_Fading)
            a_State->SetFadeState(a_Fading);
        a_State->Handle();
        // The loop keeps control until the fade is over, so without this call window messages
        // would wait that long.
        PumpMessages();
        if (a_State->GetFadeState() != a_Target)
            a_State->WaitForNextFrame();
    }
}
} // namespace

CZephGameState* CZephGame::GetState(int a_State) const
{
    WEXASSERT(a_State >= 0 && a_State < GS_NR_STATES);
    CZephGameState* state = m_States[static_cast<size_t>(a_State)];
    WEXASSERT(m_States[ a_State ] != 0);
    // The slot in m_States and the number the object was made with have to agree.
    WEXASSERT(m_States[ a_State ]->GetState()==a_State);
    return state;
}

// Changes state and returns after the fades and one ordinary frame of the new state are done.
// Asking for the state that is already current or pending does nothing.
void CZephGame::SetCurrentState(int a_State)
{
    if (TraceGameState())
        WexTrace("SetCurrentState() : must change from %s to %s", GetState(m_CurrentState)->GetName().c_str(),
                 GetState(a_State)->GetName().c_str());
    if (a_State == m_NextState)
        return;
    // The two differ while a change is being carried out, so a state that asks for yet another
    // state from within a fade frame trips this assertion.
    WEXASSERT(m_NextState == m_CurrentState);
    m_NextState = a_State;
    HandleCurrentState();
}

void CZephGame::HandleCurrentState()
{
    if (m_NextState != m_CurrentState)
    {
        if (TraceGameState())
            WexTrace("HandleCurrentState() : about to change from %s to %s",
                     GetState(m_CurrentState)->GetName().c_str(), GetState(m_NextState)->GetName().c_str());
        // The order matters. The fade-out draws the old state, so it must still be current and
        // entered; the new one must be entered before the fade-in, whose frames it draws. A state
        // that is already faded out, as after ShowResults, passes through without extra frames.
        FadeOutCurrentState();
        GetState(m_CurrentState)->Leave();
        m_PreviousState = m_CurrentState;
        m_CurrentState = m_NextState;
        GetState(m_CurrentState)->Enter();
        FadeInCurrentState();
    }
    // Also runs right after a change, so the new state gets a frame without waiting for the next
    // call.
    GetState(m_CurrentState)->Handle();
    CZephEngine::Instance()->GetSoundSystem()->UpdateSounds();
}

void CZephGame::FadeOutCurrentState()
{
    CZephGameState* state = GetState(m_CurrentState);
    if (TraceGameState())
        WexTrace("FadeOutCurrentState() : must fade out %s", state->GetName().c_str());
    FadeCompletely(state, CZephGameState::FADE_OUT, CZephGameState::FADE_IS_OUT);
}

void CZephGame::FadeInCurrentState()
{
    CZephGameState* state = GetState(m_CurrentState);
    if (TraceGameState())
        WexTrace("FadeInCurrentState() : must fade in %s", state->GetName().c_str());
    FadeCompletely(state, CZephGameState::FADE_IN, CZephGameState::FADE_IS_IN);
}

// Blocks until the intro reports that it is finished. It passes through HandleCurrentState, so
// sounds are updated along with the frames.
void CZephGame::PlayIntro()
{
    if (TraceGameState())
        WexTrace("%s (%d) : SetCurrentState( GS_INTRO )", WexSourceFileName(__FILE__), __LINE__);
    SetCurrentState(GS_INTRO);
    while (!GetState(GS_INTRO)->DoIsFinished())
    {
        WEXASSERT(GetCurrentState()==GS_INTRO);
        HandleCurrentState();
    }
}

void CZephGame::ShowResults()
{
    if (TraceGameState())
        WexTrace("%s (%d) : SetCurrentState( GS_RESULTS )", WexSourceFileName(__FILE__), __LINE__);
    SetCurrentState(GS_RESULTS);
    while (!GetState(GS_RESULTS)->DoIsFinished())
    {
        WEXASSERT(GetCurrentState()==GS_RESULTS);
        HandleCurrentState();
        // Lets the results screen sleep until its next frame is due or a message arrives.
        GetState(GS_RESULTS)->WaitForNextFrame();
    }
    // Leaves GS_RESULTS current but black; the next SetCurrentState leaves it properly and finds
    // the fade-out already done.
    FadeOutCurrentState();
}

// Guards Pause and Restart, which run on top of GS_GAME. A refusal is logged and answered with
// false, and the caller then returns without entering the modal state.
bool CZephGame::CanRunModalState(const char* a_Operation) const
{
    if (m_CurrentState != GS_GAME)
    {
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("CZephGame::%s(): %s can only be invoked during GS_GAME", a_Operation, a_Operation));
        return false;
    }
    const int fadeState = GetState(GS_GAME)->GetFadeState();
    // Just the two running phases are refused; a fade that has ended or was never started does not
    // stand in the way.
    if (fadeState == CZephGameState::FADE_IN || fadeState == CZephGameState::FADE_OUT)
    {
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("CZephGame::%s(): %s cannot be invoked while GS_GAME fades", a_Operation, a_Operation));
        return false;
    }
    return true;
}

// Runs a state in a loop of its own without touching m_CurrentState, so GS_GAME stays entered
// underneath and neither leaves nor fades. TState must be the class registered under a_State,
// otherwise the cast gives null.
template <class TState> TState* CZephGame::RunModalState(int a_State)
{
    TState* pState = dynamic_cast<TState*>(GetState(a_State));
    WEXASSERT(pState!=0);
    // Set before Enter and cleared after Leave, so the background is available for as long as the
    // modal state is entered.
    pState->SetBackgroundState(GetState(m_CurrentState));
    pState->Enter();
    for (;;)
    {
        pState->Handle();
        // Checked between the frame and the wait, so the player's answer takes effect without
        // another sleep.
        if (pState->DoIsFinished())
            break;
        pState->WaitForNextFrame();
    }
    pState->Leave();
    pState->SetBackgroundState(nullptr);
    return pState;
}

void CZephGame::Pause()
{
    if (!CanRunModalState("Pause"))
        return;
    RunModalState<CZephGameState_GS_PAUSE>(GS_PAUSE);
}

void CZephGame::Restart()
{
    WEXTRACE_SCOPE();
    if (!CanRunModalState("Restart"))
        return;
    // The code is read after the state has been left; that works because the game keeps its state
    // objects.
    const int modalCode = RunModalState<CZephGameState_GS_RESTART>(GS_RESTART)->GetModalCode();
    switch (modalCode)
    {
    case CZephGameState_GS_RESTART::MODAL_GIVE_UP:
        // GS_GAME is still the current state here, so it is the game scene that fades to black
        // before the quit flag is set.
        FadeOutCurrentState();
        CZephApplication::Instance()->SetQuit(true);
        break;
    case CZephGameState_GS_RESTART::MODAL_RETRY:
        // Just records the request; no sub level is loaded inside this call.
        m_NewSubLevelName = "restart";
        break;
    default:
        WEXASSERT_MSG(false, WexFormat("Unknown Modal Code %i", modalCode));
    }
    // Cleared once the question has been answered. A call refused by CanRunModalState returns
    // earlier and leaves the request standing.
    m_RestartRequested = false;
}
