/*
 * Makes a label with separate owner and parent, styled the same way for each caller except for the
 * font height.
 */
#include "MenuLabel.h"

#include "vcl/WinControl.h"

vcl::TLabel* NewMenuLabel(vcl::TComponent* a_Owner, vcl::TWinControl* a_Parent, const std::string& a_Name,
                          int a_Left, int a_Top, int a_FontHeight)
{
    auto* label = new vcl::TLabel(a_Owner);
    label->SetName(a_Name);
    label->SetParent(a_Parent);
    label->SetTransparent(true);
    label->Font().SetName(MENU_FONT_NAME);
    label->Font().SetHeight(a_FontHeight);
    label->Font().SetColor(vcl::clWhite);
    // Passes the current width and height back, so only the position changes.
    label->SetBounds(a_Left, a_Top, label->Width(), label->Height());
    return label;
}
