#pragma once
// The radio button: a windowed control with a round mark and its caption. A click
// (or the space key) checks it; checking one unchecks the other radio buttons of the
// same parent. Only the checked button is a tab stop; the arrow keys move among the
// group (WM_GETDLGCODE answers DLGC_RADIOBUTTON) and the caption's accelerator
// focuses and checks it.

#include "vcl/CustomControl.h"

namespace vcl
{
class TRadioButton : public TCustomControl
{
public:
    explicit TRadioButton(TComponent* a_Owner);

    bool Checked() const { return m_Checked; }
    // On a change: store, uncheck the siblings when checked, repaint, OnClick.
    void SetChecked(bool a_Value);
    // Checks the button.
    void Click() override;

protected:
    // The face colour, the mark at the left, vertically centred, then the caption, with
    // a focus rectangle around it while focused.
    void Paint() override;
    void KeyPress(char& a_Key) override;
    void WndProc(TMessage& a_Message) override;

private:
    bool m_Checked = false;
};
} // namespace vcl
