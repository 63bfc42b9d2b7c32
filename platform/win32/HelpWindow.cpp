/*
 * Shows a title and a text in a frame window holding a scrolling child view and a painted Close
 * button. ShowHelpWindow makes the windows if needed, stores the strings in MODULE_State and has
 * UpdateRange measure them for the scroll bar. Scrolling stores a new position in the bar and
 * invalidates the view, and PaintView lays the text out again and shifts it by that position.
 * Closing goes through DestroyWindow, whose WM_DESTROY makes ForgetWindow clear the handles and
 * fonts, so the next call starts anew.
 */
#include "win32/HelpWindow.h"

#include "win32/DialogDrawing.h"
#include "win32/Gdi.h"
#include "win32/GdiPaint.h"
#include "win32/GdiText.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/PlatformClass.h"
#include "win32/Rect.h"
#include "win32/ScrollBars.h"
#include "win32/SystemWords.h"
#include "win32/Window.h"

#include <algorithm>

namespace
{
constexpr const char* FRAME_CLASS = "KadroHelpWindow";
constexpr const char* VIEW_CLASS = "KadroHelpText";
constexpr int CLIENT_WIDTH = 440;
constexpr int CLIENT_HEIGHT = 320;
constexpr RECT VIEW_BOUNDS{10, 10, 430, 274};
constexpr RECT CLOSE_BUTTON{340, 284, 430, 310};
constexpr int MARGIN = 8;
constexpr int LINE_STEP = 16;
constexpr int WHEEL_LINES = 3;

// What the paint code draws from. The strings outlive a closed window, while the fonts are made in
// MakeWindow and deleted in ForgetWindow.
struct HelpState
{
    std::string Title;
    std::string Text;
    HFONT Font = nullptr;
    HFONT HeadingFont = nullptr;
    // Height in pixels of heading, text and margins, as UpdateRange last measured it.
    int ContentHeight = 0;
};

// Both handles are null while no help window exists; ShowHelpWindow takes a null frame as the sign
// to make one.
HWND MODULE_Frame = nullptr;
HWND MODULE_View = nullptr;
HelpState MODULE_State;

int ViewHeight()
{
    RECT client{};
    GetClientRect(MODULE_View, &client);
    return client.bottom - client.top;
}

// The text's rectangle at scroll position 0; with DT_CALCRECT its bottom is measured.
RECT LayoutText(HDC a_Dc, RECT& a_Heading, const RECT& a_Client)
{
    a_Heading = {a_Client.left + MARGIN, MARGIN, a_Client.right - MARGIN, MARGIN};
    SelectObject(a_Dc, MODULE_State.HeadingFont);
    // DT_CALCRECT draws nothing and fits the rectangle to the text.
    DrawTextA(a_Dc, MODULE_State.Title.c_str(), -1, &a_Heading, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
    // Measuring can change the right edge, so it is set back; otherwise painting could break the
    // lines at another width than was measured.
    a_Heading.right = a_Client.right - MARGIN;
    // The text starts one margin below the heading, so a heading that ends at 24 puts it at 32.
    RECT text{a_Client.left + MARGIN, a_Heading.bottom + MARGIN, a_Client.right - MARGIN, 0};
    text.bottom = text.top;
    SelectObject(a_Dc, MODULE_State.Font);
    DrawTextA(a_Dc, MODULE_State.Text.c_str(), -1, &text, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
    text.right = a_Client.right - MARGIN;
    return text;
}

int ScrollPosition()
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(MODULE_View, SB_VERT, &info);
    return info.nPos;
}

void ScrollTo(int a_Position)
{
    // The position may lie outside the range, such as -16 after a line up from the top;
    // SetScrollInfo is relied on to hold it within the bar's limits.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, a_Position, 0};
    SetScrollInfo(MODULE_View, SB_VERT, &info, TRUE);
    InvalidateRect(MODULE_View, nullptr, FALSE);
}

// Measures the topic and sets the bar's range to it, back at the top.
void UpdateRange()
{
    HDC dc = GetDC(MODULE_View);
    RECT client{};
    GetClientRect(MODULE_View, &client);
    RECT heading{};
    const RECT text = LayoutText(dc, heading, client);
    ReleaseDC(MODULE_View, dc);
    // text.bottom is counted from the top of the content, so it already includes the heading and
    // the margins above.
    MODULE_State.ContentHeight = text.bottom + MARGIN;
    // The range's maximum is the last pixel row, hence the minus 1. With a content of 500 and a
    // page of 260 the range is 0 to 499 and the furthest position is 499 - 260 + 1 = 240, which
    // shows the last row. SIF_DISABLENOSCROLL keeps the bar visible but disabled when everything
    // fits, so the width for the text does not change.
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL,
                    0,
                    std::max(0, MODULE_State.ContentHeight - 1),
                    static_cast<UINT>(ViewHeight()),
                    0,
                    0};
    SetScrollInfo(MODULE_View, SB_VERT, &info, TRUE);
    InvalidateRect(MODULE_View, nullptr, FALSE);
}

void OnScrollRequest(int a_Request, int a_ThumbPosition)
{
    const int page = ViewHeight();
    const int position = ScrollPosition();
    switch (a_Request)
    {
    case SB_LINEUP:
        ScrollTo(position - LINE_STEP);
        break;
    case SB_LINEDOWN:
        ScrollTo(position + LINE_STEP);
        break;
    case SB_PAGEUP:
        ScrollTo(position - page);
        break;
    case SB_PAGEDOWN:
        ScrollTo(position + page);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        ScrollTo(a_ThumbPosition);
        break;
    case SB_TOP:
        ScrollTo(0);
        break;
    case SB_BOTTOM:
        // Beyond the furthest position on purpose of reaching the end; the bar brings it back to
        // its limit.
        ScrollTo(MODULE_State.ContentHeight);
        break;
    default:
        break;
    }
}

void PaintView(HWND a_View)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(a_View, &paint);
    RECT client{};
    GetClientRect(a_View, &client);
    // The whole client area is filled here because WM_ERASEBKGND is answered without erasing; text
    // from the old position would stay otherwise.
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    RECT heading{};
    // The same layout as in UpdateRange, so the painted lines agree with the scroll range.
    RECT text = LayoutText(dc, heading, client);
    const int offset = ScrollPosition();
    // Scrolling down moves the content up: at position 48 a text top of 32 becomes -16, and the
    // part above the view is cut off.
    OffsetRect(&heading, 0, -offset);
    OffsetRect(&text, 0, -offset);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SelectObject(dc, MODULE_State.HeadingFont);
    DrawTextA(dc, MODULE_State.Title.c_str(), -1, &heading, DT_LEFT | DT_WORDBREAK);
    SelectObject(dc, MODULE_State.Font);
    DrawTextA(dc, MODULE_State.Text.c_str(), -1, &text, DT_LEFT | DT_WORDBREAK);
    EndPaint(a_View, &paint);
}

