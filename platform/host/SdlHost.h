#pragma once
// The host on SDL2: a real window with a streamed 32-bit frame, keyboard, mouse,
// joysticks and audio output. The frame is shown scaled to the window with its aspect
// kept; mouse positions come back in the frame's pixels. The full-screen display
// covers the screen, or, with KADRO_DISPLAY=window, is a desktop window of the
// picture's size that the user may resize.

#include "host/Host.h"
#include "host/KeyboardState.h"
#include "host/PictureFit.h"
#include "host/PointerRelease.h"

#include <deque>
#include <memory>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_Joystick;
union SDL_Event;
struct SDL_MouseMotionEvent;

namespace host
{

class SdlHost final : public Host
{
public:
    // Null when SDL's video cannot start.
    static std::unique_ptr<Host> Create();
    ~SdlHost() override;

    const char* GetName() const override { return "sdl"; }
    bool IsHeadless() const override { return false; }
    bool DeliversText() const override { return true; }

    int GetScreenWidth() const override;
    int GetScreenHeight() const override;

    bool OpenWindow(const std::string& a_Title, int a_X, int a_Y, int a_Width, int a_Height) override;
    void CloseWindow() override;
    bool HasWindow() const override { return m_Window != nullptr; }
    void SetWindowTitle(const std::string& a_Title) override;
    void SetWindowGeometry(int a_X, int a_Y, int a_Width, int a_Height) override;
    void GetWindowGeometry(int& a_X, int& a_Y, int& a_Width, int& a_Height) const override;
    void ShowWindow(bool a_Show) override;
    void SetFullscreen(bool a_Fullscreen) override;
    bool HasFocus() const override;

    void PresentFrame(const uint32_t* a_Pixels, int a_Width, int a_Height, int a_PitchInPixels) override;

    void PumpEvents() override;
    bool PollEvent(Event& a_Event) override;
    bool WaitEvent(int a_TimeoutMs) override;

    bool IsKeyDown(int a_ScanCode) const override;
    uint32_t GetKeyPressCount(int a_ScanCode) const override;
    bool IsMouseButtonDown(MouseButton a_Button) const override;
    MouseTotals GetMouseTotals() const override { return m_MouseTotals; }
    void GetMousePosition(int& a_X, int& a_Y) const override;
    void WarpMouse(int a_X, int a_Y) override;
    void ShowCursor(bool a_Show) override;
    void SetMouseGrab(bool a_Grab) override;
    void SetRelativeMouse(bool a_Relative) override;

    int GetJoystickCount() const override { return static_cast<int>(m_Joysticks.size()); }
    std::string GetJoystickName(int a_Index) const override;
    bool GetJoystickState(int a_Index, JoystickState& a_State) override;

    bool OpenAudio(int a_Rate, AudioCallback a_Callback) override;
    void CloseAudio() override;
    void LockAudio() override;
    void UnlockAudio() override;

    int ShowMessageBox(MessageBoxKind a_Kind, const std::string& a_Title, const std::string& a_Text,
                       const char* const* a_Buttons, int a_ButtonCount, int a_DefaultButton) override;

    // Asks the window system at most every CLOSE_CHECK_INTERVAL_MS.
    bool IsCloseWaiting() override;

private:
    static constexpr uint32_t CLOSE_CHECK_INTERVAL_MS = 50;

    SdlHost() = default;

    // The frame's place in the window now.
    PictureRect Fit() const;
    // A window point in the frame's pixels.
    void ToPicture(int& a_X, int& a_Y) const;
    // The display window at that size, centred on the screen.
    void FitDisplayWindow(int a_Width, int a_Height);
    // The display window follows a new picture size once two frames in a row have it, so
    // that a single frame of another size (the desktop's, drawn on an expose) leaves it.
    void FollowPictureSize(int a_Width, int a_Height);
    void Gather(const SDL_Event& a_SdlEvent);
    void GatherMouseMotion(const SDL_Event& a_SdlEvent);
    // Lets a held pointer go towards the frame of a framed window, and takes it back;
    // a_Relative: SDL reported the motion in its relative mode.
    void FollowPointerHold(const SDL_MouseMotionEvent& a_Motion, bool a_Relative);
    // Sets SDL's grab and relative mode to what m_PointerHold holds.
    void ApplyPointerHold();
    void Queue(const Event& a_Event);
    void OpenJoysticks();
    void CloseJoysticks();
    void RedrawLastFrame();
    static void AudioTrampoline(void* a_Host, uint8_t* a_Stream, int a_Bytes);

    SDL_Window* m_Window = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    SDL_Texture* m_Texture = nullptr;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
    // The full-screen display is shown in a resizable desktop window (KADRO_DISPLAY=window).
    bool m_DisplayInWindow = false;
    bool m_Fullscreen = false;
    int m_FittedWidth = 0; // the picture size the display window was last made for
    int m_FittedHeight = 0;
    int m_LastPictureWidth = 0;
    int m_LastPictureHeight = 0;

    std::deque<Event> m_Events;
    uint32_t m_LastCloseCheck = 0; // SDL_GetTicks of the last look into SDL's queue
    KeyboardState m_Keys;
    bool m_ButtonsDown[3] = {};
    MouseTotals m_MouseTotals;
    int m_MouseX = 0;
    int m_MouseY = 0;
    // SDL's relative mode is on.
    bool m_RelativeMouse = false;
    // The hold on the pointer the system asks for (ClipCursor, an exclusive mouse); in a
    // framed window it is let go at the edges.
    PointerHold m_PointerHold;

    std::vector<_SDL_Joystick*> m_Joysticks;

    uint32_t m_AudioDevice = 0;
    AudioCallback m_AudioCallback;
};

// The PC set-1 scan code of an SDL scan code; 0 for keys without one.
int ScanCodeFromSdl(int a_SdlScanCode);

} // namespace host
