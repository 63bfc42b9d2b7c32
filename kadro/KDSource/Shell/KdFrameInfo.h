#pragma once
// CKdFrameInfo: what the game state measures for its information overlay: the stamps
// and durations of the frame, the frames per second over periods of three seconds, and
// the last reply text of the main loop, shown for 25 seconds. Times are readings of the
// system timer; their differences are taken unsigned, so they follow the timer through
// its wrap. The game state owns one and makes it anew at every entry.

#include "ZephLifeTime.h"

#include "win32/Types.h"

#include <optional>
#include <string>

class CKdFrameInfo
{
public:
    static constexpr int PERIOD_SECONDS = 3;
    static constexpr int MESSAGE_LIFE = 25000;

    // Just before the sub level's frame call.
    void StartFrame(DWORD a_Now) { m_FrameStart = a_Now; }
    // Just after the objects' render pass.
    void StartRender(DWORD a_Now) { m_RenderStart = a_Now; }
    // Closes the frame: its frame and render times (0 for a stamp not taken), and one more
    // frame of the period. The first frame closed only starts the first period; a period
    // of three seconds or more gives the frames per second and starts the next.
    void EndFrame(DWORD a_Now);
    // Milliseconds of the last frame closed; 0 before.
    int GetFrameTime() const { return m_FrameTime; }
    int GetRenderTime() const { return m_RenderTime; }
    // 0 until the first period has passed.
    float GetFramesPerSecond() const { return m_FramesPerSecond; }

    // A text neither empty nor the one shown is shown from now on, for 25 seconds from
    // the next update; false when the text is not taken.
    bool TakeMessage(const std::string& a_Text);
    // Runs the message's life on to a_Now; a message whose life ran out is emptied.
    void UpdateMessage(DWORD a_Now);
    const std::string& GetMessage() const { return m_Message; }

private:
    static int Since(const std::optional<DWORD>& a_Then, DWORD a_Now);

    std::string m_Message;
    // Unlimited until a message is taken.
    CZephLifeTime m_MessageLife{ZEPHTIME_NONE};
    // The first update after a message was taken: its life counts from there.
    std::optional<DWORD> m_MessageLifeStart;
    std::optional<DWORD> m_FrameStart;
    std::optional<DWORD> m_RenderStart;
    int m_FrameTime = 0;
    int m_RenderTime = 0;
    std::optional<DWORD> m_PeriodStart;
    int m_PeriodFrames = 0;
    float m_FramesPerSecond = 0.0f;
};
