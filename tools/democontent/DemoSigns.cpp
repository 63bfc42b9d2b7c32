/*
 * Draws the signs as functions of a point: a sign function tests its parts front to back, so the
 * first test that matches hides what lies behind it, and it returns no colour outside its shape.
 * SignCanvas calls such a function once per pixel and turns the answers into colours and alpha.
 * SignEngineBitmap then packs that canvas into a bitmap with a separate alpha image. No state is
 * kept between calls.
 */
#include "DemoSigns.h"

#include "Engine/kyPixelFormat.h"
#include "KyBmWriter.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace democontent
{
namespace
{
float Distance(float a_X, float a_Y, float a_Cx, float a_Cy)
{
    return std::hypot(a_X - a_Cx, a_Y - a_Cy);
}

// Round a ball of a_Colour: lit from the top left, dark towards its rim.
Colour Rounded(Colour a_Colour, float a_X, float a_Y, float a_Cx, float a_Cy, float a_Radius)
{
    // The highlight sits 0.35 radius left of and above the centre. The level passed on is 145
    // there, 107 at the centre and 47 from 1.3 radii on; the cap keeps it from falling further
    // where a shape reaches outside its ball, as the skull's jaw does.
    const float glint = Distance(a_X, a_Y, a_Cx - 0.35f * a_Radius, a_Cy - 0.35f * a_Radius) / a_Radius;
    return Lighter(a_Colour, int(145 - 75 * std::min(glint, 1.3f)));
}

} // namespace

std::optional<Colour> PotionSign(float a_X, float a_Y)
{
    if (a_X >= 13 && a_X < 19 && a_Y >= 2 && a_Y < 6)
        return Colour{120, 80, 40}; // the cork
    if (a_X >= 12 && a_X < 20 && a_Y >= 6 && a_Y < 13)
        return Colour{170, 200, 220}; // the neck's glass
    // Below y 17 the flask holds blue liquid, above it bare glass.
    if (Distance(a_X, a_Y, 16, 21) < 10)
        return a_Y > 17 ? Rounded({70, 90, 240}, a_X, a_Y, 16, 21, 10) : Colour{180, 210, 230};
    return std::nullopt;
}

std::optional<Colour> MoneyBagSign(float a_X, float a_Y)
{
    // Tested before the bag, whose circle starts at y 11 and would otherwise cover the cord's
    // lower part.
    if (a_Y >= 10 && a_Y < 12.5f && a_X >= 11 && a_X < 21)
        return Colour{90, 50, 20}; // the cord
    // The gathered cloth flares upwards: half as wide as 2.3 at y 9.5, but 5.3 at y 4.5.
    if (a_Y >= 4 && a_Y < 10 && std::abs(a_X - 16) < 2 + (10 - a_Y) * 0.6f)
        return Rounded({200, 160, 70}, a_X, a_Y, 16, 8, 6);
    if (Distance(a_X, a_Y, 16, 21) < 10)
    {
        if (Distance(a_X, a_Y, 16, 22) < 4)
            return Colour{250, 220, 90}; // the coin sewn on
        return Rounded({200, 160, 70}, a_X, a_Y, 16, 21, 10);
    }
    return std::nullopt;
}

std::optional<Colour> SkullSign(float a_X, float a_Y)
{
    const bool eye = Distance(a_X, a_Y, 11.5f, 14) < 3 || Distance(a_X, a_Y, 20.5f, 14) < 3;
    const bool nose = a_Y >= 18 && a_Y < 21 && std::abs(a_X - 16) < (a_Y - 17.5f) * 0.7f;
    // Dark gaps one pixel wide, at columns 12, 15, 18 and 21.
    const bool teeth = a_Y >= 25 && a_Y < 28 && a_X >= 10 && a_X < 22 && int(a_X) % 3 == 0;
    if (eye || nose || teeth)
        return Colour{120, 20, 20};
    if (Distance(a_X, a_Y, 16, 14) < 11 || (a_X >= 9 && a_X < 23 && a_Y >= 20 && a_Y < 29))
        return Rounded({235, 225, 200}, a_X, a_Y, 16, 14, 11);
    return std::nullopt;
}

std::optional<Colour> StarSign(float a_X, float a_Y)
{
    const float dx = a_X - 16, dy = a_Y - 17;
    // The angle runs from -pi/2 to 3 pi/2, so angle * 5 / 2 pi is at least -1.25. The 10.5 added
    // below keeps fmod's argument positive; a negative remainder would push swing above 1.
    const float angle = std::atan2(dy, dx) + 1.5707964f;
    // Five points: the radius swings between the inner and the outer one.
    const float swing = std::abs(std::fmod(angle * 5 / 6.2831853f + 10.5f, 1.0f) - 0.5f) * 2;
    // From 6 in the notches to 14 at the tips.
    const float radius = 6 + 8 * swing;
    if (std::hypot(dx, dy) < radius)
        return Rounded({200, 110, 230}, a_X, a_Y, 16, 17, 13);
    return std::nullopt;
}

std::optional<Colour> CoinSign(float a_X, float a_Y)
{
    const float r = Distance(a_X, a_Y, 16, 16);
    if (r >= 14)
        return std::nullopt;
    if (r >= 11.5f)
        return Lighter(GOLD_DARK, 120); // the milled rim
    // The struck bar in the middle, sunk and shaded on its left.
    if (std::abs(a_X - 16) < 2.5f && std::abs(a_Y - 16) < 7)
        return a_X < 15 ? Lighter(GOLD_DARK, 80) : Lighter(GOLD_DARK, 110);
    return Rounded(GOLD_LIGHT, a_X, a_Y, 16, 16, 12);
}

std::optional<Colour> CrossSign(float a_X, float a_Y)
{
    const float dx = std::abs(a_X - 16), dy = std::abs(a_Y - 16);
    // The sum cuts three pixels off each corner: offsets 12.5 and 11.5 make 24 and fall outside,
    // 11.5 twice makes 23 and stays.
    if (dx >= 13 || dy >= 13 || dx + dy >= 24)
        return std::nullopt;
    if ((dx < 3.5f && dy < 10) || (dy < 3.5f && dx < 10))
        return Rounded({220, 30, 30}, a_X, a_Y, 16, 16, 12);
    return dx >= 11.5f || dy >= 11.5f ? Colour{150, 150, 150}
                                      : Rounded({235, 235, 235}, a_X, a_Y, 16, 16, 16);
}

std::optional<Colour> HeartSign(float a_X, float a_Y)
{
    const bool lobes = Distance(a_X, a_Y, 10.5f, 12) < 6.5f || Distance(a_X, a_Y, 21.5f, 12) < 6.5f;
    // Narrows to a tip: two pixels wide in row 26, none in row 27, where the half-width of 0.4
    // misses the centres at 0.5.
    const bool point = a_Y >= 12 && a_Y < 28 && std::abs(a_X - 16) < (28 - a_Y) * 0.8f;
    if (!lobes && !point)
        return std::nullopt;
    return Rounded({230, 40, 90}, a_X, a_Y, 16, 15, 13);
}

std::optional<Colour> LifeSign(float a_X, float a_Y)
{
    if (Distance(a_X, a_Y, 16, 16) >= 13)
        return std::nullopt;
    const bool eye = Distance(a_X, a_Y, 11.5f, 13) < 2.2f || Distance(a_X, a_Y, 20.5f, 13) < 2.2f;
    // The mouth is the part below y 19 of a ring around (16, 15).
    const float smile = Distance(a_X, a_Y, 16, 15);
    if (eye || (a_Y > 19 && smile > 6.5f && smile < 8.5f))
        return Colour{10, 30, 10};
    return Rounded({60, 210, 60}, a_X, a_Y, 16, 16, 13);
}

std::optional<Colour> MirrorSign(float a_X, float a_Y)
{
    // A diamond 20 wide and 28 high; across is 0 in its middle and 1 on its edge.
    const float across = std::abs(a_X - 16) / 10 + std::abs(a_Y - 16) / 14;
    if (across >= 1)
        return std::nullopt;
    if (across >= 0.85f)
        return Colour{90, 100, 120}; // the frame
    // Silver glass with a glint running across it.
    const float glint = std::abs(a_X + 0.6f * a_Y - 24);
    return glint < 2.5f ? Colour{250, 252, 255} : Lighter({170, 200, 235}, int(70 + 2 * a_Y));
}

SCanvas SignCanvas(SignShape a_Shape)
{
    SCanvas canvas;
    canvas.m_Width = canvas.m_Height = SIGN_SIZE;
    for (int y = 0; y < SIGN_SIZE; ++y)
        for (int x = 0; x < SIGN_SIZE; ++x)
        {
            // Sampling at pixel centres keeps shapes around x 16 symmetric: columns 15 and 16 both
            // lie 0.5 away.
            const std::optional<Colour> colour = a_Shape(float(x) + 0.5f, float(y) + 0.5f);
            // Empty pixels are stored too, so that colours and alpha share the index y * SIGN_SIZE
            // + x.
            canvas.m_Colours.push_back(colour.value_or(Colour{0, 0, 0}));
            canvas.m_Alpha.push_back(colour ? 255 : 0);
        }
    return canvas;
}
std::string SignEngineBitmap(SignShape a_Shape)
{
    const SCanvas canvas = SignCanvas(a_Shape);
    kybm::Image image;
    image.Format = KY_PIXELFORMAT_24BIT_BGR;
    image.Width = image.Height = SIGN_SIZE;
    std::vector<uint8_t> pixels;
    // Blue goes first, as the BGR format set above demands.
    for (const Colour& colour : canvas.m_Colours)
        pixels.insert(pixels.end(), {colour.Blue, colour.Green, colour.Red});
    image.Levels = {{0, pixels}};
    auto alpha = std::make_shared<kybm::Image>();
    alpha->Format = KY_PIXELFORMAT_8BIT_GRAY;
    alpha->Width = alpha->Height = SIGN_SIZE;
    alpha->Levels = {{0, canvas.m_Alpha}};
    image.Alpha = alpha;
    const std::vector<uint8_t> bytes = kybm::Write(image);
    // Built from the iterators, so zero bytes inside the file do not end the string; callers must
    // go by its size.
    return std::string(bytes.begin(), bytes.end());
}

} // namespace democontent
