// The help agent's speech balloon: its shape, layout, links and placing beside its
// anchor.

#include "MenuTest.h"

#include "FormBalloon.h"
#include "WexLinkLabel.h"
#include "WexSpeedButton.h"

#include "vcl/Panel.h"

#include <algorithm>
#include <memory>

namespace
{
// Checks the balloon by numbers instead of pictures: first the point lists that BalloonOutline and
// BalloonRegion return for a given size, then a live form's layout, links and placing. Each test
// starts from a new top-left balloon, 140 wide with a short caption, and the tests read later
// positions as shifts from that state. Clicks and the position timer are triggered by direct
// calls, so no test waits for messages or time.
class BalloonTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        m_Balloon = std::make_unique<TfrmBalloon>(nullptr);
        m_Balloon->SetBalloonStyle(true);
        m_Balloon->SetBalloonPosition(bpTopLeft);
        m_Balloon->Reset("Waar kan ik je mee helpen?");
        m_Balloon->SetBalloonWidth(140);
    }
    void TearDown() override
    {
        // The form goes before the base fixture is torn down, so its destruction still runs in the
        // environment that the base SetUp prepared.
        m_Balloon.reset();
        MenuTest::TearDown();
    }

    // Walks the form's controls and keeps those that cast to TWexLinkLabel, which leaves out the
    // caption and the close button. The balloon keeps ownership of the labels, so ask again after
    // ClearLinks instead of using old pointers.
    std::vector<TWexLinkLabel*> Links() const
    {
        std::vector<TWexLinkLabel*> links;
        for (int index = 0; index < m_Balloon->ControlCount(); ++index)
        {
            if (auto* link = dynamic_cast<TWexLinkLabel*>(m_Balloon->Controls(index)))
                links.push_back(link);
        }
        return links;
    }

    std::unique_ptr<TfrmBalloon> m_Balloon;
};

TEST_F(BalloonTest, TheTopLeftBalloonHasItsPointerTipCaptionAndCloseButtonInPlace)
{
    EXPECT_EQ(m_Balloon->Width(), 140);
    EXPECT_EQ(m_Balloon->lblCaption()->Top(), 27);
    EXPECT_EQ(m_Balloon->btnClose()->Top(), 27);
    EXPECT_EQ(m_Balloon->btnClose()->Left(), 122);
    // The height of 100 is an argument of the calculation, not the form's own height; the tip is
    // the first point with the smallest y.
    const std::vector<POINT> outline = BalloonOutline(bpTopLeft, 140, 100, BalloonPointerPlace(140));
    const auto tip =
        std::min_element(outline.begin(), outline.end(),
                         [](const POINT& a_Left, const POINT& a_Right) { return a_Left.y < a_Right.y; });
    EXPECT_EQ(tip->x, 112);
    EXPECT_EQ(tip->y, 0);
    // The first point is repeated at the end, so a line drawn through the points closes without an
    // extra segment.
    EXPECT_EQ(outline.front().x, outline.back().x);
    EXPECT_EQ(outline.front().y, outline.back().y);
}

TEST_F(BalloonTest, ShapesFollowTheirPointerPlaceAndRegionsLieOnePixelOut)
{
    // Widths 40 and 20 put the pointer at three quarters of the width, 30 and 15, while 140 gives
    // 48 and not 105.
    EXPECT_EQ(BalloonPointerPlace(140), 48);
    EXPECT_EQ(BalloonPointerPlace(40), 30);
    EXPECT_EQ(BalloonPointerPlace(20), 15);
    for (TBalloonPosition position : {bpBottomLeft, bpBottomRight, bpLeftLeft, bpRightRight, bpTopLeft})
    {
        EXPECT_EQ(BalloonOutline(position, 140, 100, 48).size(), 54u) << position;
    }
    EXPECT_EQ(BalloonOutline(bpTopRight, 140, 100, 48).size(), 37u);
    for (TBalloonPosition position :
         {bpBottomLeft, bpBottomRight, bpLeftLeft, bpRightRight, bpTopLeft, bpTopRight})
    {
        const std::vector<POINT> region = BalloonRegion(position, 140, 100, 48);
        // The assertion comes first because front() and back() on an empty vector are undefined.
        ASSERT_FALSE(region.empty()) << position;
        EXPECT_EQ(region.front().x, region.back().x) << position;
        EXPECT_EQ(region.front().y, region.back().y) << position;
    }
    // The right and lower edges: the outline at W - 1 and H - 1, the region at W and H.
    const std::vector<POINT> outline = BalloonOutline(bpTopLeft, 140, 100, 48);
    const std::vector<POINT> region = BalloonRegion(bpTopLeft, 140, 100, 48);
    // Both helpers dereference the result of max_element, so they need at least one point.
    const auto maxX = [](const std::vector<POINT>& a_Points) {
        return std::max_element(a_Points.begin(), a_Points.end(), [](auto a, auto b) { return a.x < b.x; })
            ->x;
    };
    const auto maxY = [](const std::vector<POINT>& a_Points) {
        return std::max_element(a_Points.begin(), a_Points.end(), [](auto a, auto b) { return a.y < b.y; })
            ->y;
    };
    // Windows leaves a region's right and lower edges out of it, so a region up to 140 still shows
    // column 139, the last one the outline draws on.
    EXPECT_EQ(maxX(outline), 139);
    EXPECT_EQ(maxX(region), 140);
    EXPECT_EQ(maxY(outline), 99);
    EXPECT_EQ(maxY(region), 100);
    // A value that is none of the six positions gives an empty outline instead of an error.
    EXPECT_TRUE(BalloonOutline(static_cast<TBalloonPosition>(6), 140, 100, 48).empty());
}

