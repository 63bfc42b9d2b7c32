/*
 * Runs the frame, wait, enter and leave steps shared by the game's states, and the fade drawn over
 * them. SetFadeState starts a phase and notes its time; a later DoFade inside a frame advances the
 * phase, computes the overlay's alpha and draws the black bitmap. Nothing moves a fade between
 * frames, so code that waits for one has to keep calling Handle. AddFadeBitmap must have added the
 * bitmap to the sub level before the overlay can be drawn.
 */
#include "ZephGameState.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexMainWindow.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"

#include "Engine/kyEngine.h"
#include "win32/MessageWait.h"

namespace
{
// A black texture stretched over the whole screen.
CZeph3DBitmapFileName MODULE_FadeBitmapFileName(ZEPH_BITMAPS_FOLDER, "fade.bmp", nullptr, false, 0, true);

constexpr float MODULE_OpaqueAlpha = 255.0f;

// How long a state waits for a message while the main window is inactive.
constexpr DWORD MODULE_InactiveWait = 100;

bool MODULE_IsWindowActive()
{
    const CWexMainWindow* window = CWexMainWindow::FindInstance();
    return window && window->IsApplicationActive();
}
} // namespace

CZephGameState::CZephGameState(CZephGame* a_Game, int a_State, const std::string& a_Name)
    : m_Name(a_Name), m_State(a_State), m_FadeLifeTime(ZEPHTIME_NONE), m_Game(a_Game)
{
}

CZephGameState::~CZephGameState()
{
    Leave();
}

void CZephGameState::Handle()
{
    WEXTRACE_SCOPE();
    if (MODULE_IsWindowActive())
    {
        const bool trace = GET_GLOBAL_SETTING_DebugGameState().GetInt() != 0;
        if (trace)
            WexTrace("CZephGameState::Handle() : before DoHandle( %s )", m_Name.c_str());
        DoHandle(m_FirstTime);
        m_FirstTime = false;
        // Taken after the frame is drawn, so GetWaitSinceLastFrame measures from the end of the
        // drawing and not from its start.
        m_LastHandleTime = ZephGetSystemTime();
        if (trace)
            WexTrace("CZephGameState::Handle() : after DoHandle( %s )", m_Name.c_str());
    }
    else if (m_State != GS_GAME)
    {
        std::string reply;
        CZephApplication::Instance()->ProcessMessages(false, reply);
    }
}

void CZephGameState::WaitForNextFrame()
{
    const CWexMainWindow* window = CWexMainWindow::FindInstance();
    if (window == nullptr)
        return;
    const DWORD wait = window->IsApplicationActive() ? DoGetFrameWait() : MODULE_InactiveWait;
    // With no handles given this is a sleep that a new window message cuts short. A wait of 0
    // skips the call, so a state that draws continuously is not held up.
    if (wait > 0)
        MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT);
}

DWORD CZephGameState::GetWaitSinceLastFrame(DWORD a_Interval) const
{
    const DWORD spent = ZephGetSystemTime() - m_LastHandleTime;
    // With an interval of 16 and 5 ms spent, 11 remain. The comparison is needed because 16 - 20
    // in unsigned arithmetic would become a huge wait.
    return spent < a_Interval ? a_Interval - spent : 0;
}

void CZephGameState::Enter()
{
    // Runs before the flags are set, so GetEntered still answers false inside DoEnter.
    DoEnter();
    m_FirstTime = true;
    m_Entered = true;
}

void CZephGameState::Leave()
{
    // Makes a second call harmless: DoLeave runs once for one Enter.
    if (!m_Entered)
        return;
    DoLeave();
    m_Entered = false;
}

void CZephGameState::SetFadeState(int a_FadeState)
{
    m_FadeState = a_FadeState;
    int lifeTime = ZEPHTIME_NONE;
    if (a_FadeState == FADE_IN)
        lifeTime = m_FadeInTime;
    else if (a_FadeState == FADE_OUT)
        lifeTime = m_FadeOutTime;
    // The duration is fixed here, so a fade time set while a phase runs counts from the next phase
    // on.
    m_FadeLifeTime = CZephLifeTime(lifeTime);
    m_FadeStartTime = ZephGetSystemTime();
}

