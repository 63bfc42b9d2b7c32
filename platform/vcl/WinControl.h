#pragma once
// The windowed control: a control with a window of its own, made on first use, that
// holds child controls in the order they joined it. Its window's messages pass
// through the control's window procedure chain; mouse messages over a windowless
// child go to that child (the one pressed keeps them until release). Destroying it
// destroys the children it still holds, last first, whoever owns them, then the window.

#include "vcl/Control.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl
{
// Key handlers: the sender, the key code (a handler sets it to 0 to swallow the key)
// or the character, and for codes the shift state.
using TKeyEvent = std::function<void(TObject* a_Sender, WORD& a_Key, TShiftState a_Shift)>;
using TKeyPressEvent = std::function<void(TObject* a_Sender, char& a_Key)>;

class TWinControl : public TControl
{
public:
    explicit TWinControl(TComponent* a_Owner);
    ~TWinControl() noexcept(false) override;

    int ControlCount() const { return static_cast<int>(m_Controls.size()); }
    // Null outside 0 .. ControlCount() - 1.
    TControl* Controls(int a_Index) const;

    // Places the visible aligned children: the left-aligned ones side by side from the
    // left edge in the order of their Left, over the full client height, then the
    // client-aligned ones over the rest.
    void AlignControls();

    // The window, made now (with the parent's first) when there is none.
    HWND Handle();
    bool HandleAllocated() const { return m_Handle != nullptr; }
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;
    // The whole window, when there is one.
    void Invalidate() override;
    // The window goes; it is made again under the new parent when that has one.
    void SetParent(TWinControl* a_Parent) override;
    // a_Control is this control or lies within it (through its parents); false for null.
    bool ContainsControl(const TControl* a_Control) const;
    // The windowless child under the point (client coordinates) that answers the hit
    // test, the last joined first; null when there is none.
    TControl* ControlAtPos(int a_X, int a_Y) const;

    // The control whose window a_Window is; null for null and for other windows.
    static TWinControl* FindControl(HWND a_Window);

    // Visible and enabled, with every parent too.
    virtual bool CanFocus() const;
    // The window has the keyboard focus.
    virtual bool Focused() const;
    // Gives the window the keyboard focus; the control then hears CM_ENTER, the one
    // that lost it CM_EXIT.
    virtual void SetFocus();

    // The place among the parent's windowed children when tabbing; -1 without a parent.
    int TabOrder() const;
    // A place beyond the last, or below 0, makes the control the last.
    void SetTabOrder(int a_Value);
    bool TabStop() const { return m_TabStop; }
    void SetTabStop(bool a_Value) { m_TabStop = a_Value; }
    // The windowed child after (before) a_Current in tab order, round from the end to
    // the start, that can take the focus and (with a_CheckTabStop) has TabStop; a_Current
    // null starts at the end. Null when no other child qualifies.
    TWinControl* FindNextControl(const TWinControl* a_Current, bool a_GoForward, bool a_CheckTabStop) const;
    // Appends the windowed descendants in tab order, each followed by its own.
    void GetTabOrderList(std::vector<TWinControl*>& a_List) const;
    // Focuses FindNextControl's answer, when there is one.
    void SelectNext(const TWinControl* a_Current, bool a_GoForward, bool a_CheckTabStop);
    // Performs the message on each child in turn until one answers non-zero; that answer.
    void Broadcast(TMessage& a_Message);

    // On: a paint draws the face and the windowless children into a buffer first and
    // puts only the finished picture into the window.
    bool DoubleBuffered() const { return m_DoubleBuffered; }
    void SetDoubleBuffered(bool a_Value) { m_DoubleBuffered = a_Value; }
    // Paints the control as it would paint its window (its face, then its visible
    // children in their order, windowed children over what lies under them) onto
    // a_Context with its client origin at (a_X, a_Y); the window itself is untouched.
    void PaintTo(HDC a_Context, int a_X, int a_Y);
    // Where the client area starts inside the window (its frame's left and top); (0, 0)
    // without a window.
    POINT FrameOffset() const;

    void SetOnKeyDown(TKeyEvent a_Handler) { m_OnKeyDown = std::move(a_Handler); }
    void SetOnKeyUp(TKeyEvent a_Handler) { m_OnKeyUp = std::move(a_Handler); }
    void SetOnKeyPress(TKeyPressEvent a_Handler) { m_OnKeyPress = std::move(a_Handler); }
    const TKeyEvent& OnKeyDown() const { return m_OnKeyDown; }
    const TKeyEvent& OnKeyUp() const { return m_OnKeyUp; }
    const TKeyPressEvent& OnKeyPress() const { return m_OnKeyPress; }
    // Fired when the control hears CM_ENTER and CM_EXIT, after its own handling.
    const TNotifyEvent& OnEnter() const { return m_OnEnter; }
    void SetOnEnter(TNotifyEvent a_Event) { m_OnEnter = a_Event; }
    const TNotifyEvent& OnExit() const { return m_OnExit; }
    void SetOnExit(TNotifyEvent a_Event) { m_OnExit = a_Event; }

    // Kept by TControl::SetParent; a control is listed at most once.
    void InsertControl(TControl* a_Control);
    void RemoveControl(TControl* a_Control);
    // Moves a listed control to the end or the start of the list.
    void SetControlOrder(TControl* a_Control, bool a_Front);

protected:
    struct TCreateParams
    {
        std::string Caption;
        DWORD Style;
        DWORD ExStyle;
        HWND WndParent;
    };
    // A child window of the parent's window, or a pop-up without a parent; visible and
    // enabled as the control is.
    virtual void CreateParams(TCreateParams& a_Params);
    // Keeps the window in step with the visible, enabled and text notices; sets the
    // cursor (see CursorSet); sends itself CM_MOUSEENTER and CM_MOUSELEAVE as the
    // mouse enters and leaves the window; sends mouse messages on to windowless children
    // (the one pressed loses them when another window takes the mouse). Key messages go
    // to the popup menu open, else Escape cancels a drag running; then to the form's key
    // preview (when the form has it on), then, unless the control style excludes
    // standard events, to KeyDown, KeyUp or KeyPress; a key the preview took, or that
    // became 0, ends there; a dialog key left over is offered to the form as CM_DIALOGKEY,
    // a character typed with Alt, or one the control does not want (WM_GETDLGCODE), as
    // CM_DIALOGCHAR; the menu key or Shift+F10 left over on release asks for the context
    // menu (WM_CONTEXTMENU) at the control's client origin. CM_DIALOGKEY, CM_DIALOGCHAR
    // and CM_FOCUSCHANGED are broadcast to the children.
    void WndProc(TMessage& a_Message) override;
    // Fire the matching event when assigned.
    virtual void KeyDown(WORD& a_Key, TShiftState a_Shift);
    virtual void KeyUp(WORD& a_Key, TShiftState a_Shift);
    virtual void KeyPress(char& a_Key);
    // Paints the control's own face on a_Context; the base paints nothing.
    virtual void PaintWindow(HDC a_Context);
    // The window's default handling; result 0 without a window.
    void DefaultHandler(TMessage& a_Message) override;
    // The window (with the children's first) goes, the mouse leaving it when it was
    // inside; Handle makes it again.
    void DestroyHandle();

private:
    static LRESULT WindowProcedure(HWND a_Window, UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);
    void CreateHandle();
    // The form that holds the control forgets it as its active control.
    void LeaveActiveControl();
    // True when the key message was taken here, by the form's preview, or by the form
    // as a dialog key.
    bool KeyMessageTaken(const TMessage& a_Message);
    // True when the key message was taken here or by the form's preview.
    bool KeyMessageHandled(const TMessage& a_Message);
    // True when the form took a dialog key left over by the control.
    bool DialogKeyHandled(const TMessage& a_Message);
    // True when the form took a character left over by the control as an accelerator.
    bool DialogCharHandled(const TMessage& a_Message);
    // A release of the menu key or of F10 with Shift asks for the context menu.
    void ContextMenuKey(const TMessage& a_Message);
    // WM_PAINT: the control's face, then its visible graphic children over it.
    void PaintHandler();
    // The face and the visible windowless children within a_Area onto a_Context.
    void PaintControls(HDC a_Context, const RECT& a_Area);
    // True when a windowless child took the mouse message.
    bool RouteMouseToChild(TMessage& a_Message);
    // A move over the window, not yet entered, asks for a leave notice and sends the
    // control CM_MOUSEENTER.
    void EnterOnMouseMove(LPARAM a_Point);
    // WM_MOUSELEAVE: the hovered windowless child, then the control, get CM_MOUSELEAVE.
    void LeaveOnMouseLeave();
    // WM_SETCURSOR: the screen's cursor when it has one, else over the client area the
    // cursor of the windowless child under the mouse, or the control's own; false when
    // that is crDefault (the window's default handling then decides).
    bool CursorSet(LPARAM a_HitTest);

    // PaintTo's parts: the window's frame (border, client edge, scroll bars) as the
    // window paints it, giving the client area's place in the window; the face and
    // children within a_Client.
    RECT PaintFrameTo(HDC a_Context);
    void PaintClientTo(HDC a_Context, const RECT& a_Client);

    std::vector<TControl*> m_Controls;
    std::vector<TWinControl*> m_TabList;
    bool m_TabStop = false;
    bool m_DoubleBuffered = false;
    TKeyEvent m_OnKeyDown;
    TKeyEvent m_OnKeyUp;
    TKeyPressEvent m_OnKeyPress;
    TNotifyEvent m_OnEnter;
    TNotifyEvent m_OnExit;
    HWND m_Handle = nullptr;
    TControl* m_MouseControl = nullptr;
    TControl* m_HoverControl = nullptr;
    bool m_MouseInside = false;
    bool m_Aligning = false;
};
} // namespace vcl
