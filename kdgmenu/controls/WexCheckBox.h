#pragma once
// TWexCheckBox: the library's check box: an owner-drawn push button that paints its
// square, tick, caption and focus rectangle in its own colour set, has a third
// (grayed) state and can let its parent show through. It owns its colour set and its
// canvas.

#include "WexColors.h"

#include "vcl/Button.h"
#include "vcl/TextAlignment.h"

#include <memory>

enum class TCheckBoxState
{
    cbUnchecked,
    cbChecked,
    cbGrayed,
};

class TWexCheckBox : public vcl::TButton
{
public:
    // 121 x 21, unchecked, the caption right of the square.
    explicit TWexCheckBox(vcl::TComponent* a_Owner);
    ~TWexCheckBox() noexcept(false) override;

    TWexColors& WexColors() { return *m_WexColors; }
    // Copies the colours, then repaints.
    void SetWexColors(const TWexColors& a_Value);
    // taRightJustify: the caption right of the square; taLeftJustify: the square at the right edge.
    vcl::TAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(vcl::TAlignment a_Value);
    bool AllowGrayed() const { return m_AllowGrayed; }
    void SetAllowGrayed(bool a_Value) { m_AllowGrayed = a_Value; }
    TCheckBoxState State() const { return m_State; }
    // Repaints on a change.
    void SetState(TCheckBoxState a_Value);
    bool Checked() const { return m_State == TCheckBoxState::cbChecked; }
    void SetChecked(bool a_Value);
    vcl::TColor CheckBoxColor() const { return m_CheckBoxColor; }
    void SetCheckBoxColor(vcl::TColor a_Value);
    bool Transparent() const { return m_Transparent; }
    void SetTransparent(bool a_Value);
    bool Ctl3D() const { return m_Ctl3D; }
    void SetCtl3D(bool a_Value);

    // Unchecked to grayed (AllowGrayed) or checked, checked to unchecked, grayed to checked.
    void Toggle();
    // Only while focused: Toggle, then OnClick.
    void Click() override;

    // The square and the caption's rectangle in window coordinates.
    RECT BoxRect() const;
    RECT TextRect() const;

protected:
    // Owner drawing; the window is transparent when Transparent.
    void CreateParams(TCreateParams& a_Params) override;
    // The owner-drawn style stays when the button becomes the active one.
    void SetButtonStyle(bool a_Active) override;
    // Paints the whole control through its own canvas.
    void DrawItem(const vcl::DRAWITEMSTRUCT& a_Item) override;
    // Enabling repaints; the caption's accelerator (CM_DIALOGCHAR) focuses the box,
    // toggles it and fires OnClick.
    void WndProc(vcl::TMessage& a_Message) override;

private:
    void DrawBox(vcl::TCanvas& a_Canvas);
    void DrawCheckMark(vcl::TCanvas& a_Canvas, const RECT& a_Box);
    void DrawCaption(vcl::TCanvas& a_Canvas);
    void DrawFocus(vcl::TCanvas& a_Canvas);
    void RecreateWnd();

    std::unique_ptr<TWexColors> m_WexColors;
    vcl::TAlignment m_Alignment = vcl::TAlignment::taRightJustify;
    bool m_AllowGrayed = false;
    TCheckBoxState m_State = TCheckBoxState::cbUnchecked;
    vcl::TColor m_CheckBoxColor = vcl::clWindow;
    bool m_Transparent = false;
    bool m_Ctl3D = true;
};
