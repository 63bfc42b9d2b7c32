/*
 * Draws the loading screen while a long load keeps the main loop from running. Loading steps call
 * the static UpdateWhileLoading, which finds the loading state through the application and asks it
 * for a frame. The first frame prepares the font, text and bitmaps; each later one turns the time
 * since the start into a progress value and draws the values crossed since the call before.
 * m_LastFrameTime, set by ComputeProgress, both spaces the frames and tells that the first one has
 * got that far.
 */
#include "ZephGameState_GS_LOADING.h"

#include "KdRandom.h"
#include "WexAssert.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephBitmapMgr.h"
#include "ZephBuiltinNames.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephLoadUpdater.h"
#include "ZephText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr DWORD MODULE_MIN_FRAME_INTERVAL = 100;
constexpr double MODULE_CYCLE_SECONDS = 5.0;
constexpr int MODULE_MAX_PROGRESS = 99;
constexpr int MODULE_PROGRESS_STEPS = 100;
constexpr int MODULE_DRAWN_STEP = 10;
// The progress value moves on every 50 ms.
constexpr DWORD MODULE_PROGRESS_STEP_TIME =
    static_cast<DWORD>(MODULE_CYCLE_SECONDS * 1000.0) / MODULE_PROGRESS_STEPS;
// In double: 49 pixels at a height of 480, 62 at 600.
constexpr double MODULE_FONT_HEIGHT_FACTOR = 0.104166664;
constexpr int MODULE_WAIT_TEXT = 46;
constexpr const char* MODULE_PROGRESS_BITMAP = "progress.bmp";
constexpr const char* MODULE_PROGRESS_ALPHA_BITMAP = "progress_a.bmp";
constexpr int MODULE_STEP_LINE_HEIGHT = 20;
constexpr kyRGBA MODULE_WHITE{255.0f, 255.0f, 255.0f, 255.0f};

int ReadFadeTime(const char* a_Key, float a_DefaultSeconds, const std::string& a_Section)
{
    // The setting is in seconds and the state wants whole milliseconds: 0.25 becomes 250.
    return static_cast<int>(CWexFloatSetting(a_Key, a_Section, a_DefaultSeconds, 0.0f, 10.0f).GetFloat() *
                            1000.0f);
}

// The bitmap of the manager, loaded when absent; null, logged, when it cannot be.
CWexRCPointer<CZephBitmap> LoadBitmap(const char* a_Name)
{
    CZephBitmapMgr* manager = CZephEngine::Instance()->GetBitmapMgr();
    CWexRCPointer<CZephBitmap> bitmap = manager->FindBitmap(a_Name);
    if (bitmap.IsNull())
        bitmap = manager->AddBitmapFromFile(a_Name);
    if (bitmap.IsNull())
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("CZephGameState_GS_LOADING::DoLoadBitmaps() : %s not loaded, no progress bar", a_Name));
    return bitmap;
}
} // namespace

CZephGameState_GS_LOADING::CZephGameState_GS_LOADING(CZephGame* a_Game, int a_State,
                                                     const std::string& a_Name)
    : CZephGameState(a_Game, a_State, a_Name)
{
    SetFadeInTime(ReadFadeTime("FadeInTime", 0.0f, a_Name));
    SetFadeOutTime(ReadFadeTime("FadeOutTime", 1.0f, a_Name));
    // The callback is a plain static function that carries no object, so UpdateWhileLoading has to
    // look the state up itself.
    CZephLoadSteps::SetLoadingFrame(&CZephGameState_GS_LOADING::UpdateWhileLoading);
}

CZephGameState_GS_LOADING::~CZephGameState_GS_LOADING()
{
    CZephLoadSteps::SetLoadingFrame(nullptr);
}

void CZephGameState_GS_LOADING::UpdateWhileLoading()
{
    const CZephApplication* application = CZephApplication::FindInstance();
    if (!application)
        return;
    const CZephGame* game = application->GetGame();
    if (game->GetCurrentState() != GS_LOADING)
        return;
    auto* loading = dynamic_cast<CZephGameState_GS_LOADING*>(game->GetState(GS_LOADING));
    WEXASSERT(loading != 0);
    // The time is empty until ComputeProgress has run once, so steps loaded during the first
    // preparations draw nothing. The unsigned difference survives the timer's wrap: from
    // 4294967290 to 100 it is 106.
    if (!loading->m_LastFrameTime ||
        ZephGetSystemTime() - *loading->m_LastFrameTime < MODULE_MIN_FRAME_INTERVAL)
        return;
    if (loading->GetEntered())
        loading->Handle();
}

