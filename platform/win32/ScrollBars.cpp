#include "win32/ScrollBars.h"

#include "win32/Window.h"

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

std::map<std::pair<HWND, int>, BarState>& Bars()
{
    static std::map<std::pair<HWND, int>, BarState> MODULE_Bars;
    return MODULE_Bars;
}

bool IsBar(int a_Bar)
{
    return a_Bar == SB_HORZ || a_Bar == SB_VERT;
}
} // namespace

int SetScrollInfo(HWND a_Window, int a_Bar, const SCROLLINFO* a_Info, BOOL /*a_Redraw*/)
{
    if (IsWindow(a_Window) == FALSE || !IsBar(a_Bar) || a_Info == nullptr)
    {
        return 0;
    }
    BarState& bar = Bars()[{a_Window, a_Bar}];
    if ((a_Info->fMask & SIF_RANGE) != 0)
    {
        bar.Min = a_Info->nMin;
        bar.Max = std::max(a_Info->nMin, a_Info->nMax);
    }
    if ((a_Info->fMask & SIF_PAGE) != 0)
    {
        bar.Page = std::min<UINT>(a_Info->nPage, static_cast<UINT>(bar.Max - bar.Min + 1));
    }
    if ((a_Info->fMask & SIF_POS) != 0)
    {
        bar.Pos = a_Info->nPos;
    }
    const int last = std::max(bar.Min, bar.Max - static_cast<int>(bar.Page) + 1);
    bar.Pos = std::clamp(bar.Pos, bar.Min, last);
    return bar.Pos;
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
        a_Info->nTrackPos = bar.TrackPos;
    }
    return TRUE;
}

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
void Reset()
{
    Bars().clear();
}
} // namespace win32::scrollbars
