/*
 * Runs the Host interface on SDL2. PumpEvents drains SDL's queue through Gather, which updates the
 * key, button and mouse state while it queues translated events, so that state can be ahead of the
 * event a caller is just polling. PresentFrame uploads a picture into one streaming texture, which
 * RedrawLastFrame can show again without the caller. The texture's size also sets the scale
 * between window and picture coordinates for the mouse. Callers only wish for a pointer hold:
 * mouse motion may suspend it, and ApplyPointerHold puts the result into force.
 */
#include "host/SdlHost.h"

#include "host/PointerRelease.h"
#include "host/SdlMessageBox.h"
#include "host/StopSignal.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace host
{
namespace
{
// KADRO_DISPLAY=window shows the full-screen display in a desktop window.
bool WantsDisplayInWindow()
{
    const char* choice = std::getenv("KADRO_DISPLAY");
    if (choice == nullptr || *choice == '\0' || std::strcmp(choice, "fullscreen") == 0)
        return false;
    if (std::strcmp(choice, "window") == 0)
        return true;
    std::fprintf(stderr, "KADRO_DISPLAY: unknown display, showing full screen\n");
    return false;
}
} // namespace

std::unique_ptr<Host> SdlHost::Create()
{
    // The game owns the screen saver and quits through its own close handling.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Otherwise SDL adds an SDL_QUIT when the last window is closed, and Gather would queue a
    // second Close for it.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Stop signals reach the window as its close, and close a message box as Cancel.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL reads the signal hint while it starts its events, so the hint has to be set before this
    // call. A failure here makes MakeHost fall back to the headless host.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        return nullptr;
    }
    WatchStopSignals();
    std::unique_ptr<SdlHost> sdlHost(new SdlHost());
    sdlHost->m_DisplayInWindow = WantsDisplayInWindow();
    // Joysticks are optional: when their subsystem fails to start, the host is returned all the
    // same with none opened.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0)
    {
        sdlHost->OpenJoysticks();
    }
    return sdlHost;
}

SdlHost::~SdlHost()
{
    // Audio goes first because its callback runs on another thread and reaches into this object.
    // SDL_Quit comes last, after all that was opened through SDL has been given back.
    CloseAudio();
    CloseJoysticks();
    CloseWindow();
    SDL_Quit();
}

// Asks display 0 only, so with several monitors the size is that of the first. 640 x 480 stands in
// when SDL cannot tell.
int SdlHost::GetScreenWidth() const
{
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 640;
}

int SdlHost::GetScreenHeight() const
{
    SDL_DisplayMode mode;
    return SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 480;
}

