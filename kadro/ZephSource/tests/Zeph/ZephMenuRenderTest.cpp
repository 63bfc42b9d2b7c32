// The in-game menu on the screen: where bars, knob and key column lie, a drawn frame,
// and keys that reach the menu through the main window's message pump.
#include "ZephMenuTest.h"

#include "WexFormat.h"
#include "ZephBitmapMgr.h"
#include "ZephInput.h"
#include "ZephMenuItemKey.h"
#include "ZephMenuItemSlider.h"
#include "ZephMenuLayout.h"
#include "ZephMenuSound.h"

#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

namespace
{
using namespace zeph_menu_test;
using zeph_engine_test::IsColor;

class ZephMenuRenderTest : public CZephMenuTest
{
protected:
    // Rows of the screen column whose pixel has the colour.
    std::vector<int> RowsOf(int a_X, SColor a_Color) const
    {
        // Rows are collected from top to bottom, so front() is the highest matching row and back()
        // the lowest.
        std::vector<int> rows;
        for (int y = 0; y < 480; ++y)
            if (IsColor(ScreenPixel(a_X, y), a_Color))
                rows.push_back(y);
        return rows;
    }
};

TEST(ZephMenuLayoutTest, BarsAndKnobLieWhereTheMenuDrawsThem)
{
    EXPECT_FLOAT_EQ(ZEPH_MENU_TOP_BAR_BOTTOM, 46.0f / 480.0f);
    EXPECT_FLOAT_EQ(ZEPH_MENU_BOTTOM_BAR_TOP, 446.0f / 480.0f);
    EXPECT_FLOAT_EQ(ZEPH_MENU_TOP_BAR[0].Left, 0.0f);
    EXPECT_FLOAT_EQ(ZEPH_MENU_TOP_BAR[2].Right, 1.0f);
    EXPECT_EQ(ZEPH_MENU_TOP_BAR[1].Source.Top, 49);
    EXPECT_EQ(ZEPH_MENU_BOTTOM_BAR[2].Source.Bottom, 108);
    struct KnobCase
    {
        int Value;
        int MaxValue;
        float Left;
    };
    // Inside the range the knob lies at 0.5375 + 0.175 * value / maximum, so 5 of 10 gives 0.625.
    // Values outside it, -1 and 11, fall back to the position of 0. A maximum of 0 cannot be
    // divided by and gives 0.53125, the left end of the bar.
    const KnobCase knobs[] = {{5, 10, 0.625f},   {0, 4, 0.5375f},   {4, 4, 0.7125f},
                              {-1, 10, 0.5375f}, {11, 10, 0.5375f}, {0, 0, 0.53125f}};
    for (const KnobCase& knob : knobs)
        EXPECT_FLOAT_EQ(ZephMenuSliderKnobLeft(knob.Value, knob.MaxValue), knob.Left)
            << knob.Value << "/" << knob.MaxValue;
    struct SourceCase
    {
        bool Selected;
        bool Enabled;
        int BarTop;
        int KnobLeft;
    };
    // Selection wins over the disabled look: a selected line has the same source whether it is
    // enabled or not.
    const SourceCase sources[] = {
        {false, true, 152, 122}, {true, true, 162, 133}, {false, false, 189, 144}, {true, false, 162, 133}};
    for (const SourceCase& source : sources)
    {
        const kyRect bar = ZephMenuSliderBarSource(source.Selected, source.Enabled);
        const kyRect knob = ZephMenuSliderKnobSource(source.Selected, source.Enabled);
        EXPECT_EQ(bar.Top, source.BarTop);
        EXPECT_EQ(bar.Bottom, source.BarTop + 8);
        EXPECT_EQ(knob.Left, source.KnobLeft);
        EXPECT_EQ(knob.Top, 172);
    }
}

TEST_F(ZephMenuRenderTest, AFrameShowsBackdropBarsAndTheSliderKnob)
{
    constexpr SColor BACKDROP_COLOR{90, 90, 140};
    m_Game.WriteFile("Bitmaps/backdrop.bmp", zeph_engine_test::BitmapFile(8, 8, BACKDROP_COLOR));
    // Without a started engine there is no screen to read, so the test ends here.
    if (!Start())
        return;
    const CZephEngine::BitmapPointer backdrop =
        m_Engine->GetBitmapMgr()->GetOrAddBitmapFromFile("backdrop.bmp");
    ASSERT_TRUE(m_SubLevel->AddBitmap(backdrop));
    m_Cursor->SetBackdrop(backdrop);
    // The slider reads its setting when it is built, so the value has to be set before that.
    Setting().Value = 5;
    CZephMenu menu("", "", "Menu", ZEPH_MENU_SOUND_NONE);
    menu.AddItem(new CZephMenuItemDummy("Opties", ""));
    menu.AddItem(new CZephMenuItemSlider("Volume", "", GetSetting, SetSetting, 10, ZEPH_MENU_SOUND_NONE));
    Open(menu);
    const CZephFont::FontPointer font = MenuFont();

    ASSERT_TRUE(m_Engine->BeginFrame());
    // Opening leaves the cursor on the first line; drawing the first frame moves it off the dummy
    // and onto the slider, which is therefore drawn as selected.
    m_Cursor->Render(0.1f, 0.1f, font);
    ASSERT_TRUE(m_Engine->EndFrame());
    EXPECT_EQ(m_Cursor->GetSelected(), 1);

    // The top bar ends at 46/480, the bottom bar starts at 446/480.
    EXPECT_TRUE(IsColor(ScreenPixel(320, 2), TOP_BAR_COLOR));
    // The probes keep two rows away from the edge at row 46, one on each side, so rounding at the
    // border cannot decide the result.
    EXPECT_TRUE(IsColor(ScreenPixel(10, 44), TOP_BAR_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(630, 44), TOP_BAR_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(10, 48), BACKDROP_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(320, 447), BOTTOM_BAR_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(630, 478), BOTTOM_BAR_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(10, 444), BACKDROP_COLOR));
    EXPECT_TRUE(IsColor(ScreenPixel(600, 240), BACKDROP_COLOR));

    // The knob of 5 out of 10 starts at 0.625 of the width (pixel 400) over the bar,
    // which spans 340 to 468.
    const std::vector<int> knobRows = RowsOf(404, KNOB_COLOR);
    ASSERT_GE(knobRows.size(), 10u);
    // The middle row of the knob avoids its upper and lower edge, where the shape may be narrower
    // than at the column just scanned.
    const int row = knobRows[knobRows.size() / 2];
    EXPECT_TRUE(IsColor(ScreenPixel(401, row), KNOB_COLOR));
    EXPECT_FALSE(IsColor(ScreenPixel(398, row), KNOB_COLOR));
    EXPECT_FALSE(IsColor(ScreenPixel(410, row), KNOB_COLOR));
    // Column 345 lies on the bar but left of the knob, so the bar's own colour shows there. Its
    // rows must fall within those of the knob.
    const std::vector<int> barRows = RowsOf(345, SLIDER_BAR_COLOR);
    ASSERT_FALSE(barRows.empty());
    EXPECT_GE(barRows.front(), knobRows.front());
    EXPECT_LE(barRows.back(), knobRows.back());
    // The bar ends at pixel 468, hence a hit at 466 and a miss at 470.
    EXPECT_TRUE(IsColor(ScreenPixel(466, barRows.front()), SLIDER_BAR_COLOR));
    EXPECT_FALSE(IsColor(ScreenPixel(470, barRows.front()), SLIDER_BAR_COLOR));
}

TEST_F(ZephMenuRenderTest, AKeyLabelMustEndLeftOfTheKeyColumn)
{
    if (!Start())
        return;
    CZephInput* input = CZephApplication::Instance()->GetInput();
    const CZephFont::FontPointer font = MenuFont();
    const std::string label = "Een veel te lange regel";
    CZephMenuItemKey tooLong(label, "", input, "Jump");
    CZephMenuItemKey empty("", "", input, "Jump");
    const std::string keys = input->GetActionKeyText("Jump");
    ASSERT_FALSE(keys.empty());

    ASSERT_TRUE(m_Engine->BeginFrame());
    float x = 0.1f;
    float y = 0.2f;
    const float labelEnd = x + font->GetTextWidth(label);
    // Guards the case itself: with a narrower font the label might fit, and the expected assertion
    // would then not come.
    ASSERT_GT(labelEnd, ZEPH_MENU_KEY_X_POS);
    try
    {
        tooLong.DoRender(x, y, font, false, WHITE, ORANGE, CZephMenuItem::BitmapPointer());
        ADD_FAILURE() << "the long label was drawn";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "x<=keyXPos");
        // The reported x is where the label ends, not where it starts. 0.46875 is the key column,
        // 300 of 640 pixels, and is printed as 0.469.
        EXPECT_EQ(assertion.GetMessage(), WexFormat("x (=%.3f) > keyXPos (=%.3f) ==> Text '%s' too long.",
                                                    static_cast<double>(labelEnd), 0.46875, label.c_str()));
    }
    // A label that ends on the column is accepted; the keys follow it there.
    x = ZEPH_MENU_KEY_X_POS;
    y = 0.2f;
    // An empty label has no width, so it ends exactly on the column, the last position that x <=
    // keyXPos allows.
    empty.DoRender(x, y, font, false, WHITE, ORANGE, CZephMenuItem::BitmapPointer());
    ASSERT_TRUE(m_Engine->EndFrame());
    EXPECT_FLOAT_EQ(x, ZEPH_MENU_KEY_X_POS + font->GetTextWidth(keys));
    EXPECT_FLOAT_EQ(y, 0.2f + font->GetTextHeight(ZEPH_MENU_MEASURE_TEXT));
}

