// Where the in-game menu draws.
#include "ZephMenuLayout.h"

namespace
{
// One 640th of the screen width: the knob moves over 112 of them.
constexpr float MODULE_PixelX = 0.0015625f;
// Start, travel and knob width make 4 + 112 + 8 = 124 of the bar's 128 pixels, which leaves 4 free
// at the right end as at the left.
constexpr float MODULE_KnobTravel = 112.0f;
constexpr float MODULE_KnobStart = 4.0f;

// Source rows and columns in the first menu bitmap.
constexpr int MODULE_BarLeft = 61;
constexpr int MODULE_BarRight = 190;
constexpr int MODULE_BarHeight = 8;
constexpr int MODULE_BarTop = 152;
constexpr int MODULE_BarTopSelected = 162;
constexpr int MODULE_BarTopDisabled = 189;
constexpr int MODULE_KnobWidth = 8;
constexpr int MODULE_KnobLeft = 122;
constexpr int MODULE_KnobLeftSelected = 133;
constexpr int MODULE_KnobLeftDisabled = 144;
constexpr int MODULE_KnobTop = 172;
constexpr int MODULE_KnobBottom = 187;

int PickSource(bool a_Selected, bool a_Enabled, int a_Normal, int a_Selection, int a_Disabled)
{
    if (a_Selected)
        return a_Selection;
    return a_Enabled ? a_Normal : a_Disabled;
}
} // namespace

float ZephMenuSliderKnobLeft(int a_Value, int a_MaxValue)
{
    // A maximum of 0 would divide by zero below.
    if (a_MaxValue == 0)
        return ZEPH_MENU_SLIDER_LEFT;
    const int position = a_Value >= 0 && a_Value <= a_MaxValue ? a_Value : 0;
    const float share = static_cast<float>(position) / static_cast<float>(a_MaxValue);
    // Value 5 of 10 gives 0.5 * 112 + 4 = 60 pixels past the bar's left edge at 340, so the knob
    // stands at 400/640 = 0.625.
    return ZEPH_MENU_SLIDER_LEFT + (share * MODULE_KnobTravel + MODULE_KnobStart) * MODULE_PixelX;
}

kyRect ZephMenuSliderBarSource(bool a_Selected, bool a_Enabled)
{
    const int top =
        PickSource(a_Selected, a_Enabled, MODULE_BarTop, MODULE_BarTopSelected, MODULE_BarTopDisabled);
    // The three bar pictures lie below each other and differ only in their rows: a selected bar
    // takes rows 162 to 170.
    return kyRect{MODULE_BarLeft, MODULE_BarRight, top, top + MODULE_BarHeight};
}

kyRect ZephMenuSliderKnobSource(bool a_Selected, bool a_Enabled)
{
    const int left =
        PickSource(a_Selected, a_Enabled, MODULE_KnobLeft, MODULE_KnobLeftSelected, MODULE_KnobLeftDisabled);
    // The knob pictures lie side by side and differ only in their columns: a disabled knob takes
    // columns 144 to 152.
    return kyRect{left, left + MODULE_KnobWidth, MODULE_KnobTop, MODULE_KnobBottom};
}
