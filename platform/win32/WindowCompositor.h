#pragma once
// Puts the windows' pixels together into the one frame the host shows: top-level
// windows are layers from back to front (stay-on-top ones in front), each cut to its
// region; children lie on their parents, cut to the parent's client area and their own
// region, and transparent children let their parent show.

#include "win32/Window.h"

#include <cstdint>
#include <vector>

namespace win32::compositor
{
// The top-level windows from the front to the back: stay-on-top ones first, each
// group in z-order.
std::vector<HWND> LayersFrontToBack();
// Draws the visible windows into a frame of 0x00RRGGBB pixels whose top-left corner
// is a_OriginX, a_OriginY on the screen; what no window covers is black.
void Compose(std::vector<uint32_t>& a_Frame, int a_Width, int a_Height, int a_OriginX, int a_OriginY);
// Shows the host window's area of the screen through the host when any window was
// drawn into since the last time; true when it did.
bool PresentIfChanged();
} // namespace win32::compositor