TEST_F(BalloonTest, LinksStackBelowTheCaptionAndAWrappingCaptionMovesThem)
{
    // Bottom is a height inside the balloon, the place for the next link: here the caption's lower
    // edge plus a gap of 6.
    const int linksTop = m_Balloon->Bottom();
    EXPECT_EQ(linksTop, m_Balloon->lblCaption()->Top() + m_Balloon->lblCaption()->Height() + 6);
    int clicked = 0;
    // An event needs an object and a member function, so the count is reached through a pointer,
    // which must be set before the first click.
    struct Counter : vcl::TObject
    {
        int* Count;
        void Clicked(vcl::TObject*) { ++*Count; }
    } counter;
    counter.Count = &clicked;
    m_Balloon->AddLink("Spelen", 3, true, vcl::TNotifyEvent::Of<&Counter::Clicked>(&counter));
    m_Balloon->AddLink("Opties", 5, false, vcl::TNotifyEvent::Of<&Counter::Clicked>(&counter));
    std::vector<TWexLinkLabel*> links = Links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->Top(), linksTop);
    EXPECT_EQ(links[0]->Left(), 6);
    // Sized to the text, wrapped within the client width less the margins.
    EXPECT_LE(links[0]->Width(), 128);
    EXPECT_EQ(links[0]->Tag(), 3);
    EXPECT_EQ(links[0]->Font().Color(), TfrmBalloon::kLinkColor);
    EXPECT_FALSE(links[1]->Enabled());
    // The gap of 6 between caption and first link returns between links.
    EXPECT_EQ(links[1]->Top(), links[0]->Top() + links[0]->Height() + 6);
    links[0]->Click();
    EXPECT_EQ(clicked, 1);

    // A caption of two lines grows the balloon and moves the links; Bottom stays.
    const int bottom = m_Balloon->Bottom();
    const int height = m_Balloon->Height();
    const int oneLine = m_Balloon->lblCaption()->Height();
    m_Balloon->SetBlnCaption("Waar kan ik je mee helpen, vandaag en morgen en overmorgen?");
    // The growth is measured, as the line height depends on the font. It must be above zero, or
    // the checks below would pass without any movement.
    const int delta = m_Balloon->lblCaption()->Height() - oneLine;
    ASSERT_GT(delta, 0);
    EXPECT_EQ(m_Balloon->Height(), height + delta);
    EXPECT_EQ(links[0]->Top(), linksTop + delta);
    EXPECT_EQ(m_Balloon->Bottom(), bottom);

    m_Balloon->ClearLinks();
    EXPECT_TRUE(Links().empty());
    m_Balloon->FitHeight();
    // The expected height is linksTop, taken before the caption grew, plus a margin of 6; delta
    // has no part in it.
    EXPECT_EQ(m_Balloon->BalloonHeight(), linksTop + 6);
}

TEST_F(BalloonTest, TheBalloonStandsBesideItsAnchorAndFollowsIt)
{
    vcl::TForm screen(nullptr);
    screen.SetBounds(0, 0, 800, 600);
    // Declared after its owner, the panel is destroyed first and leaves the form before the form
    // frees what it owns.
    vcl::TPanel panel(&screen);
    panel.SetParent(&screen);
    panel.SetBounds(12, 104, 44, 66);
    m_Balloon->ShowAt(&panel);
    // The balloon hangs under the anchor, two pixels in from its left edge: 12 + 2 = 14 and 104 +
    // 66 = 170.
    EXPECT_EQ(m_Balloon->Left(), 14);
    EXPECT_EQ(m_Balloon->Top(), 170);
    EXPECT_TRUE(m_Balloon->Visible());

    panel.SetLeft(13);
    // The handler gets no anchor, so the balloon has to remember the one from ShowAt; the panel's
    // step from 12 to 13 moves it from 14 to 15.
    m_Balloon->tmrPosTimer(nullptr);
    EXPECT_EQ(m_Balloon->Left(), 15);

    m_Balloon->SetBalloonPosition(bpLeftLeft);
    m_Balloon->PlaceAt(&panel);
    // Now it touches the anchor's right edge, 13 + 44 = 57, level with the anchor's top.
    EXPECT_EQ(m_Balloon->Left(), 13 + 44);
    EXPECT_EQ(m_Balloon->Top(), 104);

    bool closed = false;
    struct Listener : vcl::TObject
    {
        bool* Closed;
        void BalloonClosed(vcl::TObject*) { *Closed = true; }
    } listener;
    listener.Closed = &closed;
    m_Balloon->OnCloseBalloon = vcl::TNotifyEvent::Of<&Listener::BalloonClosed>(&listener);
    m_Balloon->btnClose()->Click();
    EXPECT_FALSE(m_Balloon->Visible());
    EXPECT_TRUE(closed);
}
} // namespace