// There is one window at a time, so an earlier one is closed first. The new one stays hidden until
// ShowWindow. If neither SDL's own choice of renderer nor the software one can be made, the window
// is taken down again: after this call window and renderer are either both there or both null.
bool SdlHost::OpenWindow(const std::string& a_Title, int a_X, int a_Y, int a_Width, int a_Height)
{
    CloseWindow();
    m_Window = SDL_CreateWindow(a_Title.c_str(), a_X, a_Y, std::max(a_Width, 1), std::max(a_Height, 1),
                                SDL_WINDOW_HIDDEN);
    if (m_Window == nullptr)
    {
        return false;
    }
    m_Renderer = SDL_CreateRenderer(m_Window, -1, 0);
    if (m_Renderer == nullptr)
    {
        m_Renderer = SDL_CreateRenderer(m_Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (m_Renderer == nullptr)
    {
        CloseWindow();
        return false;
    }
    SDL_SetRenderDrawColor(m_Renderer, 0, 0, 0, 255);
    // Typed text arrives as text-input events, by the machine's keyboard layout.
    SDL_StartTextInput();
    return true;
}

// Texture, renderer, window: each belongs to the next, so they go in this order. Every pointer is
// checked and then cleared, which lets this run on a half-opened window or twice in a row. With
// the texture size at 0, mouse coordinates pass through unscaled until a new frame comes.
void SdlHost::CloseWindow()
{
    if (m_Texture != nullptr)
    {
        SDL_DestroyTexture(m_Texture);
        m_Texture = nullptr;
    }
    m_TextureWidth = m_TextureHeight = 0;
    m_Fullscreen = false;
    if (m_Renderer != nullptr)
    {
        SDL_DestroyRenderer(m_Renderer);
        m_Renderer = nullptr;
    }
    if (m_Window != nullptr)
    {
        SDL_DestroyWindow(m_Window);
        m_Window = nullptr;
    }
}

void SdlHost::SetWindowTitle(const std::string& a_Title)
{
    if (m_Window != nullptr)
    {
        SDL_SetWindowTitle(m_Window, a_Title.c_str());
    }
}

void SdlHost::SetWindowGeometry(int a_X, int a_Y, int a_Width, int a_Height)
{
    if (m_Window == nullptr)
    {
        return;
    }
    SDL_SetWindowSize(m_Window, std::max(a_Width, 1), std::max(a_Height, 1));
    SDL_SetWindowPosition(m_Window, a_X, a_Y);
    RedrawLastFrame();
}

void SdlHost::GetWindowGeometry(int& a_X, int& a_Y, int& a_Width, int& a_Height) const
{
    a_X = a_Y = a_Width = a_Height = 0;
    if (m_Window != nullptr)
    {
        SDL_GetWindowPosition(m_Window, &a_X, &a_Y);
        SDL_GetWindowSize(m_Window, &a_Width, &a_Height);
    }
}

void SdlHost::ShowWindow(bool a_Show)
{
    if (m_Window == nullptr)
    {
        return;
    }
    if (a_Show)
    {
        SDL_ShowWindow(m_Window);
        SDL_RaiseWindow(m_Window);
        RedrawLastFrame();
    }
    else
    {
        SDL_HideWindow(m_Window);
    }
}

void SdlHost::SetFullscreen(bool a_Fullscreen)
{
    if (m_Window == nullptr)
    {
        return;
    }
    m_Fullscreen = a_Fullscreen;
    // With the display kept in a desktop window, "full screen" only makes that window resizable
    // and fits it to the picture. Later frames of another size are followed by FollowPictureSize.
    if (m_DisplayInWindow)
    {
        SDL_SetWindowResizable(m_Window, a_Fullscreen ? SDL_TRUE : SDL_FALSE);
        if (a_Fullscreen)
        {
            int width = m_TextureWidth;
            int height = m_TextureHeight;
            // No frame has been presented yet, so the window keeps its own size and is only
            // centred.
            if (width <= 0 || height <= 0)
            {
                SDL_GetWindowSize(m_Window, &width, &height);
            }
            FitDisplayWindow(width, height);
            RedrawLastFrame();
        }
        return;
    }
    // Borderless over the whole display first: without a window manager the full-screen
    // request alone leaves the window at its size.
    SDL_SetWindowBordered(m_Window, a_Fullscreen ? SDL_FALSE : SDL_TRUE);
    SDL_Rect bounds{};
    // SDL gives a negative display index on failure; the max turns that into display 0.
    if (a_Fullscreen && SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(m_Window), 0), &bounds) == 0)
    {
        SDL_SetWindowPosition(m_Window, bounds.x, bounds.y);
        SDL_SetWindowSize(m_Window, bounds.w, bounds.h);
    }
    SDL_SetWindowFullscreen(m_Window, a_Fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    RedrawLastFrame();
}

// The size is remembered as the one last fitted, not read back from the window, so that a user's
// own resizing is not undone by the next frame.
void SdlHost::FitDisplayWindow(int a_Width, int a_Height)
{
    SDL_SetWindowSize(m_Window, a_Width, a_Height);
    SDL_SetWindowPosition(m_Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    m_FittedWidth = a_Width;
    m_FittedHeight = a_Height;
}

// Resizes only when two frames in a row have the same new size, so a single odd frame does not
// make the window jump. Fitted to 640 x 480, one 800 x 600 frame changes nothing and a second one
// resizes; further 800 x 600 frames then leave the window alone.
void SdlHost::FollowPictureSize(int a_Width, int a_Height)
{
    const bool again = a_Width == m_LastPictureWidth && a_Height == m_LastPictureHeight;
    m_LastPictureWidth = a_Width;
    m_LastPictureHeight = a_Height;
    if (again && (a_Width != m_FittedWidth || a_Height != m_FittedHeight))
    {
        FitDisplayWindow(a_Width, a_Height);
    }
}

// Uses the window's size, the units in which SDL reports the mouse, while RedrawLastFrame fits the
// picture to the renderer's output in pixels.
PictureRect SdlHost::Fit() const
{
    int width = 0;
    int height = 0;
    if (m_Window != nullptr)
    {
        SDL_GetWindowSize(m_Window, &width, &height);
    }
    return FitPicture(width, height, m_TextureWidth, m_TextureHeight);
}

// A 320 x 200 picture in an 800 x 600 window is shown 800 x 500 with bars of 50 above and below.
// Window point (400, 50) becomes (160, 0), and (400, 49), on the upper bar, becomes y = -1.
void SdlHost::ToPicture(int& a_X, int& a_Y) const
{
    WindowToPicture(Fit(), m_TextureWidth, m_TextureHeight, a_X, a_Y);
}

bool SdlHost::HasFocus() const
{
    return m_Window != nullptr && (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

void SdlHost::PresentFrame(const uint32_t* a_Pixels, int a_Width, int a_Height, int a_PitchInPixels)
{
    // A pitch below the width would make rows overlap, so such a frame is dropped and the last one
    // stays.
    if (m_Renderer == nullptr || a_Pixels == nullptr || a_Width <= 0 || a_Height <= 0 ||
        a_PitchInPixels < a_Width)
    {
        return;
    }
    if (m_Texture == nullptr || m_TextureWidth != a_Width || m_TextureHeight != a_Height)
    {
        if (m_Texture != nullptr)
        {
            SDL_DestroyTexture(m_Texture);
        }
        m_Texture = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                      a_Width, a_Height);
        // A failed texture leaves the size at 0, so it never claims a picture that is not there;
        // the next frame tries again.
        m_TextureWidth = m_Texture != nullptr ? a_Width : 0;
        m_TextureHeight = m_Texture != nullptr ? a_Height : 0;
        if (m_Texture == nullptr)
        {
            return;
        }
    }
    // SDL wants the pitch in bytes: 640 pixels make 2560.
    SDL_UpdateTexture(m_Texture, nullptr, a_Pixels, a_PitchInPixels * static_cast<int>(sizeof(uint32_t)));
    if (m_Fullscreen && m_DisplayInWindow)
    {
        // Comes before the redraw, so that this frame is already drawn at the window's new size.
        FollowPictureSize(a_Width, a_Height);
    }
    RedrawLastFrame();
}

void SdlHost::RedrawLastFrame()
{
    if (m_Renderer == nullptr)
    {
        return;
    }
    // The whole output is painted anew each time, since SDL does not promise the old contents
    // after a present. The clear also makes the bars, in the black set by OpenWindow.
    SDL_RenderClear(m_Renderer);
    if (m_Texture != nullptr)
    {
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(m_Renderer, &width, &height);
        const PictureRect fit = FitPicture(width, height, m_TextureWidth, m_TextureHeight);
        const SDL_Rect target{fit.X, fit.Y, fit.Width, fit.Height};
        SDL_RenderCopy(m_Renderer, m_Texture, nullptr, &target);
    }
    SDL_RenderPresent(m_Renderer);
}

void SdlHost::PumpEvents()
{
    // A stop signal becomes an ordinary Close, queued ahead of the SDL events of this pump.
    if (TakeStopRequest())
    {
        Event event;
        event.Type = EventType::Close;
        Queue(event);
    }
    SDL_Event sdlEvent;
    while (SDL_PollEvent(&sdlEvent) != 0)
    {
        Gather(sdlEvent);
    }
}

// Tries what is cheap first, the stop flag and the events already gathered, and looks into SDL's
// own queue only once per interval. False may therefore just mean that the interval has not
// passed, and a caller in long work should keep asking.
bool SdlHost::IsCloseWaiting()
{
    if (IsStopRequested() ||
        std::any_of(m_Events.begin(), m_Events.end(),
                    [](const Event& a_Event) { return a_Event.Type == EventType::Close; }))
    {
        return true;
    }
    const uint32_t now = SDL_GetTicks();
    if (now - m_LastCloseCheck < CLOSE_CHECK_INTERVAL_MS)
    {
        return false;
    }
    m_LastCloseCheck = now;
    // Peeked only: the next pump gathers them in order with the rest.
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT))
    {
        return true;
    }
    SDL_Event events[16];
    const int count = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    // SDL_PeepEvents returns -1 on failure; the max makes that an empty range.
    return std::any_of(events, events + std::max(count, 0),
                       [](const SDL_Event& a_Event)
                       { return a_Event.window.event == SDL_WINDOWEVENT_CLOSE; });
}

// Pumps only when the gathered events are used up, so a loop that polls until false also takes
// what arrives meanwhile.
bool SdlHost::PollEvent(Event& a_Event)
{
    if (m_Events.empty())
    {
        PumpEvents();
    }
    if (m_Events.empty())
    {
        return false;
    }
    a_Event = m_Events.front();
    m_Events.pop_front();
    return true;
}

bool SdlHost::WaitEvent(int a_TimeoutMs)
{
    if (m_Events.empty())
    {
        SDL_Event sdlEvent;
        // SDL removes the event it returns here, so it is gathered by hand before PumpEvents takes
        // those behind it, which keeps their order. A negative timeout waits 100 ms, not for ever.
        if (SDL_WaitEventTimeout(&sdlEvent, a_TimeoutMs < 0 ? 100 : a_TimeoutMs) != 0)
        {
            Gather(sdlEvent);
        }
        PumpEvents();
    }
    // True means that PollEvent has something to give. An SDL event that queues nothing, such as a
    // key without a scan code, can end the wait early with false.
    return !m_Events.empty();
}

void SdlHost::Queue(const Event& a_Event)
{
    m_Events.push_back(a_Event);
}

// Turns one SDL event into at most one queued event. State is changed before the event is queued,
// and the cases that return early queue nothing.
void SdlHost::Gather(const SDL_Event& a_SdlEvent)
{
    Event event;
    switch (a_SdlEvent.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        event.ScanCode = ScanCodeFromSdl(a_SdlEvent.key.keysym.scancode);
        if (event.ScanCode == 0)
        {
            return;
        }
        event.Type = a_SdlEvent.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        event.Repeat = a_SdlEvent.key.repeat != 0;
        // Repeats are queued but not counted: down, two repeats and up make four events and a
        // single press.
        m_Keys.Apply(event.ScanCode, event.Type == EventType::KeyDown);
        Queue(event);
        break;
    case SDL_TEXTINPUT:
        event.Type = EventType::Text;
        event.Text = a_SdlEvent.text.text;
        Queue(event);
        break;
    case SDL_MOUSEMOTION:
        GatherMouseMotion(a_SdlEvent);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        // Any button takes the hold back, even one that is dropped below, and the click itself
        // still counts. This may switch relative mode on, in which case the event carries the last
        // tracked position instead of the click's own.
        if (a_SdlEvent.type == SDL_MOUSEBUTTONDOWN && m_PointerHold.TakeBack())
        {
            ApplyPointerHold();
        }
        const uint8_t button = a_SdlEvent.button.button;
        if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT && button != SDL_BUTTON_MIDDLE)
        {
            return;
        }
        event.Type =
            a_SdlEvent.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseButtonDown : EventType::MouseButtonUp;
        event.Button = button == SDL_BUTTON_LEFT    ? MouseButton::Left
                       : button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                    : MouseButton::Middle;
        event.X = m_MouseX;
        event.Y = m_MouseY;
        if (!m_RelativeMouse)
        {
            event.X = a_SdlEvent.button.x;
            event.Y = a_SdlEvent.button.y;
            ToPicture(event.X, event.Y);
        }
        m_ButtonsDown[static_cast<int>(event.Button)] = event.Type == EventType::MouseButtonDown;
        Queue(event);
        break;
    }
    case SDL_MOUSEWHEEL:
        event.Type = EventType::MouseWheel;
        event.X = m_MouseX;
        event.Y = m_MouseY;
        // A flipped wheel reports the opposite sign, so it is turned back to keep up positive: a
        // flipped -1 counts as +1 notch.
        event.DeltaY =
            a_SdlEvent.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -a_SdlEvent.wheel.y : a_SdlEvent.wheel.y;
        m_MouseTotals.Wheel += event.DeltaY;
        Queue(event);
        break;
    case SDL_WINDOWEVENT:
        switch (a_SdlEvent.window.event)
        {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            event.Type = EventType::FocusGained;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            event.Type = EventType::FocusLost;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            event.Type = EventType::Close;
            break;
        case SDL_WINDOWEVENT_MOVED:
            event.Type = EventType::WindowMoved;
            event.X = a_SdlEvent.window.data1;
            event.Y = a_SdlEvent.window.data2;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The last frame is fitted to the new size at once, so the window is not left stale
            // until the caller handles Exposed and draws.
            RedrawLastFrame();
            event.Type = EventType::Exposed;
            break;
        default:
            return;
        }
        Queue(event);
        break;
    case SDL_QUIT:
        event.Type = EventType::Close;
        Queue(event);
        break;
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
        // The whole list is rebuilt, since device indices can shift when a joystick comes or goes.
        // An index a caller holds may name another joystick afterwards.
        CloseJoysticks();
        OpenJoysticks();
        break;
    default:
        break;
    }
}

