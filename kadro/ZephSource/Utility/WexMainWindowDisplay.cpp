/*
 * Registers the program's window class, creates the one main window and switches it between a
 * framed window and a borderless full-screen one. Create registers and creates, then hands over to
 * SetDisplayMode, which sets the style, size and position and shows the window. SetDisplayMode
 * also remembers the requested size and mode, and MakeWindowed relies on these to return to a
 * window of the same size.
 */
#include "WexMainWindow.h"

#include "WexAssert.h"
#include "WexLog.h"
#include "WexTrace.h"

namespace
{
// Cleared in both display modes, so the window has no system menu, minimize button or maximize
// button.
constexpr LONG_PTR FRAME_BUTTONS = WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The arrow's identifier; the program's own resources have no such cursor.
constexpr uintptr_t ARROW_CURSOR_ID = 32512;
} // namespace

bool CWexMainWindow::Create(HINSTANCE a_HInstance, const std::string& a_Name, int a_Width, int a_Height,
                            bool a_Windowed)
{
    WEXTRACE_SCOPE();
    m_HInstance = a_HInstance;
    m_Name = a_Name;

    m_WindowClass = WNDCLASSA{};
    m_WindowClass.style = CS_HREDRAW | CS_VREDRAW;
    m_WindowClass.lpfnWndProc = &CWexMainWindow::WindowProc;
    m_WindowClass.cbClsExtra = 0;
    m_WindowClass.cbWndExtra = 0;
    m_WindowClass.hInstance = a_HInstance;
    m_WindowClass.hIcon = LoadIconA(nullptr, IDI_APPLICATION);
    m_WindowClass.hCursor = LoadCursorA(a_HInstance, reinterpret_cast<LPCSTR>(ARROW_CURSOR_ID));
    m_WindowClass.hbrBackground = GetStockObject(BLACK_BRUSH);
    m_WindowClass.lpszMenuName = nullptr;
    // The class holds a pointer into m_Name, so m_Name is set before this and must not change
    // while the class is in use.
    m_WindowClass.lpszClassName = m_Name.c_str();
    if (RegisterClassA(&m_WindowClass) == 0)
    {
        WexLogError(__FILE__, __LINE__, "RegisterClass() fails");
        WEXASSERT(false);
        return false;
    }

    // Style and position are provisional here; SetDisplayMode replaces them. Windows already sends
    // messages to WindowProc during this call, before m_HWnd is assigned.
    m_HWnd = CreateWindowExA(0, m_Name.c_str(), m_Name.c_str(), 0, 0, 0, a_Width, a_Height, nullptr, nullptr,
                             a_HInstance, nullptr);
    if (m_HWnd == nullptr)
    {
        WexLogError(__FILE__, __LINE__, "CreateWindowEx() fails");
        WEXASSERT(false);
        return false;
    }
    m_Joystick.SetDefaultKeys();
    return SetDisplayMode(a_Width, a_Height, a_Windowed);
}

bool CWexMainWindow::SetDisplayMode(int a_Width, int a_Height, bool a_Windowed)
{
    WEXTRACE_SCOPE();
    m_Width = a_Width;
    m_Height = a_Height;
    m_Windowed = a_Windowed;

    LONG_PTR style = GetWindowLongA(m_HWnd, GWL_STYLE);
    style = a_Windowed ? (style | WS_CAPTION) & ~(WS_POPUP | FRAME_BUTTONS)
                       : (style | WS_POPUP) & ~(WS_CAPTION | FRAME_BUTTONS);
    SetWindowLongA(m_HWnd, GWL_STYLE, style);
    const LONG_PTR exStyle = GetWindowLongA(m_HWnd, GWL_EXSTYLE);
    SetWindowLongA(m_HWnd, GWL_EXSTYLE,
                   exStyle | (a_Windowed ? WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE : WS_EX_APPWINDOW));

    int x = 0;
    int y = 0;
    // Full screen takes the primary screen's size; the requested size is merely remembered.
    int width = GetSystemMetrics(SM_CXSCREEN);
    int height = GetSystemMetrics(SM_CYSCREEN);
    if (a_Windowed)
    {
        // The corners are inclusive: a width of 640 gives right = 639. If the frame adds 3 on each
        // side, the edges become -3 and 642, and 642 + 3 + 1 gives 646.
        RECT rect{0, 0, a_Width - 1, a_Height - 1};
        AdjustWindowRect(&rect, static_cast<DWORD>(style), FALSE);
        RECT desktop{};
        GetWindowRect(GetDesktopWindow(), &desktop);
        width = rect.right - rect.left + 1;
        height = rect.bottom - rect.top + 1;
        x = (desktop.left + desktop.right) / 2 - width / 2;
        y = (desktop.top + desktop.bottom) / 2 - height / 2;
    }
    SetWindowPos(m_HWnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOCOPYBITS);
    ShowWindow(m_HWnd, SW_SHOWNORMAL);
    UpdateWindow(m_HWnd);
    SetFocus(m_HWnd);
    return true;
}

void CWexMainWindow::MakeWindowed()
{
    if (m_Windowed)
    {
        return;
    }
    m_Windowed = true;
    SetDisplayMode(m_Width, m_Height, m_Windowed);
}
