#pragma once
// The push button: a windowed control that clicks on a left-button release over it, on
// a space key release, on Enter while it is the active button (the form's active
// control, or Default while the active control is no button) and on Escape while it is
// the Cancel button, and on its caption's accelerator ("&" letter, CM_DIALOGCHAR). A
// click gives
// the form that holds it the button's ModalResult, then fires OnClick. It paints a
// standard push-button face with its caption; a button made with the owner-draw style
// (BS_OWNERDRAW, set by a derived class's CreateParams) instead performs CN_DRAWITEM
// on itself with the drawing record, which DrawItem answers.

#include "vcl/Canvas.h"
#include "vcl/Form.h"

namespace vcl
{
// Button styles, the low four bits of the window style.
constexpr DWORD BS_PUSHBUTTON = 0x0;
constexpr DWORD BS_DEFPUSHBUTTON = 0x1;
constexpr DWORD BS_OWNERDRAW = 0xB;
constexpr DWORD BS_TYPEMASK = 0xF;

// The owner-draw record of one paint.
constexpr UINT ODT_BUTTON = 4;
constexpr UINT ODA_DRAWENTIRE = 0x1;
constexpr UINT ODS_SELECTED = 0x1; // pressed
constexpr UINT ODS_DISABLED = 0x4;
constexpr UINT ODS_FOCUS = 0x10;
constexpr UINT ODS_DEFAULT = 0x20; // the active button
struct DRAWITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    uintptr_t itemData;
};

constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT CN_BASE = 0xBC00;
// LParam: the DRAWITEMSTRUCT of the paint.
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;

class TButton : public TWinControl
{
public:
    // 75 x 25, a tab stop.
    explicit TButton(TComponent* a_Owner);
    ~TButton() noexcept(false) override;

    bool Default() const { return m_Default; }
    void SetDefault(bool a_Value);
    bool Cancel() const { return m_Cancel; }
    void SetCancel(bool a_Value) { m_Cancel = a_Value; }
    TModalResult ModalResult() const { return m_ModalResult; }
    void SetModalResult(TModalResult a_Value) { m_ModalResult = a_Value; }
    // Drawn pressed: the mouse or the space key holds it down.
    bool Pressed() const { return m_Pressed; }

    // The form's ModalResult := ModalResult, repaint, then OnClick.
    void Click() override;

protected:
    // A button of the push style, the default push style while it is active.
    void CreateParams(TCreateParams& a_Params) override;
    // The button becomes (stops being) the active button, as CM_FOCUSCHANGED and
    // Default decide. Stores and repaints on a change.
    virtual void SetButtonStyle(bool a_Active);
    bool Active() const { return m_Active; }
    // Answers CN_DRAWITEM of an owner-drawn button; the base draws nothing.
    virtual void DrawItem(const DRAWITEMSTRUCT& a_Item);
    // The standard face: a push-button frame (pushed while pressed), the caption in
    // the middle, a focus rectangle while focused.
    void PaintWindow(HDC a_Context) override;
    // Focus changes (CM_FOCUSCHANGED), dialog keys, CN_DRAWITEM and erasing (done by
    // the paint).
    void WndProc(TMessage& a_Message) override;
    void MouseDown(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseMove(TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(TMouseButton a_Button, TShiftState a_Shift, int a_X, int a_Y) override;
    void KeyDown(WORD& a_Key, TShiftState a_Shift) override;
    void KeyUp(WORD& a_Key, TShiftState a_Shift) override;

private:
    void SetPressed(bool a_Value);
    bool OwnerDrawn();
    // True when the dialog key clicked the button.
    bool DialogKey(WPARAM a_Key, LPARAM a_Shift);

    std::unique_ptr<TCanvas> m_Canvas;
    bool m_Default = false;
    bool m_Cancel = false;
    bool m_Active = false;
    bool m_Pressed = false;
    bool m_MouseHeld = false;
    bool m_SpaceHeld = false;
    TModalResult m_ModalResult = mrNone;
};
} // namespace vcl
