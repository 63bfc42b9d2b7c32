#pragma once
// The communicator's layout from "HUD.ini" in the settings folder: the panel pieces cut
// from its bitmap, how far and how fast the panel slides, where the text and the
// portrait go, and the font of the text. Read once, when a communicator is made.

#include "Bitmap/kyBitmapTypes.h"

#include <string>
#include <vector>

// One piece of the panel: where it goes on a 640 x 480 screen and where it is cut from
// the panel bitmap (pixels).
struct SZephCommAsset
{
    float ScreenLeft = 0.0f;
    float ScreenRight = 0.0f;
    float ScreenTop = 0.0f;
    float ScreenBottom = 0.0f;
    kyRect UV{0, 0, 0, 0};
};

// A rectangle in fractions of the screen width (left, right) and height (top, bottom).
struct SZephCommRect
{
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

struct SZephCommLayout
{
    // In drawing order.
    std::vector<SZephCommAsset> Assets;
    // Milliseconds the panel takes to slide up or down.
    float PopupTime = 0.0f;
    // How far the panel slides, in units of a 480-high screen.
    float Bottom = 0.0f;
    SZephCommRect Text;
    SZephCommRect Portrait;
    std::string FontName;
    // Fractions of the screen width; the line space a fraction of its height.
    float FontSize = 0.0f;
    float FontXSpace = 0.0f;
    float FontYSpace = 0.0f;
    bool FontAntialiased = true;
};

// ".\Settings\HUD.ini", or "HUD.ini" in the folder that "SettingsFolder" names.
std::string ZephGetHUDIniFileName();
// Missing keys are written back with their defaults; values out of range are clamped.
SZephCommLayout ZephReadCommLayout();
