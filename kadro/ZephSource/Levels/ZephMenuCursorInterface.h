#pragma once
// CZephMenuCursorInterface: what the in-game menu state asks of the menu cursor in its
// frames, so that the state runs any cursor (the presentation's, or a test's). The game
// owns the cursor and lends it to the state while the menu runs.

#include "WexRC.h"
#include "ZephFont.h"

#include "win32/Message.h"

class CZephMenuCursorInterface
{
public:
    virtual ~CZephMenuCursorInterface() = default;

    // Whether the cursor used the window message it was handed.
    virtual bool HandleMessage(const MSG& a_Message) = 0;
    // No menu is open: the menu state has finished.
    virtual bool IsStackEmpty() const = 0;
    // Inside a frame: draws the open menus, the first line at (a_X, a_Y) as fractions
    // of the screen, in the font.
    virtual void Render(float a_X, float a_Y, const CWexRCPointer<CZephFont>& a_Font) = 0;
};