void PaintFrame(HWND a_Frame)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(a_Frame, &paint);
    RECT client{};
    GetClientRect(a_Frame, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    RECT button = CLOSE_BUTTON;
    DrawFrameControl(dc, &button, DFC_BUTTON, DFCS_BUTTONPUSH);
    SelectObject(dc, MODULE_State.Font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    // DrawFrameControl takes a rectangle it may write to, so the caption starts again from the
    // constant.
    button = CLOSE_BUTTON;
    DrawTextA(dc, win32::words::Text(win32::words::Word::Close), -1, &button,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EndPaint(a_Frame, &paint);
}

// The keys and the wheel scroll the text whichever of the two windows has them.
bool OnKey(WPARAM a_Key)
{
    switch (a_Key)
    {
    case VK_UP:
        OnScrollRequest(SB_LINEUP, 0);
        return true;
    case VK_DOWN:
        OnScrollRequest(SB_LINEDOWN, 0);
        return true;
    case VK_PRIOR:
        OnScrollRequest(SB_PAGEUP, 0);
        return true;
    case VK_NEXT:
        OnScrollRequest(SB_PAGEDOWN, 0);
        return true;
    case VK_HOME:
        OnScrollRequest(SB_TOP, 0);
        return true;
    case VK_END:
        OnScrollRequest(SB_BOTTOM, 0);
        return true;
    case VK_ESCAPE:
    case VK_RETURN:
        // This destroys the window whose procedure may be running. Returning true keeps the caller
        // from passing the message on to DefWindowProcA afterwards.
        win32::help::CloseHelpWindow();
        return true;
    default:
        return false;
    }
}

void OnWheel(WPARAM a_WParam)
{
    // One notch forward is a delta of 120, which gives 3 lines or 48 pixels; it is subtracted
    // because forward moves towards the top.
    const int lines = GET_WHEEL_DELTA_WPARAM(a_WParam) / WHEEL_DELTA * WHEEL_LINES;
    ScrollTo(ScrollPosition() - lines * LINE_STEP);
}

LRESULT ViewProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    switch (a_Message)
    {
    case WM_PAINT:
        PaintView(a_Window);
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as erased, which avoids flicker as PaintView fills it anyway.
        return 1;
    case WM_VSCROLL:
        // The thumb position arrives in the high word as a signed 16-bit number.
        OnScrollRequest(LOWORD(a_WParam), static_cast<short>(HIWORD(a_WParam)));
        return 0;
    case WM_MOUSEWHEEL:
        OnWheel(a_WParam);
        return 0;
    case WM_LBUTTONDOWN:
        // The child does not keep the focus; the frame handles the same keys.
        SetFocus(MODULE_Frame);
        return 0;
    case WM_KEYDOWN:
        if (OnKey(a_WParam))
            return 0;
        break;
    default:
        break;
    }
    return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
}

bool InCloseButton(LPARAM a_LParam)
{
    const POINT point{GET_X_LPARAM(a_LParam), GET_Y_LPARAM(a_LParam)};
    return PtInRect(&CLOSE_BUTTON, point) != FALSE;
}

// Runs from the frame's WM_DESTROY, so it serves both a normal close and a failed MakeWindow.
// Fonts may still be null in the second case.
void ForgetWindow()
{
    MODULE_Frame = nullptr;
    MODULE_View = nullptr;
    for (HFONT* font : {&MODULE_State.Font, &MODULE_State.HeadingFont})
    {
        if (*font != nullptr)
            DeleteObject(*font);
        *font = nullptr;
    }
}

LRESULT FrameProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    switch (a_Message)
    {
    case WM_PAINT:
        PaintFrame(a_Window);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_KEYDOWN:
        if (OnKey(a_WParam))
            return 0;
        break;
    case WM_MOUSEWHEEL:
        OnWheel(a_WParam);
        return 0;
    case WM_LBUTTONUP:
        if (InCloseButton(a_LParam))
            win32::help::CloseHelpWindow();
        return 0;
    case WM_CLOSE:
        win32::help::CloseHelpWindow();
        return 0;
    case WM_DESTROY:
        // While the frame is still being created MODULE_Frame is null, so a destroy at that stage
        // has nothing to forget.
        if (a_Window == MODULE_Frame)
            ForgetWindow();
        return 0;
    default:
        break;
    }
    return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
}

