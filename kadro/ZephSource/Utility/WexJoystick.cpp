/*
 * Turns stick position and buttons into down flags that are looked up by virtual key. Detect picks
 * the device and its centre, SetDefaultKeys or SetKey gives the entries their keys, and Poll must
 * then run regularly, because IsKeyDown only reads the flags the last Poll left.
 */
#include "WexJoystick.h"

#include "WexAssert.h"
#include "WexTrace.h"

#include "win32/Keyboard.h"

CWexJoystick::CWexJoystick()
{
    ReleaseAllKeys();
    Detect();
}

void CWexJoystick::PrepareJoyInfo()
{
    // joyGetPosEx needs the size and the flags of the wanted fields before the call, so Detect and
    // Poll both come here first.
    m_JoyInfo.dwSize = sizeof(JOYINFOEX);
    m_JoyInfo.dwFlags = JOY_RETURNX | JOY_RETURNY | JOY_RETURNBUTTONS;
}

void CWexJoystick::ReleaseAllKeys()
{
    for (SKey& key : m_Keys)
    {
        key.Down = false;
    }
}

int CWexJoystick::Detect()
{
    WEXTRACE_SCOPE();
    for (UINT id : {JOYSTICKID1, JOYSTICKID2})
    {
        PrepareJoyInfo();
        if (joyGetPosEx(id, &m_JoyInfo) == JOYERR_NOERROR)
        {
            m_Present = true;
            m_ID = static_cast<int>(id);
            // The stick has to be at rest here: Poll measures its deflection from this position.
            m_XBase = static_cast<int>(m_JoyInfo.dwXpos);
            m_YBase = static_cast<int>(m_JoyInfo.dwYpos);
            break;
        }
    }
    if (!m_Present)
    {
        WexTrace("*-JS No Active Joystick found\n");
        return m_ID;
    }
    JOYCAPSA caps{};
    if (joyGetDevCapsA(static_cast<uintptr_t>(m_ID), &caps, sizeof(caps)) == JOYERR_NOERROR)
    {
        m_XMin = static_cast<int>(caps.wXmin);
        m_XMax = static_cast<int>(caps.wXmax);
        m_YMin = static_cast<int>(caps.wYmin);
        m_YMax = static_cast<int>(caps.wYmax);
    }
    WexTrace("*-JS Active Joystick found : %d\n", m_ID);
    WexTrace("*-JS Xbase : %d\n", m_XBase);
    WexTrace("*-JS Ybase : %d\n", m_YBase);
    WexTrace("*-JS Xmin  : %d\n", m_XMin);
    WexTrace("*-JS Xmax  : %d\n", m_XMax);
    WexTrace("*-JS Ymin  : %d\n", m_YMin);
    WexTrace("*-JS Ymax  : %d\n", m_YMax);
    return m_ID;
}

void CWexJoystick::SetDefaultKeys()
{
    if (!m_Present)
    {
        return;
    }
    // A 0 leaves buttons 5 to 10 without a key until SetKey gives them one.
    const int buttonKeys[NR_BUTTONS] = {VK_CONTROL, VK_MENU, VK_SPACE, VK_RETURN, 0, 0, 0, 0, 0, 0};
    for (int button = 0; button < NR_BUTTONS; ++button)
    {
        SetKey(KEY_BUTTON1 + button, buttonKeys[button]);
    }
    SetKey(KEY_LEFT, VK_LEFT);
    SetKey(KEY_UP, VK_UP);
    SetKey(KEY_RIGHT, VK_RIGHT);
    SetKey(KEY_DOWN, VK_DOWN);
}

void CWexJoystick::SetKey(int a_Index, int a_VirtualKey)
{
    WEXASSERT(a_Index >= 0 && a_Index < NR_KEYS);
    m_Keys[a_Index].VirtualKey = a_VirtualKey;
}

void CWexJoystick::Poll()
{
    if (!m_Present)
    {
        return;
    }
    PrepareJoyInfo();
    if (joyGetPosEx(static_cast<UINT>(m_ID), &m_JoyInfo) != JOYERR_NOERROR)
    {
        // A stick that drops out must not leave keys held. m_Present stays set, so the next Poll
        // tries again.
        ReleaseAllKeys();
        return;
    }
    const double x = m_JoyInfo.dwXpos;
    const double y = m_JoyInfo.dwYpos;
    // The zone is a share of the centre value: with a centre of 30000 and 0.1 it is 3000, so left
    // is down below 27000 and right above 33000.
    const double xDeadZone = m_XBase * m_DeadZone;
    const double yDeadZone = m_YBase * m_DeadZone;
    ReleaseAllKeys();
    m_Keys[KEY_LEFT].Down = x < m_XBase - xDeadZone;
    m_Keys[KEY_RIGHT].Down = x > m_XBase + xDeadZone;
    m_Keys[KEY_UP].Down = y < m_YBase - yDeadZone;
    m_Keys[KEY_DOWN].Down = y > m_YBase + yDeadZone;
    for (int button = 0; button < NR_BUTTONS; ++button)
    {
        // Bit 0 is button 1: for index 3 the mask is 8 and the entry is 4 + 3 = 7.
        m_Keys[KEY_BUTTON1 + button].Down = (m_JoyInfo.dwButtons & (1u << button)) != 0;
    }
}

bool CWexJoystick::IsKeyDown(int a_VirtualKey) const
{
    if (!m_Present)
    {
        return false;
    }
    for (const SKey& key : m_Keys)
    {
        if (key.Down && key.VirtualKey == a_VirtualKey)
        {
            return true;
        }
    }
    return false;
}
