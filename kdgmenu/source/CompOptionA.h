#pragma once
// The option pages with a choice of three (the control and the display page): a
// background, a picture of the chosen option, three skinned radio buttons, a configure
// button and a title. A page is no form: it makes its controls on the panel it is
// given (owned by and drawn on that panel) and sizes itself and the panel to its
// background. The options dialog binds the radio and configure buttons it uses.

#include "GDIButton.h"
#include "GDIGraphic.h"
#include "GDIRadioButton.h"

#include "vcl/Label.h"
#include "vcl/Panel.h"

#include <array>

class TCompOptionA : public vcl::TPanel
{
public:
    static constexpr int RADIO_COUNT = 3;

    // The controls on a_Owner, captioned "<No Value>", the radio buttons unchecked.
    explicit TCompOptionA(vcl::TPanel* a_Owner);

    // Places the controls inside the page's width.
    void AlignComponents();
    // The checked radio button's index (0 to 2); -1 when none is checked.
    int CheckedOption() const;
    // Checks radio a_Index; an index outside 0 to 2 checks none.
    void CheckOption(int a_Index);

    TGDIGraphic* background;
    TGDIGraphic* picture;
    TGDIButton* spare;
    TGDIButton* btnConfigure;
    std::array<TGDIRadioButton*, RADIO_COUNT> radio{};
    vcl::TLabel* title;

protected:
    // The title and the captions of the three options and the configure button.
    void SetCaptions(int a_Title, const std::array<int, RADIO_COUNT>& a_Options, int a_Configure);
};

// Keyboard, joystick or gamepad; the configure button opens the key configuration.
class TCompControl : public TCompOptionA
{
public:
    explicit TCompControl(vcl::TPanel* a_Owner);
};

// One of the three display modes; no configure button.
class TCompDisplay : public TCompOptionA
{
public:
    explicit TCompDisplay(vcl::TPanel* a_Owner);
};
