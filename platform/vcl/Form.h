#pragma once
// The form: a top-level windowed control, hidden until shown (its window is made when
// it is first shown), that can be shown
// modally (its own message loop runs until ModalResult is set), released from inside
// its own handlers, and keeps the windowed control that has the focus within it. Tab
// (with Shift: backwards) moves the focus along the tab order.

#include "vcl/WinControl.h"

namespace vcl
{
using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;

// Performed on a form to destroy it once its handlers have returned.
constexpr UINT CM_RELEASE = CM_BASE + 12;

class TForm : public TWinControl
{
public:
    // The screen lists the form from creation to destruction.
    explicit TForm(TComponent* a_Owner);
    ~TForm() noexcept(false) override;

    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Shows the form, the application's window disabled, and takes messages until
    // ModalResult is not mrNone or the application terminates; hides the form and
    // answers ModalResult, which it clears first.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return m_ModalResult; }
    void SetModalResult(TModalResult a_Value) { m_ModalResult = a_Value; }
    // Modal: ModalResult := mrCancel; the application's window: the application
    // terminates; otherwise the form is hidden. WM_CLOSE does the same.
    void Close();
    // The form is destroyed once the message posted now comes back, so that the
    // handler that called Release may still use it.
    void Release();

    // The windowed control inside the form that has (or gets, when the form is shown)
    // the focus; null when none has.
    TWinControl* ActiveControl() const { return m_ActiveControl; }
    // Focuses a_Control now when the form's window exists and it can take the focus.
    void SetActiveControl(TWinControl* a_Control);

    // On: the form's own key handlers see each key message of its controls first.
    bool KeyPreview() const { return m_KeyPreview; }
    void SetKeyPreview(bool a_Value) { m_KeyPreview = a_Value; }

protected:
    void WndProc(TMessage& a_Message) override;

private:
    TModalResult m_ModalResult = mrNone;
    bool m_Modal = false;
    TWinControl* m_ActiveControl = nullptr;
    bool m_KeyPreview = false;
};

// The form that holds a_Control (itself when it is one); null when it lies on none.
TForm* GetParentForm(TControl* a_Control);
} // namespace vcl
