#pragma once
// The skinned check box: a skinned button that remembers a checked flag, shows its
// down picture while checked and, without pictures, the platform's check mark.

#include "GDIButton.h"

class TCustomGDICheckBox : public TCustomGDIButton
{
public:
    // 20 x 20, not checked.
    explicit TCustomGDICheckBox(vcl::TComponent* a_Owner);

    bool GetChecked() const override { return m_Checked; }
    // On a change: store and repaint.
    void SetChecked(bool a_Value) override;
    // Checked := not Checked.
    virtual void Toggle();
    // Toggle first, then the button's click.
    void Click() override;

protected:
    // The platform's check-box frame, checked while the flag is set.
    void DrawButton(vcl::TCanvas& a_Canvas, const RECT& a_Rect) override;
    // The frame control of a_Kind with the checked state.
    void DrawFrame(vcl::TCanvas& a_Canvas, const RECT& a_Rect, UINT a_Kind);
    // The flag alone, without a repaint.
    void StoreChecked(bool a_Value) { m_Checked = a_Value; }

private:
    bool m_Checked = false;
};

class TGDICheckBox : public TCustomGDICheckBox
{
public:
    using TCustomGDICheckBox::TCustomGDICheckBox;
};
