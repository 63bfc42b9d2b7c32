#pragma once
// The skinned radio button: a check box that a click only checks, and that unchecks
// every other radio button on the same parent when it is checked. Only the checked
// one of a group is a tab stop.

#include "GDICheckBox.h"

class TCustomGDIRadioButton : public TCustomGDICheckBox
{
public:
    using TCustomGDICheckBox::TCustomGDICheckBox;

    // Checks an unchecked button; a checked one stays checked.
    void Toggle() override;
    // On a change: TabStop := a_Value; checking unchecks the other radio buttons on
    // the parent (found through their companions); store; repaint.
    void SetChecked(bool a_Value) override;

protected:
    // The platform's radio frame, checked while the flag is set.
    void DrawButton(vcl::TCanvas& a_Canvas, const RECT& a_Rect) override;
};

class TGDIRadioButton : public TCustomGDIRadioButton
{
public:
    using TCustomGDIRadioButton::TCustomGDIRadioButton;
};