void CZephGameState_GS_LOADING::DoHandle(bool a_FirstTime)
{
    // Work inside a frame, such as loading a bitmap, can reach a loading step and come back here;
    // the nested call does nothing.
    if (m_InHandle)
        return;
    m_InHandle = true;
    try
    {
        HandleLoadingFrame(a_FirstTime);
    }
    catch (...)
    {
        // Left true, the flag would make every later call return at once and the screen would
        // stand still.
        m_InHandle = false;
        throw;
    }
    m_InHandle = false;
}

void CZephGameState_GS_LOADING::HandleLoadingFrame(bool a_FirstTime)
{
    if (a_FirstTime)
    {
        // Taken before the bitmaps and the font load, so their time counts: if they need 220 ms,
        // the first value computed is 4.
        m_StartTime = ZephGetSystemTime();
        m_Progress = 0;
        m_ShownProgress = 0;
        DoLoadBitmaps();
        HandleOneFrame();
    }
    DoAddBitmapsToWorld();
    std::string reply;
    // Runs before the early return below, so messages are handled even when no new value is due.
    CZephApplication::Instance()->ProcessMessages(false, reply);
    m_Progress = ComputeProgress();
    if (m_Progress == m_ShownProgress)
        return;
    // The first value and every tenth crossed; the value reached is drawn by a later
    // call. The values wrap from 99 to 0.
    for (int progress = m_ShownProgress; progress != m_Progress;
         progress = (progress + 1) % MODULE_PROGRESS_STEPS)
    {
        // From 17 to 32 this draws 17, 20 and 30; from 95 to 3, across the wrap, it draws 95 and
        // 0.
        if (progress == m_ShownProgress || progress % MODULE_DRAWN_STEP == 0)
            DrawFrame(progress);
    }
    m_ShownProgress = m_Progress;
}

DWORD CZephGameState_GS_LOADING::DoGetFrameWait()
{
    if (!m_StartTime)
        return 0;
    const DWORD elapsed = ZephGetSystemTime() - *m_StartTime;
    // After 120 ms the wait is 30 ms; exactly on a step it is the full 50, never 0.
    return MODULE_PROGRESS_STEP_TIME - elapsed % MODULE_PROGRESS_STEP_TIME;
}

int CZephGameState_GS_LOADING::ComputeProgress()
{
    const DWORD now = ZephGetSystemTime();
    // Noted even when no frame gets drawn, so the 100 ms interval counts from the last
    // computation.
    m_LastFrameTime = now;
    const DWORD elapsed = m_StartTime ? now - *m_StartTime : 0;
    const double seconds = static_cast<double>(elapsed) * 0.001;
    // After 6230 ms the second cycle is 1.23 seconds old, which gives 24.
    const int progress =
        static_cast<int>(std::fmod(seconds, MODULE_CYCLE_SECONDS) * 100.0 / MODULE_CYCLE_SECONDS);
    // The loop in HandleLoadingFrame wraps after 99 and stops only on an equal value, so 100 would
    // keep it running forever.
    return std::clamp(progress, 0, MODULE_MAX_PROGRESS);
}

void CZephGameState_GS_LOADING::DrawFrame(int a_Progress)
{
    CZephEngine* engine = CZephEngine::Instance();
    engine->BeginFrame();
    CZephConsole& console = CZephApplication::Instance()->GetConsole();
    // The console comes first, so that the bar and the text lie over it.
    if (console.IsVisible())
        console.Render();
    DoRenderProgress(a_Progress);
    DoRenderText();
    if (GET_GLOBAL_SETTING_DebugLoading().GetInt() != 0)
        PrintLoadSteps();
    DoFade(GetGame()->GetEmptySubLevel());
    engine->EndFrame();
}

