/*
 * Computes single pixels for the demo's pictures: a caller walks over its canvas and asks here for
 * each colour. Material pictures are made once, inside a CFill, and At then repeats them over any
 * area. PanelPixel lays a gold frame around such a fill, and GlowingWall lights a brick fill of
 * its own.
 */
#include "DemoPictureStyle.h"

#include <algorithm>
#include <cmath>

namespace democontent
{
namespace
{
const materials::Look SLATE = {materials::Kind::Plaster, {{{{18, 22, 48}, {70, 82, 130}}, {}, {}, {}}}, 61};
const materials::Look PARCHMENT = {
    materials::Kind::Plaster, {{{{180, 172, 150}, {236, 230, 212}}, {}, {}, {}}}, 63};
const materials::Look WALL = {
    materials::Kind::Brick,
    {{{{22, 16, 30}, {92, 66, 96}}, {{8, 6, 10}, {36, 30, 40}}, {{30, 18, 26}, {98, 58, 70}}, {}}},
    65};

// The product is worked out as int, so it can't wrap at 255: 250 at 160 percent gives 400 and is
// cut to 255.
uint8_t Scaled(uint8_t a_Value, int a_Percent)
{
    return uint8_t(std::clamp(a_Value * a_Percent / 100, 0, 255));
}
} // namespace

CFill::CFill(const materials::Look& a_Look, int a_Size) : m_Picture(materials::Make(a_Look, a_Size, a_Size))
{
}

Colour CFill::At(int a_X, int a_Y, int a_Scale) const
{
    // Dividing before the wrap widens each texel to a_Scale pixels. Coordinates must not be
    // negative, as % would then give a negative index.
    const int x = (a_X / a_Scale) % m_Picture.Width, y = (a_Y / a_Scale) % m_Picture.Height;
    const materials::Rgb& c =
        m_Picture.Palette[m_Picture.Pixels[size_t(y) * size_t(m_Picture.Width) + size_t(x)]];
    return {c.Red, c.Green, c.Blue};
}

SCanvas BlankCanvas(int a_Width, int a_Height)
{
    SCanvas canvas;
    canvas.m_Width = a_Width;
    canvas.m_Height = a_Height;
    canvas.m_Colours.assign(size_t(a_Width) * size_t(a_Height), {0, 0, 0});
    canvas.m_Alpha.assign(canvas.m_Colours.size(), 255);
    return canvas;
}

const CFill& SlateFill()
{
    static const CFill fill(SLATE);
    return fill;
}

const CFill& ParchmentFill()
{
    static const CFill fill(PARCHMENT);
    return fill;
}

SPanelPixel PanelPixel(int a_X, int a_Y, int a_Width, int a_Height, const CFill& a_Fill, bool a_Sunk)
{
    const int edge = std::min(std::min(a_X, a_Width - 1 - a_X), std::min(a_Y, a_Height - 1 - a_Y));
    const bool corner = (a_X < 3 || a_X >= a_Width - 3) && (a_Y < 3 || a_Y >= a_Height - 3);
    const uint8_t alpha = corner ? 0 : edge == 0 ? 128 : 255;
    // The nearest side is the left or top one when the smaller coordinate equals edge; a_Sunk
    // swaps the two golds.
    const bool lit = (std::min(a_X, a_Y) == edge) != a_Sunk;
    return {edge < FRAME ? (lit ? GOLD_LIGHT : GOLD_DARK) : a_Fill.At(a_X, a_Y), alpha};
}

Colour GlowingWall(int a_X, int a_Y, int a_Width, int a_Height)
{
    static const CFill wall(WALL, 128);
    const float dx = (float(a_X) - 0.5f * float(a_Width)) / float(a_Width);
    const float dy = (float(a_Y) - 0.2f * float(a_Height)) / float(a_Height);
    // The glow is 1 at its centre and reaches 0 at about 0.45 of the size away, where brick keeps
    // 45 percent of its light.
    const float glow = std::max(0.0f, 1.0f - 2.2f * std::sqrt(dx * dx + dy * dy));
    const Colour brick = wall.At(a_X, a_Y, 2);
    const auto channel = [&](uint8_t a_Value, float a_Warm)
    { return uint8_t(std::min(255.0f, float(a_Value) * (0.45f + 1.3f * glow) + a_Warm * glow)); };
    return {channel(brick.Red, 70), channel(brick.Green, 40), channel(brick.Blue, 10)};
}

Colour Lighter(Colour a_Colour, int a_Percent)
{
    return {Scaled(a_Colour.Red, a_Percent), Scaled(a_Colour.Green, a_Percent),
            Scaled(a_Colour.Blue, a_Percent)};
}
} // namespace democontent
