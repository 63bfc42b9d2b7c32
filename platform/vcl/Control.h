#pragma once
// The control: a component with a place on a parent windowed control, a caption,
// visibility, an enabled state, and a chain of window procedures through which every
// message performed on it passes. Controls without a window of their own (graphic
// controls) derive from it directly; windowed controls from TWinControl.

#include "vcl/Color.h"
#include "vcl/Component.h"
#include "vcl/ControlMessages.h"
#include "vcl/Cursors.h"
#include "vcl/Font.h"
#include "vcl/NotifyEvent.h"

#include "win32/Rect.h"

#include <cstdint>
#include <functional>
#include <string>

namespace vcl
{
class TPopupMenu;
class TWinControl;

// Bits of ControlStyle.
using TControlStyle = uint32_t;
constexpr TControlStyle csAcceptsControls = 1U << 0;
constexpr TControlStyle csCaptureMouse = 1U << 1;
constexpr TControlStyle csClickEvents = 1U << 3;
constexpr TControlStyle csSetCaption = 1U << 5;
constexpr TControlStyle csOpaque = 1U << 6;
constexpr TControlStyle csNoStdEvents = 1U << 12;

enum class TMouseButton
{
    mbLeft,
    mbRight,
    mbMiddle,
};

// Bits of a shift state: keys and mouse buttons held.
using TShiftState = uint32_t;
constexpr TShiftState ssShift = 1U << 0;
constexpr TShiftState ssAlt = 1U << 1;
constexpr TShiftState ssCtrl = 1U << 2;
constexpr TShiftState ssLeft = 1U << 3;
constexpr TShiftState ssRight = 1U << 4;
constexpr TShiftState ssMiddle = 1U << 5;

// Mouse handlers: the sender, the button (not for moves), the shift state and the point
// in the control's client coordinates.
using TMouseEvent =
    std::function<void(TObject* a_Sender, TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y)>;
using TMouseMoveEvent = std::function<void(TObject* a_Sender, TShiftState a_Shift, int a_X, int a_Y)>;

// Whether a left press starts a drag (after the drag threshold) or only BeginDrag does.
enum class TDragMode
{
    dmManual,
    dmAutomatic,
};

// What a drag-over query tells the control under the mouse: the drag came in, moves
// over it, or left it (then the answer does not count).
enum class TDragState
{
    dsDragEnter,
    dsDragLeave,
    dsDragMove,
};

// Drag handlers: the control asked, the control being dragged, the point in the
// asked control's client coordinates; a drag-over handler clears or sets a_Accept.
using TDragOverEvent = std::function<void(TObject* a_Sender, TObject* a_Source, int a_X, int a_Y,
                                          TDragState a_State, bool& a_Accept)>;
using TDragDropEvent = std::function<void(TObject* a_Sender, TObject* a_Source, int a_X, int a_Y)>;
// The end of a drag of the sender: the control dropped on (null when it was cancelled
// or not accepted) and the point in its client coordinates (0, 0 without one).
using TEndDragEvent = std::function<void(TObject* a_Sender, TObject* a_Target, int a_X, int a_Y)>;

// Where the parent places a control: at its own bounds, against the left edge after
// the controls aligned there before it (ordered by Left), or in what is left over.
enum class TAlign
{
    alNone,
    alLeft,
    alClient,
};

class TControl : public TComponent
{
public:
    explicit TControl(TComponent* a_Owner);
    ~TControl() noexcept(false) override;

    TWinControl* Parent() const { return m_Parent; }
    // Leaves the old parent's control list and joins the new one's.
    virtual void SetParent(TWinControl* a_Parent);
    // Moves the control to the end (front) or start (back) of its parent's controls,
    // which paint in list order, a window among its sibling windows the same way;
    // repaints it.
    void BringToFront();
    void SendToBack();

    int Left() const { return m_Left; }
    int Top() const { return m_Top; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    void SetLeft(int a_Value) { SetBounds(a_Value, m_Top, m_Width, m_Height); }
    void SetTop(int a_Value) { SetBounds(m_Left, a_Value, m_Width, m_Height); }
    void SetWidth(int a_Value) { SetBounds(m_Left, m_Top, a_Value, m_Height); }
    void SetHeight(int a_Value) { SetBounds(m_Left, m_Top, m_Width, a_Value); }
    // On a change, the parent's window repaints the old and the new rectangle.
    virtual void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height);
    // In the parent's client coordinates.
    RECT BoundsRect() const { return {m_Left, m_Top, m_Left + m_Width, m_Top + m_Height}; }
    RECT ClientRect() const { return {0, 0, m_Width, m_Height}; }
    // The screen position of the client origin: the bounds of every parent up to the
    // top-level window, whose own bounds are screen positions, and the room the parents'
    // frames take.
    POINT ClientOrigin() const;

