/*
 * The inherited Click runs through this Toggle, and SetChecked clears the other buttons before it
 * stores its own flag.
 */
#include "GDIRadioButton.h"

#include "win32/GdiPaint.h"

void TCustomGDIRadioButton::Toggle()
{
    if (!GetChecked())
        SetChecked(true);
}

void TCustomGDIRadioButton::SetChecked(bool a_Value)
{
    if (a_Value == GetChecked())
        return;
    SetTabStop(a_Value);
    if (a_Value && Parent() != nullptr)
        for (int index = 0; index < Parent()->ControlCount(); ++index)
        {
            vcl::TControl* companion = Parent()->Controls(index);
            // The parent holds the companions, not the buttons, so each button is reached as its
            // companion's owner. The nested SetChecked(false) skips this loop, so the calls do not
            // spread.
            auto* other = dynamic_cast<TGDIRadioButton*>(companion->Owner());
            if (other != nullptr && other != this && other->WrappedControl() == companion)
                other->SetChecked(false);
        }
    StoreChecked(a_Value);
    Invalidate();
}

void TCustomGDIRadioButton::DrawButton(vcl::TCanvas& a_Canvas, const RECT& a_Rect)
{
    DrawFrame(a_Canvas, a_Rect, DFCS_BUTTONRADIO);
}
