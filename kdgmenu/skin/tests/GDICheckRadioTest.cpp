// Skinned check boxes and radio buttons: checking by click, the radio group of one
// parent, tab stops, and the down picture or the platform's mark while checked.

#include "GDIButtonTestSupport.h"
#include "GDIRadioButton.h"

#include "vcl/Panel.h"

namespace
{
using skin_testing::GDIButtonTest;

// Sends the messages straight to the control, with no cursor, queue or shown form involved. The
// point (2, 2) is in the button's own coordinates and must lie inside it.
void ClickOn(TCustomGDIButton& a_Button)
{
    a_Button.Perform(WM_LBUTTONDOWN, MK_LBUTTON, vcl::PointToLParam(2, 2));
    a_Button.Perform(WM_LBUTTONUP, 0, vcl::PointToLParam(2, 2));
}

class GDICheckRadioTest : public GDIButtonTest
{
protected:
    // The form owns the button whatever its parent is, so a_Parent decides the group and not the
    // lifetime. All of them report to the same click counter.
    TGDIRadioButton* MakeRadio(vcl::TWinControl* a_Parent, int a_Top)
    {
        auto* radio = new TGDIRadioButton(m_Form);
        radio->SetName("rbOption" + std::to_string(m_Form->ComponentCount()));
        radio->SetParent(a_Parent);
        radio->SetBounds(10, a_Top, 20, 20);
        radio->SetOnClick(m_Clicks->Event());
        return radio;
    }
};

TEST_F(GDICheckRadioTest, ARadioButtonChecksItselfAndUnchecksItsSiblingsOnly)
{
    auto* panel = new vcl::TPanel(m_Form);
    panel->SetParent(m_Form);
    panel->SetBounds(100, 0, 100, 100);
    TGDIRadioButton* first = MakeRadio(m_Form, 10);
    TGDIRadioButton* second = MakeRadio(m_Form, 40);
    TGDIRadioButton* elsewhere = MakeRadio(panel, 10);
    EXPECT_EQ(first->Width(), 20);
    // Checked before its counterpart on the form, so that a group reaching across parents would
    // uncheck it and fail the later test.
    elsewhere->SetChecked(true);
    first->SetChecked(true);
    EXPECT_TRUE(first->TabStop());
    EXPECT_FALSE(second->TabStop());

    ClickOn(*second);
    // One, not three: the two SetChecked calls above raised no click event.
    EXPECT_EQ(m_Clicks->Count, 1);
    EXPECT_TRUE(second->GetChecked());
    EXPECT_TRUE(second->TabStop());
    EXPECT_FALSE(first->GetChecked());
    EXPECT_FALSE(first->TabStop());
    EXPECT_TRUE(elsewhere->GetChecked()) << "another parent is another group";

    ClickOn(*second);
    EXPECT_EQ(m_Clicks->Count, 2);
    EXPECT_TRUE(second->GetChecked()) << "a click leaves a checked radio button checked";

    // Unchecking from code hands the check to nobody, so a group may have no checked button, and
    // this one loses its tab stop as well.
    second->SetChecked(false);
    EXPECT_FALSE(first->GetChecked());
    EXPECT_FALSE(second->GetChecked());
    EXPECT_FALSE(second->TabStop());
}

TEST_F(GDICheckRadioTest, ACheckBoxTogglesAndShowsItsDownPictureWhileChecked)
{
    auto* box = new TGDICheckBox(m_Form);
    box->SetName("cbSound");
    box->SetParent(m_Form);
    box->SetBounds(20, 30, 20, 20);
    box->SetOnClick(m_Clicks->Event());
    m_Form->Show();
    vcl::TDIB unchecked;
    vcl::TDIB checked;
    // Without a definition the box keeps its 20 x 20 bounds, so this rectangle is the whole
    // control before the click.
    Grab({20, 30, 40, 50}, unchecked);
    ClickAt(25, 35);
    EXPECT_TRUE(box->GetChecked());
    Grab({20, 30, 40, 50}, checked);
    int changed = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            changed += unchecked.Pixel(x, y) != checked.Pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 5) << "the platform's check mark appears";

    box->SetDefinition(MakeDefinition());
    // ClickAt left the cursor over the box. The leave message takes the hover away, so that the
    // down state can come from the check alone.
    box->Perform(vcl::CM_MOUSELEAVE, 0, 0);
    Grab({20, 30, 195, 97}, checked);
    EXPECT_EQ(box->State(), gbsDown) << "checked shows the down picture, the mouse elsewhere";
    ClickAt(25, 35);
    EXPECT_FALSE(box->GetChecked());
    EXPECT_EQ(m_Clicks->Count, 2);
    Grab({20, 30, 195, 97}, checked);
    // The second click removed the check and left the mouse over the box, so hovering decides the
    // state again.
    EXPECT_EQ(box->State(), gbsHovered);
}
} // namespace
