#pragma once
// The mouse cursor: its position on the screen, its shape, whether it shows and
// the rectangle it is held in.

#include "win32/Rect.h"
#include "win32/Types.h"

struct HCURSOR__;
using HCURSOR = HCURSOR__*;

// Identifiers of the system's own cursors, for LoadCursorA without an instance.
#define IDC_ARROW (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32512)))
#define IDC_IBEAM (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32513)))
#define IDC_WAIT (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32514)))
#define IDC_CROSS (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32515)))
#define IDC_HAND (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32649)))
#define IDC_SIZEWE (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(32644)))

// Only the system's cursors exist: with an instance there is no resource to find.
HCURSOR LoadCursorA(HINSTANCE a_Instance, LPCSTR a_Name);
// A cursor of its own from two monochrome planes of a_Width x a_Height bits, rows
// padded to 16 bits, most significant bit leftmost: the AND plane keeps the screen,
// the XOR plane inverts it. The planes are copied. Null for an empty size or missing
// planes.
HCURSOR CreateCursor(HINSTANCE a_Instance, int a_HotX, int a_HotY, int a_Width, int a_Height,
                     const void* a_AndPlane, const void* a_XorPlane);
// FALSE for a system cursor or an unknown one.
BOOL DestroyCursor(HCURSOR a_Cursor);
// The size and hot spot of a cursor made by CreateCursor; FALSE for any other.
BOOL GetCursorPicture(HCURSOR a_Cursor, SIZE* a_Size, POINT* a_HotSpot);

// Returns the cursor shape set before; a null cursor hides the cursor.
HCURSOR SetCursor(HCURSOR a_Cursor);
HCURSOR GetCursor();
// Adds one to (a_Show) or takes one from the display count; the cursor shows while
// the count is 0 or more. Returns the new count.
int ShowCursor(BOOL a_Show);
BOOL GetCursorPos(LPPOINT a_Point);
BOOL SetCursorPos(int a_X, int a_Y);
// Holds the cursor inside the rectangle (screen coordinates); null frees it.
BOOL ClipCursor(const RECT* a_Rect);
// The rectangle the cursor is held in: the screen when it is free.
BOOL GetClipCursor(LPRECT a_Rect);