void SdlHost::GatherMouseMotion(const SDL_Event& a_SdlEvent)
{
    // Kept from before FollowPointerHold, which can change m_RelativeMouse: the motion has to be
    // read in the mode it was made in, and the comparison below shows whether the mode switched.
    const bool relative = m_RelativeMouse;
    FollowPointerHold(a_SdlEvent.motion, relative);
    // The motion that lets an exclusive mouse go or takes it back, and the free pointer's
    // motion in between, are not the exclusive mouse's.
    if (relative != m_RelativeMouse || (m_PointerHold.IsLetGo() && m_PointerHold.IsRelativeWanted()))
    {
        return;
    }
    Event event;
    event.Type = EventType::MouseMove;
    if (relative)
    {
        // The cursor stays where it was; only the motion counts.
        event.DeltaX = a_SdlEvent.motion.xrel;
        event.DeltaY = a_SdlEvent.motion.yrel;
    }
    else
    {
        // Measured from the last known position, so a warp is never counted as motion.
        int x = a_SdlEvent.motion.x;
        int y = a_SdlEvent.motion.y;
        ToPicture(x, y);
        event.DeltaX = x - m_MouseX;
        event.DeltaY = y - m_MouseY;
        m_MouseX = x;
        m_MouseY = y;
    }
    event.X = m_MouseX;
    event.Y = m_MouseY;
    // For a free cursor these are picture pixels, for an exclusive mouse SDL's relative units,
    // which are not scaled to the picture.
    m_MouseTotals.X += event.DeltaX;
    m_MouseTotals.Y += event.DeltaY;
    Queue(event);
}

