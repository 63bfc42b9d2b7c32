/*
 * Ties a control object to a system window, and looks after its child controls, painting and mouse
 * traffic. The window's user data holds the object's pointer from WM_NCCREATE until DestroyHandle
 * clears it, and WindowProcedure uses it to turn each message into a Perform call that WndProc
 * sorts. Windowless children have no window to receive messages or paint, so this code finds them
 * by position, passes them mouse messages in their own coordinates and draws them in list order.
 * That list, m_Controls, serves for drawing, hit testing and destruction alike, and m_MouseControl
 * and m_HoverControl point to children in it, so RemoveControl must clear them.
 */
#include "vcl/WinControl.h"

#include "vcl/Form.h"
#include "vcl/Forms.h"
#include "vcl/GraphicControl.h"
#include "vcl/Offscreen.h"

#include "win32/GdiBlit.h"

#include <algorithm>
#include <utility>

namespace vcl
{
namespace
{
// One window class serves every control; what sets the windows apart is the object pointer in
// their user data.
constexpr const char* MODULE_ClassName = "TWinControl";

void RegisterWindowClass(WNDPROC a_Procedure)
{
    WNDCLASSA found{};
    // Called for each window made, so the lookup keeps the class from being registered a second
    // time.
    if (GetClassInfoA(nullptr, MODULE_ClassName, &found))
    {
        return;
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = a_Procedure;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = MODULE_ClassName;
    RegisterClassA(&windowClass);
}

// The range also covers the double clicks of the three buttons, whose codes lie between these two;
// the wheel lies outside it and is not routed to windowless children.
bool IsMouseMessage(UINT a_Message)
{
    return a_Message >= WM_MOUSEMOVE && a_Message <= WM_MBUTTONUP;
}
} // namespace

TWinControl::TWinControl(TComponent* a_Owner) : TControl(a_Owner)
{
}

TWinControl::~TWinControl() noexcept(false)
{
    // Ends only because a child takes itself out of m_Controls while it is destroyed; a child that
    // stayed listed would be deleted twice.
    while (!m_Controls.empty())
    {
        delete m_Controls.back();
    }
    // Done while the form can still be found through the parents, so that it does not keep a
    // pointer to a destroyed control.
    LeaveActiveControl();
    m_MouseInside = false; // no notices while going
    DestroyHandle();
}

HWND TWinControl::Handle()
{
    if (m_Handle == nullptr)
    {
        CreateHandle();
    }
    return m_Handle;
}

void TWinControl::SetBounds(int a_Left, int a_Top, int a_Width, int a_Height)
{
    // Compared before the base class stores the new size. A mere move leaves the client area as it
    // was, so the children are realigned only on a change of size.
    const bool resized = a_Width != Width() || a_Height != Height();
    TControl::SetBounds(a_Left, a_Top, a_Width, a_Height);
    if (m_Handle != nullptr)
    {
        MoveWindow(m_Handle, a_Left, a_Top, a_Width, a_Height, TRUE);
    }
    if (resized)
    {
        AlignControls();
    }
}

void TWinControl::AlignControls()
{
    // Placing a child can lead back here; the flag makes such a nested call return at once instead
    // of recursing.
    if (m_Aligning)
    {
        return;
    }
    std::vector<TControl*> lefts;
    std::vector<TControl*> clients;
    for (TControl* child : m_Controls)
    {
        if (child->Visible())
        {
            child->Align() == TAlign::alLeft     ? lefts.push_back(child)
            : child->Align() == TAlign::alClient ? clients.push_back(child)
                                                 : void();
        }
    }
    if (lefts.empty() && clients.empty())
    {
        return;
    }
    // The sort is stable, so children with the same Left keep the order in which they joined.
    std::stable_sort(lefts.begin(), lefts.end(),
                     [](const TControl* a_A, const TControl* a_B) { return a_A->Left() < a_B->Left(); });
    m_Aligning = true;
    try
    {
        const RECT client = ClientRect();
        int left = client.left;
        for (TControl* child : lefts)
        {
            child->SetBounds(left, client.top, child->Width(), client.bottom - client.top);
            // The width is read back after SetBounds, so a child that settles on another width
            // still gets its neighbour flush against it. In a client area 300 wide, left children
            // of 50 and 80 put the client-aligned ones at 130 with a width of 170.
            left += child->Width();
        }
        for (TControl* child : clients)
        {
            // Each client-aligned child gets the same remaining rectangle, so several of them
            // overlap. The width stops at 0 when the left-aligned ones already fill the area.
            child->SetBounds(left, client.top, std::max(0, static_cast<int>(client.right) - left),
                             client.bottom - client.top);
        }
    }
    catch (...)
    {
        // Without this reset, an exception from a child would leave the flag set and turn off
        // alignment for good.
        m_Aligning = false;
        throw;
    }
    m_Aligning = false;
}

void TWinControl::Invalidate()
{
    if (m_Handle != nullptr)
    {
        // The last argument asks for the background to be erased; an opaque control covers its
        // whole area, so erasing would only add flicker.
        InvalidateRect(m_Handle, nullptr, (ControlStyle() & csOpaque) == 0);
    }
}

void TWinControl::SetParent(TWinControl* a_Parent)
{
    if (a_Parent == Parent())
    {
        return;
    }
    // The order matters: the old form is reached through the old parent, so it must forget the
    // control, and the window must go, before the link changes. With no window at the new parent,
    // creation waits for Handle.
    LeaveActiveControl();
    DestroyHandle();
    TControl::SetParent(a_Parent);
    if (a_Parent != nullptr && a_Parent->HandleAllocated())
    {
        CreateHandle();
    }
}

TControl* TWinControl::Controls(int a_Index) const
{
    return a_Index >= 0 && a_Index < ControlCount() ? m_Controls[a_Index] : nullptr;
}

bool TWinControl::ContainsControl(const TControl* a_Control) const
{
    for (const TControl* control = a_Control; control != nullptr; control = control->Parent())
    {
        if (control == this)
        {
            return true;
        }
    }
    return false;
}

TControl* TWinControl::ControlAtPos(int a_X, int a_Y) const
{
    // Walks backwards because children later in the list are painted over earlier ones, so the
    // topmost answers first.
    for (auto control = m_Controls.rbegin(); control != m_Controls.rend(); ++control)
    {
        TControl* child = *control;
        // Windowed children are skipped since their own windows receive the mouse. Disabled
        // children are skipped too, so the mouse reaches what lies beneath them.
        if (dynamic_cast<TWinControl*>(child) != nullptr || !child->Visible() || !child->Enabled())
        {
            continue;
        }
        const int x = a_X - child->Left();
        const int y = a_Y - child->Top();
        // The right and bottom edges are outside: a child at Left 10 with Width 20 takes 29 but
        // not 30. The bounds are tested first, and CM_HITTEST then lets the child refuse points
        // within them.
        if (x >= 0 && x < child->Width() && y >= 0 && y < child->Height() &&
            child->Perform(CM_HITTEST, 0, PointToLParam(x, y)) != 0)
        {
            return child;
        }
    }
    return nullptr;
}

void TWinControl::Broadcast(TMessage& a_Message)
{
    // Goes through a copy, since a child's handler may add or remove children and so invalidate
    // iterators into m_Controls.
    for (TControl* child : std::vector<TControl*>(m_Controls))
    {
        a_Message.Result = child->Perform(a_Message.Msg, a_Message.WParam, a_Message.LParam);
        if (a_Message.Result != 0)
        {
            return;
        }
    }
}

void TWinControl::InsertControl(TControl* a_Control)
{
    if (std::find(m_Controls.begin(), m_Controls.end(), a_Control) != m_Controls.end())
    {
        return;
    }
    m_Controls.push_back(a_Control);
    if (auto* windowed = dynamic_cast<TWinControl*>(a_Control))
    {
        // Only windowed children take part in tabbing; a new one joins at the end of the tab
        // order.
        m_TabList.push_back(windowed);
    }
}

void TWinControl::SetControlOrder(TControl* a_Control, bool a_Front)
{
    const auto found = std::find(m_Controls.begin(), m_Controls.end(), a_Control);
    if (found == m_Controls.end())
        return;
    // Rotating keeps the others in order: with A B C D, B to the front gives A C D B, and C to the
    // back gives C A B D. The end of the list is the front, being painted last and hit first. The
    // tab order does not change.
    if (a_Front)
        std::rotate(found, found + 1, m_Controls.end());
    else
        std::rotate(m_Controls.begin(), found, found + 1);
}

void TWinControl::RemoveControl(TControl* a_Control)
{
    std::erase(m_Controls, a_Control);
    // Compared as base pointers, with no dynamic_cast, so this also works for a child whose
    // destructor is already running.
    std::erase(m_TabList, a_Control);
    // Either pointer, if left set, would send the next mouse message to a control that is no
    // longer here.
    if (m_MouseControl == a_Control)
    {
        m_MouseControl = nullptr;
    }
    if (m_HoverControl == a_Control)
    {
        m_HoverControl = nullptr;
    }
}

void TWinControl::CreateParams(TCreateParams& a_Params)
{
    a_Params.Caption = Caption();
    // WS_CLIPCHILDREN keeps this control's own painting from drawing over the windows of its
    // children.
    a_Params.Style = Parent() != nullptr ? WS_CHILD | WS_CLIPCHILDREN : WS_POPUP | WS_CLIPCHILDREN;
    a_Params.Style |= Visible() ? WS_VISIBLE : 0;
    a_Params.Style |= Enabled() ? 0 : WS_DISABLED;
    a_Params.ExStyle = 0;
    // Asking for the parent's handle can create the parent's window, which in turn creates the
    // windows of its children, this one included; CreateHandle checks for that afterwards.
    a_Params.WndParent = Parent() != nullptr ? Parent()->Handle() : nullptr;
}

void TWinControl::CreateHandle()
{
    TCreateParams params;
    CreateParams(params);
    if (m_Handle != nullptr)
    {
        return; // the parent's creation made this window already
    }
    RegisterWindowClass(&WindowProcedure);
    // Passing this lets WindowProcedure link window and object at WM_NCCREATE, so m_Handle is
    // already set for the messages sent during creation, before this call returns.
    m_Handle = CreateWindowExA(params.ExStyle, MODULE_ClassName, params.Caption.c_str(), params.Style, Left(),
                               Top(), Width(), Height(), params.WndParent, nullptr, nullptr, this);
    for (TControl* child : std::vector<TControl*>(m_Controls))
    {
        // Windowed children get their windows along with the parent's, since nothing else would
        // make them appear until someone asked for their Handle.
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
        {
            windowed->Handle();
        }
    }
}

void TWinControl::LeaveActiveControl()
{
    TForm* form = GetParentForm(this);
    if (form != nullptr && form->ActiveControl() == this)
    {
        form->ForgetActiveControl();
    }
}

void TWinControl::DestroyHandle()
{
    // Children go first so that each clears its own m_Handle; the system would destroy their
    // windows with the parent's and leave those handles stale.
    for (TControl* child : m_Controls)
    {
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
        {
            windowed->DestroyHandle();
        }
    }
    if (m_Handle != nullptr)
    {
        // Has to come while the handle is still set, so that the leave notices reach a control
        // that still has its window.
        LeaveOnMouseLeave();
        const HWND window = m_Handle;
        // The link is cut both ways before DestroyWindow, so messages sent during destruction get
        // default handling and do not reach the object, which may be partly destroyed.
        SetWindowLongA(window, GWL_USERDATA, 0);
        m_Handle = nullptr;
        DestroyWindow(window);
    }
}

TWinControl* TWinControl::FindControl(HWND a_Window)
{
    // User data means something else in windows of other classes, so it is read as a control only
    // when the window runs this procedure. It is still null before WM_NCCREATE and after
    // DestroyHandle.
    if (a_Window == nullptr ||
        GetWindowLongA(a_Window, GWL_WNDPROC) != reinterpret_cast<LONG_PTR>(&WindowProcedure))
    {
        return nullptr;
    }
    return reinterpret_cast<TWinControl*>(GetWindowLongA(a_Window, GWL_USERDATA));
}

LRESULT TWinControl::WindowProcedure(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam)
{
    if (a_Message == WM_NCCREATE)
    {
        auto* control = static_cast<TWinControl*>(reinterpret_cast<CREATESTRUCTA*>(a_LParam)->lpCreateParams);
        control->m_Handle = a_Window;
        SetWindowLongA(a_Window, GWL_USERDATA, reinterpret_cast<LONG_PTR>(control));
    }
    auto* control = reinterpret_cast<TWinControl*>(GetWindowLongA(a_Window, GWL_USERDATA));
    // Some messages arrive before WM_NCCREATE has set the link, or after DestroyHandle has cut it.
    if (control == nullptr)
    {
        return DefWindowProcA(a_Window, a_Message, a_WParam, a_LParam);
    }
    return control->Perform(a_Message, a_WParam, a_LParam);
}

// Runs the stages in a fixed order: mouse tracking, routing to a child, keys, painting, broadcasts
// and the cursor, most of which can end the message. What is left updates the window and then goes
// on to the base class.
void TWinControl::WndProc(TMessage& a_Message)
{
    if (a_Message.Msg == WM_MOUSEMOVE)
    {
        EnterOnMouseMove(a_Message.LParam);
    }
    else if (a_Message.Msg == WM_MOUSELEAVE)
    {
        LeaveOnMouseLeave();
    }
    else if (a_Message.Msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(a_Message.LParam) != m_Handle)
    {
        m_MouseControl = nullptr;
    }
    if (IsMouseMessage(a_Message.Msg) && RouteMouseToChild(a_Message))
    {
        return;
    }
    if (KeyMessageTaken(a_Message))
    {
        a_Message.Result = 0;
        return;
    }
    if (a_Message.Msg == WM_PAINT && m_Handle != nullptr)
    {
        PaintHandler();
        a_Message.Result = 0;
        return;
    }
    if (a_Message.Msg == CM_DIALOGKEY || a_Message.Msg == CM_DIALOGCHAR || a_Message.Msg == CM_FOCUSCHANGED)
    {
        Broadcast(a_Message);
        return;
    }
    if (a_Message.Msg == WM_SETCURSOR && CursorSet(a_Message.LParam))
    {
        a_Message.Result = 1;
        return;
    }
    if (a_Message.Msg == CM_ENTER && m_OnEnter.Method != nullptr)
    {
        m_OnEnter(this);
    }
    else if (a_Message.Msg == CM_EXIT && m_OnExit.Method != nullptr)
    {
        m_OnExit(this);
    }
    if (m_Handle != nullptr)
    {
        switch (a_Message.Msg)
        {
        case CM_VISIBLECHANGED:
            // SW_SHOWNA shows the window without activating it, so making a control visible does
            // not move the focus.
            ShowWindow(m_Handle, Visible() ? SW_SHOWNA : SW_HIDE);
            break;
        case CM_ENABLEDCHANGED:
            EnableWindow(m_Handle, Enabled());
            break;
        case CM_TEXTCHANGED:
            SetWindowTextA(m_Handle, Caption().c_str());
            break;
        case WM_SETFOCUS:
            // The form is told before CM_ENTER is performed, so an OnEnter handler already finds
            // this control active. A form that gets the focus itself does not become its own
            // active control.
            if (TForm* form = GetParentForm(this); form != nullptr && form != this)
            {
                form->SetActiveControl(this);
            }
            // Comes back through WndProc as a message of its own, which is where m_OnEnter fires;
            // CM_EXIT works the same way.
            Perform(CM_ENTER, 0, 0);
            break;
        case WM_KILLFOCUS:
            Perform(CM_EXIT, 0, 0);
            break;
        default:
            break;
        }
    }
    TControl::WndProc(a_Message);
}

bool TWinControl::CursorSet(LPARAM a_HitTest)
{
    // A cursor set for the whole screen wins everywhere, over the window's frame as well.
    if (Screen().Cursor() != crDefault)
    {
        ::SetCursor(CursorHandle(Screen().Cursor()));
        return true;
    }
    // The low word holds the hit-test code; outside the client area the default handling picks the
    // cursor, such as the sizing arrows on a border.
    if ((a_HitTest & 0xFFFF) != HTCLIENT || m_Handle == nullptr)
    {
        return false;
    }
    // WM_SETCURSOR carries no mouse position, so it is asked for and brought into client
    // coordinates for ControlAtPos.
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(m_Handle, &point);
    const TControl* control = ControlAtPos(point.x, point.y);
    const TCursor cursor = (control != nullptr ? control : this)->Cursor();
    if (cursor == crDefault)
    {
        return false;
    }
    ::SetCursor(CursorHandle(cursor));
    return true;
}

void TWinControl::PaintWindow(HDC)
{
}

void TWinControl::PaintHandler()
{
    PAINTSTRUCT paint{};
    // BeginPaint also marks the area as painted; without it and its matching EndPaint, WM_PAINT
    // would keep coming back.
    const HDC context = BeginPaint(m_Handle, &paint);
    if (m_DoubleBuffered)
    {
        TOffscreen buffer(context, Width(), Height());
        // The buffer starts as a copy of the window, so places that neither the face nor a child
        // paints keep their background when it is copied back.
        BitBlt(buffer.Context(), 0, 0, Width(), Height(), context, 0, 0, SRCCOPY);
        PaintControls(buffer.Context(), paint.rcPaint);
        BitBlt(context, 0, 0, Width(), Height(), buffer.Context(), 0, 0, SRCCOPY);
    }
    else
    {
        PaintControls(context, paint.rcPaint);
    }
    EndPaint(m_Handle, &paint);
}

void TWinControl::PaintControls(HDC a_Context, const RECT& a_Area)
{
    PaintWindow(a_Context);
    for (TControl* child : std::vector<TControl*>(m_Controls))
    {
        auto* graphic = dynamic_cast<TGraphicControl*>(child);
        RECT bounds = child->BoundsRect();
        // Both rectangles are in client coordinates. IntersectRect is false when they do not
        // overlap, which spares children outside the area a repaint.
        if (graphic != nullptr && child->Visible() && IntersectRect(&bounds, &bounds, &a_Area))
        {
            graphic->PaintOn(a_Context);
        }
    }
}

void TWinControl::PaintTo(HDC a_Context, int a_X, int a_Y)
{
    if (Width() <= 0 || Height() <= 0)
    {
        return;
    }
    TOffscreen buffer(a_Context, Width(), Height());
    // Starts from what the target already shows, so anything the control leaves unpainted lets the
    // picture beneath through.
    BitBlt(buffer.Context(), 0, 0, Width(), Height(), a_Context, a_X, a_Y, SRCCOPY);
    const RECT client = PaintFrameTo(buffer.Context());
    // Without a frame, client and window coordinates agree and one buffer will do.
    if (client.left == 0 && client.top == 0 && client.right == Width() && client.bottom == Height())
    {
        PaintClientTo(buffer.Context(), ClientRect());
    }
    else
    {
        const int width = client.right - client.left;
        const int height = client.bottom - client.top;
        // A second buffer the size of the client area puts its origin at (0, 0), as the painting
        // code expects, and keeps drawing off the frame. A 100 by 60 window with a frame of 2 all
        // round has a client area from (2, 2) to (98, 58), so the buffer is 96 by 56.
        TOffscreen inside(a_Context, width, height);
        BitBlt(inside.Context(), 0, 0, width, height, buffer.Context(), client.left, client.top, SRCCOPY);
        PaintClientTo(inside.Context(), RECT{0, 0, width, height});
        BitBlt(buffer.Context(), client.left, client.top, width, height, inside.Context(), 0, 0, SRCCOPY);
    }
    BitBlt(a_Context, a_X, a_Y, Width(), Height(), buffer.Context(), 0, 0, SRCCOPY);
}

void TWinControl::PaintClientTo(HDC a_Context, const RECT& a_Client)
{
    PaintControls(a_Context, a_Client);
    // Windowed children come after all the windowless ones, whatever their place in the list,
    // because on screen their windows lie above the parent's surface. Each paints its own children
    // in the same way.
    for (TControl* child : std::vector<TControl*>(m_Controls))
    {
        if (auto* windowed = dynamic_cast<TWinControl*>(child); windowed != nullptr && windowed->Visible())
        {
            windowed->PaintTo(a_Context, windowed->Left(), windowed->Top());
        }
    }
}

void TWinControl::DefaultHandler(TMessage& a_Message)
{
    a_Message.Result =
        m_Handle != nullptr ? DefWindowProcA(m_Handle, a_Message.Msg, a_Message.WParam, a_Message.LParam) : 0;
}

bool TWinControl::RouteMouseToChild(TMessage& a_Message)
{
    const int x = LParamX(a_Message.LParam);
    const int y = LParamY(a_Message.LParam);
    // A pressed child keeps receiving the mouse even outside its bounds; otherwise the position
    // decides.
    TControl* target = m_MouseControl != nullptr ? m_MouseControl : ControlAtPos(x, y);
    if (a_Message.Msg == WM_MOUSEMOVE && target != m_HoverControl)
    {
        TControl* left = m_HoverControl;
        // Stored before the notices go out, so that a mouse move handled within them does not
        // announce the same change again.
        m_HoverControl = target;
        if (left != nullptr)
        {
            left->Perform(CM_MOUSELEAVE, 0, 0);
        }
        if (target != nullptr)
        {
            target->Perform(CM_MOUSEENTER, 0, 0);
        }
    }
    if (target == nullptr)
    {
        return false;
    }
    const bool down =
        a_Message.Msg == WM_LBUTTONDOWN || a_Message.Msg == WM_RBUTTONDOWN || a_Message.Msg == WM_MBUTTONDOWN;
    const bool up =
        a_Message.Msg == WM_LBUTTONUP || a_Message.Msg == WM_RBUTTONUP || a_Message.Msg == WM_MBUTTONUP;
    if (down && (target->ControlStyle() & csCaptureMouse) != 0 && m_Handle != nullptr)
    {
        // Capturing the mouse for the window brings in moves and the release from outside it too,
        // which a child being dragged or pressed needs.
        m_MouseControl = target;
        SetCapture(m_Handle);
    }
    // The capture goes before the release is handled, so that a click that opens a
    // modal form leaves the mouse free for it.
    if (up && m_MouseControl == target)
    {
        m_MouseControl = nullptr;
        ReleaseCapture();
    }
    // The point is made relative to the child: (35, 12) over a child at (30, 10) arrives as (5,
    // 2). The local target still leads to the child after a release has cleared m_MouseControl.
    a_Message.Result = target->Perform(a_Message.Msg, a_Message.WParam,
                                       PointToLParam(x - target->Left(), y - target->Top()));
    return true;
}

void TWinControl::EnterOnMouseMove(LPARAM a_Point)
{
    POINT point{LParamX(a_Point), LParamY(a_Point)};
    // While the mouse is captured, moves arrive from outside as well, so the window under the
    // point must be this one for the move to count as an entry.
    if (m_MouseInside || m_Handle == nullptr || !ClientToScreen(m_Handle, &point) ||
        WindowFromPoint(point) != m_Handle)
    {
        return;
    }
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_Handle, 0};
    // The system sends one WM_MOUSELEAVE for each request, so the request is made anew at every
    // entry. If it fails, the control stays "outside" and the next move tries again, so no enter
    // notice goes out without a leave to follow.
    m_MouseInside = TrackMouseEvent(&track) != FALSE;
    if (m_MouseInside)
    {
        Perform(CM_MOUSEENTER, 0, 0);
    }
}

void TWinControl::LeaveOnMouseLeave()
{
    if (!m_MouseInside)
    {
        return;
    }
    // Cleared first, so one entry gives one leave, whether it comes from WM_MOUSELEAVE or from
    // DestroyHandle.
    m_MouseInside = false;
    // The child hears of the leave before the control, the reverse of entering, where the control
    // comes first. The pointer is emptied before the call, so the handler already finds no hovered
    // child.
    if (TControl* left = std::exchange(m_HoverControl, nullptr))
    {
        left->Perform(CM_MOUSELEAVE, 0, 0);
    }
    Perform(CM_MOUSELEAVE, 0, 0);
}
} // namespace vcl
