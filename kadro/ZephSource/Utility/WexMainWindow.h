#pragma once
// The game program's one window: it registers its class and creates the window,
// switches between full-screen and windowed display, runs the window procedure,
// hands pending messages one at a time to the application's loops, keeps the mouse
// in the window and measures its movement, drives the DirectInput keyboard and
// mouse and the joystick, and decides through input handles who gets input.

#include "WexDInput.h"
#include "WexInputHandle.h"
#include "WexJoystick.h"
#include "WexObject.h"

#include "win32/Message.h"
#include "win32/Window.h"

#include <string>
#include <vector>

using WexActivateCallback = void (*)();

class CWexMainWindow : public CWexObject
{
public:
    static CWexMainWindow* CreateInstance();
    static void DeleteInstance(CWexMainWindow& a_Window);
    // The window, or null when there is none.
    static CWexMainWindow* FindInstance() { return m_Instance; }
    // Tests: no window, and a new one may be created.
    static void ResetForTests();

    bool Create(HINSTANCE a_HInstance, const std::string& a_Name, int a_Width, int a_Height, bool a_Windowed);
    bool SetDisplayMode(int a_Width, int a_Height, bool a_Windowed);
    void MakeWindowed();

    void SetActivateCallback(WexActivateCallback a_Callback) { m_ActivateCallback = a_Callback; }
    void SetRestrictMouse(bool a_RestrictMouse) { m_RestrictMouse = a_RestrictMouse; }
    void SetHideCursor(bool a_HideCursor) { m_HideCursor = a_HideCursor; }
    void SetClipAllowed(bool a_ClipAllowed) { m_ClipAllowed = a_ClipAllowed; }
    void SetClipToClientRect(bool a_ClipToClientRect) { m_ClipToClientRect = a_ClipToClientRect; }
    void SetClipRect(const RECT& a_ClipRect) { m_ClipRect = a_ClipRect; }

    HWND GetHWnd() const { return m_HWnd; }
    bool IsApplicationActive() const { return m_ApplicationActive; }
    bool IsUsingDInput() const { return m_UseDInput; }
    // Indices of m_MouseButtons.
    static constexpr int MOUSE_LEFT = 0;
    static constexpr int MOUSE_MIDDLE = 1;
    static constexpr int MOUSE_RIGHT = 2;
    bool GetLeftButton() const { return m_MouseButtons[MOUSE_LEFT]; }
    bool GetMiddleButton() const { return m_MouseButtons[MOUSE_MIDDLE]; }
    bool GetRightButton() const { return m_MouseButtons[MOUSE_RIGHT]; }
    bool IsWindowed() const { return m_Windowed; }

    // Calls the activation callback when the state changes.
    void SetApplicationActive(bool a_Active);

    // Takes one pending message of the window into a_Msg and dispatches it unless
    // it is a key message, which is left to the caller. False when none was pending.
    bool ProcessMessage(MSG& a_Msg);
    // Traces a message taken, while "DebugWindowsMessage" is on.
    void GetMessage(const MSG& a_Msg);

    // The mouse.
    void RestrictMouse();
    void SetMouseCenter(int a_X, int a_Y);
    void SetMouseCenterToDesktopCenter();
    void SetMouseClipped(bool a_Clipped);
    void ClearMouseMovements();
    // Movement not yet collected, cleared by the reading, when the handle has input.
    void GetMouseMovement(int& a_DX, int& a_DY, const CWexInputHandle* a_Handle);

    // Input handles. The window does not delete handles on its own.
    CWexInputHandle* CreateInputHandle(const std::string& a_Name, bool a_Exclusive);
    // Deletes the handle and nulls the caller's pointer. Destroying the active handle
    // leaves none active, so that every other handle has input again.
    void DestroyInputHandle(CWexInputHandle*& a_Handle);
    // Returns the handle that was active before, null when none was.
    CWexInputHandle* SetActiveInputHandle(CWexInputHandle* a_Handle);
    // No handle is active: every handle has input.
    void ClearActiveInputHandle();
    // Destroys the handle through the main window; once the window is gone, deletes it.
    static void ReleaseInputHandle(CWexInputHandle*& a_Handle);
    bool HasInput(const CWexInputHandle* a_Handle) const;
    // a_Key is a Windows virtual-key code.
    bool IsKeyDown(int a_Key, const CWexInputHandle* a_Handle) const;
    void ReadInputDevices();
    CWexJoystick& GetJoystick() { return m_Joystick; }

private:
    CWexMainWindow();
    ~CWexMainWindow() override;

    static LRESULT WindowProc(HWND a_HWnd, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);
    static void OnActivate(bool a_Active);
    void OnActivateApp(bool a_Active);
    void OnPaint();

    static CWexMainWindow* m_Instance;
    static bool m_Created;

    // Left, middle and right held.
    bool m_MouseButtons[3] = {false, false, false};
    std::string m_Name;
    HINSTANCE m_HInstance = nullptr;
    WNDCLASSA m_WindowClass{};
    HWND m_HWnd = nullptr;
    bool m_RestrictMouse = false;
    bool m_ApplicationActive = false;
    bool m_InputInitialized = false;
    bool m_DInputReady = false;
    bool m_HideCursor = true;
    WexActivateCallback m_ActivateCallback = nullptr;
    int m_MouseCenterX = 320;
    int m_MouseCenterY = 240;
    int m_MouseDX = 0;
    int m_MouseDY = 0;
    bool m_MouseCaptured = false;
    bool m_MouseClipped = false;
    bool m_ClipAllowed = false;
    RECT m_ClipRect{};
    bool m_ClipToClientRect = false;
    bool m_UseDInput = true;
    std::vector<CWexInputHandle*> m_InputHandles;
    CWexInputHandle* m_ActiveInputHandle = nullptr;
    bool m_Windowed = false;
    int m_Width = 0;
    int m_Height = 0;
    SWexDIMouseState m_DIMouseState;
    CWexJoystick m_Joystick;
};