// One press of a numeric-pad minus or plus key is a key-down and a character message,
// so it steps twice; the main keyboard's minus and a typed plus step once, by their
// character alone.
TEST_F(ZephMenuRenderTest, KeysFromTheMessagePumpStepASliderByTheirMessages)
{
    if (!Start())
        return;
    constexpr int SHIFT = 0x2A;
    struct PressCase
    {
        const char* Name;
        std::vector<int> ScanCodes; // pressed in order, released in reverse
        int Value;
    };
    // All start from 5. Numeric-pad minus goes to 4 by its key-down and to 3 by its character; the
    // right arrow has no character and steps only once, to 6.
    const PressCase cases[] = {
        {"numeric-pad minus", {0x4A}, 3}, {"numeric-pad plus", {0x4E}, 7}, {"main minus", {0x0C}, 4},
        {"typed plus", {SHIFT, 0x0D}, 6}, {"right arrow", {0xCD}, 6},
    };
    for (const PressCase& test : cases)
    {
        SCOPED_TRACE(test.Name);
        Setting() = SSetting{5, true, {}};
        CZephMenu menu("", "", "Opties", ZEPH_MENU_SOUND_NONE);
        auto* slider =
            new CZephMenuItemSlider("Volume", "", GetSetting, SetSetting, 10, ZEPH_MENU_SOUND_NONE);
        menu.AddItem(slider);
        Open(menu);
        for (int scanCode : test.ScanCodes)
            m_Host->PostKey(scanCode, true);
        // Releasing in reverse keeps Shift down until the key typed with it is up again, as a hand
        // would.
        for (auto it = test.ScanCodes.rbegin(); it != test.ScanCodes.rend(); ++it)
            m_Host->PostKey(*it, false);
        MSG message{};
        // The pump runs until it reports no more messages. Each one goes to the cursor, the key
        // releases included, and those must not step the slider.
        while (m_Window->ProcessMessage(message))
            m_Cursor->HandleKey(message);
        EXPECT_EQ(slider->GetValue(), test.Value);
        // The menu is a local of this pass, so the cursor must let go of it before it is
        // destroyed.
        m_Cursor->CloseAllMenus();
    }
}
} // namespace
