/*
 * Keeps two pixel buffers per window handle, one the size of the client area and one the size of
 * the whole window rectangle, plus one flag saying that something shown has changed. Of and
 * FrameOf ask the window tree for the current rectangle and make or resize the buffer at that
 * moment, while Find and FindFrame only look. MarkChanged and NoteMoved raise the flag,
 * TakeChanged reads and lowers it. Removing a window from the tree leaves its buffers here until
 * Forget or Reset drops them.
 */
#include "win32/WindowSurface.h"

#include "win32/WindowTree.h"

#include <memory>
#include <unordered_map>

namespace
{
struct SurfaceState
{
    std::unordered_map<HWND, std::unique_ptr<win32::gdi::DibSection>> Surfaces;
    std::unordered_map<HWND, std::unique_ptr<win32::gdi::DibSection>> Frames;
    bool Changed = false;
};

SurfaceState MODULE_Surfaces;

void Size(win32::gdi::DibSection& a_Surface, LONG a_Width, LONG a_Height)
{
    a_Surface.Width = a_Width;
    a_Surface.Height = a_Height;
    a_Surface.TopDown = true;
    a_Surface.BitCount = 32;
    // Four bytes a pixel, so rows need no padding: 3 x 2 pixels give a stride of 12 and 24 bytes.
    // The assign also wipes what was drawn at the old size.
    a_Surface.Stride = static_cast<size_t>(a_Width) * 4;
    a_Surface.Pixels.assign(a_Surface.Stride * static_cast<size_t>(a_Height), 0);
}
} // namespace

namespace win32::surface
{
namespace
{
gdi::DibSection* SizedSurface(std::unordered_map<HWND, std::unique_ptr<gdi::DibSection>>& a_Surfaces,
                              HWND a_Window, const RECT& a_Area)
{
    const LONG width = std::max<LONG>(a_Area.right - a_Area.left, 0);
    const LONG height = std::max<LONG>(a_Area.bottom - a_Area.top, 0);
    // A new window gets an empty entry here, filled just below. The map holds pointers, so a
    // section keeps its address while other windows are added; a resize still replaces its pixels.
    std::unique_ptr<gdi::DibSection>& surface = a_Surfaces[a_Window];
    if (surface == nullptr)
    {
        surface = std::make_unique<gdi::DibSection>();
    }
    if (surface->Width != width || surface->Height != height)
    {
        Size(*surface, width, height);
    }
    return surface.get();
}

const gdi::DibSection* FindIn(const std::unordered_map<HWND, std::unique_ptr<gdi::DibSection>>& a_Surfaces,
                              HWND a_Window)
{
    const auto found = a_Surfaces.find(a_Window);
    return found == a_Surfaces.end() ? nullptr : found->second.get();
}
} // namespace

gdi::DibSection* Of(HWND a_Window)
{
    const tree::WindowRecord* window = tree::LookUp(a_Window);
    if (window == nullptr || window == &tree::Desktop())
    {
        return nullptr;
    }
    return SizedSurface(MODULE_Surfaces.Surfaces, a_Window, tree::ClientRectInParent(*window));
}

const gdi::DibSection* Find(HWND a_Window)
{
    return FindIn(MODULE_Surfaces.Surfaces, a_Window);
}

gdi::DibSection* FrameOf(HWND a_Window)
{
    const tree::WindowRecord* window = tree::LookUp(a_Window);
    if (window == nullptr || window == &tree::Desktop())
    {
        return nullptr;
    }
    return SizedSurface(MODULE_Surfaces.Frames, a_Window, window->Rect);
}

const gdi::DibSection* FindFrame(HWND a_Window)
{
    return FindIn(MODULE_Surfaces.Frames, a_Window);
}

void MarkChanged()
{
    MODULE_Surfaces.Changed = true;
}

void NoteMoved(HWND a_Window)
{
    const tree::WindowRecord* window = tree::LookUp(a_Window);
    // A handle the tree no longer knows marks nothing, so a removal must be noted before
    // tree::Remove. Once the flag is up, the rest of the walk has nothing to add and ends early.
    if (window == nullptr || MODULE_Surfaces.Changed)
    {
        return;
    }
    if (Find(a_Window) != nullptr || FindFrame(a_Window) != nullptr)
    {
        MarkChanged();
        return;
    }
    for (HWND child : window->Children)
    {
        NoteMoved(child);
    }
}

bool TakeChanged()
{
    const bool changed = MODULE_Surfaces.Changed;
    MODULE_Surfaces.Changed = false;
    return changed;
}

void Forget(HWND a_Window)
{
    MODULE_Surfaces.Surfaces.erase(a_Window);
    MODULE_Surfaces.Frames.erase(a_Window);
}

void Reset()
{
    MODULE_Surfaces = SurfaceState{};
}
} // namespace win32::surface
