#pragma once
// The joystick, read through the multimedia joystick calls. The stick and its
// buttons are mapped onto Windows virtual keys, so that a caller asks the joystick
// for the same codes it asks the keyboard for.

#include "win32/Joystick.h"

class CWexJoystick
{
public:
    // Entry indices: the four directions, then the buttons 1 to 10.
    static constexpr int KEY_LEFT = 0;
    static constexpr int KEY_RIGHT = 1;
    static constexpr int KEY_UP = 2;
    static constexpr int KEY_DOWN = 3;
    static constexpr int KEY_BUTTON1 = 4;
    static constexpr int NR_BUTTONS = 10;
    static constexpr int NR_KEYS = KEY_BUTTON1 + NR_BUTTONS;

    // Looks for a joystick at once.
    CWexJoystick();

    // Joystick 0, else 1; the position found is taken as the stick's centre.
    // Returns the id used, -1 for none.
    int Detect();
    // Only with a joystick: stick to the cursor keys, buttons 1 to 4 to Control,
    // Alt, Space and Enter.
    void SetDefaultKeys();
    void SetKey(int a_Index, int a_VirtualKey);
    // Reads the joystick and sets the down flags; a failed read lets go of all.
    void Poll();
    bool IsKeyDown(int a_VirtualKey) const;
    bool IsPresent() const { return m_Present; }
    int GetId() const { return m_ID; }

private:
    struct SKey
    {
        int VirtualKey = 0;
        bool Down = false;
    };

    void PrepareJoyInfo();
    void ReleaseAllKeys();

    int m_ID = -1;
    bool m_Present = false;
    JOYINFOEX m_JoyInfo{};
    int m_XBase = 0;
    int m_YBase = 0;
    int m_XMin = 0;
    int m_XMax = 0;
    int m_YMin = 0;
    int m_YMax = 0;
    double m_DeadZone = 0.1;
    SKey m_Keys[NR_KEYS];
};