void CZephGameState_GS_LOADING::PrintLoadSteps()
{
    CZephEngine* engine = CZephEngine::Instance();
    for (int i = 0; i < CZephLoadSteps::GetStackSize(); ++i)
    {
        std::string line = CZephLoadSteps::GetStep(i);
        if (i == 0)
        {
            // Measured to the last progress computation, not to the present moment.
            const DWORD spent = m_StartTime && m_LastFrameTime ? *m_LastFrameTime - *m_StartTime : 0;
            line = WexFormat("%s; %.2f seconds", line.c_str(), static_cast<double>(spent) * 0.001);
        }
        // The lines stack upwards from the bottom edge: at a height of 480 the outermost step is
        // at 460, the next at 440.
        engine->PrintText(0, engine->GetHeight() - MODULE_STEP_LINE_HEIGHT * (i + 1), line, false);
    }
}

void CZephGameState_GS_LOADING::HandleOneFrame()
{
    if (GET_GLOBAL_SETTING_DebugSkipFonts().GetInt() != 0)
    {
        if (GET_GLOBAL_SETTING_DebugFont().GetInt() != 0)
            WexTrace("CZephGameState_GS_LOADING::HandleOneFrame(): don't create font");
        return;
    }
    // The font is kept once created, with the height worked out then; the text and its place are
    // renewed on every call.
    if (m_Font.IsNull())
    {
        const int height = static_cast<int>(CZephEngine::Instance()->GetHeight() * MODULE_FONT_HEIGHT_FACTOR);
        m_Font = CZephFont::CreateAlways(FONT_NAME_1.GetName(), height, 0, true);
    }
    m_Text = ZephGetText(MODULE_WAIT_TEXT, std::string(), false);
    // Positions are fractions of the screen: a text 0.3 wide starts at 0.35.
    m_TextX = (1.0f - m_Font->GetTextWidth(m_Text)) * 0.5f;
    m_TextY = (1.0f - m_Font->GetTextHeight(m_Text)) * 0.5f;
}

void CZephGameState_GS_LOADING::DoRenderText()
{
    if (m_Font.IsNotNull())
        m_Font->PrintTextRelative(m_Text, m_TextX, m_TextY, MODULE_WHITE);
}

void CZephGameState_GS_LOADING::DoLoadBitmaps()
{
    m_ProgressBitmap = LoadBitmap(MODULE_PROGRESS_BITMAP);
    m_ProgressAlphaBitmap = LoadBitmap(MODULE_PROGRESS_ALPHA_BITMAP);
    // Without the alpha bitmap the progress bitmap is still drawn, just without that channel.
    if (m_ProgressBitmap.IsNotNull() && m_ProgressAlphaBitmap.IsNotNull())
        m_ProgressBitmap->SetAlphaBitmap(m_ProgressAlphaBitmap);
    // The width is kept apart because DoRenderProgress overwrites m_BarRight for each frame.
    m_BarWidth = 0.4f;
    m_BarLeft = 0.3f;
    m_BarRight = 0.7f;
    m_BarTop = 0.8f;
    m_BarBottom = 0.82f;
}

void CZephGameState_GS_LOADING::DoAddBitmapsToWorld()
{
    if (m_ProgressBitmap.IsNull())
        return;
    const CZephGame::SubLevelPointer subLevel = GetGame()->GetEmptySubLevel();
    // This step runs on every call, so the test keeps the bitmap from being added again and again.
    if (!subLevel->GetBitmapHasBeenAdded(m_ProgressBitmap))
        subLevel->AddBitmap(m_ProgressBitmap);
}

void CZephGameState_GS_LOADING::DoRenderProgress(int a_Percent)
{
    if (m_ProgressBitmap.IsNull())
        return;
    // At 50 the right edge is 0.5 * 0.4 + 0.3 = 0.5; at 0 it meets the left edge and the bar has
    // no width.
    m_BarRight = static_cast<float>(a_Percent) * 0.01f * m_BarWidth + m_BarLeft;
    const float alpha = KdRandomRange(180.0f, 255.0f);
    CZephEngine::Instance()->DrawBitmap(m_ProgressBitmap, m_BarLeft, m_BarRight, m_BarTop, m_BarBottom,
                                        nullptr, alpha);
}
