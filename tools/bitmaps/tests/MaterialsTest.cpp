// The generated material pictures: the same look gives the same bytes, sizes are the
// powers of two asked for, the colour key's index stays free, and a tiled picture shows
// no seam at its edges.
#include "Materials.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>

namespace
{
using materials::Kind;
using materials::Look;
using materials::Picture;

// The loops below test just the kinds listed here, so a new Kind has to be added by hand.
const Kind ALL_KINDS[] = {Kind::Flagstones, Kind::Brick, Kind::Plaster,    Kind::Planks,
                          Kind::Metal,      Kind::Grass, Kind::Water,      Kind::Ooze,
                          Kind::Ashlar,     Kind::Door,  Kind::TreadPlate, Kind::Vault};

// All but the kind and the seed is fixed, so two calls with the same arguments describe the same
// picture. The ramps differ clearly in colour and each runs from dark to light.
Look LookOf(Kind a_Kind, uint32_t a_Seed = 7)
{
    Look look;
    look.Material = a_Kind;
    look.Ramps = {{{{10, 20, 30}, {200, 180, 160}},
                   {{0, 0, 0}, {90, 80, 70}},
                   {{40, 10, 10}, {250, 120, 100}},
                   {{10, 40, 10}, {120, 250, 100}}}};
    look.Seed = a_Seed;
    return look;
}

// The kind's number, as an enum class has no printable name; it serves the failure messages.
std::string NameOf(Kind a_Kind)
{
    return std::to_string(static_cast<int>(a_Kind));
}

// Weighs red, green and blue 3 : 6 : 1 without dividing, so light runs from 0 to 2550. Works on
// the palette's colours, since neighbouring indices may belong to different ramps.
int Luminance(const Picture& a_Picture, int a_X, int a_Y)
{
    const materials::Rgb& c =
        a_Picture.Palette[a_Picture.Pixels[static_cast<size_t>(a_Y * a_Picture.Width + a_X)]];
    return 3 * c.Red + 6 * c.Green + c.Blue;
}

// The mean difference of light between column a_A and column a_B (rows when a_Rows).
double LineDifference(const Picture& a_Picture, int a_A, int a_B, bool a_Rows)
{
    // A row is compared along the width, a column along the height.
    const int length = a_Rows ? a_Picture.Width : a_Picture.Height;
    double sum = 0;
    for (int i = 0; i < length; ++i)
        sum += a_Rows ? std::abs(Luminance(a_Picture, i, a_A) - Luminance(a_Picture, i, a_B))
                      : std::abs(Luminance(a_Picture, a_A, i) - Luminance(a_Picture, a_B, i));
    return sum / length;
}

TEST(Materials, SameLookSameBytesOtherSeedOtherBytes)
{
    for (Kind kind : ALL_KINDS)
    {
        SCOPED_TRACE("kind " + NameOf(kind));
        const Picture first = materials::Make(LookOf(kind), 64, 64);
        const Picture again = materials::Make(LookOf(kind), 64, 64);
        EXPECT_EQ(first.Pixels, again.Pixels);
        // Only the seed changes, from 7 to 8, so a generator that ignored it would fail here.
        EXPECT_NE(first.Pixels, materials::Make(LookOf(kind, 8), 64, 64).Pixels);
        // A picture of one shade would read as no material at all.
        const auto [low, high] = std::minmax_element(first.Pixels.begin(), first.Pixels.end());
        // Compares palette indices, not colours: the highest and lowest used must lie at least 9
        // apart.
        EXPECT_GT(*high - *low, 8);
    }
}

TEST(Materials, SizesArePowersOfTwoTheDriverTakes)
{
    // The refused sizes each break one limit or more: 4 is too small, 512 too large, 48 no power
    // of two, and zero and negative sides must not reach an allocation.
    const struct
    {
        int Width, Height;
        bool Made;
    } CASES[] = {{8, 8, true},     {64, 64, true},  {128, 32, true}, {256, 256, true}, {4, 64, false},
                 {64, 512, false}, {48, 64, false}, {0, 0, false},   {-64, 64, false}};
    for (const auto& c : CASES)
        for (Kind kind : ALL_KINDS)
        {
            SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", kind " +
                         NameOf(kind));
            const Picture picture = materials::Make(LookOf(kind), c.Width, c.Height);
            // A refused size gives an empty picture with both sides 0, so callers can tell it by
            // its width.
            EXPECT_EQ(picture.Width, c.Made ? c.Width : 0);
            EXPECT_EQ(picture.Height, c.Made ? c.Height : 0);
            // The product is cast only for sizes that are made; -64 * 64 as size_t would be a huge
            // number.
            EXPECT_EQ(picture.Pixels.size(), c.Made ? static_cast<size_t>(c.Width * c.Height) : 0u);
        }
}

