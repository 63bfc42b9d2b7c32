/*
 * Builds an option page around one slider. The base constructor makes the controls on the given
 * panel, sizes the page to its background and places them; the derived constructors then set the
 * title, which places the controls once more. The hidden picture and button are not shown here but
 * still take part in the layout.
 */
#include "CompOptionB.h"

#include "Data.h"
#include "MenuLabel.h"
#include "MenuStrings.h"
#include "OptionPageParts.h"

namespace
{
constexpr int TITLE_FONT_SIZE = 12;
constexpr int SLIDER_LEFT = 14;
constexpr int SLIDER_TOP = 29;
} // namespace

TCompOptionB::TCompOptionB(vcl::TPanel* a_Owner) : vcl::TPanel(a_Owner)
{
    background = NewPagePicture(a_Owner, "background", DATA_IMAGE_SLIDER_PAGE);
    hiddenPicture = NewPagePicture(a_Owner, "hiddenPicture", DATA_IMAGE_FIRST_CONTROL);
    hiddenPicture->SetVisible(false);
    hiddenButton = new TGDIButton(a_Owner);
    hiddenButton->SetName("hiddenButton");
    hiddenButton->SetParent(a_Owner);
    hiddenButton->SetCaption(NO_VALUE_CAPTION);
    hiddenButton->SetVisible(false);
    slider = new TGDISlider(a_Owner);
    slider->SetName("slider");
    slider->SetParent(a_Owner);
    slider->SetDefinition(Data->ButtonDef("gdfSliderBackgnd"));
    slider->LinkedGraphic().Assign(Data->Image(DATA_IMAGE_SLIDER_TRACK));
    slider->SetTranslucent(true);
    slider->SetMin(0);
    slider->SetMax(100);
    slider->SetLargeChange(10);
    // Starts at 0 as LastPosition does, so the first change is compared with the slider's true
    // start.
    slider->SetPosition(0);
    slider->SetDelayTime(0);
    slider->SetRepeatTime(0);
    slider->SetTabStop(false);
    title = NewMenuLabel(a_Owner, a_Owner, "title", 0, 0, 0);
    title->Font().SetSize(TITLE_FONT_SIZE);
    // Auto-size would shrink the label to its text and defeat the centring across the page.
    title->SetAutoSize(false);
    title->SetAlignment(vcl::TAlignment::taCenter);
    title->SetCaption(NO_VALUE_CAPTION);
    // Must come before AlignComponents, which reads the page's width.
    SizePageToBackground(*this, *a_Owner, *background);
    AlignComponents();
}

void TCompOptionB::AlignComponents()
{
    const int width = Width();
    background->SetBounds(0, 0, background->Width(), background->Height());
    hiddenButton->SetBounds(0, 0, hiddenButton->Width(), hiddenButton->Height());
    // Centred across the page: a picture 120 wide on a page 200 wide gets left = 40.
    hiddenPicture->SetBounds((width - hiddenPicture->Width()) / 2,
                             hiddenButton->Top() + hiddenButton->Height() + 5, hiddenPicture->Width(),
                             hiddenPicture->Height());
    // The slider has a fixed place on the background picture, so another picture may need other
    // constants.
    slider->SetBounds(SLIDER_LEFT, SLIDER_TOP, slider->Width(), slider->Height());
    title->SetBounds(0, 5, width, title->Height());
}

void TCompOptionB::SetTitle(int a_Title)
{
    title->SetCaption(MenuString(a_Title));
    AlignComponents();
}

TCompEffects::TCompEffects(vcl::TPanel* a_Owner) : TCompOptionB(a_Owner)
{
    // The base constructor has already made the title label, so its placeholder can be replaced
    // here.
    SetTitle(72);
}

TCompMusic::TCompMusic(vcl::TPanel* a_Owner) : TCompOptionB(a_Owner)
{
    SetTitle(73);
}
