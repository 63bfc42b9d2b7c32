// Dragging controls: one drag at a time. A hidden window holds the mouse while a drag
// runs, so that every move and release, wherever the mouse is, reaches the drag.
#include "vcl/Control.h"

#include "vcl/WinControl.h"

#include "win32/Cursor.h"
#include "win32/Message.h"
#include "win32/Window.h"

#include <cstdlib>
#include <utility>

namespace vcl
{
namespace
{
constexpr const char* MODULE_CaptureClass = "TDragCapture";
constexpr int kDragThreshold = 5;

// Source doubles as the running flag: it is set for the whole of a drag and null otherwise, so a
// default-constructed DragState is the idle state. Shown splits a drag in two: before it, moves
// are only measured against Start; after it, they reach targets and change the cursor.
struct DragState
{
    TControl* Source = nullptr;
    bool Shown = false; // past the threshold
    POINT Start{};
    int Threshold = kDragThreshold;
    TControl* Target = nullptr;
    POINT TargetPoint{}; // in the target's client coordinates
    bool Accepted = false;
    HWND Capture = nullptr;
    HWND Pressed = nullptr; // the window that took the press
};
DragState MODULE_Drag;

POINT ClientPoint(const TControl& a_Control, POINT a_Screen)
{
    const POINT origin = a_Control.ClientOrigin();
    return POINT{a_Screen.x - origin.x, a_Screen.y - origin.y};
}

// The enabled control under the screen point: the windowed control whose window lies
// there, or its windowless child at the point.
TControl* ControlAtScreen(POINT a_Point)
{
    TWinControl* windowed = TWinControl::FindControl(WindowFromPoint(a_Point));
    if (windowed == nullptr || !windowed->Enabled())
    {
        return nullptr;
    }
    const POINT client = ClientPoint(*windowed, a_Point);
    TControl* child = windowed->ControlAtPos(client.x, client.y);
    return child != nullptr ? child : windowed;
}

// The record lives on this stack frame, so a target may read it only while Perform runs.
// DragMessage turns the handler's answer into the result tested here; non-zero means the target
// would take the drop.
bool AskTarget(TControl& a_Target, TDragMessage a_Kind, POINT a_Client)
{
    TDragRec record{a_Client, MODULE_Drag.Source};
    return a_Target.Perform(CM_DRAG, a_Kind, reinterpret_cast<LPARAM>(&record)) != 0;
}

void LeaveTarget()
{
    // Target is cleared before the message goes out, so a handler that ends the drag from its
    // leave event does not make FinishDrag send a second leave.
    if (TControl* target = std::exchange(MODULE_Drag.Target, nullptr))
    {
        AskTarget(*target, dmDragLeave, MODULE_Drag.TargetPoint);
    }
    MODULE_Drag.Accepted = false;
}

void DragTo(POINT a_Screen)
{
    TControl* target = ControlAtScreen(a_Screen);
    const POINT client = target != nullptr ? ClientPoint(*target, a_Screen) : POINT{};
    if (target != MODULE_Drag.Target)
    {
        LeaveTarget();
    }
    // LeaveTarget has set Target to null when the control changed, so this comparison tells the
    // two kinds apart. Going from A to B compares B with null and gives dmDragEnter; the next move
    // over B compares B with B and gives dmDragMove.
    const TDragMessage kind = target == MODULE_Drag.Target ? dmDragMove : dmDragEnter;
    // Stored before the question is asked, so that a handler that cancels the drag lets FinishDrag
    // find this target and send it its leave.
    MODULE_Drag.Target = target;
    MODULE_Drag.TargetPoint = client;
    MODULE_Drag.Accepted = target != nullptr && AskTarget(*target, kind, client);
    // The query may have ended the drag.
    if (MODULE_Drag.Source != nullptr)
    {
        SetCursor(CursorHandle(MODULE_Drag.Accepted ? MODULE_Drag.Source->DragCursor() : crNoDrop));
    }
}

// The drag stops running: its capture window goes (without cancelling anything as it
// loses the mouse) and the cursor of the window under the mouse comes back.
DragState StopDrag()
{
    // The state is reset before the window is destroyed. The WM_CAPTURECHANGED that follows then
    // finds no Source, and CaptureProcedure hands it to the default procedure instead of
    // cancelling again.
    DragState drag = std::exchange(MODULE_Drag, DragState{});
    if (drag.Capture != nullptr)
    {
        SetWindowLongA(drag.Capture, GWL_USERDATA, 0);
        DestroyWindow(drag.Capture);
    }
    if (drag.Shown)
    {
        SetCursor(CursorHandle(crDefault));
    }
    return drag;
}

// Ends a drag for every path but DragControlGone. The last target hears either a drop or a leave,
// then the source hears the end, with a null target and the point 0, 0 unless there was a drop.
// All of this works on the copy from StopDrag, so Dragging() is already false in these handlers,
// and one of them may begin another drag.
void FinishDrag(bool a_Drop)
{
    if (MODULE_Drag.Source == nullptr)
    {
        return;
    }
    DragState drag = StopDrag();
    const bool dropped = a_Drop && drag.Accepted && drag.Target != nullptr;
    TControl* target = dropped ? drag.Target : nullptr;
    if (drag.Target != nullptr && !dropped)
    {
        TDragRec record{drag.TargetPoint, drag.Source};
        drag.Target->Perform(CM_DRAG, dmDragLeave, reinterpret_cast<LPARAM>(&record));
    }
    if (dropped)
    {
        TDragRec record{drag.TargetPoint, drag.Source};
        target->Perform(CM_DRAG, dmDragDrop, reinterpret_cast<LPARAM>(&record));
    }
    const POINT at = target != nullptr ? drag.TargetPoint : POINT{};
    drag.Source->DoEndDrag(target, at.x, at.y);
}

POINT ScreenPoint(HWND a_Window, LPARAM a_Point)
{
    // The halves are signed: LParamX and LParamY widen them from 16 bits, so 0xFFF6 is read as -10
    // for a mouse left of or above the window's origin.
    POINT point{LParamX(a_Point), LParamY(a_Point)};
    ClientToScreen(a_Window, &point);
    return point;
}

void MouseMoved(POINT a_Screen)
{
    if (!MODULE_Drag.Shown)
    {
        // Each axis is tested by itself, not the distance. With a threshold of 5, a move by 4, 4
        // is still a click and one by 5, 0 starts the drag; with 0 the first move starts it. Once
        // Shown is set, moving back to Start does not undo it.
        const bool past = std::abs(a_Screen.x - MODULE_Drag.Start.x) >= MODULE_Drag.Threshold ||
                          std::abs(a_Screen.y - MODULE_Drag.Start.y) >= MODULE_Drag.Threshold;
        if (!past)
        {
            return;
        }
        MODULE_Drag.Shown = true;
    }
    DragTo(a_Screen);
}

// A release below the threshold: the drag ends without target and the window that
// took the press hears the release as if it had kept the mouse, so that a click stays
// a click.
void ReleasedBeforeShown(POINT a_Screen, WPARAM a_Keys)
{
    // Read before FinishDrag, which resets the whole state.
    const HWND pressed = MODULE_Drag.Pressed;
    FinishDrag(false);
    // The end handler has run by now and may have destroyed the window.
    if (pressed != nullptr && IsWindow(pressed))
    {
        POINT client = a_Screen;
        ScreenToClient(pressed, &client);
        SendMessageA(pressed, WM_LBUTTONUP, a_Keys, PointToLParam(client.x, client.y));
    }
}

LRESULT CaptureProcedure(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    // The user data is 0 while CreateWindowExA is still sending its creation messages and again
    // once StopDrag has let go of the window. Messages from those times must not act on a drag.
    if (GetWindowLongA(a_Window, GWL_USERDATA) == 0 || MODULE_Drag.Source == nullptr)
    {
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
    switch (a_Message)
    {
    case WM_MOUSEMOVE:
        MouseMoved(ScreenPoint(a_Window, a_LParam));
        return 0;
    case WM_LBUTTONUP:
        if (!MODULE_Drag.Shown)
        {
            ReleasedBeforeShown(ScreenPoint(a_Window, a_LParam), a_WParam);
            return 0;
        }
        FinishDrag(true); // on the target of the last move
        return 0;
    case WM_RBUTTONDOWN:
    // Another window taking the mouse cancels the drag, since its release would no longer arrive
    // here.
    case WM_CAPTURECHANGED:
        FinishDrag(false);
        return 0;
    default:
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
}

// The class is registered by the first drag and found by later ones. The window has no size and is
// never shown; it exists to own the mouse capture. The user data of 1 switches CaptureProcedure
// on, so it is set last.
HWND MakeCaptureWindow()
{
    WNDCLASSA found{};
    if (!GetClassInfoA(nullptr, MODULE_CaptureClass, &found))
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &CaptureProcedure;
        windowClass.lpszClassName = MODULE_CaptureClass;
        RegisterClassA(&windowClass);
    }
    const HWND window =
        CreateWindowExA(0, MODULE_CaptureClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongA(window, GWL_USERDATA, 1);
    return window;
}
} // namespace

// A call during a running drag is ignored. The state is filled in before DoStartDrag, so its
// handler can already ask Dragging() or call EndDrag, and the capture window is made only if the
// drag survives that handler.
void TControl::BeginDrag(bool a_Immediate, int a_Threshold)
{
    if (MODULE_Drag.Source != nullptr)
    {
        return;
    }
    // Where the press that starts the drag happened.
    const DWORD pressed = GetMessagePos();
    const POINT start{LParamX(static_cast<LPARAM>(pressed)), LParamY(static_cast<LPARAM>(pressed))};
    MODULE_Drag.Source = this;
    MODULE_Drag.Start = start;
    // Has to be read before SetCapture below moves the mouse to the drag's own window.
    // ReleasedBeforeShown sends the release here.
    MODULE_Drag.Pressed = GetCapture() != nullptr ? GetCapture() : WindowFromPoint(start);
    MODULE_Drag.Threshold = a_Threshold < 0 ? kDragThreshold : a_Threshold;
    DoStartDrag();
    if (MODULE_Drag.Source != this)
    {
        return; // the handler ended it
    }
    const HWND capture = MakeCaptureWindow();
    // Stored before SetCapture, which notifies the window that loses the mouse. If that ends the
    // drag, StopDrag needs this handle to destroy the window, and the test of Source below then
    // skips the first DragTo.
    MODULE_Drag.Capture = capture;
    SetCapture(capture);
    if (a_Immediate && MODULE_Drag.Source == this)
    {
        MODULE_Drag.Shown = true;
        DragTo(start);
    }
}

bool TControl::Dragging() const
{
    return MODULE_Drag.Source == this;
}

void TControl::EndDrag(bool a_Drop)
{
    if (Dragging())
    {
        FinishDrag(a_Drop);
    }
}

// Without a handler the control refuses the drag. With one, the answer starts as true, so a
// handler that leaves a_Accept alone accepts.
void TControl::DragOver(TObject* a_Source, int a_X, int a_Y, TDragState a_State, bool& a_Accept)
{
    a_Accept = false;
    if (m_OnDragOver)
    {
        a_Accept = true;
        m_OnDragOver(this, a_Source, a_X, a_Y, a_State, a_Accept);
    }
}

void TControl::DragDrop(TObject* a_Source, int a_X, int a_Y)
{
    if (m_OnDragDrop)
    {
        m_OnDragDrop(this, a_Source, a_X, a_Y);
    }
}

void TControl::DoStartDrag()
{
    if (m_OnStartDrag.Method != nullptr)
    {
        m_OnStartDrag(this);
    }
}

void TControl::DoEndDrag(TObject* a_Target, int a_X, int a_Y)
{
    if (m_OnEndDrag)
    {
        m_OnEndDrag(this, a_Target, a_X, a_Y);
    }
}

// The receiving end of AskTarget and FinishDrag. A drop leaves Result as it was, as FinishDrag
// does not read it; the other kinds answer whether the control accepts. A kind that is not drop,
// enter or leave counts as a move.
void TControl::DragMessage(TMessage& a_Message)
{
    const auto& record = *reinterpret_cast<const TDragRec*>(a_Message.LParam);
    if (a_Message.WParam == dmDragDrop)
    {
        DragDrop(record.Source, record.Pos.x, record.Pos.y);
        return;
    }
    const TDragState state = a_Message.WParam == dmDragEnter   ? TDragState::dsDragEnter
                             : a_Message.WParam == dmDragLeave ? TDragState::dsDragLeave
                                                               : TDragState::dsDragMove;
    bool accept = false;
    DragOver(record.Source, record.Pos.x, record.Pos.y, state, accept);
    a_Message.Result = accept ? 1 : 0;
}

void CancelDrag()
{
    FinishDrag(false);
}

TControl* DragControl()
{
    return MODULE_Drag.Source;
}

// Compares pointers only and sends nothing to the control. Losing the target leaves the drag
// running, and the next move enters whatever control is there.
void DragControlGone(TControl* a_Control)
{
    if (MODULE_Drag.Target == a_Control)
    {
        MODULE_Drag.Target = nullptr;
        MODULE_Drag.Accepted = false;
    }
    if (MODULE_Drag.Source == a_Control)
    {
        // StopDrag rather than FinishDrag, because FinishDrag would call DoEndDrag on the source
        // that is going away.
        StopDrag();
    }
}
} // namespace vcl