TEST(Materials, ColourKeyIndexStaysFree)
{
    for (Kind kind : ALL_KINDS)
        for (int size : {8, 64, 256})
        {
            const Picture picture = materials::Make(LookOf(kind), size, size);
            // Index 255 is kept for the colour key; a pixel that used it would turn into a hole.
            EXPECT_EQ(std::count(picture.Pixels.begin(), picture.Pixels.end(), 255), 0)
                << "kind " << NameOf(kind) << " at " << size;
        }
}

TEST(Materials, PaletteRunsEachRampFromDarkToLight)
{
    const Look look = LookOf(Kind::Brick);
    const auto palette = materials::PaletteOf(look.Ramps);
    for (int ramp = 0; ramp < materials::RAMP_COUNT; ++ramp)
    {
        // Ramp r takes the RAMP_SHADES entries from r * RAMP_SHADES on, and its last entry lies
        // just before the next ramp. Both ends must be the look's exact colours, so the blend has
        // to reach them without rounding off.
        const materials::Rgb& dark = palette[static_cast<size_t>(ramp * materials::RAMP_SHADES)];
        const materials::Rgb& light = palette[static_cast<size_t>((ramp + 1) * materials::RAMP_SHADES - 1)];
        EXPECT_EQ(dark.Red, look.Ramps[static_cast<size_t>(ramp)].Dark.Red);
        EXPECT_EQ(light.Blue, look.Ramps[static_cast<size_t>(ramp)].Light.Blue);
    }
}

// Across the wrap from the last column to the first (and row), light changes no more than
// between the most different neighbours inside; for the kinds without joints, no more
// than a few times the usual change.
TEST(Materials, TilesWithoutSeams)
{
    for (Kind kind : ALL_KINDS)
        for (bool rows : {false, true})
        {
            SCOPED_TRACE("kind " + NameOf(kind) + (rows ? ", rows" : ", columns"));
            const Picture picture = materials::Make(LookOf(kind), 64, 64);
            std::vector<double> inside;
            // A side of 64 has 63 neighbouring pairs inside; the pair 63 and 0 is left for the
            // wrap.
            for (int i = 0; i + 1 < 64; ++i)
                inside.push_back(LineDifference(picture, i, i + 1, rows));
            const double wrap = LineDifference(picture, 63, 0, rows);
            EXPECT_LE(wrap, *std::max_element(inside.begin(), inside.end()));
            // In the other kinds a joint may fall right on the edge, where a sharp change is no
            // seam, so they only get the looser bound above.
            const bool jointless = kind == Kind::Plaster || kind == Kind::Water || kind == Kind::Ooze;
            if (jointless)
            {
                // Without joints no line should stand out, so the wrap is held to three times the
                // mean change; a single strong pair inside cannot hide a seam here.
                EXPECT_LE(wrap, 3 * std::accumulate(inside.begin(), inside.end(), 0.0) / inside.size());
            }
        }
}

TEST(Materials, BgrPixelsFollowThePalette)
{
    const Picture picture = materials::Make(LookOf(Kind::Metal), 8, 8);
    const std::vector<uint8_t> bgr = materials::BgrPixels(picture);
    ASSERT_EQ(bgr.size(), picture.Pixels.size() * 3);
    // The last pixel is checked because it also shows that the conversion runs to the end with
    // three bytes a pixel.
    const materials::Rgb& last = picture.Palette[picture.Pixels.back()];
    EXPECT_EQ(bgr[bgr.size() - 3], last.Blue);
    EXPECT_EQ(bgr[bgr.size() - 2], last.Green);
    EXPECT_EQ(bgr[bgr.size() - 1], last.Red);
}
} // namespace
