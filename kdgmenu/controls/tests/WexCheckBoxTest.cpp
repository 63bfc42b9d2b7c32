// The check box: its three states, clicks that count only with the focus, and the
// colours of its square and tick.

#include "WexCheckBox.h"

#include "ControlHarness.h"

#include <memory>

namespace
{
using namespace vcl;
using controls_test::Rgb;

// The box starts unchecked and without the focus, and its click event is tied to a counter that
// the tests read or reset.
class WexCheckBoxTest : public controls_test::HarnessTest
{
protected:
    void SetUp() override
    {
        HarnessTest::SetUp();
        m_Box = Place<TWexCheckBox>(10, 10);
        m_Box->SetCaption("Kies");
        m_Box->SetOnClick(m_Clicks->Event());
        Pump();
    }
    // A mouse click gives the box the focus before it counts, which a direct call of Click does
    // not do. The point lies near the left edge, where the square stands by default.
    void ClickBox() { ClickOn(*m_Box, 6, 10); }
    RECT Square() const { return m_Box->BoxRect(); }

    TWexCheckBox* m_Box = nullptr;
    // Held apart: its destructor may throw, the fixture's may not.
    std::unique_ptr<controls_test::TEventCounter> m_Clicks = std::make_unique<controls_test::TEventCounter>();
};

TEST_F(WexCheckBoxTest, ClicksRunThroughTheStates)
{
    ClickBox();
    EXPECT_EQ(m_Box->State(), TCheckBoxState::cbChecked);
    ClickBox();
    EXPECT_EQ(m_Box->State(), TCheckBoxState::cbUnchecked);

    m_Box->SetAllowGrayed(true);
    // With grey allowed the cycle from unchecked is grayed, checked, unchecked. Without it the
    // grey state is passed over.
    const TCheckBoxState expected[] = {TCheckBoxState::cbGrayed, TCheckBoxState::cbChecked,
                                       TCheckBoxState::cbUnchecked};
    for (const TCheckBoxState state : expected)
    {
        ClickBox();
        EXPECT_EQ(m_Box->State(), state);
    }
    // Two clicks before grey was allowed and three after it, each with one event.
    EXPECT_EQ(m_Clicks->Count, 5);
}

TEST_F(WexCheckBoxTest, TheCaptionsAcceleratorFocusesTogglesAndClicksAnEnabledBox)
{
    m_Box->SetCaption("&Kies");
    // A second box holds the focus first, so that focus on the tested box can only come from its
    // accelerator.
    auto* other = Place<TWexCheckBox>(10, 40);
    for (const bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        m_Box->SetEnabled(enabled);
        m_Box->SetState(TCheckBoxState::cbUnchecked);
        // Reset after SetState, so that the count covers the key press alone.
        m_Clicks->Count = 0;
        other->SetFocus();
        PressKey('K', false, false, true);
        EXPECT_EQ(m_Box->Focused(), enabled);
        EXPECT_EQ(m_Box->State(), enabled ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
        EXPECT_EQ(m_Clicks->Count, enabled ? 1 : 0);
        EXPECT_EQ(other->State(), TCheckBoxState::cbUnchecked);
    }
}

TEST_F(WexCheckBoxTest, AClickWithoutTheFocusChangesNothing)
{
    // Called directly, with no mouse or key to bring the focus along, the click neither toggles
    // nor fires the event.
    m_Box->Click();
    EXPECT_EQ(m_Box->State(), TCheckBoxState::cbUnchecked);
    EXPECT_EQ(m_Clicks->Count, 0);
}

TEST_F(WexCheckBoxTest, CheckedFalseOnAGrayedBoxUnchecksIt)
{
    m_Box->SetState(TCheckBoxState::cbGrayed);
    EXPECT_FALSE(m_Box->Checked());
    // Checked already reads false on a grayed box, so a setter that skipped equal values would
    // leave the box grey.
    m_Box->SetChecked(false);
    EXPECT_EQ(m_Box->State(), TCheckBoxState::cbUnchecked);
}

TEST_F(WexCheckBoxTest, TheSquareShowsTheStateInItsColours)
{
    TBitmap picture;
    // Two pixels are left off each side to keep the frame of the square out of the colour counts.
    const RECT inside{Square().left + 2, Square().top + 2, Square().right - 2, Square().bottom - 2};
    Picture(*m_Box, picture);
    EXPECT_EQ(CountColor(picture, clBlack, inside), 0) << "unchecked: no tick";
    m_Box->SetChecked(true);
    Picture(*m_Box, picture);
    EXPECT_EQ(CountColor(picture, clBlack, inside), 21) << "seven strokes of three";

    m_Box->SetState(TCheckBoxState::cbGrayed);
    Picture(*m_Box, picture);
    EXPECT_EQ(CountColor(picture, clBlack, inside), 0);
    // Rgb turns a system colour into the plain value a pixel holds. The grey tick has the same 21
    // pixels as the black one, only in another colour.
    EXPECT_EQ(CountColor(picture, Rgb(clBtnShadow), inside), 21) << "a grey tick";
    EXPECT_GT(CountColor(picture, Rgb(cl3DLight), inside), 20) << "on BtnDisabledLight";

    // The state stays grayed here; being disabled alone changes the background from the light
    // colour to the face colour.
    m_Box->SetEnabled(false);
    Picture(*m_Box, picture);
    EXPECT_GT(CountColor(picture, Rgb(clBtnFace), inside), 20) << "disabled: the face colour";
}

TEST_F(WexCheckBoxTest, LeftJustifiedPutsTheSquareAtTheRightEdge)
{
    EXPECT_EQ(m_Box->BoxRect().left, 0);
    m_Box->SetAlignment(TAlignment::taLeftJustify);
    // The square moves to the far edge of the control and the text then starts five pixels from
    // the left.
    EXPECT_EQ(m_Box->BoxRect().right, m_Box->Width());
    EXPECT_EQ(m_Box->TextRect().left, 5);
}
} // namespace
