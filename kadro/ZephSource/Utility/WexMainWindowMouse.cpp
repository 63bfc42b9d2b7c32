/*
 * Measures relative mouse movement with the ordinary Windows cursor while DirectInput is not
 * ready. SetMouseCenter captures the mouse around a fixed point; each RestrictMouse call then adds
 * the cursor's distance from that point to a running sum and puts the cursor back.
 * GetMouseMovement hands out the sum and starts it again at zero. The debug settings add trace
 * output and change nothing else.
 */
#include "WexMainWindow.h"

#include "WexTrace.h"
#include "ZephDebugSwitches.h"

namespace
{
bool TracesMouse()
{
    return GET_GLOBAL_SETTING_DebugMouse().GetInt() != 0;
}

bool TracesDInput()
{
    return GET_GLOBAL_SETTING_DebugDInput().GetInt() != 0;
}
} // namespace

void CWexMainWindow::RestrictMouse()
{
    if (m_DInputReady)
    {
        return;
    }
    POINT cursor{};
    if (!m_MouseCaptured)
    {
        if (TracesMouse())
        {
            GetCursorPos(&cursor);
            WexTrace("CWexMainWindow::RestrictMouse(): IGNORED Mouse at %d, %d DON'T move back to %d, %d",
                     cursor.x, cursor.y, m_MouseCenterX, m_MouseCenterY);
        }
        return;
    }
    GetCursorPos(&cursor);
    // With the center at 400, 300 and the cursor at 412, 295, this adds 12 and -5. Sums are kept
    // because several calls may come between two reads.
    m_MouseDX += cursor.x - m_MouseCenterX;
    m_MouseDY += cursor.y - m_MouseCenterY;
    // Without the move back, the same distance would be added again on the next call.
    if (cursor.x != m_MouseCenterX || cursor.y != m_MouseCenterY)
    {
        if (TracesDInput())
        {
            WexTrace("CWexMainWindow::RestrictMouse(): SetCursorPos( %d, %d )", m_MouseCenterX,
                     m_MouseCenterY);
        }
        SetCursorPos(m_MouseCenterX, m_MouseCenterY);
    }
    if (TracesMouse())
    {
        WexTrace("CWexMainWindow::RestrictMouse(): Mouse at %d, %d move back to %d, %d", cursor.x, cursor.y,
                 m_MouseCenterX, m_MouseCenterY);
    }
}

void CWexMainWindow::SetMouseCenter(int a_X, int a_Y)
{
    m_MouseCenterX = a_X;
    m_MouseCenterY = a_Y;
    if (TracesDInput())
    {
        WexTrace("CWexMainWindow::SetMouseCenter(): SetCursorPos( %d, %d )", m_MouseCenterX, m_MouseCenterY);
    }
    // The cursor is moved to the center before capture is switched on, so the jump itself is not
    // counted as movement.
    SetCursorPos(m_MouseCenterX, m_MouseCenterY);
    m_MouseCaptured = true;
    SetMouseClipped(true);
}

void CWexMainWindow::SetMouseCenterToDesktopCenter()
{
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    SetMouseCenter((desktop.left + desktop.right) / 2, (desktop.top + desktop.bottom) / 2);
    if (TracesMouse())
    {
        WexTrace("CWexMainWindow::SetMouseCenterToDesktopCenter(): %d, %d", m_MouseCenterX, m_MouseCenterY);
    }
}

void CWexMainWindow::SetMouseClipped(bool a_Clipped)
{
    // A repeated request returns here, so the clip rectangle is worked out anew only after
    // clipping has been switched off and on.
    if (!m_ClipAllowed || a_Clipped == m_MouseClipped)
    {
        return;
    }
    m_MouseClipped = a_Clipped;
    if (!a_Clipped)
    {
        ClipCursor(nullptr);
        return;
    }
    RECT clip = m_ClipRect;
    if (m_ClipToClientRect)
    {
        // The client rectangle comes in window coordinates starting at 0, 0, but ClipCursor
        // expects screen coordinates, so both corners are converted.
        GetClientRect(m_HWnd, &clip);
        POINT topLeft{clip.left, clip.top};
        POINT bottomRight{clip.right, clip.bottom};
        ClientToScreen(m_HWnd, &topLeft);
        ClientToScreen(m_HWnd, &bottomRight);
        clip = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        if (TracesMouse())
        {
            WexTrace("CWexMainWindow::SetMouseClipped(): clientrect [ %d, %d ] [ %d, %d ]", clip.left,
                     clip.top, clip.right, clip.bottom);
        }
    }
    ClipCursor(&clip);
    if (TracesMouse())
    {
        WexTrace("CWexMainWindow::SetMouseClipped(): cliprect [ %d, %d ] [ %d, %d ]", clip.left, clip.top,
                 clip.right, clip.bottom);
    }
}

void CWexMainWindow::ClearMouseMovements()
{
    if (TracesDInput())
    {
        WexTrace("CWexMainWindow::ClearMouseMovements(): SetCursorPos( %d, %d )", m_MouseCenterX,
                 m_MouseCenterY);
    }
    // Zeroing the sums alone would not do: a cursor still off center would be counted by the next
    // RestrictMouse.
    SetCursorPos(m_MouseCenterX, m_MouseCenterY);
    m_MouseDX = 0;
    m_MouseDY = 0;
}

// Reading consumes the movement. A handle without input gets zeros and leaves the sums alone, so
// the movement remains for a handle that may read it.
void CWexMainWindow::GetMouseMovement(int& a_DX, int& a_DY, const CWexInputHandle* a_Handle)
{
    if (!HasInput(a_Handle))
    {
        a_DX = 0;
        a_DY = 0;
        return;
    }
    a_DX = m_MouseDX;
    a_DY = m_MouseDY;
    m_MouseDX = 0;
    m_MouseDY = 0;
}
