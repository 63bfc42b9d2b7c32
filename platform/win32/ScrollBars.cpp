/*
 * Keeps the range, page and position of each window's bars in one map and turns them into pixels
 * and back. SetScrollInfo stores the values, keeps them consistent and switches the bar's style
 * bit, which changes the frame. LayoutOf reads the same entry to cut a shown bar into arrows,
 * track and thumb; PartAt and PositionAtThumb then work on that layout, so it must be taken again
 * once the state or the window's size has changed.
 */
#include "win32/ScrollBars.h"

#include "win32/Message.h"
#include "win32/Window.h"
#include "win32/WindowFrame.h"
#include "win32/WindowTree.h"

#include <algorithm>
#include <map>
#include <utility>

namespace
{
struct BarState
{
    int Min = 0;
    int Max = 0;
    UINT Page = 0;
    int Pos = 0;
    int TrackPos = 0;
};

// Indexing with a pair not met before adds a zeroed entry, so reads create entries too; such a bar
// has nothing to scroll.
std::map<std::pair<HWND, int>, BarState>& Bars()
{
    static std::map<std::pair<HWND, int>, BarState> MODULE_Bars;
    return MODULE_Bars;
}

bool IsBar(int a_Bar)
{
    return a_Bar == SB_HORZ || a_Bar == SB_VERT;
}

DWORD StyleOf(int a_Bar)
{
    return a_Bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
}

// The last position the thumb can take.
int LastPosition(const BarState& a_Bar)
{
    // A page of 0 counts as 1. For 0..99 a page of 10 gives 90 and a page of 0 gives 99; a page
    // that covers the range gives Min.
    return std::max(a_Bar.Min, a_Bar.Max - std::max(static_cast<int>(a_Bar.Page), 1) + 1);
}

bool HasRoomToScroll(const BarState& a_Bar)
{
    return LastPosition(a_Bar) > a_Bar.Min;
}

// Shows or hides a bar of a window made with it; the frame and client follow.
void ShowBar(HWND a_Window, int a_Bar, bool a_Show)
{
    win32::tree::WindowRecord* window = win32::tree::LookUp(a_Window);
    const DWORD style = StyleOf(a_Bar);
    // A bar already in the wanted state returns here too, so the frame is worked out again only on
    // a real change.
    if (window == nullptr || (window->ScrollBarStyles & style) == 0 ||
        ((window->Style & style) != 0) == a_Show)
    {
        return;
    }
    window->Style = a_Show ? window->Style | style : window->Style & ~style;
    win32::frame::FrameChanged(a_Window);
}

// Cuts a_Span (the track, along the bar) into the thumb's place for the bar's state.
void PlaceThumb(const BarState& a_Bar, LONG a_TrackStart, LONG a_TrackEnd, LONG& a_ThumbStart,
                LONG& a_ThumbEnd)
{
    const LONG length = a_TrackEnd - a_TrackStart;
    const LONG range = a_Bar.Max - a_Bar.Min + 1;
    // The thumb's share of the track is the page's share of the range, but at least 8 pixels: a
    // track of 200 with 0..99 and page 25 gives 50. The cast of Page keeps the arithmetic signed.
    LONG thumb = a_Bar.Page == 0
                     ? GetSystemMetrics(SM_CYVTHUMB)
                     : std::max<LONG>(8, static_cast<LONG>(length * static_cast<LONG>(a_Bar.Page) / range));
    // On a very short track the minimum could exceed the track; the cut keeps length - thumb from
    // going negative.
    thumb = std::min(thumb, length);
    const LONG steps = LastPosition(a_Bar) - a_Bar.Min;
    // Continuing the example, steps is 75 and Pos 30 gives 150 * 30 / 75 = 60, so the thumb covers
    // 60 to 110. With no steps the division is skipped.
    const LONG offset = steps > 0 ? (length - thumb) * (a_Bar.Pos - a_Bar.Min) / steps : 0;
    a_ThumbStart = a_TrackStart + offset;
    a_ThumbEnd = a_ThumbStart + thumb;
}
} // namespace

