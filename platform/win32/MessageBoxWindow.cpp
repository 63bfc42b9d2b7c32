/*
 * Runs a message box as a modal window with a message loop of its own. RunMessageBoxWindow
 * measures and lays out the box, creates the window, ties a BoxState on its stack to it and loops
 * until that state holds a choice or a stop. The window procedure and the key handler only change
 * the state; the loop reads it after each message and ends. Buttons are known throughout by their
 * index in the request, and -1 stands for none.
 */
#include "win32/MessageBoxWindow.h"

#include "win32/DialogDrawing.h"
#include "win32/Gdi.h"
#include "win32/GdiPaint.h"
#include "win32/GdiText.h"
#include "win32/Keyboard.h"
#include "win32/Message.h"
#include "win32/PlatformClass.h"
#include "win32/Rect.h"

#include "host/StopSignal.h"

#include <algorithm>
#include <cctype>

namespace
{
constexpr const char* WINDOW_CLASS = "KadroMessageBox";
constexpr int MARGIN = 12;
constexpr int ICON_GAP = 12;
constexpr int TEXT_WIDTH_MAX = 420;
constexpr int BUTTON_WIDTH_MIN = 80;
constexpr int BUTTON_PADDING = 16;
constexpr int BUTTON_HEIGHT = 24;
constexpr int BUTTON_GAP = 8;
constexpr int BUTTONS_GAP = 16;
constexpr int CLIENT_WIDTH_MIN = 160;
constexpr UINT TEXT_FORMAT = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

// Everything one showing box knows. It lives on the stack of RunMessageBoxWindow and points to the
// caller's request, so neither may be used once that call returns.
struct BoxState
{
    const win32::msgbox::Request* Request = nullptr;
    HFONT Font = nullptr;
    RECT Text{};
    POINT IconAt{};
    std::vector<RECT> Buttons;
    int ClientWidth = 0;
    int ClientHeight = 0;
    int Focused = 0;
    int Pressed = -1;
    int Chosen = -1;
    bool Stopped = false;
};

// The cast is unchecked: the window must be one whose user data holds a BoxState or zero. It is
// null while the window is being created and again while it is destroyed.
BoxState* StateOf(HWND a_Window)
{
    return reinterpret_cast<BoxState*>(GetWindowLongA(a_Window, GWL_USERDATA));
}

SIZE Measure(HDC a_Dc, const std::string& a_Text, UINT a_Format, int a_Width)
{
    RECT rect{0, 0, a_Width, 0};
    // DT_CALCRECT makes DrawTextA write the size needed into rect instead of drawing.
    DrawTextA(a_Dc, a_Text.c_str(), -1, &rect, a_Format | DT_CALCRECT);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

// The places of the icon, the text and the buttons, and the client size they take.
void Lay(BoxState& a_State)
{
    const win32::msgbox::Request& request = *a_State.Request;
    // No window exists yet, since its size depends on this layout, so the text is measured in a
    // memory device context with the font that will paint it.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFont = SelectObject(dc, a_State.Font);
    const SIZE text = Measure(dc, request.Text, TEXT_FORMAT, TEXT_WIDTH_MAX);
    // All buttons share the width of the widest one, and are at least 80 pixels wide.
    int buttonWidth = BUTTON_WIDTH_MIN;
    for (const std::string& label : request.Buttons)
        buttonWidth =
            std::max(buttonWidth, static_cast<int>(Measure(dc, label, DT_SINGLELINE, 0).cx) + BUTTON_PADDING);
    SelectObject(dc, oldFont);
    DeleteDC(dc);

    const bool hasIcon = request.Symbol != win32::msgbox::Icon::None;
    const int textLeft = MARGIN + (hasIcon ? win32::msgbox::ICON_SIZE + ICON_GAP : 0);
    const int contentHeight = std::max(static_cast<int>(text.cy), hasIcon ? win32::msgbox::ICON_SIZE : 0);
    const int count = static_cast<int>(request.Buttons.size());
    // Three buttons of 80 pixels with two gaps of 8 take 256 pixels, and 280 with both margins.
    const int buttonsWidth = count * buttonWidth + (count - 1) * BUTTON_GAP;
    a_State.ClientWidth = std::max(
        {textLeft + static_cast<int>(text.cx) + MARGIN, buttonsWidth + 2 * MARGIN, CLIENT_WIDTH_MIN});
    const int textTop = MARGIN + (contentHeight - text.cy) / 2;
    a_State.Text = {textLeft, textTop, textLeft + text.cx, textTop + text.cy};
    a_State.IconAt = {MARGIN, MARGIN + (contentHeight - win32::msgbox::ICON_SIZE) / 2};
    const int buttonsTop = MARGIN + contentHeight + BUTTONS_GAP;
    // One 80-pixel button in a box of the minimum width starts at (160 - 80) / 2 = 40.
    const int firstLeft = (a_State.ClientWidth - buttonsWidth) / 2;
    a_State.Buttons.clear();
    for (int n = 0; n < count; ++n)
    {
        const int left = firstLeft + n * (buttonWidth + BUTTON_GAP);
        a_State.Buttons.push_back({left, buttonsTop, left + buttonWidth, buttonsTop + BUTTON_HEIGHT});
    }
    a_State.ClientHeight = buttonsTop + BUTTON_HEIGHT + MARGIN;
}

// The focused button has the dark frame of the default button and the focus rectangle.
void PaintButton(HDC a_Dc, const BoxState& a_State, int a_Index)
{
    RECT frame = a_State.Buttons[static_cast<size_t>(a_Index)];
    const bool focused = a_Index == a_State.Focused;
    if (focused)
    {
        FrameRect(a_Dc, &frame, GetSysColorBrush(COLOR_WINDOWTEXT));
        // The face shrinks by a pixel so that it does not paint over the dark frame.
        InflateRect(&frame, -1, -1);
    }
    RECT face = frame;
    DrawFrameControl(a_Dc, &face, DFC_BUTTON,
                     DFCS_BUTTONPUSH | (a_Index == a_State.Pressed ? DFCS_PUSHED : 0));
    SetTextColor(a_Dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = frame;
    // The caption moves with the pressed face.
    if (a_Index == a_State.Pressed)
        OffsetRect(&text, 1, 1);
    // Without DT_NOPREFIX the "&" is not shown but underlines the letter after it.
    DrawTextA(a_Dc, a_State.Request->Buttons[static_cast<size_t>(a_Index)].c_str(), -1, &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (!focused)
        return;
    RECT focus = frame;
    InflateRect(&focus, -4, -4);
    DrawFocusRect(a_Dc, &focus);
}

void Paint(HWND a_Window, const BoxState& a_State)
{
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(a_Window, &paint);
    RECT client{};
    GetClientRect(a_Window, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    win32::msgbox::DrawIcon(dc, a_State.IconAt.x, a_State.IconAt.y, a_State.Request->Symbol);
    HGDIOBJ oldFont = SelectObject(dc, a_State.Font);
    // Mode and colour are set after DrawIcon, because the question mark's letter changes both.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    RECT text = a_State.Text;
    DrawTextA(dc, a_State.Request->Text.c_str(), -1, &text, TEXT_FORMAT);
    for (int n = 0; n < static_cast<int>(a_State.Buttons.size()); ++n)
        PaintButton(dc, a_State, n);
    SelectObject(dc, oldFont);
    EndPaint(a_Window, &paint);
}

int ButtonAt(const BoxState& a_State, LPARAM a_LParam)
{
    // The macros keep the sign, so a point left of or above the client area stays negative and
    // hits no button.
    const POINT point{GET_X_LPARAM(a_LParam), GET_Y_LPARAM(a_LParam)};
    for (int n = 0; n < static_cast<int>(a_State.Buttons.size()); ++n)
        if (PtInRect(&a_State.Buttons[static_cast<size_t>(n)], point))
            return n;
    return -1;
}

// Ignoring -1 lets callers pass on the result of a search as it is: a key that matches nothing, or
// Escape in a box without a cancel button, leaves the box open.
void Choose(BoxState& a_State, int a_Button)
{
    if (a_Button >= 0)
        a_State.Chosen = a_Button;
}

// The button whose caption marks a_Key's letter with "&"; -1 for none.
int AcceleratorOf(const BoxState& a_State, WPARAM a_Key)
{
    const auto& buttons = a_State.Request->Buttons;
    for (int n = 0; n < static_cast<int>(buttons.size()); ++n)
    {
        const std::string& label = buttons[static_cast<size_t>(n)];
        const size_t mark = label.find('&');
        // Virtual key codes of letters equal their capitals in ASCII, so "&Yes" answers the key
        // code of 'Y'. A mark at the very end of a caption is passed over, as no letter follows
        // it.
        if (mark != std::string::npos && mark + 1 < label.size() &&
            std::toupper(static_cast<unsigned char>(label[mark + 1])) == static_cast<int>(a_Key))
            return n;
    }
    return -1;
}

void MoveFocus(HWND a_Window, BoxState& a_State, int a_Step)
{
    const int count = static_cast<int>(a_State.Buttons.size());
    // Adding count keeps the sum from going negative: a step of -1 from button 0 of 3 gives (0 - 1
    // + 3) % 3 = 2, the last button.
    a_State.Focused = (a_State.Focused + a_Step + count) % count;
    InvalidateRect(a_Window, nullptr, FALSE);
}

void OnKey(HWND a_Window, BoxState& a_State, WPARAM a_Key)
{
    switch (a_Key)
    {
    case VK_RETURN:
    case VK_SPACE:
        Choose(a_State, a_State.Focused);
        return;
    case VK_ESCAPE:
        Choose(a_State, a_State.Request->CancelButton);
        return;
    case VK_TAB:
        // The high bit of GetKeyState tells that Shift is down, which turns the direction round.
        MoveFocus(a_Window, a_State, (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? -1 : 1);
        return;
    case VK_LEFT:
    case VK_UP:
        MoveFocus(a_Window, a_State, -1);
        return;
    case VK_RIGHT:
    case VK_DOWN:
        MoveFocus(a_Window, a_State, 1);
        return;
    default:
        Choose(a_State, AcceleratorOf(a_State, a_Key));
        return;
    }
}

LRESULT WindowProc(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    BoxState* state = StateOf(a_Window);
    // Messages sent before the state is attached or after it is detached get the default handling.
    if (state == nullptr)
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    switch (a_Message)
    {
    case WM_PAINT:
        Paint(a_Window, *state);
        return 0;
    case WM_ERASEBKGND:
        // Tells the system that the background is done; Paint fills the whole client area itself,
        // so erasing first would only flicker.
        return 1;
    case WM_LBUTTONDOWN:
        state->Pressed = ButtonAt(*state, a_LParam);
        // A press beside the buttons leaves the focus where it was.
        if (state->Pressed >= 0)
            state->Focused = state->Pressed;
        InvalidateRect(a_Window, nullptr, FALSE);
        return 0;
    case WM_LBUTTONUP:
    {
        const int released = ButtonAt(*state, a_LParam);
        // A click counts only when pressed and released on the same button; sliding off before the
        // release cancels it.
        if (released >= 0 && released == state->Pressed)
            Choose(*state, released);
        state->Pressed = -1;
        InvalidateRect(a_Window, nullptr, FALSE);
        return 0;
    }
    case WM_CLOSE:
        // The close of the box's frame presses Cancel; a box without one (its frame the
        // host's window, closed by the host or a stop) ends as closed from outside.
        if (state->Request->CancelButton >= 0)
            Choose(*state, state->Request->CancelButton);
        else
            state->Stopped = true;
        return 0;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
}

bool IsMouseButton(UINT a_Message)
{
    // The range takes in the down, up and double-click messages of the left, right and middle
    // buttons. Mouse moves lie outside it and still reach other windows.
    return a_Message >= WM_LBUTTONDOWN && a_Message <= WM_MBUTTONUP;
}

// Until a button is chosen or the box is ended from outside. The keys go to the box
// whichever window they were meant for; clicks elsewhere are dropped.
void RunModalLoop(HWND a_Window, BoxState& a_State)
{
    MSG message{};
    // IsWindow ends the loop when a dispatched message has destroyed the box.
    while (a_State.Chosen < 0 && !a_State.Stopped && IsWindow(a_Window))
    {
        if (host::IsStopRequested() || GetMessageA(&message, nullptr, 0, 0) <= 0)
        {
            // GetMessageA has taken the quit message off the queue, so it is posted again with its
            // exit code for the caller's loop. A stop signal needs no such message.
            if (!host::IsStopRequested())
                PostQuitMessage(static_cast<int>(message.wParam));
            a_State.Stopped = true;
            return;
        }
        if (message.message == WM_CLOSE && message.hwnd != a_Window)
        {
            // The host closes the window under the box (its close button, a stop signal):
            // the box ends as closed from outside and the close goes on to that window.
            PostMessageA(message.hwnd, WM_CLOSE, message.wParam, message.lParam);
            a_State.Stopped = true;
            return;
        }
        // Key presses are handled here and never dispatched, so the window under the box does not
        // see them.
        if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN)
            OnKey(a_Window, a_State, message.wParam);
        else if (!IsMouseButton(message.message) || message.hwnd == a_Window)
            DispatchMessageA(&message);
    }
}
} // namespace

namespace win32::msgbox
{
int RunMessageBoxWindow(const Request& a_Request)
{
    // The layout, the clamp of the default button and the focus arithmetic all need at least one
    // button.
    if (a_Request.Buttons.empty())
        return -1;
    win32::RegisterPlatformClass(WINDOW_CLASS, WindowProc);
    BoxState state;
    state.Request = &a_Request;
    state.Font = win32::dialogdraw::CreateDialogFont();
    state.Focused = std::clamp(a_Request.DefaultButton, 0, static_cast<int>(a_Request.Buttons.size()) - 1);
    Lay(state);
    HWND window = win32::dialogdraw::CreateCenteredDialogWindow(WINDOW_CLASS, a_Request.Caption.c_str(),
                                                                state.ClientWidth, state.ClientHeight,
                                                                a_Request.Owner, nullptr);
    if (window == nullptr)
    {
        DeleteObject(state.Font);
        return -1;
    }
    // Attached only after creation, so messages sent during creation find no state. The pointer
    // stays valid because the loop below runs within this call.
    SetWindowLongA(window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(&state));
    // An owner that was already disabled must stay so afterwards, hence only one disabled here is
    // enabled again.
    const bool ownerWasEnabled = a_Request.Owner != nullptr && IsWindowEnabled(a_Request.Owner);
    if (ownerWasEnabled)
        EnableWindow(a_Request.Owner, FALSE);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(window);
    RunModalLoop(window, state);
    if (IsWindow(window))
    {
        // Detached before the window is destroyed, so that messages sent by DestroyWindow no
        // longer reach the state.
        SetWindowLongA(window, GWL_USERDATA, 0);
        DestroyWindow(window);
    }
    if (ownerWasEnabled)
    {
        EnableWindow(a_Request.Owner, TRUE);
        SetForegroundWindow(a_Request.Owner);
    }
    DeleteObject(state.Font);
    // A stop outranks a choice, should both be set.
    return state.Stopped ? host::MESSAGE_BOX_STOPPED : state.Chosen;
}

std::vector<win32::dialogdraw::Caption> MessageBoxCaptions(HWND a_Box)
{
    std::vector<win32::dialogdraw::Caption> captions;
    const BoxState* state = StateOf(a_Box);
    // A box without attached state gives an empty list.
    if (!state)
        return captions;
    for (size_t n = 0; n < state->Buttons.size(); ++n)
        captions.push_back({win32::dialogdraw::ShownText(state->Request->Buttons[n]),
                            win32::dialogdraw::ButtonTextRoom(state->Buttons[n])});
    return captions;
}
} // namespace win32::msgbox
