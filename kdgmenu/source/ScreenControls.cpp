/*
 * Creates labels and skinned buttons on a parent, and replaces the voice that is playing. Both
 * button factories go through one template, so push and radio buttons get the same skin lookup,
 * mouse check delay and tab stop. The button factories and the voice function work through the
 * global Data, which must exist before they are called.
 */
#include "ScreenControls.h"

#include "Data.h"

namespace
{
constexpr int MOUSE_CHECK_DELAY = 60;

template <class Button>
Button* MakeDressed(vcl::TWinControl* a_Parent, const char* a_Name, const RECT& a_Bounds,
                    const char* a_Definition, vcl::TNotifyEvent a_OnClick)
{
    // The parent is also the owner, so it frees the button and callers must not delete the pointer
    // they get.
    auto* button = new Button(a_Parent);
    button->SetName(a_Name);
    button->SetParent(a_Parent);
    button->SetDefinition(Data->ButtonDef(a_Definition));
    // The rectangle holds edges while SetBounds wants a size: {168, 192, 288, 272} becomes 120
    // wide and 80 high.
    button->SetBounds(a_Bounds.left, a_Bounds.top, a_Bounds.right - a_Bounds.left,
                      a_Bounds.bottom - a_Bounds.top);
    button->SetMouseCheckDelay(MOUSE_CHECK_DELAY);
    button->SetTabStop(true);
    button->SetOnClick(a_OnClick);
    return button;
}
} // namespace

vcl::TLabel* MakeScreenLabel(vcl::TWinControl* a_Parent, const char* a_Name, int a_Left, int a_Top,
                             int a_Width, int a_Height)
{
    auto* label = new vcl::TLabel(a_Parent);
    label->SetName(a_Name);
    label->SetParent(a_Parent);
    // With automatic sizing off, a caption set later leaves the bounds alone; centred labels
    // depend on that fixed width.
    label->SetAutoSize(false);
    label->SetBounds(a_Left, a_Top, a_Width, a_Height);
    label->Font().SetColor(vcl::clWhite);
    label->SetTransparent(true);
    return label;
}

TGDIButton* MakeSkinButton(vcl::TWinControl* a_Parent, const char* a_Name, const RECT& a_Bounds,
                           const char* a_Definition, vcl::TNotifyEvent a_OnClick)
{
    return MakeDressed<TGDIButton>(a_Parent, a_Name, a_Bounds, a_Definition, a_OnClick);
}

TGDIRadioButton* MakeSkinRadioButton(vcl::TWinControl* a_Parent, const char* a_Name, const RECT& a_Bounds,
                                     const char* a_Definition, vcl::TNotifyEvent a_OnClick)
{
    return MakeDressed<TGDIRadioButton>(a_Parent, a_Name, a_Bounds, a_Definition, a_OnClick);
}

void PlayNewVoice(const std::string& a_Name, bool a_Wait)
{
    Data->SoundManager()->StopCurrentSound();
    Data->PlayVoice(a_Name);
    if (a_Wait)
        Data->WaitForVoice();
}