int SetScrollInfo(HWND a_Window, int a_Bar, const SCROLLINFO* a_Info, BOOL a_Redraw)
{
    if (IsWindow(a_Window) == FALSE || !IsBar(a_Bar) || a_Info == nullptr)
    {
        return 0;
    }
    BarState& bar = Bars()[{a_Window, a_Bar}];
    if ((a_Info->fMask & SIF_RANGE) != 0)
    {
        bar.Min = a_Info->nMin;
        // A maximum below the minimum is raised to it, so the range holds at least one position.
        bar.Max = std::max(a_Info->nMin, a_Info->nMax);
    }
    if ((a_Info->fMask & SIF_PAGE) != 0)
    {
        // The range must be stored first, because the page is cut to the new one: 0..9 with page
        // 50 stores 10.
        bar.Page = std::min<UINT>(a_Info->nPage, static_cast<UINT>(bar.Max - bar.Min + 1));
    }
    if ((a_Info->fMask & SIF_POS) != 0)
    {
        bar.Pos = a_Info->nPos;
    }
    const int last = std::max(bar.Min, bar.Max - static_cast<int>(bar.Page) + 1);
    // Runs whatever the mask says, so a smaller range pulls an old position in: with page 10,
    // position 90 becomes 40 when 0..99 shrinks to 0..49.
    bar.Pos = std::clamp(bar.Pos, bar.Min, last);
    const int position = bar.Pos;
    if ((a_Info->fMask & (SIF_RANGE | SIF_PAGE)) != 0)
    {
        ShowBar(a_Window, a_Bar, HasRoomToScroll(bar) || (a_Info->fMask & SIF_DISABLENOSCROLL) != 0);
    }
    // The style is read after ShowBar, which may just have hidden the bar.
    if (a_Redraw != FALSE && (GetWindowLongA(a_Window, GWL_STYLE) & StyleOf(a_Bar)) != 0)
    {
        win32::frame::Owe(a_Window);
    }
    return position;
}

BOOL GetScrollInfo(HWND a_Window, int a_Bar, SCROLLINFO* a_Info)
{
    if (IsWindow(a_Window) == FALSE || !IsBar(a_Bar) || a_Info == nullptr)
    {
        return FALSE;
    }
    const BarState bar = Bars()[{a_Window, a_Bar}];
    if ((a_Info->fMask & SIF_RANGE) != 0)
    {
        a_Info->nMin = bar.Min;
        a_Info->nMax = bar.Max;
    }
    if ((a_Info->fMask & SIF_PAGE) != 0)
    {
        a_Info->nPage = bar.Page;
    }
    if ((a_Info->fMask & SIF_POS) != 0)
    {
        a_Info->nPos = bar.Pos;
    }
    if ((a_Info->fMask & SIF_TRACKPOS) != 0)
    {
        // This is the value SetTrackPos stored last; SetScrollInfo does not change it.
        a_Info->nTrackPos = bar.TrackPos;
    }
    return TRUE;
}

// No pixels are moved: the distance is unused, and the whole area is marked so that the window
// draws its contents anew.
int ScrollWindowEx(HWND a_Window, int /*a_DX*/, int /*a_DY*/, const RECT* a_Scroll, const RECT* /*a_Clip*/,
                   void* /*a_Update*/, RECT* a_UpdateRect, UINT a_Flags)
{
    if (IsWindow(a_Window) == FALSE)
    {
        return 0;
    }
    RECT area{};
    GetClientRect(a_Window, &area);
    if (a_Scroll != nullptr)
    {
        area = *a_Scroll;
    }
    if ((a_Flags & SW_INVALIDATE) != 0)
    {
        InvalidateRect(a_Window, &area, (a_Flags & SW_ERASE) != 0 ? TRUE : FALSE);
    }
    if (a_UpdateRect != nullptr)
    {
        *a_UpdateRect = area;
    }
    return 2;
}

