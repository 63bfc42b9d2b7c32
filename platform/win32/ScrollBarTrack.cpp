/*
 * Turns a mouse press on a window's scroll bar into scroll messages. BeginTracking captures the
 * mouse and fills the one shared tracking state. A held arrow or track part sends a request at
 * once and again from a timer, while a held thumb sends positions as TrackMouse follows the
 * pointer. EndTracking sends the closing messages, whereas CancelTracking stops without any.
 * SendMessageA runs the window's own code before it returns, and that code may end the tracking,
 * so the state is checked again or copied around such calls.
 */
#include "win32/Message.h"
#include "win32/ScrollBars.h"
#include "win32/WindowFrame.h"

namespace
{
using win32::scrollbars::Layout;
using win32::scrollbars::Part;

// The system's repeat: a first pause, then steady steps while the button is held.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kNextRepeat = 50;
constexpr UINT_PTR kRepeatTimer = 0xFFF0;

struct Tracking
{
    HWND Window = nullptr;
    int Bar = SB_VERT;
    Part Held = Part::None;
    // Keeps the thumb at the same distance from the pointer during a drag, so it does not jump
    // when pressed off its start.
    LONG Grab = 0; // from the thumb's start to the pointer, along the bar
    POINT Last{};  // the pointer, window coordinates
};

Tracking MODULE_Tracking;

POINT InWindow(HWND a_Window, POINT a_Screen)
{
    RECT window{};
    GetWindowRect(a_Window, &window);
    return POINT{a_Screen.x - window.left, a_Screen.y - window.top};
}

LONG Along(int a_Bar, POINT a_Point)
{
    return a_Bar == SB_VERT ? a_Point.y : a_Point.x;
}

LONG StartOf(int a_Bar, const RECT& a_Rect)
{
    return a_Bar == SB_VERT ? a_Rect.top : a_Rect.left;
}

void Send(int a_Code, int a_Position = 0)
{
    const UINT message = MODULE_Tracking.Bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    SendMessageA(MODULE_Tracking.Window, message, MAKEWPARAM(a_Code, a_Position), 0);
}

// The request a held arrow or track part makes; -1 for the thumb.
int RequestOf(Part a_Part)
{
    switch (a_Part)
    {
    // In Win32 the left and right requests have the same values as up and down, so one set of
    // codes serves both bars.
    case Part::LowArrow:
        return SB_LINEUP;
    case Part::HighArrow:
        return SB_LINEDOWN;
    case Part::PageLow:
        return SB_PAGEUP;
    case Part::PageHigh:
        return SB_PAGEDOWN;
    default:
        return -1;
    }
}

// A held arrow repeats while the pointer stays on it, a held track while the thumb has
// not reached the pointer.
void Repeat(HWND a_Window, UINT, UINT_PTR, DWORD)
{
    const Tracking& tracking = MODULE_Tracking;
    Layout layout;
    // A tick can arrive after the tracking has ended or moved to another window; the timer then
    // removes itself.
    if (tracking.Window != a_Window || !win32::scrollbars::LayoutOf(a_Window, tracking.Bar, layout))
    {
        KillTimer(a_Window, kRepeatTimer);
        return;
    }
    // Setting the timer under the same id replaces the long first pause with the short step. It
    // comes before Send, so that a handler which stops the tracking also stops this timer.
    SetTimer(a_Window, kRepeatTimer, kNextRepeat, &Repeat);
    // The layout is fresh on each tick, so a thumb that has moved under the pointer is noticed and
    // paging pauses.
    if (win32::scrollbars::PartAt(layout, tracking.Last) == tracking.Held)
    {
        Send(RequestOf(tracking.Held));
    }
}

void Stop()
{
    const HWND window = MODULE_Tracking.Window;
    // The handle is saved first, as this clears it. With the state already empty, a later repaint
    // shows no arrow as pushed.
    MODULE_Tracking = Tracking{};
    // The window may have been destroyed while it was tracked.
    if (IsWindow(window))
    {
        KillTimer(window, kRepeatTimer);
        win32::frame::Owe(window);
    }
}
} // namespace

