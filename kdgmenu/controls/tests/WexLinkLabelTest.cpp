// The link label: its look, the hover drawing while the mouse is over it, the events,
// the disabled look and the hover font it keeps for itself.

#include "WexLinkLabel.h"

#include "ControlTestSupport.h"

#include <memory>

namespace
{
using namespace vcl;
using controls_test::Rgb;

// Counts what it hears.
struct TCounter : TObject
{
    // Public so that the tests can read it directly; one counter is bound to one event.
    int Count = 0;
    void Hit(TObject*) { ++Count; }
};

class LinkLabelTest : public controls_test::FormTest
{
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // A white form under a transparent label leaves the text as the source of the blue and red
        // pixels that are counted.
        m_Form->SetColor(clWhite);
        m_Label = new TWexLinkLabel(m_Form);
        m_Label->SetParent(m_Form);
        m_Label->SetBounds(10, 10, 10, 10);
        m_Label->Font().SetHeight(-20);
        m_Label->SetCaption("Hulp nodig");
        m_Label->SetTransparent(true);
        m_Label->SetOnMouseEnter(TNotifyEvent::Of<&TCounter::Hit>(m_Enters.get()));
        m_Label->SetOnMouseLeave(TNotifyEvent::Of<&TCounter::Hit>(m_Leaves.get()));
        m_Label->SetOnClick(TNotifyEvent::Of<&TCounter::Hit>(m_Clicks.get()));
        m_Form->Show();
        Pump();
    }
    // Pixels of the colour over the label.
    int Count(TColor a_Color) const
    {
        // The bounds are read anew at each call, so the count follows the label if its size has
        // changed.
        const RECT box = m_Label->BoundsRect();
        return FormCount(a_Color, box);
    }
    // Posts the move and nothing more; the label hears of it at the next Pump.
    void Over() { m_Host->PostMouseMove(m_Label->Left() + 5, m_Label->Top() + 5); }
    void Away() { m_Host->PostMouseMove(150, 90); }

    TWexLinkLabel* m_Label = nullptr;
    // The label's events point to these counters, so the fixture holds them and not the single
    // tests.
    std::unique_ptr<TCounter> m_Enters = std::make_unique<TCounter>();
    std::unique_ptr<TCounter> m_Leaves = std::make_unique<TCounter>();
    std::unique_ptr<TCounter> m_Clicks = std::make_unique<TCounter>();
};

TEST_F(LinkLabelTest, BlueUntilTheMouseComesRedWhileItStaysBlueAgainWhenItLeaves)
{
    EXPECT_EQ(m_Label->Cursor(), crHandPoint);
    EXPECT_EQ(m_Label->Font().Style(), fsUnderline);
    EXPECT_EQ(m_Label->Font().Color(), clBlue);
    EXPECT_EQ(m_Label->HoverFont().Style(), fsUnderline);
    EXPECT_EQ(m_Label->HoverFont().Color(), clRed);
    EXPECT_GT(Count(clBlue), 10);
    EXPECT_EQ(Count(clRed), 0);

    Over();
    Pump();
    EXPECT_EQ(m_Enters->Count, 1);
    EXPECT_GT(Count(clRed), 10) << "drawn in the hover font";

    // The hover look is drawn once, on entering, and is not kept as a state. A repaint with the
    // mouse still over the label therefore comes out blue.
    m_Label->Invalidate();
    Pump();
    EXPECT_EQ(Count(clRed), 0) << "a repaint uses Font again";
    EXPECT_GT(Count(clBlue), 10);

    Over();
    Pump();
    Away();
    Pump();
    EXPECT_EQ(m_Leaves->Count, 1);
    // Leaving draws the label in its normal font.
    EXPECT_GT(Count(clBlue), 10);
    EXPECT_EQ(Count(clRed), 0);
}

TEST_F(LinkLabelTest, ADisabledLabelIsEngravedOnEnterAndLeaveAndDoesNotClick)
{
    m_Label->SetEnabled(false);
    m_Label->Invalidate();
    Pump();
    // Rgb turns the system colour constant into the actual colour, as that is what the pixels
    // hold.
    const int shadow = Count(Rgb(clBtnShadow));
    EXPECT_GT(shadow, 10);
    Over();
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    // Entering must redraw the engraved text and not the red hover text; leaving, below, must not
    // bring back the blue.
    EXPECT_EQ(Count(clRed), 0);
    EXPECT_GT(Count(Rgb(clBtnShadow)), 10);
    Away();
    Pump();
    EXPECT_EQ(Count(clBlue), 0);
    EXPECT_GT(Count(Rgb(clBtnShadow)), 10);
    EXPECT_EQ(m_Clicks->Count, 0);
}

TEST_F(LinkLabelTest, AnEnabledLabelClicksAndAnOpaqueOneFillsItsColourUnderTheHoverText)
{
    Over();
    // A click needs both the press and the release over the label, so the mouse is moved there
    // first.
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
    EXPECT_EQ(m_Clicks->Count, 1);

    // The mouse has to leave first, so that the next Over is a new entry and draws the hover text
    // again.
    Away();
    m_Label->SetTransparent(false);
    m_Label->SetColor(clYellow);
    Pump();
    Over();
    Pump();
    // Yellow and red must both be there: the background is filled first and the text drawn on it,
    // since the other order would cover the text.
    EXPECT_GT(Count(clYellow), 10);
    EXPECT_GT(Count(clRed), 10);
}

TEST_F(LinkLabelTest, SettingTheHoverFontCopiesIt)
{
    auto font = std::make_unique<TFont>();
    font->SetColor(clGreen);
    font->SetStyle(fsBold);
    m_Label->SetHoverFont(*font);
    // Changing the source afterwards must not reach the label, which still reports green.
    font->SetColor(clYellow);
    EXPECT_EQ(m_Label->HoverFont().Color(), clGreen);
    EXPECT_EQ(m_Label->HoverFont().Style(), fsBold);
    EXPECT_NE(&m_Label->HoverFont(), font.get());
    Over();
    Pump();
    // Drawing uses the copy as well: the entry shows green text, neither the default red nor the
    // later yellow.
    EXPECT_GT(Count(clGreen), 10);
}
} // namespace
