#pragma once
// When a windowed host lets go of the pointer it holds in its client area, and takes
// it again: it lets go as the pointer reaches an edge of the client area moving
// outwards, so that the pointer goes on to the frame (its title bar and close button),
// as a windowed game does, and holds it again once it is back inside the edges.

namespace host
{
// The pointer at (a_X, a_Y) of a client area of a_Width x a_Height after a motion of
// (a_DeltaX, a_DeltaY); a_Held: the host holds it now. True when it is to be held
// from now on.
bool HoldsPointer(bool a_Held, int a_X, int a_Y, int a_DeltaX, int a_DeltaY, int a_Width, int a_Height);
} // namespace host
