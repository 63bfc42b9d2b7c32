/*
 * Toggle and Click reach the flag through the virtual SetChecked, so a derived class that
 * overrides it also changes what both of them do.
 */
#include "GDICheckBox.h"

#include "win32/GdiPaint.h"

TCustomGDICheckBox::TCustomGDICheckBox(vcl::TComponent* a_Owner) : TCustomGDIButton(a_Owner)
{
    SetBounds(Left(), Top(), 20, 20);
}

void TCustomGDICheckBox::SetChecked(bool a_Value)
{
    if (a_Value == m_Checked)
        return;
    m_Checked = a_Value;
    Invalidate();
}

void TCustomGDICheckBox::Toggle()
{
    SetChecked(!GetChecked());
}

void TCustomGDICheckBox::Click()
{
    // The flag flips before the base click, so whatever that click runs already reads the new
    // state.
    Toggle();
    TCustomGDIButton::Click();
}

void TCustomGDICheckBox::DrawButton(vcl::TCanvas& a_Canvas, const RECT& a_Rect)
{
    DrawFrame(a_Canvas, a_Rect, DFCS_BUTTONCHECK);
}

void TCustomGDICheckBox::DrawFrame(vcl::TCanvas& a_Canvas, const RECT& a_Rect, UINT a_Kind)
{
    RECT rect = a_Rect;
    DrawFrameControl(a_Canvas.Handle(), &rect, DFC_BUTTON, a_Kind | (m_Checked ? DFCS_CHECKED : 0));
}