bool RegisterClasses()
{
    return win32::RegisterPlatformClass(FRAME_CLASS, FrameProc) &&
           win32::RegisterPlatformClass(VIEW_CLASS, ViewProc);
}

bool MakeWindow()
{
    MODULE_Frame = win32::dialogdraw::CreateCenteredDialogWindow(FRAME_CLASS, "", CLIENT_WIDTH, CLIENT_HEIGHT,
                                                                 nullptr, nullptr);
    if (MODULE_Frame == nullptr)
        return false;
    MODULE_View =
        CreateWindowExA(WS_EX_CLIENTEDGE, VIEW_CLASS, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL,
                        VIEW_BOUNDS.left, VIEW_BOUNDS.top, VIEW_BOUNDS.right - VIEW_BOUNDS.left,
                        VIEW_BOUNDS.bottom - VIEW_BOUNDS.top, MODULE_Frame, nullptr, nullptr, nullptr);
    if (MODULE_View == nullptr)
    {
        // The WM_DESTROY this causes also resets MODULE_Frame, so a later call can try again.
        DestroyWindow(MODULE_Frame);
        return false;
    }
    MODULE_State.Font = win32::dialogdraw::CreateDialogFont();
    MODULE_State.HeadingFont = CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "MS Sans Serif");
    return true;
}
} // namespace

namespace win32::help
{
HWND ShowHelpWindow(const std::string& a_Title, const std::string& a_Text)
{
    // Runs at each showing, so registering the classes a second time has to count as success.
    if (!RegisterClasses())
        return nullptr;
    if (MODULE_Frame == nullptr && !MakeWindow())
        return nullptr;
    // The strings must be stored, and the fonts and the view must exist, before UpdateRange
    // measures the topic.
    MODULE_State.Title = a_Title;
    MODULE_State.Text = a_Text;
    SetWindowTextA(MODULE_Frame, a_Title.c_str());
    UpdateRange();
    ShowWindow(MODULE_Frame, SW_SHOW);
    // Raises the window while leaving its place and size alone.
    SetWindowPos(MODULE_Frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(MODULE_Frame);
    SetFocus(MODULE_Frame);
    InvalidateRect(MODULE_Frame, nullptr, FALSE);
    return MODULE_Frame;
}

void CloseHelpWindow()
{
    // The handle is not cleared here; ForgetWindow does it during DestroyWindow, so a second close
    // does nothing.
    if (MODULE_Frame != nullptr)
        DestroyWindow(MODULE_Frame);
}

HWND HelpWindow()
{
    return MODULE_Frame;
}

HWND HelpTextView()
{
    return MODULE_View;
}

win32::dialogdraw::Caption HelpCloseCaption()
{
    return {win32::words::Text(win32::words::Word::Close), win32::dialogdraw::ButtonTextRoom(CLOSE_BUTTON)};
}
} // namespace win32::help
