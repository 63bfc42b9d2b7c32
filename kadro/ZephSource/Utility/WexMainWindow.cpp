/*
 * Owns the window object's life, answers its messages and gathers mouse and joystick input.
 * ProcessMessage pulls one message from the queue and dispatches it, and WindowProc updates the
 * single object behind m_Instance. Activation comes on two paths: WM_ACTIVATE drives DirectInput
 * through OnActivate, WM_ACTIVATEAPP drives the callback and the mouse clipping through
 * OnActivateApp. ReadInputDevices reads keyboard and mouse only after the first path has set them
 * up and while the window is active. The mouse buttons are written both there and by the button
 * messages.
 */
#include "WexMainWindow.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"

namespace
{
// Follows the last WM_ACTIVATE, also while no window object exists.
bool MODULE_Active = false;

bool IsOn(CWexSetting& a_Switch)
{
    return a_Switch.GetInt() != 0;
}

bool TracesMessages()
{
    return IsOn(GET_GLOBAL_SETTING_DebugWindowsMessage());
}
} // namespace

CWexMainWindow* CWexMainWindow::m_Instance = nullptr;
bool CWexMainWindow::m_Created = false;

CWexMainWindow* CWexMainWindow::CreateInstance()
{
    WEXTRACE_SCOPE();
    WEXASSERT(! m_Created);
    m_Instance = new CWexMainWindow();
    m_Created = true;
    return m_Instance;
}

// m_Created stays set, so CreateInstance asserts on a second window in the same run.
void CWexMainWindow::DeleteInstance(CWexMainWindow& a_Window)
{
    WEXTRACE_SCOPE();
    WEXASSERT(&a_Window==m_Instance);
    delete m_Instance;
    m_Instance = nullptr;
}

void CWexMainWindow::ResetForTests()
{
    // Runs the destructor, which gives acquired devices back, before the DirectInput state is
    // reset below.
    delete m_Instance;
    m_Instance = nullptr;
    m_Created = false;
    MODULE_Active = false;
    WexResetDInputForTests();
}

CWexMainWindow::CWexMainWindow() = default;

CWexMainWindow::~CWexMainWindow()
{
    WEXTRACE_SCOPE();
    if (m_DInputReady)
    {
        UnAcquireInputDevices(true, true);
        m_DInputReady = false;
    }
    SetMouseClipped(false);
    // Frees the list only, not the handles in it: their holders still release them through
    // ReleaseInputHandle.
    std::vector<CWexInputHandle*>().swap(m_InputHandles);
    std::string().swap(m_Name);
}

void CWexMainWindow::SetApplicationActive(bool a_Active)
{
    if (a_Active == m_ApplicationActive)
    {
        return;
    }
    // Stored before the callback runs, so that the callback sees the new state.
    m_ApplicationActive = a_Active;
    if (m_ActivateCallback != nullptr)
    {
        m_ActivateCallback();
    }
}

bool CWexMainWindow::ProcessMessage(MSG& a_Msg)
{
    if (!PeekMessageA(&a_Msg, m_HWnd, 0, 0, PM_REMOVE))
    {
        // Cleared, so that a caller does not act again on the message of the previous call.
        a_Msg = MSG{};
        return false;
    }
    if (TracesMessages())
    {
        GetMessage(a_Msg);
    }
    // Key messages are left to the caller; the characters they make come back later.
    if (TranslateMessage(&a_Msg) == 0)
    {
        // TranslateMessage returns nonzero for key-down and key-up messages even when no character
        // comes of them, so these are not dispatched here. A WM_CHAR gives 0 and is.
        DispatchMessageA(&a_Msg);
    }
    return true;
}

void CWexMainWindow::GetMessage(const MSG& a_Msg)
{
    if (!TracesMessages())
    {
        return;
    }
    // Decimal, then hexadecimal: WM_CLOSE is traced as 16/10.
    WexTrace("CWexMainWindow::GetMessage( %d/%x )", static_cast<int>(a_Msg.message), a_Msg.message);
    switch (a_Msg.message)
    {
    case WM_QUIT:
        WexTraceWithScopes("CWexMainWindow::GetMessage() : WM_QUIT");
        break;
    case WM_CLOSE:
        WexTraceWithScopes("CWexMainWindow::GetMessage() : WM_CLOSE");
        break;
    case WM_DESTROY:
        WexTraceWithScopes("CWexMainWindow::GetMessage() : WM_DESTROY");
        break;
    default:
        break;
    }
}

