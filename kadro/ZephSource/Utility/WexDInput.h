#pragma once
// The DirectInput keyboard and mouse under the main window: set up at the window's
// first activation, acquired and given up with its activation, read once per pass
// of the application's loops. Failures are logged; none throws.

#include "win32/Types.h"

// The mouse as the last two reads saw it; the window owns the one instance.
struct SWexDIMouseState
{
    bool LeftButton = false;
    bool MiddleButton = false;
    bool RightButton = false;
    int MoveX = 0; // Counts moved since the read before.
    int MoveY = 0;
    int PrevMoveX = 0;
    int PrevMoveY = 0;
};

// True when every device asked for was set up.
bool InitInputDevices(HINSTANCE a_Instance, HWND a_Window, bool a_Keyboard, bool a_Mouse,
                      SWexDIMouseState& a_MouseState);
// True when every device asked for was handled.
bool ReAcquireInputDevices(bool a_Keyboard, bool a_Mouse);
bool UnAcquireInputDevices(bool a_Keyboard, bool a_Mouse);

void ReadDIKeyboard();
void ReadDIMouse(SWexDIMouseState& a_MouseState);
// a_Key is a DirectInput key code, 0 to 255.
bool IsDIKeyDown(int a_Key);

// Tests: releases the devices and DirectInput and clears the key state.
void WexResetDInputForTests();