bool CZephGameState::IsFadeIdle()
{
    // FADE_IS_OUT is not idle: the screen has to stay black, so the overlay is still drawn in
    // every frame.
    return !DoUseFade() || m_FadeState == FADE_NONE || m_FadeState == FADE_IS_IN;
}

void CZephGameState::DoHandle(bool /*a_FirstTime*/)
{
    // Made, with its fade bitmap, before the frame begins: bitmaps join the engine
    // outside frames.
    const SubLevelPointer emptySubLevel = m_Game->GetEmptySubLevel();
    CZephEngine* engine = CZephEngine::Instance();
    engine->BeginFrame();
    DoFade(emptySubLevel);
    engine->EndFrame();
}

float CZephGameState::AdvanceFade()
{
    const DWORD sinceStart = ZephGetSystemTime() - m_FadeStartTime;
    // The mask keeps the elapsed time non-negative when it becomes an int.
    const bool alive = m_FadeLifeTime.IsAlive(static_cast<int>(sinceStart & 0x7FFFFFFF));
    const float fraction = m_FadeLifeTime.GetFraction();
    switch (m_FadeState)
    {
    case FADE_IN:
        // The state moves on in the frame that finds the time used up, and that frame still draws
        // its alpha.
        if (!alive)
            m_FadeState = FADE_IS_IN;
        // At a fraction of 0.25 fading in gives 63.75 and fading out gives 191.25, so the two
        // phases mirror each other.
        return MODULE_OpaqueAlpha - (1.0f - fraction) * MODULE_OpaqueAlpha;
    case FADE_OUT:
        if (!alive)
            m_FadeState = FADE_IS_OUT;
        return (1.0f - fraction) * MODULE_OpaqueAlpha;
    case FADE_IS_OUT:
        return MODULE_OpaqueAlpha;
    default:
        // DoFade returns early for FADE_NONE and FADE_IS_IN, so arriving here means an unknown
        // state number.
        WEXASSERT_MSG(false, WexFormat("Invalid fadestate %d for state %s", m_FadeState, m_Name.c_str()));
        return 0.0f;
    }
}

void CZephGameState::DoFade(const SubLevelPointer& a_SubLevel)
{
    if (IsFadeIdle())
        return;
    // Comes before the bitmap checks so that a missing bitmap costs just the picture: the phase
    // still ends, and loops waiting for it finish.
    m_FadeAlpha = AdvanceFade();
    CZephEngine& engine = *CZephEngine::Instance();
    WEXASSERT(engine.GetInFrame());
    const CWexRCPointer<CZephBitmap> bitmap = engine.GetBitmapMgr()->FindBitmap(MODULE_FadeBitmapFileName);
    if (bitmap.IsNull())
    {
        WexLogError(__FILE__, __LINE__, "CZephGameState::DoFade() : bitmap not loaded");
        return;
    }
    if (!a_SubLevel->GetBitmapHasBeenAdded(bitmap))
    {
        WexLogError(__FILE__, __LINE__, "CZephGameState::DoFade() : bitmap not added to world");
        return;
    }
    // Text queued so far is drawn first, so that the overlay covers it as well.
    kyEngine_DrawQueuedText(engine.GetEngine());
    // The corners 0 to 1 on both axes stretch the bitmap over the whole screen.
    engine.DrawBitmap(bitmap, 0.0f, 1.0f, 0.0f, 1.0f, nullptr, m_FadeAlpha);
}

void CZephGameState::AddFadeBitmap(const SubLevelPointer& a_SubLevel)
{
    const CWexRCPointer<CZephBitmap> bitmap =
        CZephEngine::Instance()->GetBitmapMgr()->GetOrAddBitmapFromFileName(MODULE_FadeBitmapFileName);
    WEXASSERT(bitmap.IsNotNull());
    if (!a_SubLevel->GetBitmapHasBeenAdded(bitmap))
        a_SubLevel->AddBitmap(bitmap);
}