void CWexMainWindow::ReadInputDevices()
{
    // When this fails, the movement and buttons keep their last values; the joystick is polled
    // either way.
    if (m_DInputReady && MODULE_Active)
    {
        ReadDIKeyboard();
        ReadDIMouse(m_DIMouseState);
        if (IsOn(GET_GLOBAL_SETTING_DebugDInput()))
        {
            WexTrace("DINPUT Mouse at [ %d, %d ] from [ %d, %d ]", m_DIMouseState.MoveX, m_DIMouseState.MoveY,
                     m_DIMouseState.PrevMoveX, m_DIMouseState.PrevMoveY);
        }
        // Each read replaces the movement instead of adding to it, and overrides the buttons that
        // window messages have set.
        m_MouseDX = m_DIMouseState.MoveX;
        m_MouseDY = m_DIMouseState.MoveY;
        m_MouseButtons[MOUSE_LEFT] = m_DIMouseState.LeftButton;
        m_MouseButtons[MOUSE_MIDDLE] = m_DIMouseState.MiddleButton;
        m_MouseButtons[MOUSE_RIGHT] = m_DIMouseState.RightButton;
    }
    m_Joystick.Poll();
}

LRESULT CWexMainWindow::WindowProc(HWND a_HWnd, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    const bool traceMessages = TracesMessages();
    if (traceMessages)
    {
        WexTrace("CWexMainWindow::WindowProc( %d/%x )", static_cast<int>(a_Message), a_Message);
    }
    // The procedure works on the one window object, whatever handle it is given.
    CWexMainWindow* window = m_Instance;
    switch (a_Message)
    {
    case WM_DESTROY:
        if (window != nullptr)
        {
            WEXTRACE_SCOPE();
            if (traceMessages)
            {
                WexTraceWithScopes("CWexMainWindow::WindowProc( WM_DESTROY )");
            }
        }
        return 0;
    case WM_ACTIVATE:
        // The low word is 0 for deactivation and 1 or 2 for activation; the high word tells
        // whether the window is minimised. Testing all of a_WParam would take 0x10000, inactive
        // and minimised, for active.
        OnActivate(LOWORD(a_WParam) != 0);
        break;
    case WM_PAINT:
        if (traceMessages)
        {
            WexTrace("CWexMainWindow::WindowProc( WM_PAINT )");
        }
        if (window != nullptr)
        {
            window->OnPaint();
            return 0;
        }
        // Without an object the message goes to DefWindowProcA, which validates the update region
        // itself.
        break;
    case WM_CLOSE:
        if (window != nullptr)
        {
            WEXTRACE_SCOPE();
            if (traceMessages)
            {
                WexTraceWithScopes("CWexMainWindow::WindowProc( WM_CLOSE )");
            }
            // The window stays; the application's loop ends on the quit flag.
            if (CZephApplication* application = CZephApplication::FindInstance())
            {
                application->SetQuit(true);
            }
        }
        // Returning here keeps the message from DefWindowProcA, which would destroy the window.
        return 0;
    case WM_QUIT:
        if (window != nullptr && traceMessages)
        {
            WexTraceWithScopes("CWexMainWindow::WindowProc( WM_QUIT )");
        }
        break;
    case WM_ACTIVATEAPP:
        if (window != nullptr)
        {
            window->OnActivateApp(a_WParam != 0);
        }
        break;
    case WM_SETCURSOR:
        if (window != nullptr && window->m_HideCursor)
        {
            SetCursor(nullptr);
        }
        break;
    case WM_MOUSEMOVE:
        if (window != nullptr)
        {
            if (IsOn(GET_GLOBAL_SETTING_DebugMouse()))
            {
                WexTrace("WM_MOUSEMOVE");
            }
            // Only while the application is active, so that the mouse is not held back from other
            // programs.
            if (window->m_ApplicationActive && window->m_RestrictMouse)
            {
                window->RestrictMouse();
            }
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (window != nullptr)
        {
            const bool down = a_Message == WM_LBUTTONDOWN;
            if (IsOn(GET_GLOBAL_SETTING_DebugMouse()))
            {
                WexTrace(down ? "WM_LBUTTONDOWN" : "WM_LBUTTONUP");
            }
            window->m_MouseButtons[MOUSE_LEFT] = down;
        }
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        if (window != nullptr)
        {
            window->m_MouseButtons[MOUSE_MIDDLE] = a_Message == WM_MBUTTONDOWN;
        }
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        if (window != nullptr)
        {
            window->m_MouseButtons[MOUSE_RIGHT] = a_Message == WM_RBUTTONDOWN;
        }
        break;
    default:
        break;
    }
    return DefWindowProcA(a_HWnd, a_Message, a_WParam, a_LParam);
}

void CWexMainWindow::OnActivate(bool a_Active)
{
    const bool traceMessages = TracesMessages();
    const bool traceDInput = IsOn(GET_GLOBAL_SETTING_DebugDInput());
    if (traceMessages)
    {
        WexTrace("CWexMainWindow::WindowProc( WM_ACTIVATE ) active %d", a_Active);
    }
    // Set before the window is looked for, so that an activation arriving without a window object
    // still counts for ReadInputDevices later.
    MODULE_Active = a_Active;
    CWexMainWindow* window = m_Instance;
    if (window == nullptr)
    {
        WexLogError(__FILE__, __LINE__,
                    WexFormat("WM_ACTIVATE (%d) arrives before window exists, or after window destroyed(?)",
                              a_Active));
        return;
    }
    // m_UseDInput starts true, so the first activation gets past this test; once the engine's
    // setting has turned it off, later ones stop here.
    if (!window->m_UseDInput)
    {
        if (traceMessages)
        {
            WexTrace("CWexMainWindow::WindowProc( WM_ACTIVATE ) Ignored (no DInput); active %d", a_Active);
        }
        return;
    }
    if (!a_Active)
    {
        if (traceDInput)
        {
            WexTrace("WM_ACTIVATE -> *not* active -> UnAcquireInputDevices()");
        }
        UnAcquireInputDevices(true, true);
        return;
    }
    if (window->m_InputInitialized)
    {
        if (traceDInput)
        {
            WexTrace("WM_ACTIVATE (not first) -> active -> ReAcquireInputDevices()");
        }
        ReAcquireInputDevices(true, true);
        return;
    }
    // Set before the attempt, so that set-up is tried once, whatever its outcome; later
    // activations only reacquire.
    window->m_InputInitialized = true;
    // The engine has to exist by the first activation, because its setting is read here.
    window->m_UseDInput = CZephEngine::Instance()->GetUseDirectInput().GetInt() != 0;
    if (!window->m_UseDInput)
    {
        return;
    }
    if (traceDInput)
    {
        WexTrace("WM_ACTIVATE (first) -> active -> InitInputDevices()");
    }
    window->m_DInputReady =
        InitInputDevices(window->m_HInstance, window->m_HWnd, true, true, window->m_DIMouseState);
    if (!window->m_DInputReady)
    {
        // Gives back whatever a set-up that failed halfway may still hold. m_DInputReady stays
        // false, so ReadInputDevices leaves keyboard and mouse alone.
        UnAcquireInputDevices(true, true);
    }
}

void CWexMainWindow::OnActivateApp(bool a_Active)
{
    if (TracesMessages())
    {
        WexTrace("CWexMainWindow::WindowProc( WM_ACTIVATEAPP ) active %d", a_Active);
    }
    // On a change the callback runs inside this call, before the clipping changes.
    SetApplicationActive(a_Active);
    m_MouseCaptured = a_Active;
    SetMouseClipped(a_Active);
}

void CWexMainWindow::OnPaint()
{
    RECT update{};
    // Nothing is drawn; BeginPaint and EndPaint only mark the region as painted. Without them
    // Windows would keep sending WM_PAINT.
    if (GetUpdateRect(m_HWnd, &update, FALSE))
    {
        PAINTSTRUCT paint;
        BeginPaint(m_HWnd, &paint);
        EndPaint(m_HWnd, &paint);
    }
}
