/*
 * Stands in for a desktop with state kept in memory: window geometry, input, audio, joysticks and
 * the last presented frame. Posted events change the input state at once and then wait in a
 * first-in, first-out queue, so the state queries can run ahead of what PollEvent has handed out.
 * PumpEvents adds what comes from outside the queue: a stop request becomes a Close event, and
 * audio that is played out advances with the steady clock. RenderAudio instead pulls sound from
 * the same callback on demand and keeps it.
 */
#include "host/HeadlessHost.h"

#include "host/StopSignal.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace host
{

bool HeadlessHost::OpenWindow(const std::string& a_Title, int a_X, int a_Y, int a_Width, int a_Height)
{
    WatchStopSignals();
    m_WindowOpen = true;
    m_WindowShown = false;
    m_Title = a_Title;
    SetWindowGeometry(a_X, a_Y, a_Width, a_Height);
    return true;
}

// Title, geometry and events still queued outlive the window.
void HeadlessHost::CloseWindow()
{
    m_WindowOpen = false;
    m_WindowShown = false;
    m_Fullscreen = false;
}

void HeadlessHost::SetWindowGeometry(int a_X, int a_Y, int a_Width, int a_Height)
{
    m_X = a_X;
    m_Y = a_Y;
    m_Width = std::max(a_Width, 0);
    m_Height = std::max(a_Height, 0);
}

void HeadlessHost::GetWindowGeometry(int& a_X, int& a_Y, int& a_Width, int& a_Height) const
{
    a_X = m_X;
    a_Y = m_Y;
    a_Width = m_Width;
    a_Height = m_Height;
}

void HeadlessHost::PresentFrame(const uint32_t* a_Pixels, int a_Width, int a_Height, int a_PitchInPixels)
{
    // A refused frame leaves the last frame and the count as they were, and the observer is not
    // called.
    if (a_Pixels == nullptr || a_Width <= 0 || a_Height <= 0 || a_PitchInPixels < a_Width)
    {
        return;
    }
    m_LastFrame.Width = a_Width;
    m_LastFrame.Height = a_Height;
    m_LastFrame.Pixels.resize(static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height));
    for (int y = 0; y < a_Height; ++y)
    {
        // Rows are packed as they are copied: with a width of 640 and a pitch of 704, row 2 is
        // read from pixel 1408 and written at pixel 1280.
        const uint32_t* row = a_Pixels + static_cast<ptrdiff_t>(y) * a_PitchInPixels;
        std::copy(row, row + a_Width, m_LastFrame.Pixels.begin() + static_cast<ptrdiff_t>(y) * a_Width);
    }
    ++m_FrameCount;
    // Called last, so that the observer finds both the copy and the count already updated.
    if (m_FrameObserver)
        m_FrameObserver(m_LastFrame);
}

void HeadlessHost::PumpEvents()
{
    // The request is taken before the window is looked at, so one that arrives with no window open
    // queues no Close event.
    if (TakeStopRequest() && m_WindowOpen)
    {
        m_Events.push_back(Event{EventType::Close});
    }
    if (m_AudioPlayedOut)
    {
        PlayAudioOut();
    }
    // Runs after the stop request and the audio, and before WaitEvent looks at the queue, so an
    // event posted from here counts for that same wait.
    if (m_PumpObserver)
    {
        m_PumpObserver();
    }
}

// Works out the frames due from the whole time since OpenAudio, not from the time since the last
// call, so that rounding never adds up. At 22050 Hz, 15 ms make 330 frames due and 30 ms make 661,
// so the second call plays 331.
void HeadlessHost::PlayAudioOut()
{
    if (!IsAudioOpen())
    {
        return;
    }
    const auto elapsed = std::chrono::steady_clock::now() - m_AudioStart;
    const int64_t due =
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count() * m_AudioRate / 1000;
    // After a long stall (a debugger, a slow load) the device goes on from now: at most
    // a quarter second is played at once.
    const int64_t frames = std::min<int64_t>(due - m_FramesPlayedOut, m_AudioRate / 4);
    // Takes in the frames that were skipped too: after a stall of 2 s at 44100 Hz, 11025 frames
    // are played and the other 77175 are dropped rather than caught up later.
    m_FramesPlayedOut = due;
    if (frames <= 0)
    {
        return;
    }
    m_PlayedOut.resize(static_cast<size_t>(frames) * 2);
    m_AudioCallback(m_PlayedOut.data(), static_cast<int>(frames));
}

