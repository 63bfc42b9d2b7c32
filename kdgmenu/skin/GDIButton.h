#pragma once
// The skinned push button: a windowless control that blends one of its definition's
// five state pictures over what lies beneath it, writes its caption on top and acts
// as a push button towards the mouse, the keyboard (through the wrapper's hidden
// companion) and modal forms. It owns its paint buffer and mouse-check timer; the
// definition it only refers to, listed there while it is set.

#include "GDIButtonDefinition.h"
#include "WexTimer.h"
#include "WinControlWrapper.h"

#include "vcl/ApplicationEvents.h"
#include "vcl/Dib.h"
#include "vcl/Form.h"

class TCustomGDIButton : public TWinControlWrapper
{
public:
    // 100 x 50, a 32-bit buffer as large, MouseCheckDelay 60 with its timer running
    // outside design mode.
    explicit TCustomGDIButton(vcl::TComponent* a_Owner);
    // Unregisters from the definition first.
    ~TCustomGDIButton() noexcept(false) override;

    TGDIButtonDefinition* Definition() const { return m_Definition; }
    // Unregister from the old definition, register with a_Value, repaint.
    void SetDefinition(TGDIButtonDefinition* a_Value);
    bool Cancel() const { return m_Cancel; }
    bool Default() const { return m_Default; }
    // Store and repaint.
    void SetCancel(bool a_Value);
    void SetDefault(bool a_Value);
    vcl::TModalResult ModalResult() const { return m_ModalResult; }
    void SetModalResult(vcl::TModalResult a_Value) { m_ModalResult = a_Value; }
    uint32_t MouseCheckDelay() const { return m_MouseCheckDelay; }
    void SetMouseCheckDelay(uint32_t a_Value);
    TGDIButtonState State() const { return m_State; }
    bool Pressed() const { return m_Pressed; }
    bool MouseInside() const { return m_MouseInside; }
    const vcl::TDIB& Buffer() const { return m_Buffer; }

    // The button's own answers: false and nothing; the check box keeps a flag.
    virtual bool GetChecked() const { return false; }
    virtual void SetChecked(bool) {}
    // The show-hint handler while the mouse is over the button: with a definition, the
    // hint is this one's alone, shown by a TGDIHintWindow with the definition as data.
    virtual void GetHintInfo(std::string& a_HintStr, bool& a_CanShow, vcl::THintInfo& a_HintInfo);

    // The wrapped control has the focus, or Default while no window has it.
    bool IsFocusedOrDefault() const;
    // The definition's size replaces the one asked; the buffer follows.
    void SetBounds(int a_Left, int a_Top, int a_Width, int a_Height) override;
    // Nothing while painting.
    void Invalidate() override;
    // Not pressed; the form holding the companion gets ModalResult; repaint; OnClick.
    void Click() override;

protected:
    // The face without a picture: a plain face over a_Rect on the button's canvas.
    virtual void DrawButton(vcl::TCanvas& a_Canvas, const RECT& a_Rect);
    // The state from enabled, pressed, checked, mouse and focus, then SetState.
    virtual void UpdateState();
    void SetState(TGDIButtonState a_New);

    void Paint() override;
    // 0 on the cut-out pixels of the click-region picture (or of the state picture).
    int HitTest(int a_X, int a_Y) override;
    void KeyDown(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void KeyUp(WORD& a_Key, vcl::TShiftState a_Shift) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    void MouseUp(vcl::TMouseButton a_Button, vcl::TShiftState a_Shift, int a_X, int a_Y) override;
    // The definition's notices, dialog keys and double clicks.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    // The DIB of the current state's picture; null without a definition or DIB.
    vcl::TDIB* GetStateImage();
    void DrawCaption();
    void CheckMouse(vcl::TObject* a_Sender);
    // True when the dialog key clicked the button.
    bool DialogKey(WPARAM a_Key, LPARAM a_Shift);
    // True when the character is the caption's accelerator and clicked the button, which
    // is enabled and visible on a parent that shows.
    bool DialogChar(char a_Character);
    void GraphicChanged(int a_Index);
    // Back to 100 x 50 as a definition is dropped.
    void Detach();
    void ResizeBuffer();
    void Repaint();

    bool m_Painting = false;
    TGDIButtonDefinition* m_Definition = nullptr;
    bool m_Cancel = false;
    bool m_Default = false;
    TGDIButtonState m_State = gbsUp;
    vcl::TDIB m_Buffer;
    bool m_Pressed = false;
    bool m_MouseInside = false;
    // A click in progress: a left press on the button or the space key held.
    bool m_Clicked = false;
    std::unique_ptr<TWexTimer> m_MouseCheckTimer;
    vcl::TApplicationEvents* m_ApplicationEvents = nullptr; // owned as a component
    vcl::TModalResult m_ModalResult = vcl::mrNone;
    uint32_t m_MouseCheckDelay = 60;
};

class TGDIButton : public TCustomGDIButton
{
public:
    using TCustomGDIButton::TCustomGDIButton;
};