bool SdlHost::IsKeyDown(int a_ScanCode) const
{
    return m_Keys.IsDown(a_ScanCode);
}

uint32_t SdlHost::GetKeyPressCount(int a_ScanCode) const
{
    return m_Keys.GetPressCount(a_ScanCode);
}

bool SdlHost::IsMouseButtonDown(MouseButton a_Button) const
{
    return m_ButtonsDown[static_cast<int>(a_Button)];
}

void SdlHost::GetMousePosition(int& a_X, int& a_Y) const
{
    a_X = m_MouseX;
    a_Y = m_MouseY;
}

void SdlHost::WarpMouse(int a_X, int a_Y)
{
    // Stored even when the real pointer is not moved below, so GetMousePosition reports the new
    // place right away.
    m_MouseX = a_X;
    m_MouseY = a_Y;
    // A pointer let go on its way to the frame is the user's.
    if (m_Window != nullptr && !m_RelativeMouse && !m_PointerHold.IsLetGo() && HasFocus())
    {
        int x = a_X;
        int y = a_Y;
        // Aims at the middle of the window pixels that show the picture pixel, so that converting
        // back gives the same one. With 320 x 200 shown in 800 x 600, (160, 0) goes to (401, 51),
        // which ToPicture turns into (160, 0) again.
        PictureToWindow(Fit(), m_TextureWidth, m_TextureHeight, x, y);
        SDL_WarpMouseInWindow(m_Window, x, y);
    }
}

