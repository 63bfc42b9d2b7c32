#pragma once
// A windowless control that owns a hidden windowed companion, so that a control that
// paints on its parent's surface can still take the keyboard focus, stand in the tab
// order and hear key and focus messages. The companion, named "Wrapper" + the
// wrapper's name, sits on the same parent at 0 x 0; the wrapper creates and owns it
// and chains its window procedure in front of the companion's own.

#include "vcl/GraphicControl.h"
#include "vcl/WinControl.h"

class TWinControlWrapper : public vcl::TGraphicControl
{
public:
    explicit TWinControlWrapper(vcl::TComponent* a_Owner);
    // The companion's own window procedure is put back first.
    ~TWinControlWrapper() noexcept(false) override;

    // The hidden companion; null once it has gone.
    vcl::TWinControl* WrappedControl() const { return m_Wrapped; }

    void SetName(const std::string& a_Name) override;
    // The companion follows to the same parent at (0, 0, 0, 0).
    void SetParent(vcl::TWinControl* a_Parent) override;

    // The companion's: -1 and false without one, where writes are ignored.
    int TabOrder() const;
    void SetTabOrder(int a_Value);
    bool TabStop() const;
    void SetTabStop(bool a_Value);

    // The companion's own answers; false, false and nothing without one.
    virtual bool CanFocus() const;
    virtual bool Focused() const;
    virtual void SetFocus();

    void SetOnEnter(vcl::TNotifyEvent a_Event) { m_OnEnter = a_Event; }
    void SetOnExit(vcl::TNotifyEvent a_Event) { m_OnExit = a_Event; }
    void SetOnKeyDown(vcl::TKeyEvent a_Handler) { m_OnKeyDown = std::move(a_Handler); }
    void SetOnKeyUp(vcl::TKeyEvent a_Handler) { m_OnKeyUp = std::move(a_Handler); }
    void SetOnKeyPress(vcl::TKeyPressEvent a_Handler) { m_OnKeyPress = std::move(a_Handler); }
    void SetOnMouseEnter(vcl::TNotifyEvent a_Event) { m_OnMouseEnter = a_Event; }
    void SetOnMouseLeave(vcl::TNotifyEvent a_Event) { m_OnMouseLeave = a_Event; }

protected:
    // Every message of the companion: its own procedure first; then focus, key, dialog
    // code, enter and exit messages are performed on the wrapper, whose answer counts.
    virtual void WrappedWindowProc(vcl::TMessage& a_Message);
    virtual void DoEnter();
    virtual void DoExit();
    // Whether the point (client coordinates) belongs to the control: 1, all of it.
    virtual int HitTest(int a_X, int a_Y);
    // Fire the matching events when assigned.
    virtual void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift);
    virtual void KeyPress(char& a_Key);
    virtual void KeyUp(WORD& a_Key, vcl::TShiftState a_Shift);
    virtual void MouseEnter();
    virtual void MouseLeave();

    void WndProc(vcl::TMessage& a_Message) override;
    // The companion is dropped when it is destroyed by its parent.
    void Notification(vcl::TComponent* a_Component, vcl::TOperation a_Operation) override;

private:
    // True when the key message was taken by the key events.
    bool KeyMessageHandled(vcl::TMessage& a_Message);
    // The companion's own procedure back in place, and both references dropped.
    void Unwrap();

    vcl::TWinControl* m_Wrapped = nullptr;
    vcl::TWndMethod m_PreviousWindowProc;
    vcl::TNotifyEvent m_OnEnter;
    vcl::TNotifyEvent m_OnExit;
    vcl::TKeyEvent m_OnKeyDown;
    vcl::TKeyEvent m_OnKeyUp;
    vcl::TKeyPressEvent m_OnKeyPress;
    vcl::TNotifyEvent m_OnMouseEnter;
    vcl::TNotifyEvent m_OnMouseLeave;
};
