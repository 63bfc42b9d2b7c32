#pragma once
// CZephGameState_GS_LOADING: the loading screen shown while a sub level is built. The
// loading runs in one long call, so the main loop cannot draw it: every loading step
// (CZephLoadUpdater) calls UpdateWhileLoading, which runs a frame of this state at most
// every 100 ms. A frame shows a centred text and a bar that fills every 5 seconds and
// starts again; it measures time, not the loading. The game owns the state; the state
// holds its font and the bar's bitmaps for its whole life. The game's loading and
// results screens derive from it and replace the drawing steps.

#include "ZephBitmap.h"
#include "ZephFont.h"
#include "ZephGameState.h"

#include "win32/Types.h"

#include <optional>
#include <string>

class CZephGameState_GS_LOADING : public CZephGameState
{
public:
    using FontPointer = CWexRCPointer<CZephFont>;
    using BitmapPointer = CWexRCPointer<CZephBitmap>;

    // Reads "FadeInTime" (default 0 s) and "FadeOutTime" (1 s), each 0 to 10 s, from the
    // section named after the state in the default settings file, and makes the loading
    // steps reach UpdateWhileLoading.
    CZephGameState_GS_LOADING(CZephGame* a_Game, int a_State, const std::string& a_Name);
    // The loading steps no longer reach the state.
    ~CZephGameState_GS_LOADING() override;

    // A frame of the game's loading state, when it is the current state, has been
    // entered, has drawn its first frame and last computed its progress at least 100 ms
    // ago (system time, unsigned, so the timer's wrap does not matter).
    static void UpdateWhileLoading();

    // The loading frame, unless one is running already (a step loaded inside a frame).
    void DoHandle(bool a_FirstTime) override;
    // Until the progress value next moves (every 50 ms); 0 before the first frame.
    DWORD DoGetFrameWait() override;

    // The drawing steps, which the game's screens replace.
    // First frame: the font (face "Font1", 5/48 of the screen height: 49 pixels at 480) and
    // game text 46, centred; nothing with DebugSkipFonts.
    virtual void HandleOneFrame();
    // Inside a frame: the text in opaque white, when there is a font.
    virtual void DoRenderText();
    // First frame: "progress.bmp" with "progress_a.bmp" as its alpha channel, and the
    // bar's place. A missing bitmap is logged and leaves the bar undrawn.
    virtual void DoLoadBitmaps();
    // Every frame: the bar's bitmap added to the game's empty sub level.
    virtual void DoAddBitmapsToWorld();
    // Inside a frame: the bar filled to a_Percent, with a flickering alpha.
    virtual void DoRenderProgress(int a_Percent);

    // None before the first frame.
    std::optional<DWORD> GetStartTime() const { return m_StartTime; }
    std::optional<DWORD> GetLastFrameTime() const { return m_LastFrameTime; }
    int GetProgress() const { return m_Progress; }
    int GetShownProgress() const { return m_ShownProgress; }
    const std::string& GetText() const { return m_Text; }
    const FontPointer& GetFont() const { return m_Font; }
    const BitmapPointer& GetProgressBitmap() const { return m_ProgressBitmap; }
    float GetBarRight() const { return m_BarRight; }

protected:
    std::string m_Text;
    FontPointer m_Font;
    float m_TextX = 0.0f;
    float m_TextY = 0.0f;
    float m_BarLeft = 0.0f;
    float m_BarRight = 0.0f;
    float m_BarTop = 0.0f;
    float m_BarBottom = 0.0f;
    float m_BarWidth = 0.0f;
    BitmapPointer m_ProgressBitmap;
    BitmapPointer m_ProgressAlphaBitmap;

private:
    // The body of DoHandle: the first frame's preparations, the messages, and the frames
    // of the progress values crossed since the last call (the first and every tenth).
    void HandleLoadingFrame(bool a_FirstTime);
    // 0 to 99 over each 5 seconds since the first frame; notes the time.
    int ComputeProgress();
    // One frame showing the progress value.
    void DrawFrame(int a_Progress);
    // With DebugLoading: the open loading steps, the outermost with the time spent.
    void PrintLoadSteps();

    bool m_InHandle = false;
    std::optional<DWORD> m_StartTime;
    std::optional<DWORD> m_LastFrameTime;
    int m_Progress = 0;
    int m_ShownProgress = 0;
};