// Looks in both places because a stop request becomes a Close event only at the next PumpEvents.
// The queue is left as it is.
bool HeadlessHost::IsCloseWaiting()
{
    return IsStopRequested() ||
           std::any_of(m_Events.begin(), m_Events.end(),
                       [](const Event& a_Event) { return a_Event.Type == EventType::Close; });
}

bool HeadlessHost::PollEvent(Event& a_Event)
{
    if (m_Events.empty())
    {
        return false;
    }
    a_Event = m_Events.front();
    m_Events.pop_front();
    return true;
}

bool HeadlessHost::WaitEvent(int a_TimeoutMs)
{
    // Nothing but the test itself posts events, so waiting only lets time pass.
    if (m_Events.empty() && a_TimeoutMs != 0)
    {
        // One call sleeps 10 ms at most, even for a negative or a long timeout, so false can come
        // back well before a_TimeoutMs has passed.
        const int waitMs = a_TimeoutMs < 0 ? 10 : std::min(a_TimeoutMs, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    }
    PumpEvents();
    return !m_Events.empty();
}

bool HeadlessHost::IsKeyDown(int a_ScanCode) const
{
    return m_Keys.IsDown(a_ScanCode);
}

uint32_t HeadlessHost::GetKeyPressCount(int a_ScanCode) const
{
    return m_Keys.GetPressCount(a_ScanCode);
}

bool HeadlessHost::IsMouseButtonDown(MouseButton a_Button) const
{
    return m_ButtonsDown[static_cast<int>(a_Button)];
}

void HeadlessHost::GetMousePosition(int& a_X, int& a_Y) const
{
    a_X = m_MouseX;
    a_Y = m_MouseY;
}

// Posts no event and leaves the mouse totals alone; the next PostMouseMove measures its delta from
// here.
void HeadlessHost::WarpMouse(int a_X, int a_Y)
{
    m_MouseX = a_X;
    m_MouseY = a_Y;
}

std::string HeadlessHost::GetJoystickName(int a_Index) const
{
    if (a_Index < 0 || a_Index >= GetJoystickCount())
    {
        return {};
    }
    return m_Joysticks[static_cast<size_t>(a_Index)].Name;
}

// Fails for a listed joystick that is not plugged in, though GetJoystickName still gives its name.
// a_State is untouched on failure.
bool HeadlessHost::GetJoystickState(int a_Index, JoystickState& a_State)
{
    if (a_Index < 0 || a_Index >= GetJoystickCount() || !m_Joysticks[static_cast<size_t>(a_Index)].Plugged)
    {
        return false;
    }
    a_State = m_Joysticks[static_cast<size_t>(a_Index)].State;
    return true;
}

bool HeadlessHost::OpenAudio(int a_Rate, AudioCallback a_Callback)
{
    if (a_Rate <= 0 || !a_Callback || IsAudioOpen())
    {
        return false;
    }
    m_AudioRate = a_Rate;
    m_AudioCallback = std::move(a_Callback);
    // The start time and the frame count are reset together, since PlayAudioOut subtracts one from
    // what the other makes due. A count left from an earlier opening would keep the new one silent
    // until the clock caught up.
    m_AudioStart = std::chrono::steady_clock::now();
    m_FramesPlayedOut = 0;
    return true;
}

void HeadlessHost::CloseAudio()
{
    m_AudioCallback = nullptr;
    m_AudioRate = 0;
}

void HeadlessHost::RenderAudio(int a_FrameCount)
{
    if (!IsAudioOpen() || a_FrameCount <= 0)
    {
        return;
    }
    // Sound is appended, two values a frame, so successive calls build one recording. The offset
    // is kept rather than a pointer because resize may move the buffer.
    const size_t start = m_AudioBuffer.size();
    m_AudioBuffer.resize(start + static_cast<size_t>(a_FrameCount) * 2);
    m_AudioCallback(m_AudioBuffer.data() + start, a_FrameCount);
}

void HeadlessHost::PostEvent(const Event& a_Event)
{
    ApplyToInputState(a_Event);
    m_Events.push_back(a_Event);
}

void HeadlessHost::PostKey(int a_ScanCode, bool a_Down)
{
    Event event;
    event.Type = a_Down ? EventType::KeyDown : EventType::KeyUp;
    event.ScanCode = a_ScanCode;
    // Read before PostEvent marks the key as down: of two downs in a row, the first has Repeat
    // false and the second true.
    event.Repeat = a_Down && IsKeyDown(a_ScanCode);
    PostEvent(event);
}

void HeadlessHost::PostMouseMove(int a_X, int a_Y)
{
    Event event;
    event.Type = EventType::MouseMove;
    event.X = a_X;
    event.Y = a_Y;
    // Measured before PostEvent moves the mouse: from 100 to 130 gives 30, which is also added to
    // the totals.
    event.DeltaX = a_X - m_MouseX;
    event.DeltaY = a_Y - m_MouseY;
    PostEvent(event);
}

// Relative motion: the totals grow by the deltas while the position stays where it is.
void HeadlessHost::PostMouseMotion(int a_DeltaX, int a_DeltaY)
{
    Event event;
    event.Type = EventType::MouseMove;
    event.X = m_MouseX;
    event.Y = m_MouseY;
    event.DeltaX = a_DeltaX;
    event.DeltaY = a_DeltaY;
    PostEvent(event);
}

void HeadlessHost::PostMouseButton(MouseButton a_Button, bool a_Down)
{
    Event event;
    event.Type = a_Down ? EventType::MouseButtonDown : EventType::MouseButtonUp;
    event.Button = a_Button;
    event.X = m_MouseX;
    event.Y = m_MouseY;
    PostEvent(event);
}

void HeadlessHost::PostMouseWheel(int a_Notches)
{
    Event event;
    event.Type = EventType::MouseWheel;
    event.X = m_MouseX;
    event.Y = m_MouseY;
    event.DeltaY = a_Notches;
    PostEvent(event);
}

void HeadlessHost::PostFocus(bool a_Gained)
{
    Event event;
    event.Type = a_Gained ? EventType::FocusGained : EventType::FocusLost;
    PostEvent(event);
}

void HeadlessHost::PostClose()
{
    Event event;
    event.Type = EventType::Close;
    PostEvent(event);
}

void HeadlessHost::PostText(const std::string& a_Text)
{
    Event event;
    event.Type = EventType::Text;
    event.Text = a_Text;
    PostEvent(event);
}

void HeadlessHost::SetJoystick(int a_Index, const std::string& a_Name, const JoystickState& a_State)
{
    if (a_Index < 0 || a_Index >= kMaxJoysticks)
    {
        return;
    }
    if (a_Index >= GetJoystickCount())
    {
        // A gap is filled with default entries: setting index 2 in an empty list creates 0 and 1
        // as well.
        m_Joysticks.resize(static_cast<size_t>(a_Index) + 1);
    }
    m_Joysticks[static_cast<size_t>(a_Index)] = Joystick{a_Name, a_State, true};
}

void HeadlessHost::ApplyToInputState(const Event& a_Event)
{
    switch (a_Event.Type)
    {
    case EventType::KeyDown:
    case EventType::KeyUp:
        m_Keys.Apply(a_Event.ScanCode, a_Event.Type == EventType::KeyDown);
        break;
    case EventType::MouseMove:
        m_MouseX = a_Event.X;
        m_MouseY = a_Event.Y;
        m_MouseTotals.X += a_Event.DeltaX;
        m_MouseTotals.Y += a_Event.DeltaY;
        break;
    case EventType::MouseButtonDown:
    case EventType::MouseButtonUp:
        m_ButtonsDown[static_cast<int>(a_Event.Button)] = a_Event.Type == EventType::MouseButtonDown;
        break;
    case EventType::MouseWheel:
        // For the wheel, DeltaY carries notches, so it goes to a total of its own and not to the
        // vertical motion.
        m_MouseTotals.Wheel += a_Event.DeltaY;
        break;
    case EventType::FocusGained:
        m_Focus = true;
        break;
    case EventType::FocusLost:
        m_Focus = false;
        break;
    case EventType::WindowMoved:
        m_X = a_Event.X;
        m_Y = a_Event.Y;
        break;
    case EventType::Close:
    case EventType::Exposed:
    case EventType::Text:
        break;
    }
}

// Answers from a queue of button labels prepared beforehand: with "No" in front and the labels
// "Yes" and "No", it returns 1. An answer is used up even when no label matches, and -1 then comes
// back just as for an empty queue.
int HeadlessHost::ShowMessageBox(MessageBoxKind, const std::string&, const std::string&,
                                 const char* const* a_Labels, int a_Count, int)
{
    if (m_MessageBoxAnswers.empty())
    {
        return -1;
    }
    const std::string answer = m_MessageBoxAnswers.front();
    m_MessageBoxAnswers.pop_front();
    for (int i = 0; i < a_Count; ++i)
    {
        if (answer == a_Labels[i])
        {
            return i;
        }
    }
    return -1;
}

} // namespace host
