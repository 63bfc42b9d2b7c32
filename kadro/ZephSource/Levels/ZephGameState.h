#pragma once
// CZephGameState: the base of every state of the game's state machine. The game owns
// one object per state number and keeps it until the game is deleted; the state draws
// one frame per Handle and a fade over a black full-screen bitmap on top of its frame.
// Fades run on the system time, not on the game clock, so they also run while the game
// is paused. The game pointer is the owner's and is not owned here.

#include "WexObject.h"
#include "WexRC.h"
#include "ZephLifeTime.h"
#include "ZephSubLevel.h"

#include "win32/Types.h"

#include <string>

class CZephGame;

class CZephGameState : public CWexObject
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    // Fade states.
    static constexpr int FADE_NONE = 0;
    static constexpr int FADE_IN = 1;
    static constexpr int FADE_IS_IN = 2;
    static constexpr int FADE_OUT = 3;
    static constexpr int FADE_IS_OUT = 4;

    CZephGameState(CZephGame* a_Game, int a_State, const std::string& a_Name);
    // Leaves the state when it is entered.
    ~CZephGameState() override;
    CZephGameState(const CZephGameState&) = delete;
    CZephGameState& operator=(const CZephGameState&) = delete;

    // One frame while the main window is active; otherwise, outside GS_GAME, one pass of
    // the application's message pump instead, and the first-time flag stays.
    void Handle();
    // Sleeps until a window message comes, or until the state has its next frame to
    // draw (DoGetFrameWait); while the main window is inactive, until a message comes.
    void WaitForNextFrame();
    // DoEnter, then the first-time and entered flags are set.
    void Enter();
    // DoLeave and the entered flag cleared; nothing when not entered.
    void Leave();

    // Starts a fade phase: fading in and out run for their fade times from the next
    // frame drawn, any other state stays as it is.
    void SetFadeState(int a_FadeState);
    int GetFadeState() const { return m_FadeState; }
    // No fade running or wanted: fades are off, none was started, or it is fully in.
    bool IsFadeIdle();
    // The overlay's alpha of the last frame drawn, 0 to 255.
    float GetFadeAlpha() const { return m_FadeAlpha; }
    void SetFadeInTime(int a_Milliseconds) { m_FadeInTime = a_Milliseconds; }
    void SetFadeOutTime(int a_Milliseconds) { m_FadeOutTime = a_Milliseconds; }

    int GetState() const { return m_State; }
    const std::string& GetName() const { return m_Name; }
    // The main loop's reply text ("Quitting...", a debug command's answer), given every
    // frame, for the state to show.
    void SetMessageText(const std::string& a_Text) { m_MessageText = a_Text; }
    const std::string& GetMessageText() const { return m_MessageText; }
    bool GetEntered() const { return m_Entered; }
    bool GetFirstTime() const { return m_FirstTime; }

    // Loads the fade bitmap when absent and adds it to the sub level unless it has it.
    static void AddFadeBitmap(const SubLevelPointer& a_SubLevel);

    // A frame: the base begins it, draws the fade over the game's empty sub level and
    // ends it.
    virtual void DoHandle(bool a_FirstTime);
    virtual void DoEnter() {}
    // Derived states release what they loaded for display.
    virtual void DoLeave() {}
    // Advances the fade and draws it inside the frame; a missing fade bitmap, or one the
    // sub level has not added, is logged and leaves the frame without fade.
    virtual void DoFade(const SubLevelPointer& a_SubLevel);
    virtual bool DoUseFade() { return true; }
    // Milliseconds until the state has a new frame to draw; 0 for a state that draws
    // one every Handle.
    virtual DWORD DoGetFrameWait() { return 0; }
    // A state that runs modally answers true once it is done.
    virtual bool DoIsFinished() { return false; }
    // Draws the state's scene into a begun frame (the game's own, or that of a state
    // shown over it).
    virtual void DoRender() {}
    // Before the frame begins: the objects of the scene add what they draw to the world.
    virtual void DoRenderObjects() {}

protected:
    // Screens that only wait for the player draw about 60 frames a second.
    static constexpr DWORD WAITING_FRAME_INTERVAL = 16;

    CZephGame* GetGame() const { return m_Game; }
    // Milliseconds left of a_Interval since the last Handle drew a frame.
    DWORD GetWaitSinceLastFrame(DWORD a_Interval) const;

private:
    // Advances the fade phase and moves the fade state on; the overlay's alpha.
    float AdvanceFade();

    std::string m_Name;
    std::string m_MessageText;
    int m_State;
    bool m_FirstTime = true;
    bool m_Entered = false;
    int m_FadeState = FADE_NONE;
    CZephLifeTime m_FadeLifeTime;
    // The phase's life time runs on the system time since the phase began, which stays
    // small whatever the timer reads, so its wrap does not stop a fade.
    DWORD m_FadeStartTime = 0;
    float m_FadeAlpha = 0.0f;
    DWORD m_LastHandleTime = 0;
    int m_FadeInTime = 2000;
    int m_FadeOutTime = 2000;
    CZephGame* m_Game;
};
