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

// The hold the system asks for (the pointer kept inside the client area, or hidden with
// only its motion reported, as an exclusive mouse) and what the host does of it: in a
// framed window it lets the hold go by HoldsPointer and takes it again, the system's wish
// kept meanwhile.
class PointerHold
{
public:
    void SetGrabWanted(bool a_Grab);
    void SetRelativeWanted(bool a_Relative);
    bool IsRelativeWanted() const { return m_RelativeWanted; }

    // The pointer moved to (a_X, a_Y) of the client area by (a_DeltaX, a_DeltaY); a_Framed:
    // the window has a frame (it is not full screen). True when the hold changed.
    bool Follow(bool a_Framed, int a_X, int a_Y, int a_DeltaX, int a_DeltaY, int a_Width, int a_Height);
    // A click in the client area takes a hold that was let go. True when it did.
    bool TakeBack();

    // What the host applies: keep the pointer in the client area, report only motion.
    bool Grabs() const { return m_GrabWanted && !m_LetGo; }
    bool IsRelative() const { return m_RelativeWanted && !m_LetGo; }
    // The pointer is free although a hold is wanted.
    bool IsLetGo() const { return m_LetGo; }

private:
    bool IsWanted() const { return m_GrabWanted || m_RelativeWanted; }

    bool m_GrabWanted = false;
    bool m_RelativeWanted = false;
    bool m_LetGo = false;
};
} // namespace host
