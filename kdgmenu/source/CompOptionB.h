#pragma once
// The option pages with a slider (the effects and the music page): a background, a
// volume slider from 0 to 100 and a title, made on the panel the page is given and
// sized to the background like the choice pages. The page remembers the slider's last
// position, so that a change tells up from down.

#include "GDIButton.h"
#include "GDIGraphic.h"
#include "GDISlider.h"

#include "vcl/Label.h"
#include "vcl/Panel.h"

class TCompOptionB : public vcl::TPanel
{
public:
    explicit TCompOptionB(vcl::TPanel* a_Owner);

    void AlignComponents();

    TGDIGraphic* background;
    TGDIGraphic* hiddenPicture;
    TGDIButton* hiddenButton;
    TGDISlider* slider;
    vcl::TLabel* title;
    int LastPosition = 0;

protected:
    void SetTitle(int a_Title);
};

class TCompEffects : public TCompOptionB
{
public:
    explicit TCompEffects(vcl::TPanel* a_Owner);
};

class TCompMusic : public TCompOptionB
{
public:
    explicit TCompMusic(vcl::TPanel* a_Owner);
};