    TAlign Align() const { return m_Align; }
    // On a change the parent aligns its controls again.
    void SetAlign(TAlign a_Value);

    bool Visible() const { return m_Visible; }
    // On a change: store, then CM_VISIBLECHANGED.
    void SetVisible(bool a_Value);
    bool Enabled() const { return m_Enabled; }
    // On a change: store, then CM_ENABLEDCHANGED.
    void SetEnabled(bool a_Value);
    // Visible, with every parent up to one without a parent visible too.
    bool Showing() const;

    const std::string& Caption() const { return m_Text; }
    // On a change: store, then CM_TEXTCHANGED.
    void SetCaption(const std::string& a_Value);
    const std::string& Hint() const { return m_Hint; }
    void SetHint(std::string a_Value) { m_Hint = std::move(a_Value); }
    bool ShowHint() const { return m_ShowHint; }
    void SetShowHint(bool a_Value) { m_ShowHint = a_Value; }
    // The help topic of the control; 0: none.
    int HelpContext() const { return m_HelpContext; }
    void SetHelpContext(int a_Value) { m_HelpContext = a_Value; }

    // The font of the control's text; any change performs CM_FONTCHANGED.
    TFont& Font() { return m_Font; }
    const TFont& Font() const { return m_Font; }
    void SetFont(const TFont& a_Value) { m_Font.Assign(a_Value); }
    // The colour of the control's face; clBtnFace at first.
    TColor Color() const { return m_Color; }
    // On a change: store, then CM_COLORCHANGED.
    void SetColor(TColor a_Value);

    // The shape of the mouse cursor over the control; crDefault leaves it to the window.
    TCursor Cursor() const { return m_Cursor; }
    void SetCursor(TCursor a_Value) { m_Cursor = a_Value; }

    // The menu that the menu key (or Shift+F10) pops up while the control has the
    // focus; null: the parent's. The menu is not owned; one with the control's owner
    // (or owned by the control) is forgotten when it goes.
    TPopupMenu* PopupMenu() const { return m_PopupMenu; }
    void SetPopupMenu(TPopupMenu* a_Menu) { m_PopupMenu = a_Menu; }

    // Drags (see ControlDrag.cpp): one at a time in the program. A drag asks the
    // control under the mouse through DragOver whether it accepts the control, shows
    // DragCursor over one that does and crNoDrop elsewhere, and on release drops on an
    // accepting control (DragDrop) and ends (DoEndDrag) with it as target; Escape, the
    // right button or a lost capture cancel it (target null).
    TDragMode DragMode() const { return m_DragMode; }
    void SetDragMode(TDragMode a_Value) { m_DragMode = a_Value; }
    TCursor DragCursor() const { return m_DragCursor; }
    void SetDragCursor(TCursor a_Value) { m_DragCursor = a_Value; }
    // Starts dragging this control unless a drag is running; OnStartDrag fires. Not
    // immediate: the drag shows once the mouse moved a_Threshold pixels (below 0: the
    // drag threshold, 5) from where the press was; a release before that ends the
    // drag without target and reaches the window pressed as usual.
    void BeginDrag(bool a_Immediate, int a_Threshold = -1);
    // This control is being dragged (also while below the threshold).
    bool Dragging() const;
    // Ends this control's drag: with a_Drop on the target that accepts it, as a
    // release would; otherwise cancelled.
    void EndDrag(bool a_Drop);
    // Sets a_Accept when OnDragOver is assigned and fires it; false otherwise.
    virtual void DragOver(TObject* a_Source, int a_X, int a_Y, TDragState a_State, bool& a_Accept);
    // Fires OnDragDrop when assigned.
    virtual void DragDrop(TObject* a_Source, int a_X, int a_Y);
    // Fire OnStartDrag and OnEndDrag when assigned.
    virtual void DoStartDrag();
    virtual void DoEndDrag(TObject* a_Target, int a_X, int a_Y);
    void SetOnDragOver(TDragOverEvent a_Handler) { m_OnDragOver = std::move(a_Handler); }
    void SetOnDragDrop(TDragDropEvent a_Handler) { m_OnDragDrop = std::move(a_Handler); }
    void SetOnStartDrag(TNotifyEvent a_Event) { m_OnStartDrag = a_Event; }
    void SetOnEndDrag(TEndDragEvent a_Handler) { m_OnEndDrag = std::move(a_Handler); }
    const TDragOverEvent& OnDragOver() const { return m_OnDragOver; }

    TControlStyle ControlStyle() const { return m_ControlStyle; }
    void SetControlStyle(TControlStyle a_Style) { m_ControlStyle = a_Style; }

