#pragma once
// Small signs of 32 x 32 pixels in the demo's style, transparent around their shapes: the
// results screen's rows (potion, money bag, skull, star) and the pick-up items (coin,
// red cross, heart, life, mirror part, potion).

#include "DemoPictureStyle.h"

#include <optional>
#include <string>

namespace democontent
{
constexpr int SIGN_SIZE = 32;

// The colour of a sign at a point (pixel centres at .5), none outside its shape.
using SignShape = std::optional<Colour> (*)(float a_X, float a_Y);

std::optional<Colour> PotionSign(float a_X, float a_Y);
std::optional<Colour> MoneyBagSign(float a_X, float a_Y);
std::optional<Colour> SkullSign(float a_X, float a_Y);
std::optional<Colour> StarSign(float a_X, float a_Y);
std::optional<Colour> CoinSign(float a_X, float a_Y);
std::optional<Colour> CrossSign(float a_X, float a_Y);
std::optional<Colour> HeartSign(float a_X, float a_Y);
std::optional<Colour> LifeSign(float a_X, float a_Y);
std::optional<Colour> MirrorSign(float a_X, float a_Y);

// The sign as a canvas: opaque on its shape, transparent black elsewhere.
SCanvas SignCanvas(SignShape a_Shape);
// The sign as an engine bitmap file: 24-bit colours and an 8-bit grey alpha bitmap.
std::string SignEngineBitmap(SignShape a_Shape);
} // namespace democontent
