/*
 * Works out when a wanted pointer hold is let go at the client area's edge and taken again,
 * m_LetGo carrying the outcome from one motion to the next.
 */
#include "host/PointerRelease.h"

namespace host
{
bool HoldsPointer(bool a_Held, int a_X, int a_Y, int a_DeltaX, int a_DeltaY, int a_Width, int a_Height)
{
    // In an area 640 wide the right edge is x = 639: a held pointer there moving by +3 is let go,
    // by -3 stays held. A free one is held again only from 1 to 638.
    const bool left = a_X <= 0;
    const bool top = a_Y <= 0;
    const bool right = a_X >= a_Width - 1;
    const bool bottom = a_Y >= a_Height - 1;
    if (a_Held)
        return !((left && a_DeltaX < 0) || (top && a_DeltaY < 0) || (right && a_DeltaX > 0) ||
                 (bottom && a_DeltaY > 0));
    return !left && !top && !right && !bottom;
}

void PointerHold::SetGrabWanted(bool a_Grab)
{
    m_GrabWanted = a_Grab;
    m_LetGo = m_LetGo && IsWanted();
}

void PointerHold::SetRelativeWanted(bool a_Relative)
{
    m_RelativeWanted = a_Relative;
    m_LetGo = m_LetGo && IsWanted();
}

bool PointerHold::Follow(bool a_Framed, int a_X, int a_Y, int a_DeltaX, int a_DeltaY, int a_Width,
                         int a_Height)
{
    if (!a_Framed)
    {
        return TakeBack();
    }
    if (!IsWanted())
    {
        return false;
    }
    const bool held = !m_LetGo;
    const bool holds = HoldsPointer(held, a_X, a_Y, a_DeltaX, a_DeltaY, a_Width, a_Height);
    m_LetGo = !holds;
    return holds != held;
}

bool PointerHold::TakeBack()
{
    const bool wasLetGo = m_LetGo;
    m_LetGo = false;
    return wasLetGo;
}
} // namespace host
