#pragma once
// The one style of the demo's pictures, the menu's and the game screens': panels of dark
// slate in a bevelled gold frame, keys of parchment in the same frame, walls of dim brick
// under a warm glow.

#include "Materials.h"

#include <cstdint>
#include <vector>

namespace democontent
{
struct Colour
{
    uint8_t Red, Green, Blue;
};

constexpr Colour GOLD_LIGHT = {250, 220, 120};
constexpr Colour GOLD_DARK = {140, 96, 30};
// Width of a panel's gold frame in pixels.
constexpr int FRAME = 3;

// A material picture repeated over any size.
class CFill
{
public:
    explicit CFill(const materials::Look& a_Look, int a_Size = 128);
    // The colour at a pixel, the picture drawn a_Scale times its size.
    Colour At(int a_X, int a_Y, int a_Scale = 1) const;

private:
    materials::Picture m_Picture;
};

// A picture with an alpha value per pixel (255 opaque), rows top first.
struct SCanvas
{
    int m_Width = 0, m_Height = 0;
    std::vector<Colour> m_Colours;
    std::vector<uint8_t> m_Alpha;
};

// An opaque black a_Width x a_Height canvas.
SCanvas BlankCanvas(int a_Width, int a_Height);

const CFill& SlateFill();
const CFill& ParchmentFill();

struct SPanelPixel
{
    Colour m_Colour;
    uint8_t m_Alpha;
};

// A pixel of an a_Width x a_Height panel of the fill in the gold frame, lit from the top
// left (from the bottom right when sunk), fully transparent at its four corners and half
// transparent at its rim.
SPanelPixel PanelPixel(int a_X, int a_Y, int a_Width, int a_Height, const CFill& a_Fill, bool a_Sunk = false);
// A pixel of an a_Width x a_Height wall: the brick at twice its size, dark towards the rim
// and lit by a warm glow from above the middle.
Colour GlowingWall(int a_X, int a_Y, int a_Width, int a_Height);
// The colour a_Percent as light (100 unchanged), each channel at most 255.
Colour Lighter(Colour a_Colour, int a_Percent);
} // namespace democontent