namespace win32::scrollbars
{
void BeginTracking(HWND a_Window, int a_Bar, POINT a_Screen)
{
    Layout layout;
    if (!LayoutOf(a_Window, a_Bar, layout))
    {
        return;
    }
    const POINT point = InWindow(a_Window, a_Screen);
    const Part part = PartAt(layout, point);
    if (part == Part::None)
    {
        return;
    }
    // Comes after the hit test, so a press on no part leaves a running tracking alone, and before
    // the new state, so the old window's timer is still known and killed.
    CancelTracking();
    SetCapture(a_Window);
    MODULE_Tracking =
        Tracking{a_Window, a_Bar, part, Along(a_Bar, point) - StartOf(a_Bar, layout.Thumb), point};
    frame::Owe(a_Window);
    if (part == Part::Thumb)
    {
        // The drag starts from the current position, so TrackMouse sends nothing until it computes
        // a different one.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(a_Window, a_Bar, &info);
        SetTrackPos(a_Window, a_Bar, info.nPos);
        return;
    }
    Send(RequestOf(part));
    // The request just sent may have ended the tracking, in which case no timer may start.
    if (MODULE_Tracking.Window == a_Window)
    {
        SetTimer(a_Window, kRepeatTimer, kFirstRepeat, &Repeat);
    }
}

HWND TrackedWindow()
{
    return MODULE_Tracking.Window;
}

WORD TrackedHit()
{
    return MODULE_Tracking.Bar == SB_VERT ? HTVSCROLL : HTHSCROLL;
}

Part HeldPart()
{
    return MODULE_Tracking.Held;
}

void TrackMouse(POINT a_Screen)
{
    Tracking& tracking = MODULE_Tracking;
    Layout layout;
    if (tracking.Window == nullptr || !LayoutOf(tracking.Window, tracking.Bar, layout))
    {
        return;
    }
    // Updated for arrows and track parts too, because Repeat compares this point with the held
    // part.
    tracking.Last = InWindow(tracking.Window, a_Screen);
    if (tracking.Held != Part::Thumb)
    {
        return;
    }
    // Offset of the thumb from the start of the track: pointer at 65, grabbed 5 into the thumb,
    // track starting at 20, gives 40.
    const LONG thumbStart =
        Along(tracking.Bar, tracking.Last) - tracking.Grab - StartOf(tracking.Bar, layout.Track);
    const int position = PositionAtThumb(tracking.Window, layout, static_cast<int>(thumbStart));
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
    GetScrollInfo(tracking.Window, tracking.Bar, &info);
    if (position != info.nTrackPos)
    {
        // Stored before the message goes out, so a handler that asks for the track position gets
        // the new one.
        SetTrackPos(tracking.Window, tracking.Bar, position);
        frame::Owe(tracking.Window);
        Send(SB_THUMBTRACK, position);
    }
}

void EndTracking(POINT a_Screen)
{
    if (MODULE_Tracking.Window == nullptr)
    {
        return;
    }
    // The release point counts as a last move, so the final position includes it.
    TrackMouse(a_Screen);
    // A copy, because Stop clears the shared state and the window is still needed for the capture
    // check.
    const Tracking tracking = MODULE_Tracking;
    if (tracking.Held == Part::Thumb)
    {
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(tracking.Window, tracking.Bar, &info);
        Send(SB_THUMBPOSITION, info.nTrackPos);
    }
    Send(SB_ENDSCROLL);
    Stop();
    // A handler may have given the capture to another window, which must keep it.
    if (GetCapture() == tracking.Window)
    {
        ReleaseCapture();
    }
}

void CancelTracking()
{
    if (MODULE_Tracking.Window != nullptr)
    {
        Stop();
    }
}
} // namespace win32::scrollbars
