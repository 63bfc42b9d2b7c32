#pragma once
// The form: a top-level windowed control, hidden until shown (its window is made when
// it is first shown; a top-level form shown becomes the active window), that can be
// shown modally (its own message loop runs until ModalResult is set), released from
// inside its own handlers, and keeps the windowed control that has the focus within
// it. Tab (with Shift: backwards) moves the focus along the tab order. It paints its
// colour and then Paint on its canvas, and fires its creation, destruction, show,
// hide, activation and paint events. Forms start without a border (bsNone), as all of
// the menu's are.

#include "vcl/Canvas.h"
#include "vcl/WinControl.h"

#include <memory>
#include <vector>

namespace vcl
{
enum class TFormBorderStyle
{
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin,
};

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
    // Shows the form in front and active, the application's window and the other shown
    // forms disabled, and takes messages until ModalResult is not mrNone or the
    // application terminates; enables them again, hides the form, gives the activation
    // back to the window that had it and answers ModalResult, which it clears first. The
    // first tab stop takes the focus when no active control can; an activated form gives
    // the focus back to its active control.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return m_ModalResult; }
    void SetModalResult(TModalResult a_Value) { m_ModalResult = a_Value; }
    // Modal: ModalResult := mrCancel; the main form or the application's window: the
    // application terminates; otherwise the form is hidden. WM_CLOSE does the same.
    void Close();
    // The form is destroyed once the message posted now comes back, so that the
    // handler that called Release may still use it.
    void Release();

    // The windowed control inside the form that has (or gets, when the form is shown)
    // the focus; null when none has.
    TWinControl* ActiveControl() const { return m_ActiveControl; }
    // Focuses a_Control now when the form's window exists and it can take the focus;
    // on a change the control active before hears CM_CANCELMODE from a_Control, then
    // the change is broadcast as CM_FOCUSCHANGED.
    void SetActiveControl(TWinControl* a_Control);
    // The active control is going or leaving the form: the form forgets it without
    // notices.
    void ForgetActiveControl() { m_ActiveControl = nullptr; }

    // The frame of the form's window; a change takes effect when the window is made.
    TFormBorderStyle BorderStyle() const { return m_BorderStyle; }
    void SetBorderStyle(TFormBorderStyle a_Value) { m_BorderStyle = a_Value; }
    // Sizes the form so that its client area, inside the frame of the border style, is
    // a_Width x a_Height; the top left corner stays. Set the border style first.
    void SetClientSize(int a_Width, int a_Height);
    // The client area's size inside that frame.
    int ClientWidth() const;
    int ClientHeight() const;
    // Draws on the form's window while it paints, on nothing otherwise.
    TCanvas& Canvas() { return *m_Canvas; }

    const TNotifyEvent& OnCreate() const { return m_OnCreate; }
    void SetOnCreate(TNotifyEvent a_Event) { m_OnCreate = a_Event; }
    const TNotifyEvent& OnDestroy() const { return m_OnDestroy; }
    void SetOnDestroy(TNotifyEvent a_Event) { m_OnDestroy = a_Event; }
    // Fired when the form becomes visible, before its window shows (OnShow), and after
    // it was hidden (OnHide).
    const TNotifyEvent& OnShow() const { return m_OnShow; }
    void SetOnShow(TNotifyEvent a_Event) { m_OnShow = a_Event; }
    const TNotifyEvent& OnHide() const { return m_OnHide; }
    void SetOnHide(TNotifyEvent a_Event) { m_OnHide = a_Event; }
    // Fired when the form's window becomes the active window.
    const TNotifyEvent& OnActivate() const { return m_OnActivate; }
    void SetOnActivate(TNotifyEvent a_Event) { m_OnActivate = a_Event; }
    // Fired by Paint, after the colour was filled in.
    const TNotifyEvent& OnPaint() const { return m_OnPaint; }
    void SetOnPaint(TNotifyEvent a_Event) { m_OnPaint = a_Event; }

    // Fire OnCreate and OnDestroy; an exception from either goes to the application's
    // handler and ends there.
    void AfterConstruction() override;
    void BeforeDestruction() override;

    // On: the form's own key handlers see each key message of its controls first.
    bool KeyPreview() const { return m_KeyPreview; }
    void SetKeyPreview(bool a_Value) { m_KeyPreview = a_Value; }

protected:
    void WndProc(TMessage& a_Message) override;
    // A pop-up with the frame of the border style.
    void CreateParams(TCreateParams& a_Params) override;
    // Fills the client area with Color (unless clNone), then Paint on the canvas.
    void PaintWindow(HDC a_Context) override;
    // Fires OnPaint.
    virtual void Paint();

private:
    // The frame of the border style around a client area of a_Width x a_Height.
    RECT OuterRect(int a_Width, int a_Height) const;
    // The application's window and the other shown top-level forms that were enabled.
    std::vector<HWND> DisableOtherWindows();
    void EndModal(const std::vector<HWND>& a_Disabled, HWND a_PreviouslyActive);
    // On activation: the focus back on the active control.
    void FocusActiveControl();
    // An arrow key on a radio button focuses and checks the next radio button of its
    // parent (cyclic); false when the active control is no radio button.
    bool SelectNextRadio(bool a_GoForward);

    std::unique_ptr<TCanvas> m_Canvas;
    TFormBorderStyle m_BorderStyle = TFormBorderStyle::bsNone;
    TNotifyEvent m_OnCreate;
    TNotifyEvent m_OnDestroy;
    TNotifyEvent m_OnShow;
    TNotifyEvent m_OnHide;
    TNotifyEvent m_OnActivate;
    TNotifyEvent m_OnPaint;
    TModalResult m_ModalResult = mrNone;
    bool m_Modal = false;
    TWinControl* m_ActiveControl = nullptr;
    bool m_KeyPreview = false;
};

// The form that holds a_Control (itself when it is one); null when it lies on none.
TForm* GetParentForm(TControl* a_Control);
} // namespace vcl
