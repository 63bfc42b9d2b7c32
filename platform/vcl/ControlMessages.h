#pragma once
// The component layer's message record, its message methods, and the control
// notices (CM_) that controls perform on themselves and their children.

#include "win32/Message.h"

#include <functional>

namespace vcl
{
struct TMessage
{
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

// A window procedure of a control; a control's chain of them can be replaced and put
// back (subclassing).
using TWndMethod = std::function<void(TMessage&)>;

constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 1;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 2;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 3;
constexpr UINT CM_FONTCHANGED = CM_BASE + 4;
constexpr UINT CM_MOUSEENTER = CM_BASE + 5;
constexpr UINT CM_MOUSELEAVE = CM_BASE + 6;
// LParam: the point in client coordinates, x in the low and y in the high 16 bits;
// Result: non-zero when the point belongs to the control.
constexpr UINT CM_HITTEST = CM_BASE + 7;
constexpr UINT CM_ENTER = CM_BASE + 8;
constexpr UINT CM_EXIT = CM_BASE + 9;
// WParam: the key code, LParam: the shift state; Result non-zero when a control took
// the key. Forms offer Tab, Enter, Escape and the arrows so to their controls when the
// focused control left them.
constexpr UINT CM_DIALOGKEY = CM_BASE + 10;
constexpr UINT CM_COLORCHANGED = CM_BASE + 11;
// Broadcast through a form and all its windowed descendants when its active control
// changes; LParam: the new active control (a TWinControl*, may be null).
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 13;
// Performed on a form's active control when another control takes the mouse or the
// focus; LParam: that control (a TControl*, null for a popup menu). A control with a
// drop-down closes it unless the sender is a part of its own.
constexpr UINT CM_CANCELMODE = CM_BASE + 14;
// WParam: a character typed that the focused control left (with Alt, or one that the
// control does not want), LParam: the shift state; broadcast through the form until a
// control whose accelerator it is answers non-zero.
constexpr UINT CM_DIALOGCHAR = CM_BASE + 15;
// A drag's query or notice to a control; WParam: a TDragMessage, LParam: a TDragRec*.
constexpr UINT CM_DRAG = CM_BASE + 16;

// The point packed into a message's LParam, as the mouse messages carry it.
constexpr LPARAM PointToLParam(int a_X, int a_Y)
{
    return static_cast<LPARAM>((static_cast<uint32_t>(a_Y & 0xFFFF) << 16) |
                               static_cast<uint32_t>(a_X & 0xFFFF));
}
constexpr int LParamX(LPARAM a_Value)
{
    return static_cast<int16_t>(a_Value & 0xFFFF);
}
constexpr int LParamY(LPARAM a_Value)
{
    return static_cast<int16_t>((a_Value >> 16) & 0xFFFF);
}
} // namespace vcl
