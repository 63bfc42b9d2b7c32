#pragma once
// Light styles: a text of brightness letters stepped through one letter per update ('a'
// dark, 'z' brightest); faces lit by a style scale its map by the current letter.

#include <cstdint>

constexpr int KY_LIGHTSTYLE_TEXT_SIZE = 70;
// The style whose maps follow the engine's waves instead of a text, and the style of
// plain static light.
constexpr int KY_LIGHTSTYLE_STATIC = 0;
constexpr int KY_LIGHTSTYLE_WAVE = 11;

struct kyLightStyle
{
    int32_t Changed;   // the letter changed at the last update
    int32_t Intensity; // of the current letter, x 256
    uint8_t LastValue; // the letter less 'a' - 1
    char Text[KY_LIGHTSTYLE_TEXT_SIZE];
    int32_t Pos; // of the current letter
};

// Steps each style to its next letter (back to the first after the last one).
void kyLightStyle_Update(kyLightStyle* a_Styles, int a_Count);
