// The skinned slider: the needle placed from the position and the position from a
// drag, the range rules, the keys, and stepping while the mouse is held on the track.

#include "GDISlider.h"
#include "AnimationTestSupport.h"
#include "GDIButtonTestSupport.h"

#include "win32/Cursor.h"
#include "win32/Keyboard.h"

#include <vector>

namespace
{
using skin_testing::GDIButtonTest;

// The clock in milliseconds that the tests move by hand. It is global so that the tick source can
// be a lambda without captures.
DWORD MODULE_Now = 0;

class GDISliderTest : public GDIButtonTest
{
protected:
    void SetUp() override
    {
        GDIButtonTest::SetUp();
        MODULE_Now = 10000;
        // Must follow the base SetUp, which installs a clock fixed at 1000 and would otherwise
        // replace this one.
        TWexSharedTimer::SetTickSource([] { return MODULE_Now; });
        m_Slider = new TGDISlider(m_Form);
        m_Slider->SetName("sldVolume");
        m_Slider->SetParent(m_Form);
        m_Slider->SetBounds(10, 10, 200, 20);
        // The fixture's click counter counts position changes in these tests.
        m_Slider->SetOnChange(m_Clicks->Event());
    }
    void TearDown() override
    {
        TWexSharedTimer::SetTickSource(nullptr);
        GDIButtonTest::TearDown();
    }
    // The needle's left edge from the track's.
    int NeedleOffset() const { return m_Slider->Needle().Left() - m_Slider->Left(); }
    // Moves the clock first and then runs the timer by hand, so whatever falls due within the step
    // sees the new time.
    void Tick(DWORD a_Milliseconds)
    {
        MODULE_Now += a_Milliseconds;
        TWexSharedTimer::Instance().OnTimer(nullptr);
    }