void SdlHost::ShowCursor(bool a_Show)
{
    SDL_ShowCursor(a_Show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlHost::FollowPointerHold(const SDL_MouseMotionEvent& a_Motion, bool a_Relative)
{
    if (m_Window == nullptr)
    {
        return;
    }
    // The desktop full-screen flag contains this bit too, so both kinds count as unframed. A
    // display shown in a desktop window counts as framed, and its pointer can be let go.
    const bool framed = (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN) == 0;
    int x = a_Motion.x;
    int y = a_Motion.y;
    if (a_Relative && framed)
    {
        // A relative motion's place is SDL's sum of the motions; the hidden pointer's own
        // place is the system's.
        int windowX = 0;
        int windowY = 0;
        SDL_GetWindowPosition(m_Window, &windowX, &windowY);
        SDL_GetGlobalMouseState(&x, &y);
        // From screen to client coordinates: a pointer at 900 on the screen, with the window at
        // 300, is at 600.
        x -= windowX;
        y -= windowY;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_Window, &width, &height);
    // Follow answers true only when the hold changed, so ordinary motions do not touch SDL's grab
    // or relative mode.
    if (!m_PointerHold.Follow(framed, x, y, a_Motion.xrel, a_Motion.yrel, width, height))
    {
        return;
    }
    ApplyPointerHold();
    if (a_Relative && m_PointerHold.IsLetGo())
    {
        // Leaving relative mode puts the pointer at SDL's sum; it stays at the edge it reached.
        SDL_WarpMouseInWindow(m_Window, x, y);
    }
}

void SdlHost::ApplyPointerHold()
{
    const bool relative = m_PointerHold.IsRelative();
    // m_RelativeMouse follows only when SDL accepts the switch, so it tells the mode in force and
    // not the one wished for. After a refusal the mouse is read as before, and the next call tries
    // again.
    if (relative != m_RelativeMouse && SDL_SetRelativeMouseMode(relative ? SDL_TRUE : SDL_FALSE) == 0)
    {
        m_RelativeMouse = relative;
    }
    if (m_Window != nullptr)
    {
        SDL_SetWindowGrab(m_Window, m_PointerHold.Grabs() ? SDL_TRUE : SDL_FALSE);
    }
}

void SdlHost::SetMouseGrab(bool a_Grab)
{
    m_PointerHold.SetGrabWanted(a_Grab);
    ApplyPointerHold();
}

void SdlHost::SetRelativeMouse(bool a_Relative)
{
    m_PointerHold.SetRelativeWanted(a_Relative);
    ApplyPointerHold();
}

void SdlHost::OpenJoysticks()
{
    // Looks at the first four devices at most; a negative count from SDL runs no loop. A device
    // that fails to open is skipped, so places in m_Joysticks can differ from SDL's device indices
    // but never hold null.
    const int count = std::min(SDL_NumJoysticks(), kMaxJoysticks);
    for (int index = 0; index < count; ++index)
    {
        if (SDL_Joystick* joystick = SDL_JoystickOpen(index))
        {
            m_Joysticks.push_back(joystick);
        }
    }
}

void SdlHost::CloseJoysticks()
{
    for (SDL_Joystick* joystick : m_Joysticks)
    {
        SDL_JoystickClose(joystick);
    }
    m_Joysticks.clear();
}

std::string SdlHost::GetJoystickName(int a_Index) const
{
    if (a_Index < 0 || a_Index >= GetJoystickCount())
    {
        return {};
    }
    const char* name = SDL_JoystickName(m_Joysticks[static_cast<size_t>(a_Index)]);
    return name != nullptr ? name : "";
}

bool SdlHost::GetJoystickState(int a_Index, JoystickState& a_State)
{
    if (a_Index < 0 || a_Index >= GetJoystickCount())
    {
        return false;
    }
    SDL_Joystick* joystick = m_Joysticks[static_cast<size_t>(a_Index)];
    // Refreshes the joysticks here, so the reading does not wait for the next pump.
    SDL_JoystickUpdate();
    // An unplugged joystick stays in the list until its removal event is gathered. Until then this
    // returns false and leaves a_State as it was.
    if (SDL_JoystickGetAttached(joystick) != SDL_TRUE)
    {
        return false;
    }
    a_State = JoystickState{};
    // The clamps keep the loops inside the six axes and the 32 button bits, and turn SDL's
    // negative error result into 0.
    a_State.AxisCount = std::clamp(SDL_JoystickNumAxes(joystick), 0, kJoystickAxes);
    a_State.ButtonCount = std::clamp(SDL_JoystickNumButtons(joystick), 0, kJoystickButtons);
    for (int axis = 0; axis < a_State.AxisCount; ++axis)
    {
        a_State.Axes[axis] = SDL_JoystickGetAxis(joystick, axis);
    }
    for (int button = 0; button < a_State.ButtonCount; ++button)
    {
        if (SDL_JoystickGetButton(joystick, button) != 0)
        {
            // Button 0 is the lowest bit: buttons 0 and 3 held give 0x9.
            a_State.Buttons |= 1u << button;
        }
    }
    return true;
}

bool SdlHost::OpenAudio(int a_Rate, AudioCallback a_Callback)
{
    // An open stream is not replaced: the caller has to use CloseAudio before asking for another
    // rate or callback.
    if (m_AudioDevice != 0 || a_Rate <= 0 || !a_Callback)
    {
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return false;
    }
    // Has to be in place before the device is unpaused, because the audio thread calls it without
    // checking that it is set.
    m_AudioCallback = std::move(a_Callback);
    SDL_AudioSpec wanted;
    std::memset(&wanted, 0, sizeof(wanted));
    wanted.freq = a_Rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    // Counted in stereo frames: at 44100 Hz, 1024 of them last about 23 ms, roughly the time
    // between two callbacks.
    wanted.samples = 1024;
    wanted.callback = &SdlHost::AudioTrampoline;
    wanted.userdata = this;
    // SDL converts to whatever the device wants, so the callback always sees the asked format.
    m_AudioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (m_AudioDevice == 0)
    {
        m_AudioCallback = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; no callback comes before this.
    SDL_PauseAudioDevice(m_AudioDevice, 0);
    return true;
}

void SdlHost::CloseAudio()
{
    if (m_AudioDevice == 0)
    {
        return;
    }
    // Closing waits for a running callback to finish, so m_AudioCallback may be cleared only
    // afterwards. The subsystem is quit once for the one start in OpenAudio.
    SDL_CloseAudioDevice(m_AudioDevice);
    m_AudioDevice = 0;
    m_AudioCallback = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Keeps the audio callback from running until UnlockAudio. Without an open device there is no
// callback to hold off, and nothing happens.
void SdlHost::LockAudio()
{
    if (m_AudioDevice != 0)
    {
        SDL_LockAudioDevice(m_AudioDevice);
    }
}

void SdlHost::UnlockAudio()
{
    if (m_AudioDevice != 0)
    {
        SDL_UnlockAudioDevice(m_AudioDevice);
    }
}

void SdlHost::AudioTrampoline(void* a_Host, uint8_t* a_Stream, int a_Bytes)
{
    auto* sdlHost = static_cast<SdlHost*>(a_Host);
    const int frameBytes = 2 * static_cast<int>(sizeof(int16_t));
    // Silence first, so frames that the callback does not fill are not played as noise. A frame is
    // two 16-bit samples, 4 bytes, so 4096 bytes ask for 1024 frames.
    std::memset(a_Stream, 0, static_cast<size_t>(a_Bytes));
    sdlHost->m_AudioCallback(reinterpret_cast<int16_t*>(a_Stream), a_Bytes / frameBytes);
}

int SdlHost::ShowMessageBox(MessageBoxKind a_Kind, const std::string& a_Title, const std::string& a_Text,
                            const char* const* a_Buttons, int a_ButtonCount, int a_DefaultButton)
{
    // Without buttons there is nothing to choose, so no box is shown and the answer is -1.
    if (a_Buttons == nullptr || a_ButtonCount <= 0)
    {
        return -1;
    }
    return ShowSdlMessageBox(MakeSdlMessageBoxRequest(a_Kind, m_Window, a_Title, a_Text, a_Buttons,
                                                      a_ButtonCount, a_DefaultButton));
}

} // namespace host
