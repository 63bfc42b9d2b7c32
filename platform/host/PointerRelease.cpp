#include "host/PointerRelease.h"

namespace host
{
bool HoldsPointer(bool a_Held, int a_X, int a_Y, int a_DeltaX, int a_DeltaY, int a_Width, int a_Height)
{
    const bool left = a_X <= 0;
    const bool top = a_Y <= 0;
    const bool right = a_X >= a_Width - 1;
    const bool bottom = a_Y >= a_Height - 1;
    if (a_Held)
        return !((left && a_DeltaX < 0) || (top && a_DeltaY < 0) || (right && a_DeltaX > 0) ||
                 (bottom && a_DeltaY > 0));
    return !left && !top && !right && !bottom;
}
} // namespace host
