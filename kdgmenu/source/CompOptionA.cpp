/*
 * Builds an option page from controls that belong to the panel it is given, then lays them out and
 * captions them. The base constructor makes the controls with a placeholder caption, sizes the
 * page to the background and calls AlignComponents. The derived constructor then replaces the
 * captions through SetCaptions, which lays the page out again. The option index is the position in
 * the radio array, for the checked state as for the texts.
 */
#include "CompOptionA.h"

#include "Data.h"
#include "MenuLabel.h"
#include "MenuStrings.h"
#include "OptionPageParts.h"

namespace
{
constexpr int TITLE_FONT_SIZE = 12;
constexpr int RADIO_LEFT = 16;
constexpr int FIRST_RADIO_TOP = 113;

TGDIButton* NewButton(vcl::TPanel* a_Panel, const std::string& a_Name, const char* a_Definition)
{
    auto* button = new TGDIButton(a_Panel);
    button->SetName(a_Name);
    button->SetParent(a_Panel);
    // A null a_Definition leaves the button without a skin definition, as for the spare button.
    if (a_Definition != nullptr)
        button->SetDefinition(Data->ButtonDef(a_Definition));
    button->SetCaption(NO_VALUE_CAPTION);
    return button;
}
} // namespace

TCompOptionA::TCompOptionA(vcl::TPanel* a_Owner) : vcl::TPanel(a_Owner)
{
    background = NewPagePicture(a_Owner, "background", DATA_IMAGE_CHOICE_PAGE);
    picture = NewPagePicture(a_Owner, "picture", DATA_IMAGE_FIRST_CONTROL);
    spare = NewButton(a_Owner, "spare", nullptr);
    spare->SetVisible(false);
    spare->SetTabStop(false);
    btnConfigure = NewButton(a_Owner, "btnConfigure", "gdfBtn");
    for (int i = 0; i < RADIO_COUNT; ++i)
    {
        auto* button = new TGDIRadioButton(a_Owner);
        // The component names count from 1, "radio1" to "radio3", while the array index counts
        // from 0.
        button->SetName("radio" + std::to_string(i + 1));
        button->SetParent(a_Owner);
        button->SetDefinition(Data->ButtonDef("gdfRadioBtn"));
        button->SetCaption(NO_VALUE_CAPTION);
        button->SetChecked(false);
        radio[static_cast<size_t>(i)] = button;
    }
    title = NewMenuLabel(a_Owner, a_Owner, "title", 0, 0, 0);
    title->Font().SetSize(TITLE_FONT_SIZE);
    // With auto-size off the label keeps the page's full width, which the centring needs.
    title->SetAutoSize(false);
    title->SetAlignment(vcl::TAlignment::taCenter);
    title->SetCaption(NO_VALUE_CAPTION);
    // AlignComponents works from Width(), so the page must have its size first.
    SizePageToBackground(*this, *a_Owner, *background);
    AlignComponents();
}

void TCompOptionA::AlignComponents()
{
    const int width = Width();
    spare->SetVisible(false);
    background->SetBounds(0, 0, background->Width(), background->Height());
    spare->SetBounds(0, 0, spare->Width(), spare->Height());
    // The spare button is hidden but still counts here: its height sets where the picture starts.
    picture->SetBounds((width - picture->Width()) / 2, spare->Height() + 5, picture->Width(),
                       picture->Height());
    int top = FIRST_RADIO_TOP;
    for (TGDIRadioButton* button : radio)
    {
        button->SetBounds(RADIO_LEFT, top, button->Width(), button->Height());
        // Each button starts where the one above it ends: with a height of 20 the tops are 113,
        // 133 and 153.
        top += button->Height();
    }
    const TGDIRadioButton* last = radio.back();
    btnConfigure->SetBounds(RADIO_LEFT, last->Top() + btnConfigure->Height() + 3, btnConfigure->Width(),
                            btnConfigure->Height());
    title->SetBounds(0, 10, width, title->Height());
}

int TCompOptionA::CheckedOption() const
{
    for (int i = 0; i < RADIO_COUNT; ++i)
        if (radio[static_cast<size_t>(i)]->GetChecked())
            return i;
    return -1;
}

void TCompOptionA::CheckOption(int a_Index)
{
    if (a_Index >= 0 && a_Index < RADIO_COUNT)
        radio[static_cast<size_t>(a_Index)]->SetChecked(true);
}

void TCompOptionA::SetCaptions(int a_Title, const std::array<int, RADIO_COUNT>& a_Options, int a_Configure)
{
    title->SetCaption(MenuString(a_Title));
    for (int i = 0; i < RADIO_COUNT; ++i)
        radio[static_cast<size_t>(i)]->SetCaption(MenuString(a_Options[static_cast<size_t>(i)]));
    btnConfigure->SetCaption(MenuString(a_Configure));
    AlignComponents();
}

TCompControl::TCompControl(vcl::TPanel* a_Owner) : TCompOptionA(a_Owner)
{
    // The numbers are MenuString entries. Radio index 1 shows entry 65 and index 2 entry 64, so
    // the texts do not follow the numeric order.
    SetCaptions(62, {63, 65, 64}, 66);
}

TCompDisplay::TCompDisplay(vcl::TPanel* a_Owner) : TCompOptionA(a_Owner)
{
    SetCaptions(67, {68, 69, 70}, 71);
}