    TGDISlider* m_Slider = nullptr;
};

TEST_F(GDISliderTest, ThePositionPlacesTheNeedleAndADragGivesThePosition)
{
    TGDISliderNeedle& needle = m_Slider->Needle();
    EXPECT_EQ(needle.Parent(), m_Form);
    EXPECT_EQ(needle.Owner(), m_Slider);
    EXPECT_EQ(needle.Width(), 20);
    m_Slider->SetPosition(50);
    // The needle is 20 wide on a track of 200, which leaves 180 pixels of travel for positions 0
    // to 100: 50 * 180 / 100 = 90.
    EXPECT_EQ(NeedleOffset(), 90);
    EXPECT_EQ(needle.Top(), m_Slider->Top());
    EXPECT_EQ(m_Clicks->Count, 1);

    needle.Perform(WM_LBUTTONDOWN, MK_LBUTTON, vcl::PointToLParam(5, 5));
    // Mouse coordinates are relative to the needle, which was gripped at x = 5. From offset 90 the
    // target 45 needs 45 - 90 + 5 = -40, and 45 of 180 pixels is position 25.
    const int toOffset45 = 45 - NeedleOffset() + 5;
    needle.Perform(WM_MOUSEMOVE, MK_LBUTTON, vcl::PointToLParam(toOffset45, 5));
    EXPECT_EQ(NeedleOffset(), 45);
    EXPECT_EQ(m_Slider->Position(), 25);
    EXPECT_EQ(m_Clicks->Count, 2);
    needle.Perform(WM_MOUSEMOVE, MK_LBUTTON, vcl::PointToLParam(5 + 500, 5));
    EXPECT_EQ(NeedleOffset(), 180) << "held inside the track";
    EXPECT_EQ(m_Slider->Position(), 100);
    // The needle already stands at its limit, and x = 5 is the grip point again, so there is
    // nothing to move.
    needle.Perform(WM_MOUSEMOVE, MK_LBUTTON, vcl::PointToLParam(5, 5));
    EXPECT_EQ(m_Clicks->Count, 3) << "no move, no change";
    needle.Perform(WM_MOUSEMOVE, MK_LBUTTON, vcl::PointToLParam(5 - 500, 5));
    EXPECT_EQ(NeedleOffset(), 0);
    EXPECT_EQ(m_Slider->Position(), 0);
    EXPECT_EQ(m_Clicks->Count, 4);
    needle.Perform(WM_LBUTTONUP, 0, vcl::PointToLParam(5, 5));
    EXPECT_EQ(skin_testing::FailureOf([] { TGDISliderNeedle stray(nullptr); }), "Assertion failure");
}

TEST_F(GDISliderTest, RangeRulesPinTheNeedleWhenMaxEqualsMin)
{
    m_Slider->SetPosition(150);
    EXPECT_EQ(m_Slider->Position(), 100);
    m_Slider->SetPosition(80);
    m_Slider->SetMin(90);
    // A new Min does not touch the position by itself; 80 stays although it is now below 90.
    EXPECT_EQ(m_Slider->Position(), 80) << "not limited again";
    m_Slider->SetMax(50);
    // A Max below Min is raised to Min. The range is then empty, and the needle stands at the
    // start of the track.
    EXPECT_EQ(m_Slider->Max(), 90);
    EXPECT_EQ(m_Slider->Position(), 90) << "Max = Min pins the position to Min";
    EXPECT_EQ(NeedleOffset(), 0);
    m_Slider->SetMin(0);
    m_Slider->SetMax(100);
    m_Slider->SetPosition(-5);
    EXPECT_EQ(m_Slider->Position(), 0);
}

TEST_F(GDISliderTest, KeysStepJumpAndChangeOncePerEffectiveStep)
{
    m_Slider->SetPosition(50);
    // Setting the position to 50 was itself a change, so counting starts afresh here.
    m_Clicks->Count = 0;
    const struct
    {
        WORD Key;
        int Position;
    } steps[] = {{VK_RIGHT, 51}, {VK_DOWN, 52}, {VK_LEFT, 51}, {VK_UP, 50},  {VK_NEXT, 55}, {VK_PRIOR, 50},
                 {VK_END, 100},  {VK_END, 100}, {VK_HOME, 0},  {VK_LEFT, 0}, {'A', 0}};
    for (const auto& step : steps)
    {
        m_Slider->Perform(WM_KEYDOWN, step.Key, 0);
        EXPECT_EQ(m_Slider->Position(), step.Position) << step.Key;
    }
    // Eleven keys, eight changes: the second VK_END, VK_LEFT at 0 and 'A' leave the position as it
    // was.
    EXPECT_EQ(m_Clicks->Count, 8);
    m_Slider->SetOnKeyDown([](vcl::TObject*, WORD& a_Key, vcl::TShiftState) { a_Key = 0; });
    m_Slider->Perform(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(m_Slider->Position(), 0) << "a key zeroed by OnKeyDown is ignored";
    m_Slider->Needle().Perform(WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(m_Slider->Position(), 0) << "the needle passes its keys to the slider";
}

TEST_F(GDISliderTest, HoldingTheMouseStepsAtOnceAt300msThenEvery50msUntilTheNeedleIsUnderIt)
{
    m_Form->Show();
    Pump();
    // The cursor is put where the press message says it is, at x = 180 on the track, because the
    // stepping depends on where the cursor is while the button is held.
    SetCursorPos(10 + 180, 15);
    std::vector<DWORD> stepTimes;
    const DWORD start = MODULE_Now;
    m_Slider->Perform(WM_LBUTTONDOWN, MK_LBUTTON, vcl::PointToLParam(180, 5));
    EXPECT_EQ(m_Slider->Position(), 5) << "at once";
    int last = m_Slider->Position();
    // Sixty ticks of 10 ms cover 600 ms, fine enough to catch each 50 ms step at its exact time.
    // Seven steps of 5 after the first one give 5 + 35 = 40.
    for (int tick = 0; tick < 60; ++tick)
    {
        Tick(10);
        if (m_Slider->Position() != last)
            stepTimes.push_back(MODULE_Now - start);
        last = m_Slider->Position();
    }
    EXPECT_EQ(stepTimes, (std::vector<DWORD>{300, 350, 400, 450, 500, 550, 600}));
    m_Slider->Perform(WM_LBUTTONUP, 0, vcl::PointToLParam(180, 5));
    Tick(300);
    EXPECT_EQ(m_Slider->Position(), 40) << "released: no more steps";

    m_Slider->SetPosition(0);
    SetCursorPos(10 + 50, 15);
    m_Slider->Perform(WM_LBUTTONDOWN, MK_LBUTTON, vcl::PointToLParam(50, 5));
    for (int tick = 0; tick < 100; ++tick)
        Tick(10);
    // A step of 5 moves the needle 9 pixels. At 15 it covers 27 to 46, short of the cursor at 50;
    // at 20 it covers 36 to 55 and the stepping ends, long before the 1000 ms are over.
    EXPECT_EQ(m_Slider->Position(), 20) << "stopped with the needle under the cursor";
    EXPECT_TRUE(TWexSharedTimer::Instance().Queue().size() <= 2u) << "only the needles' mouse checks run";
}

TEST_F(GDISliderTest, HidingOrDisablingTheSliderHidesItsNeedle)
{
    m_Slider->SetVisible(false);
    EXPECT_FALSE(m_Slider->Needle().Visible());
    m_Slider->SetVisible(true);
    EXPECT_TRUE(m_Slider->Needle().Visible());
    m_Slider->SetEnabled(false);
    EXPECT_FALSE(m_Slider->Needle().Visible());
    // Enabled again before the definition is set, so the sizes below are those of a working
    // slider: the track takes the plate's height and the needle its full width.
    m_Slider->SetEnabled(true);
    TGDIButtonDefinition* definition = MakeDefinition();
    m_Slider->SetDefinition(definition);
    EXPECT_EQ(m_Slider->Height(), 67);
    EXPECT_EQ(m_Slider->Needle().Width(), 175);
}

TEST_F(GDISliderTest, BringingToFrontOrSendingToBackKeepsTheNeedleAboveTheTrack)
{
    auto* other = new TGDISlider(m_Form);
    other->SetParent(m_Form);
    // A higher index is nearer the front; -1 means the control is not on the form.
    const auto order = [&](const vcl::TControl* a_Control)
    {
        for (int i = 0; i < m_Form->ControlCount(); ++i)
            if (m_Form->Controls(i) == a_Control)
                return i;
        return -1;
    };
    const struct
    {
        bool Front;
        bool SliderAboveOther;
    } cases[] = {{true, true}, {false, false}, {true, true}};
    for (const auto& c : cases)
    {
        if (c.Front)
            m_Slider->BringToFront();
        else
            m_Slider->SendToBack();
        EXPECT_GT(order(&m_Slider->Needle()), order(m_Slider)) << c.Front;
        // In front, even the track lies above the other slider's needle; at the back, even this
        // needle lies below the other track. Together the two checks show that the pair moves as
        // one, with nothing in between.
        EXPECT_EQ(order(m_Slider) > order(&other->Needle()), c.SliderAboveOther) << c.Front;
        EXPECT_EQ(order(&m_Slider->Needle()) > order(other), c.SliderAboveOther) << c.Front;
    }
}
} // namespace