namespace win32::scrollbars
{
bool LayoutOf(HWND a_Window, int a_Bar, Layout& a_Layout)
{
    const tree::WindowRecord* window = tree::LookUp(a_Window);
    if (window == nullptr || !IsBar(a_Bar) || (window->Style & StyleOf(a_Bar)) == 0)
    {
        return false;
    }
    const RECT client = frame::ClientInWindow(a_Window);
    // A copy, so that putting the dragged position in below leaves the stored one alone.
    BarState bar = Bars()[{a_Window, a_Bar}];
    if (TrackedWindow() == a_Window && TrackedHit() == (a_Bar == SB_VERT ? HTVSCROLL : HTHSCROLL) &&
        HeldPart() == Part::Thumb)
    {
        bar.Pos = bar.TrackPos; // a dragged thumb stays under the mouse
    }
    a_Layout = Layout{};
    a_Layout.Bar = a_Bar;
    a_Layout.Enabled = HasRoomToScroll(bar) && (window->Style & WS_DISABLED) == 0;
    if (a_Bar == SB_VERT)
    {
        const LONG width = GetSystemMetrics(SM_CXVSCROLL);
        a_Layout.Whole = {client.right, client.top, client.right + width, client.bottom};
        // Each arrow takes at most half the bar, so the two never overlap: a height of 20 with
        // arrows of 16 gives 10 each and an empty track.
        const LONG arrow = std::min<LONG>(GetSystemMetrics(SM_CYVSCROLL), (client.bottom - client.top) / 2);
        a_Layout.LowArrow = {client.right, client.top, client.right + width, client.top + arrow};
        a_Layout.HighArrow = {client.right, client.bottom - arrow, client.right + width, client.bottom};
        a_Layout.Track = {client.right, client.top + arrow, client.right + width, client.bottom - arrow};
        if (a_Layout.Enabled)
        {
            // The track supplies the thumb's sides across the bar; PlaceThumb overwrites only the
            // ends along it.
            a_Layout.Thumb = a_Layout.Track;
            PlaceThumb(bar, a_Layout.Track.top, a_Layout.Track.bottom, a_Layout.Thumb.top,
                       a_Layout.Thumb.bottom);
        }
        return true;
    }
    const LONG height = GetSystemMetrics(SM_CYHSCROLL);
    a_Layout.Whole = {client.left, client.bottom, client.right, client.bottom + height};
    const LONG arrow = std::min<LONG>(GetSystemMetrics(SM_CXHSCROLL), (client.right - client.left) / 2);
    a_Layout.LowArrow = {client.left, client.bottom, client.left + arrow, client.bottom + height};
    a_Layout.HighArrow = {client.right - arrow, client.bottom, client.right, client.bottom + height};
    a_Layout.Track = {client.left + arrow, client.bottom, client.right - arrow, client.bottom + height};
    if (a_Layout.Enabled)
    {
        a_Layout.Thumb = a_Layout.Track;
        PlaceThumb(bar, a_Layout.Track.left, a_Layout.Track.right, a_Layout.Thumb.left, a_Layout.Thumb.right);
    }
    return true;
}

Part PartAt(const Layout& a_Layout, POINT a_Point)
{
    if (!PtInRect(&a_Layout.Whole, a_Point) || !a_Layout.Enabled)
    {
        return Part::None;
    }
    if (PtInRect(&a_Layout.LowArrow, a_Point))
    {
        return Part::LowArrow;
    }
    if (PtInRect(&a_Layout.HighArrow, a_Point))
    {
        return Part::HighArrow;
    }
    if (PtInRect(&a_Layout.Thumb, a_Point))
    {
        return Part::Thumb;
    }
    // Arrows and thumb are ruled out by now, so the point is on the track and one comparison with
    // the thumb's start tells the side.
    const bool before =
        a_Layout.Bar == SB_VERT ? a_Point.y < a_Layout.Thumb.top : a_Point.x < a_Layout.Thumb.left;
    return before ? Part::PageLow : Part::PageHigh;
}

// The inverse of PlaceThumb, measured from the layout's own track and thumb lengths.
int PositionAtThumb(HWND a_Window, const Layout& a_Layout, int a_ThumbStart)
{
    const BarState bar = Bars()[{a_Window, a_Layout.Bar}];
    const bool vertical = a_Layout.Bar == SB_VERT;
    const LONG track =
        vertical ? a_Layout.Track.bottom - a_Layout.Track.top : a_Layout.Track.right - a_Layout.Track.left;
    const LONG thumb =
        vertical ? a_Layout.Thumb.bottom - a_Layout.Thumb.top : a_Layout.Thumb.right - a_Layout.Thumb.left;
    const LONG room = track - thumb;
    const int steps = LastPosition(bar) - bar.Min;
    // A thumb that fills the track has no room to move; this also keeps the division below from
    // dividing by zero.
    if (room <= 0 || steps <= 0)
    {
        return bar.Min;
    }
    const LONG offset = std::clamp<LONG>(a_ThumbStart, 0, room);
    // Adding half the room rounds to the nearest position: with room 150 and 75 steps, a start of
    // 61 gives (4575 + 75) / 150 = 31.
    return bar.Min + static_cast<int>((offset * steps + room / 2) / room);
}

// Leaves Pos as it is; LayoutOf uses this value only while the thumb is held.
void SetTrackPos(HWND a_Window, int a_Bar, int a_Position)
{
    if (IsBar(a_Bar))
    {
        Bars()[{a_Window, a_Bar}].TrackPos = a_Position;
    }
}

void Reset()
{
    // Tracking ends first, so that no drag goes on over entries that are gone.
    CancelTracking();
    Bars().clear();
}
} // namespace win32::scrollbars
