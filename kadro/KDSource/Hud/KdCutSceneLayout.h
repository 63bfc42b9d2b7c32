#pragma once
// The layout and timing of cut scenes: section "CUT Scene" of the game settings file,
// read once per scene. Sizes are pixels of the 640 x 480 virtual screen, kept here as
// screen fractions; values outside their ranges are clamped (a data error each).

#include "KdScreenRect.h"

#include <string>

struct SKdCutSceneLayout
{
    SKdScreenRect TopBar;
    SKdScreenRect BottomBar;
    SKdScreenRect TextBox;
    std::string FontName;
    // A fraction of the screen width.
    float FontSize;
    // Whole seconds of "FadeTime", in ms.
    int FadeTime;
};

// Every key of the section is read in its order; a missing key is written back.
SKdCutSceneLayout KdReadCutSceneLayout();
