#pragma once
// Generated pictures of materials (stone, brick, plaster, wood, metal, grass, water, ooze)
// and of the things built of them (doors, tread plates, vault doors) as palette images
// that tile seamlessly, made from a seed alone, so that the same look
// gives the same bytes on every machine. The palette holds four ramps of 64 shades, each
// from a dark to a light colour; index 255 is never used, so that it stays free for a
// colour key.

#include <array>
#include <cstdint>
#include <vector>

namespace materials
{
struct Rgb
{
    uint8_t Red = 0, Green = 0, Blue = 0;
};

enum class Kind
{
    Flagstones, // square slabs with dark joints
    Brick,      // courses of bricks in a running bond, mortar between them
    Plaster,    // a mottled even coat with stains
    Planks,     // boards with grain and gaps between them
    Metal,      // riveted plates with brushed streaks
    Grass,      // blades over earth
    Water,      // soft waves with glints
    Ooze,       // bubbling slime
    Ashlar,     // large dressed stone blocks in courses
    Door,       // upright boards held by two iron bands with studs
    TreadPlate, // steel with raised bars in a herringbone of diagonals
    Vault,      // an iron door: a raised frame, a cross of straps, a round brass lock
};

// A ramp from its dark end to its light end.
struct Ramp
{
    Rgb Dark, Light;
};

constexpr int RAMP_COUNT = 4;
constexpr int RAMP_SHADES = 64;

// What a material looks like: its kind, its ramps (the main colour first, then the joints,
// then two accents that a kind may use: the door's iron and studs, the vault's rivets and
// brass) and the seed of its variation.
struct Look
{
    Kind Material = Kind::Flagstones;
    std::array<Ramp, RAMP_COUNT> Ramps = {};
    uint32_t Seed = 1;
};

// Palette indices, rows top first, and the 256 colours.
struct Picture
{
    int Width = 0, Height = 0;
    std::vector<uint8_t> Pixels;
    std::array<Rgb, 256> Palette = {};
};

// The material at a_Width x a_Height (powers of two from 8 to 256, else an empty picture).
Picture Make(const Look& a_Look, int a_Width, int a_Height);
// The palette of a look's ramps.
std::array<Rgb, 256> PaletteOf(const std::array<Ramp, RAMP_COUNT>& a_Ramps);
// The picture's pixels as blue, green and red bytes, rows top first.
std::vector<uint8_t> BgrPixels(const Picture& a_Picture);
} // namespace materials