    const TNotifyEvent& OnClick() const { return m_OnClick; }
    void SetOnClick(TNotifyEvent a_Event) { m_OnClick = a_Event; }
    void SetOnMouseDown(TMouseEvent a_Handler) { m_OnMouseDown = std::move(a_Handler); }
    void SetOnMouseUp(TMouseEvent a_Handler) { m_OnMouseUp = std::move(a_Handler); }
    void SetOnMouseMove(TMouseMoveEvent a_Handler) { m_OnMouseMove = std::move(a_Handler); }

    // The head of the control's window procedure chain; WndProc until replaced. A
    // procedure that replaces it keeps the one it read and passes messages on to it.
    const TWndMethod& WindowProc() const { return m_WindowProc; }
    void SetWindowProc(TWndMethod a_Procedure) { m_WindowProc = std::move(a_Procedure); }
    // Passes the message through the window procedure chain; its result.
    LRESULT Perform(UINT a_Message, WPARAM a_WParam, LPARAM a_LParam);

    // Fires OnClick when assigned.
    virtual void Click();
    // Marks the control's rectangle in its parent's window for painting, erasing the
    // background unless the control is opaque; nothing without a parent window.
    virtual void Invalidate();

protected:
    // The control's own message handling: mouse buttons and moves (a move also tells
    // the application, which shows the control's hint; a press sends the form's active
    // control CM_CANCELMODE and, with dmAutomatic and the left button, begins a drag),
    // the hit test, the drag queries (CM_DRAG), the keyboard's context menu (its
    // PopupMenu pops up at the client origin, else the window's default handling passes
    // it on to the parent) and the notices it answers (a font or colour change
    // repaints); the rest goes to DefaultHandler.
    virtual void WndProc(TMessage& a_Message);
    // What no handler took: result 0.
    virtual void DefaultHandler(TMessage& a_Message);
    // Fire the matching event when assigned.
    virtual void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y);
    virtual void MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y);
    virtual void MouseMove(TShiftState a_Shift, int a_X, int a_Y);
    void Notification(TComponent* a_Component, TOperation a_Operation) override;
    // What BringToFront (true) and SendToBack (false) do.
    virtual void SetZOrder(bool a_TopMost);

private:
    void MouseButtonMessage(TMessage& a_Message, TMouseButton a_Button, bool a_Down);
    // CM_DRAG: enter, move and leave ask DragOver (result: accepted), drop runs DragDrop.
    void DragMessage(TMessage& a_Message);
    // WM_CONTEXTMENU: true when the control's own menu popped up.
    bool ContextMenuShown(LPARAM a_Point);
    void FontChanged(TObject* a_Sender);
    // The parent aligns its controls again when this one is aligned.
    void RequestAlign();

    TWinControl* m_Parent = nullptr;
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Height = 0;
    TAlign m_Align = TAlign::alNone;
    bool m_Visible = true;
    bool m_Enabled = true;
    std::string m_Text;
    std::string m_Hint;
    bool m_ShowHint = false;
    int m_HelpContext = 0;
    TFont m_Font;
    TColor m_Color = clBtnFace;
    TCursor m_Cursor = crDefault;
    TControlStyle m_ControlStyle = csCaptureMouse | csClickEvents | csSetCaption;
    TNotifyEvent m_OnClick;
    TMouseEvent m_OnMouseDown;
    TMouseEvent m_OnMouseUp;
    TMouseMoveEvent m_OnMouseMove;
    TPopupMenu* m_PopupMenu = nullptr;
    TDragMode m_DragMode = TDragMode::dmManual;
    TCursor m_DragCursor = crDrag;
    TDragOverEvent m_OnDragOver;
    TDragDropEvent m_OnDragDrop;
    TNotifyEvent m_OnStartDrag;
    TEndDragEvent m_OnEndDrag;
    TWndMethod m_WindowProc;
    bool m_Clicking = false;
};

// The shift state of a mouse message's key flags.
TShiftState MouseShiftState(WPARAM a_Keys);

// The kinds of CM_DRAG and the record it points to: the point in the client
// coordinates of the control performing it, the control being dragged.
enum TDragMessage : WPARAM
{
    dmDragEnter,
    dmDragLeave,
    dmDragMove,
    dmDragDrop,
};
struct TDragRec
{
    POINT Pos;
    TControl* Source;
};

// Cancels the drag that is running, when there is one.
void CancelDrag();
// The control being dragged; null while no drag runs.
TControl* DragControl();
// A control going stops the drag it is in without notices; kept by the controls.
void DragControlGone(TControl* a_Control);
// The active control of the form that holds the focused window hears CM_CANCELMODE
// from a_Sender (a_Sender may be null).
void SendCancelMode(TControl* a_Sender);
// a_Char is the accelerator of a_Caption: the letter after a single "&", in either
// case ("&&" is a plain "&").
bool IsAccel(char a_Char, const std::string& a_Caption);
} // namespace vcl
