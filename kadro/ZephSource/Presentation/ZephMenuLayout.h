#pragma once
// Where the in-game menu draws, as fractions of the screen's width (x) and height (y);
// most values are whole pixels of a 640 by 480 screen. Both the cursor and the items
// place their pictures and texts by these.

#include "Bitmap/kyBitmapTypes.h"

#include <string>

// The text whose height is the height of a menu line.
inline const std::string ZEPH_MENU_MEASURE_TEXT = "y9jkl_|1!NJY";

// The bars: 46/480 at the top, 34/480 at the bottom.
constexpr float ZEPH_MENU_TOP_BAR_BOTTOM = 0.0958333f;
constexpr float ZEPH_MENU_BOTTOM_BAR_TOP = 0.9291667f;
// The title sits 5/480 above the middle of the top bar.
constexpr float ZEPH_MENU_TITLE_RAISE = 0.010416667f;

// Key names and list values start in their own column.
constexpr float ZEPH_MENU_KEY_X_POS = 0.46875f;
constexpr float ZEPH_MENU_LIST_VALUE_X = 0.6f;

// The slider: a bar of 8/480 from 340/640 to 468/640 and a knob of 8/640 by 15/480.
constexpr float ZEPH_MENU_SLIDER_LEFT = 0.53125f;
constexpr float ZEPH_MENU_SLIDER_RIGHT = 0.73125f;
constexpr float ZEPH_MENU_SLIDER_BAR_HEIGHT = 0.016666668f;
constexpr float ZEPH_MENU_SLIDER_BAR_OFFSET = 0.008333334f;
constexpr float ZEPH_MENU_SLIDER_KNOB_WIDTH = 0.0125f;
constexpr float ZEPH_MENU_SLIDER_KNOB_HEIGHT = 0.03125f;

// One bar piece: the screen span in x and the source rectangle of its menu bitmap.
struct SZephMenuBarPiece
{
    float Left;
    float Right;
    kyRect Source;
};

// Left, middle and right thirds of the top bar (first menu bitmap) and of the bottom
// bar (second menu bitmap).
inline constexpr SZephMenuBarPiece ZEPH_MENU_TOP_BAR[3] = {
    {0.0f, 0.33f, {0, 256, 0, 46}}, {0.3299f, 0.66f, {0, 256, 49, 95}}, {0.6599f, 1.0f, {0, 256, 98, 144}}};
inline constexpr SZephMenuBarPiece ZEPH_MENU_BOTTOM_BAR[3] = {
    {0.0f, 0.33f, {0, 256, 0, 34}}, {0.33f, 0.66f, {0, 256, 37, 71}}, {0.66f, 1.0f, {0, 256, 74, 108}}};

// The left edge of a slider's knob: the value's share of 112/640 past 4/640; a value
// outside 0 to the maximum stands at 0.
float ZephMenuSliderKnobLeft(int a_Value, int a_MaxValue);
// The source rectangles of the slider bar and knob in the first menu bitmap, as the
// line is selected (which wins), disabled or neither.
kyRect ZephMenuSliderBarSource(bool a_Selected, bool a_Enabled);
kyRect ZephMenuSliderKnobSource(bool a_Selected, bool a_Enabled);
