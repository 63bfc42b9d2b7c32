#pragma once
// The host without a machine behind it: a fixed screen, a window that is only a
// record, events that tests post, frames and audio kept where tests can read them.

#include "host/Host.h"
#include "host/KeyboardState.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace host
{

class HeadlessHost final : public Host
{
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    struct Frame
    {
        std::vector<uint32_t> Pixels; // Width * Height, rows packed.
        int Width = 0;
        int Height = 0;
    };

    const char* GetName() const override { return "headless"; }
    bool IsHeadless() const override { return true; }

    int GetScreenWidth() const override { return kScreenWidth; }
    int GetScreenHeight() const override { return kScreenHeight; }

    bool OpenWindow(const std::string& a_Title, int a_X, int a_Y, int a_Width, int a_Height) override;
    void CloseWindow() override;
    bool HasWindow() const override { return m_WindowOpen; }
    void SetWindowTitle(const std::string& a_Title) override { m_Title = a_Title; }
    void SetWindowGeometry(int a_X, int a_Y, int a_Width, int a_Height) override;
    void GetWindowGeometry(int& a_X, int& a_Y, int& a_Width, int& a_Height) const override;
    void ShowWindow(bool a_Show) override { m_WindowShown = a_Show; }
    void SetFullscreen(bool a_Fullscreen) override { m_Fullscreen = a_Fullscreen; }
    bool HasFocus() const override { return m_Focus; }

    void PresentFrame(const uint32_t* a_Pixels, int a_Width, int a_Height, int a_PitchInPixels) override;

    // A stop signal becomes the window's close event.
    void PumpEvents() override;
    bool PollEvent(Event& a_Event) override;
    bool WaitEvent(int a_TimeoutMs) override;

    bool IsKeyDown(int a_ScanCode) const override;
    uint32_t GetKeyPressCount(int a_ScanCode) const override;
    bool IsMouseButtonDown(MouseButton a_Button) const override;
    MouseTotals GetMouseTotals() const override { return m_MouseTotals; }
    void GetMousePosition(int& a_X, int& a_Y) const override;
    void WarpMouse(int a_X, int a_Y) override;
    void ShowCursor(bool a_Show) override { m_CursorShown = a_Show; }
    void SetMouseGrab(bool a_Grab) override { m_MouseGrabbed = a_Grab; }
    void SetRelativeMouse(bool a_Relative) override { m_RelativeMouse = a_Relative; }

    int GetJoystickCount() const override { return static_cast<int>(m_Joysticks.size()); }
    std::string GetJoystickName(int a_Index) const override;
    bool GetJoystickState(int a_Index, JoystickState& a_State) override;

    bool OpenAudio(int a_Rate, AudioCallback a_Callback) override;
    void CloseAudio() override;
    void LockAudio() override {}
    void UnlockAudio() override {}

    // No window system: the first queued answer among the box's buttons, else -1 so that
    // the caller takes its default.
    int ShowMessageBox(MessageBoxKind a_Kind, const std::string& a_Title, const std::string& a_Text,
                       const char* const* a_Labels, int a_Count, int a_Default) override;
    // Test side: the next message boxes answer with these button labels ("Yes", "No", ...).
    void QueueMessageBoxAnswer(std::string a_Label) { m_MessageBoxAnswers.push_back(std::move(a_Label)); }

    // Test side: events take effect on the input state at once and queue up.
    void PostEvent(const Event& a_Event);
    void PostKey(int a_ScanCode, bool a_Down);
    // Moves the cursor to a client position; the motion is the difference.
    void PostMouseMove(int a_X, int a_Y);
    // Relative motion only, as an exclusive mouse reports it.
    void PostMouseMotion(int a_DeltaX, int a_DeltaY);
    void PostMouseButton(MouseButton a_Button, bool a_Down);
    void PostMouseWheel(int a_Notches);
    void PostFocus(bool a_Gained);
    void PostClose();
    // Typed text, as a host that delivers text sends it after the keys.
    void PostText(const std::string& a_Text);
    // Test side: whether this host claims to deliver typed text; off at first.
    void SetDeliversText(bool a_Delivers) { m_DeliversText = a_Delivers; }
    bool DeliversText() const override { return m_DeliversText; }

    int GetFrameCount() const { return m_FrameCount; }
    const Frame& GetLastFrame() const { return m_LastFrame; }
    // Test side: called with every frame once it is kept, so that a test can watch it and
    // post input while a program's own loop runs; empty for none.
    void SetFrameObserver(std::function<void(const Frame&)> a_Observer)
    {
        m_FrameObserver = std::move(a_Observer);
    }
    // Test side: called at every pump, also while a program presents nothing; empty for none.
    void SetPumpObserver(std::function<void()> a_Observer) { m_PumpObserver = std::move(a_Observer); }

    const std::string& GetWindowTitle() const { return m_Title; }
    bool IsWindowShown() const { return m_WindowShown; }
    bool IsFullscreen() const { return m_Fullscreen; }
    bool IsCursorShown() const { return m_CursorShown; }
    bool IsMouseGrabbed() const { return m_MouseGrabbed; }
    bool IsRelativeMouse() const { return m_RelativeMouse; }

    // Plugs a joystick in at an index; lower indices without one stay empty.
    void SetJoystick(int a_Index, const std::string& a_Name, const JoystickState& a_State);
    void RemoveJoysticks() { m_Joysticks.clear(); }

    bool IsCloseWaiting() override;

    bool IsAudioOpen() const { return static_cast<bool>(m_AudioCallback); }
    int GetAudioRate() const { return m_AudioRate; }
    // Pulls a_FrameCount frames through the audio callback into the audio buffer.
    void RenderAudio(int a_FrameCount);
    const std::vector<int16_t>& GetAudioBuffer() const { return m_AudioBuffer; }
    void ClearAudioBuffer() { m_AudioBuffer.clear(); }
    // At each pump, pulls the frames that have fallen due since the audio opened and
    // drops them, as a device would play them (PlayHeadlessAudioOut turns it on).
    void SetAudioPlayedOut(bool a_PlayedOut) { m_AudioPlayedOut = a_PlayedOut; }

private:
    struct Joystick
    {
        std::string Name;
        JoystickState State;
        bool Plugged = false; // Slots below a plugged one stay empty.
    };

    void ApplyToInputState(const Event& a_Event);
    void PlayAudioOut();

    std::deque<Event> m_Events;
    KeyboardState m_Keys;
    bool m_ButtonsDown[3] = {};
    MouseTotals m_MouseTotals;
    int m_MouseX = 0;
    int m_MouseY = 0;

    bool m_WindowOpen = false;
    bool m_WindowShown = false;
    bool m_Fullscreen = false;
    bool m_Focus = true;
    bool m_CursorShown = true;
    bool m_MouseGrabbed = false;
    bool m_RelativeMouse = false;
    bool m_DeliversText = false;
    std::string m_Title;
    int m_X = 0, m_Y = 0, m_Width = 0, m_Height = 0;

    Frame m_LastFrame;
    int m_FrameCount = 0;
    std::function<void(const Frame&)> m_FrameObserver;
    std::function<void()> m_PumpObserver;

    std::vector<Joystick> m_Joysticks;
    std::deque<std::string> m_MessageBoxAnswers;

    AudioCallback m_AudioCallback;
    int m_AudioRate = 0;
    std::vector<int16_t> m_AudioBuffer;
    bool m_AudioPlayedOut = false;
    std::chrono::steady_clock::time_point m_AudioStart;
    int64_t m_FramesPlayedOut = 0;
    std::vector<int16_t> m_PlayedOut; // the frames of one pump, dropped
};

// For tests: replaces the process's host with a fresh headless host and returns it.
HeadlessHost& UseFreshHeadlessHost();

} // namespace host
