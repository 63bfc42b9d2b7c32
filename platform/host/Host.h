#pragma once
// The one place that touches the real machine: a top-level window with a 32-bit
// frame, input events with PC scan codes, the screen size, an audio stream and
// joysticks. Two implementations: the SDL2 host and the headless host used by tests.

#include <cstdint>
#include <functional>
#include <string>

namespace host
{

// Scan codes are the PC set-1 codes; extended keys (E0 prefix) have bit 0x80 set,
// the numbering that keyboard device codes use (0x1C Enter, 0x9C keypad Enter).
enum class EventType
{
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    MouseWheel,
    FocusGained,
    FocusLost,
    Close,
    WindowMoved, // X, Y: the client area's new top-left corner on the screen.
    Exposed,     // The window's contents must be drawn again.
    Text,        // Typed text (UTF-8 in Text), after the key events that made it.
};

enum class MouseButton
{
    Left = 0,
    Right = 1,
    Middle = 2,
};

struct Event
{
    EventType Type = EventType::Close;
    int ScanCode = 0;                       // Key events.
    bool Repeat = false;                    // Key down from auto-repeat.
    int X = 0, Y = 0;                       // Mouse events: position in the shown frame's pixels.
    int DeltaX = 0;                         // MouseMove: relative motion; MouseWheel: unused.
    int DeltaY = 0;                         // MouseMove: relative motion; MouseWheel: notches, up positive.
    MouseButton Button = MouseButton::Left; // MouseButtonDown/Up.
    std::string Text{};                     // Text: the characters typed, UTF-8.
};

constexpr int kScanCodeCount = 256;
constexpr int kMaxJoysticks = 4;
constexpr int kJoystickAxes = 6;
constexpr int kJoystickButtons = 32;

struct JoystickState
{
    int AxisCount = 0;
    int ButtonCount = 0;
    int Axes[kJoystickAxes] = {}; // -32768 .. 32767, 0 at rest.
    uint32_t Buttons = 0;         // Bit n set while button n is held.
};

// Totals of relative mouse motion since the host was made; readers keep their own
// last totals, so several readers never take movement from each other.
struct MouseTotals
{
    int64_t X = 0;
    int64_t Y = 0;
    int64_t Wheel = 0;
};

// Pulls interleaved 16-bit stereo frames: fills a_FrameCount * 2 samples. It runs on
// the host's audio thread on the SDL2 host; guard shared state with LockAudio.
using AudioCallback = std::function<void(int16_t* a_Samples, int a_FrameCount)>;

enum class MessageBoxKind
{
    Information,
    Warning,
    Error,
};

class Host
{
public:
    virtual ~Host() = default;

    virtual const char* GetName() const = 0;
    virtual bool IsHeadless() const = 0;

    // The screen (desktop) size.
    virtual int GetScreenWidth() const = 0;
    virtual int GetScreenHeight() const = 0;

    // The one top-level window. Position is the client area's top-left corner on the
    // screen; size is the client area's.
    virtual bool OpenWindow(const std::string& a_Title, int a_X, int a_Y, int a_Width, int a_Height) = 0;
    virtual void CloseWindow() = 0;
    virtual bool HasWindow() const = 0;
    virtual void SetWindowTitle(const std::string& a_Title) = 0;
    virtual void SetWindowGeometry(int a_X, int a_Y, int a_Width, int a_Height) = 0;
    virtual void GetWindowGeometry(int& a_X, int& a_Y, int& a_Width, int& a_Height) const = 0;
    virtual void ShowWindow(bool a_Show) = 0;
    // The window is the full-screen display: it covers the screen (or, where the host
    // offers it, a desktop window of the picture's size).
    virtual void SetFullscreen(bool a_Fullscreen) = 0;
    virtual bool HasFocus() const = 0;
    // Typed characters come as Text events, by the machine's own keyboard layout;
    // otherwise only keys come, and characters are read from them.
    virtual bool DeliversText() const { return false; }

    // Shows a finished frame (pixels 0x00RRGGBB) scaled to the window's client area,
    // its aspect kept.
    virtual void PresentFrame(const uint32_t* a_Pixels, int a_Width, int a_Height, int a_PitchInPixels) = 0;

    // Events: PumpEvents gathers what the machine reports, updating the key, button
    // and mouse state below; PollEvent takes the oldest gathered event.
    virtual void PumpEvents() = 0;
    virtual bool PollEvent(Event& a_Event) = 0;
    // Blocks until an event is gathered or the timeout (milliseconds) runs out.
    virtual bool WaitEvent(int a_TimeoutMs) = 0;

    // Input state as of the last pump.
    virtual bool IsKeyDown(int a_ScanCode) const = 0;
    // Times the key has gone down since the host started, repeats not counted.
    virtual uint32_t GetKeyPressCount(int a_ScanCode) const = 0;
    virtual bool IsMouseButtonDown(MouseButton a_Button) const = 0;
    virtual MouseTotals GetMouseTotals() const = 0;
    // Cursor position in the shown frame's pixels.
    virtual void GetMousePosition(int& a_X, int& a_Y) const = 0;
    virtual void WarpMouse(int a_X, int a_Y) = 0;
    virtual void ShowCursor(bool a_Show) = 0;
    // Keeps the cursor inside the window while set.
    virtual void SetMouseGrab(bool a_Grab) = 0;
    // Hides the cursor and reports only relative motion while set (exclusive mouse).
    virtual void SetRelativeMouse(bool a_Relative) = 0;

    // Joysticks.
    virtual int GetJoystickCount() const = 0;
    virtual std::string GetJoystickName(int a_Index) const = 0;
    virtual bool GetJoystickState(int a_Index, JoystickState& a_State) = 0;

    // Audio: one output stream of interleaved 16-bit stereo at a_Rate.
    virtual bool OpenAudio(int a_Rate, AudioCallback a_Callback) = 0;
    virtual void CloseAudio() = 0;
    virtual void LockAudio() = 0;
    virtual void UnlockAudio() = 0;

    // Whether a close of the window (or a stop signal) waits to be gathered. It gathers
    // nothing and handles nothing, so that long work that cannot pump may ask.
    virtual bool IsCloseWaiting() = 0;

    // A modal message box; a_Buttons are the labels, a_DefaultButton the index
    // answered by Enter. Returns the index of the button chosen, or -1.
    virtual int ShowMessageBox(MessageBoxKind a_Kind, const std::string& a_Title, const std::string& a_Text,
                               const char* const* a_Buttons, int a_ButtonCount, int a_DefaultButton) = 0;
};

// The host of this process, made on first use: KADRO_HOST=sdl|headless, else the
// SDL2 host when a display is there (DISPLAY or WAYLAND_DISPLAY set), else headless.
Host& GetHost();

// For tests: drops the current host so that the next GetHost makes a fresh one.
void ResetHost();

// For a program's run: a headless host plays its audio out as time passes, as a
// device would, so that sounds end; in tests, only what a test pulls is played.
void PlayHeadlessAudioOut();

} // namespace host
