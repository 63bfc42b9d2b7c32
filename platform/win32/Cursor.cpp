/*
 * Keeps the cursor's shape, display count and clip rectangle in one module state and tells the
 * host what follows from them. SetCursor and ShowCursor both go through ShowOnHost, which calls
 * the host only when visibility changes. Positions are screen coordinates: reading adds the origin
 * of the host's client area to the host's mouse position, and warping subtracts it. Both are kept
 * inside the clip rectangle or, without one, the desktop.
 */
#include "win32/Cursor.h"

#include "win32/CursorState.h"
#include "win32/WindowHost.h"
#include "win32/WindowTree.h"

#include "host/Host.h"

#include <algorithm>
#include <optional>

namespace
{
struct CursorState
{
    int DisplayCount = 0;
    HCURSOR Shape = nullptr;
    // Tells a null shape that was set, which hides the cursor, from no shape set yet, which means
    // the arrow.
    bool ShapeSet = false;
    std::optional<RECT> Clip;
    // What the host was last told, so that only changes reach it.
    std::optional<bool> HostShown;
};

CursorState MODULE_Cursor;

bool IsSystemCursor(LPCSTR a_Name)
{
    return a_Name == IDC_ARROW || a_Name == IDC_IBEAM || a_Name == IDC_WAIT || a_Name == IDC_CROSS ||
           a_Name == IDC_HAND || a_Name == IDC_SIZEWE;
}

HCURSOR CurrentShape()
{
    return MODULE_Cursor.ShapeSet ? MODULE_Cursor.Shape : LoadCursorA(nullptr, IDC_ARROW);
}

void ShowOnHost()
{
    const bool shown = MODULE_Cursor.DisplayCount >= 0 && CurrentShape() != nullptr;
    // An empty HostShown equals neither true nor false, so the first call reaches the host.
    if (MODULE_Cursor.HostShown != shown)
    {
        host::GetHost().ShowCursor(shown);
        MODULE_Cursor.HostShown = shown;
    }
}

RECT ScreenRect()
{
    return win32::tree::Desktop().Rect;
}

POINT KeepInside(POINT a_Point, const RECT& a_Rect)
{
    // Right and bottom are exclusive, so the last position kept is one less. The inner maximum
    // keeps the bounds in order for an empty rectangle: left 10 and right 10 give 10 to 10, not 10
    // to 9.
    return POINT{std::clamp(a_Point.x, a_Rect.left, std::max(a_Rect.left, a_Rect.right - 1)),
                 std::clamp(a_Point.y, a_Rect.top, std::max(a_Rect.top, a_Rect.bottom - 1))};
}
} // namespace

HCURSOR LoadCursorA(HINSTANCE a_Instance, LPCSTR a_Name)
{
    if (a_Instance != nullptr || !IsSystemCursor(a_Name))
    {
        return nullptr;
    }
    // The handle is the identifier itself, so nothing is allocated and loading a cursor twice
    // gives equal handles.
    return reinterpret_cast<HCURSOR>(reinterpret_cast<uintptr_t>(a_Name));
}

HCURSOR SetCursor(HCURSOR a_Cursor)
{
    const HCURSOR previous = CurrentShape();
    MODULE_Cursor.Shape = a_Cursor;
    MODULE_Cursor.ShapeSet = true;
    ShowOnHost();
    return previous;
}

HCURSOR GetCursor()
{
    return CurrentShape();
}

int ShowCursor(BOOL a_Show)
{
    MODULE_Cursor.DisplayCount += a_Show ? 1 : -1;
    ShowOnHost();
    return MODULE_Cursor.DisplayCount;
}

BOOL GetCursorPos(LPPOINT a_Point)
{
    if (a_Point == nullptr)
    {
        return FALSE;
    }
    int x = 0;
    int y = 0;
    host::GetHost().GetMousePosition(x, y);
    const POINT origin = win32::hostlink::HostClientOrigin();
    *a_Point = KeepInside(POINT{origin.x + x, origin.y + y}, MODULE_Cursor.Clip.value_or(ScreenRect()));
    return TRUE;
}

BOOL SetCursorPos(int a_X, int a_Y)
{
    const POINT point = KeepInside(POINT{a_X, a_Y}, MODULE_Cursor.Clip.value_or(ScreenRect()));
    const POINT origin = win32::hostlink::HostClientOrigin();
    host::GetHost().WarpMouse(point.x - origin.x, point.y - origin.y);
    return TRUE;
}

BOOL ClipCursor(const RECT* a_Rect)
{
    if (a_Rect == nullptr)
    {
        MODULE_Cursor.Clip.reset();
        host::GetHost().SetMouseGrab(false);
        return TRUE;
    }
    const RECT screen = ScreenRect();
    RECT clip{};
    // A rectangle wholly off the screen is refused and the clip set before stays.
    if (!IntersectRect(&clip, a_Rect, &screen))
    {
        return FALSE;
    }
    MODULE_Cursor.Clip = clip;
    host::GetHost().SetMouseGrab(true);
    POINT point{};
    // The position comes back already kept inside the new clip, so writing it back moves the
    // cursor in.
    GetCursorPos(&point);
    SetCursorPos(point.x, point.y);
    return TRUE;
}

BOOL GetClipCursor(LPRECT a_Rect)
{
    if (a_Rect == nullptr)
    {
        return FALSE;
    }
    *a_Rect = MODULE_Cursor.Clip.value_or(ScreenRect());
    return TRUE;
}

namespace win32::cursor
{
void Reset()
{
    // This also forgets what the host was told, so the next ShowOnHost reaches it again.
    MODULE_Cursor = CursorState{};
}
} // namespace win32::cursor
