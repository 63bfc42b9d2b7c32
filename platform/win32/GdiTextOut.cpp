// Text drawn at a point: the context's text alignment and clipping to a rectangle, on
// top of DrawTextA's single-line drawing.
#include "win32/GdiDeviceContext.h"
#include "win32/GdiText.h"

#include <climits>
#include <optional>

UINT SetTextAlign(HDC a_DeviceContext, UINT a_Align)
{
    win32::gdi::DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    if (context == nullptr)
    {
        return GDI_ERROR_ALIGN;
    }
    const UINT previous = context->TextAlign;
    context->TextAlign = a_Align;
    return previous;
}

UINT GetTextAlign(HDC a_DeviceContext)
{
    const win32::gdi::DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    return context == nullptr ? GDI_ERROR_ALIGN : context->TextAlign;
}

BOOL ExtTextOutA(HDC a_DeviceContext, int a_X, int a_Y, UINT a_Options, const RECT* a_Rect, LPCSTR a_Text,
                 UINT a_Count, const int* /*a_Widths*/)
{
    win32::gdi::DeviceContext* context = win32::gdi::FindDeviceContext(a_DeviceContext);
    // A count above INT_MAX would turn negative in the cast below, and DrawTextA takes -1 to mean
    // text up to its terminating null.
    if (context == nullptr || a_Text == nullptr || a_Count > INT_MAX)
    {
        return FALSE;
    }
    const int count = static_cast<int>(a_Count);
    SIZE extent{};
    GetTextExtentPoint32A(a_DeviceContext, a_Text, count, &extent);
    int left = a_X;
    // TA_CENTER (6) contains the bit of TA_RIGHT (2), so centring is tested first and against its
    // full mask. With a_X 100 and a width of 40, centred text starts at 80 and right-aligned text
    // at 60.
    if ((context->TextAlign & TA_CENTER) == TA_CENTER)
    {
        left = a_X - extent.cx / 2;
    }
    else if ((context->TextAlign & TA_RIGHT) != 0)
    {
        left = a_X - extent.cx;
    }
    RECT box{left, a_Y, left + extent.cx, a_Y + extent.cy};
    const std::optional<RECT> clip = context->Clip;
    if ((a_Options & ETO_CLIPPED) != 0 && a_Rect != nullptr)
    {
        RECT cut = *a_Rect;
        // An empty overlap leaves nothing to draw, which counts as success. It returns before the
        // context's clip is changed, so nothing needs restoring.
        if (clip.has_value() && IntersectRect(&cut, &cut, &*clip) == FALSE)
        {
            return TRUE;
        }
        context->Clip = cut;
    }
    const int drawn =
        DrawTextA(a_DeviceContext, a_Text, count, &box, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    context = win32::gdi::FindDeviceContext(a_DeviceContext);
    // The narrowed clip holds for this call alone.
    context->Clip = clip;
    // DrawTextA returns a height, so 0 means failure unless there was no text to draw.
    return drawn != 0 || count == 0 ? TRUE : FALSE;
}

BOOL TextOutA(HDC a_DeviceContext, int a_X, int a_Y, LPCSTR a_Text, int a_Count)
{
    // A negative count is caught before the cast, which would make it a huge unsigned one.
    return a_Count < 0 ? FALSE
                       : ExtTextOutA(a_DeviceContext, a_X, a_Y, 0, nullptr, a_Text,
                                     static_cast<UINT>(a_Count), nullptr);
}
