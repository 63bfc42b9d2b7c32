#pragma once
// The frame of the modal states (menu, pause, retry question): they take the main
// window's messages themselves, without the application's pump and its actions, and
// draw their overlay over the state they interrupt.

#include "win32/Message.h"

#include <functional>

class CZephGameState;

// Reads the input devices, then takes and dispatches every pending message of the main
// window in turn and hands each to a_OnMessage. A close request met on the way (WM_QUIT,
// or the window's close, which sets the application's quit flag) raises
// CZephQuitException, as the application's pump does in nested loops.
void ZephTakeModalMessages(const std::function<void(const MSG&)>& a_OnMessage);

// One frame: the background's work, then inside the frame the background's scene and
// the overlay. A null background leaves the frame empty under the overlay.
void ZephDrawModalFrame(CZephGameState* a_Background, const std::function<void()>& a_Overlay);
