/*
 * Brings the window modules back to their empty state by calling the reset of each in turn.
 * Modules keep state of their own, often keyed by window handle, so clearing the tree alone would
 * leave entries for windows that are gone.
 */
#include "win32/WindowSystem.h"

#include "win32/Shell.h"
#include "win32/CursorState.h"
#include "win32/GdiState.h"
#include "win32/InputRouter.h"
#include "win32/KeyboardState.h"
#include "win32/MessageQueue.h"
#include "win32/MessageTimer.h"
#include "win32/MouseTrack.h"
#include "win32/ScrollBars.h"
#include "win32/WindowActivation.h"
#include "win32/WindowHost.h"
#include "win32/WindowRegion.h"
#include "win32/WindowSurface.h"
#include "win32/WindowTree.h"

namespace win32
{
void ResetWindowSystem()
{
    tree::Reset();
    activation::Reset();
    hostlink::Reset();
    queue::Reset();
    timers::Reset();
    input::Reset();
    mousetrack::Reset();
    keyboard::ResetState();
    cursor::Reset();
    regions::Reset();
    surface::Reset();
    gdi::Reset();
    ResetShell();
    scrollbars::Reset();
}
} // namespace win32
