#pragma once
// The records behind window and class handles. Handles are numbers that are never
// used twice, so a handle kept after its window died finds nothing instead of
// another window. The desktop window is the root; top-level windows are its
// children, children of a window sit in front-to-back order.

#include "win32/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace win32::tree
{

struct ClassRecord
{
    std::string Name;
    WNDCLASSA Class{}; // lpszClassName points into Name; no menu name kept.
    int WindowCount = 0;
};

struct WindowRecord
{
    HWND Handle = nullptr;
    std::shared_ptr<ClassRecord> Class;
    WNDPROC Procedure = nullptr;
    HINSTANCE Instance = nullptr;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    HWND Parent = nullptr; // The desktop for top-level windows.
    HWND Owner = nullptr;
    std::vector<HWND> Children; // Front first.
    RECT Rect{};                // Window rectangle in the parent's client coordinates.
    std::string Text;
    LONG_PTR UserData = 0;
    LONG_PTR Id = 0;
    std::vector<uint8_t> Extra;
    RECT Frame{};              // Room the frame and the scroll bars take on each side of the client area.
    bool FrameOwed = false;    // the frame waits for a WM_NCPAINT
    DWORD ScrollBarStyles = 0; // WS_VSCROLL, WS_HSCROLL as made: the bars SetScrollInfo shows and hides
    RECT Update{};             // Bounds of the part to paint again, client coordinates.
    bool UpdateErase = false;
    bool Destroying = false;
};

// Null for unknown and destroyed handles.
WindowRecord* LookUp(HWND a_Window);
WindowRecord& Desktop();
bool IsTopLevel(const WindowRecord& a_Window);
// Visible itself and every ancestor up to the desktop.
bool IsShowing(HWND a_Window);
// The top-level window a window belongs to; null for the desktop and unknown ones.
HWND TopLevelOf(HWND a_Window);

WindowRecord& Add(std::unique_ptr<WindowRecord> a_Window);
// Unlinks the window from its parent and forgets it.
void Remove(HWND a_Window);
void LinkToParent(WindowRecord& a_Window, HWND a_Parent);
// Places a window among its siblings: HWND_TOP, HWND_BOTTOM or behind a sibling.
void PlaceInZOrder(WindowRecord& a_Window, HWND a_InsertAfter);
// Brings a top-level window to the front of its siblings, with the windows it owns
// kept in front of it in their order. False when the order stayed as it was.
bool RaiseTopLevel(HWND a_Window);

std::shared_ptr<ClassRecord> FindClass(LPCSTR a_Name);
bool AddClass(std::shared_ptr<ClassRecord> a_Class);
bool RemoveClass(LPCSTR a_Name);

// Room the border, frame and caption styles take on each side of the client area.
RECT FrameInsets(DWORD a_Style);
// A window's rectangle at a_X, a_Y of that size. Windows place and size within the
// range of the 16-bit coordinates their messages carry: a position or size beyond it
// is taken at its edge, a negative size as 0, so that no sum of coordinates overflows.
RECT WindowRect(int a_X, int a_Y, int a_Width, int a_Height);
// What the window's frame takes by its styles: FrameInsets, a child's client edge
// (WS_EX_CLIENTEDGE) and the shown scroll bars (WS_VSCROLL on the right, WS_HSCROLL
// at the bottom).
RECT NonClientInsets(const WindowRecord& a_Window);
// Client rectangle in the parent's client coordinates.
RECT ClientRectInParent(const WindowRecord& a_Window);
// Screen position of a window's client origin.
POINT ClientOriginOnScreen(const WindowRecord& a_Window);
// Screen position of a window's parent's client origin.
POINT ParentOriginOnScreen(const WindowRecord& a_Window);

// For tests: forgets every window and class.
void Reset();

} // namespace win32::tree
