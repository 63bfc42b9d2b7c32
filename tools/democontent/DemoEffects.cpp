// The demo level's effect objects (a corona in front of the lift, an ooze dripping beside
// it, a spot that spits sparks), the corona's round glow, the standard explosion's
// fireball frames and the bitmaps that effect entities name: beams, bolts, ooze drops and
// rain, and the sparks' flares and streak.
#include "DemoContent.h"

#include "ZephFileSystem.h"

#include "BmpWriter.h"

#include "PathPoints.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace democontent
{
namespace
{
// Bitmaps that effects load by the names their entities or their code give.
const char* const EFFECT_BITMAPS[] = {"Electric", "Electricwave", "beam"};
constexpr int RAINDROP_KINDS = 5;
constexpr int RAINDROP_SIZE = 16;
constexpr int ROUND_SIZE = 32;
constexpr int OOZE_DROP_SIZE = 16;
// The spark flares and the streak that every spark draws; the shots name the same flares.
constexpr int SPARK_FLARES = 10;
constexpr int SPARK_SIZE = 16;
constexpr int FIREBALL_FRAMES = 8;
// The shots' small explosions draw their frames at a fraction of the fireball's size, so
// their pictures are larger.
constexpr int BURST_SIZE = 64;

// A colour for a light level from 0 (the rim) to 1 (the middle) of a frame.
using ShadeFunc = std::array<float, 3> (*)(float a_Light, int a_Frame);

// A round picture that fades from its middle to its rim.
std::vector<unsigned char> RoundBitmap(ShadeFunc a_Shade, int a_Frame, int a_Size = ROUND_SIZE)
{
    bmp::Image image;
    image.Width = image.Height = a_Size;
    const float middle = static_cast<float>(a_Size - 1) * 0.5f;
    for (int y = 0; y < a_Size; ++y)
        for (int x = 0; x < a_Size; ++x)
        {
            const float distance = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle);
            const std::array<float, 3> rgb =
                a_Shade(std::clamp(1.0f - distance / middle, 0.0f, 1.0f), a_Frame);
            image.Pixels.insert(image.Pixels.end(),
                                {static_cast<unsigned char>(rgb[2]), static_cast<unsigned char>(rgb[1]),
                                 static_cast<unsigned char>(rgb[0])});
        }
    return bmp::Write(image);
}

// A raindrop: a thin pale streak down the middle, longer for the later kinds, fading at its
// top; its alpha twin the streak's shape, clear around it.
std::vector<unsigned char> RaindropBitmap(int a_Kind, bool a_Alpha)
{
    bmp::Image image;
    image.Width = image.Height = RAINDROP_SIZE;
    image.TopDown = true;
    const float middle = (RAINDROP_SIZE - 1) * 0.5f;
    const int top = RAINDROP_SIZE / 2 - 2 * a_Kind;
    for (int y = 0; y < RAINDROP_SIZE; ++y)
        for (int x = 0; x < RAINDROP_SIZE; ++x)
        {
            const float across =
                std::clamp(1.0f - std::fabs(static_cast<float>(x) - middle) / 1.5f, 0.0f, 1.0f);
            const float along =
                y < top ? 0.0f : static_cast<float>(y - top + 1) / static_cast<float>(RAINDROP_SIZE - top);
            const float level = across * along;
            const auto channel = [&](float a_Full) { return static_cast<unsigned char>(a_Full * level); };
            if (a_Alpha)
                image.Pixels.insert(image.Pixels.end(), 3, channel(220));
            else
                image.Pixels.insert(image.Pixels.end(), {channel(255), channel(230), channel(200)});
        }
    return bmp::Write(image);
}

std::array<float, 3> Grey(float a_Level)
{
    return {255.0f * a_Level, 255.0f * a_Level, 255.0f * a_Level};
}

// The corona's glow: warm white, fading out towards the rim.
std::array<float, 3> GlowShade(float a_Light, int /*a_Frame*/)
{
    const float level = a_Light * a_Light;
    return {255.0f * level, 240.0f * level, 200.0f * level};
}

std::array<float, 3> GlowAlpha(float a_Light, int /*a_Frame*/)
{
    return Grey(a_Light * a_Light);
}

// An ooze drop: a bright green bead with a pale glint, opaque over most of its round.
std::array<float, 3> OozeDropShade(float a_Light, int /*a_Frame*/)
{
    const float glint = a_Light * a_Light * a_Light;
    return {60.0f + 160.0f * glint, 200.0f + 55.0f * glint, 40.0f + 140.0f * glint};
}

std::array<float, 3> OozeDropAlpha(float a_Light, int /*a_Frame*/)
{
    return Grey(std::min(1.0f, 3.0f * a_Light));
}

// A spark's flare: a white-hot core in a yellow to orange halo, the tint a little
// different for each of the ten; opaque over its core.
std::array<float, 3> SparkShade(float a_Light, int a_Flare)
{
    const float core = std::min(1.0f, 1.6f * a_Light);
    const float warmth = static_cast<float>(a_Flare) / (SPARK_FLARES - 1);
    return {255.0f * core, (250.0f - 50.0f * warmth * (1.0f - a_Light)) * core,
            (235.0f - 150.0f * (1.0f - a_Light)) * core};
}

std::array<float, 3> SparkAlpha(float a_Light, int /*a_Flare*/)
{
    return Grey(std::min(1.0f, 2.0f * a_Light));
}

// The fireball: a yellow core in an orange body with a red rim, darkening frame by frame
// as it burns out; opaque over its inner part.
std::array<float, 3> FireballShade(float a_Light, int a_Frame)
{
    const float burn = 1.0f - 0.06f * static_cast<float>(a_Frame);
    return {255.0f * burn, (60.0f + 190.0f * a_Light) * burn, 120.0f * a_Light * a_Light * a_Light * burn};
}

std::array<float, 3> FireballAlpha(float a_Light, int /*a_Frame*/)
{
    return Grey(std::min(1.0f, 2.0f * a_Light));
}

// The shots' bursts: a white core in the family's colour, burning out frame by frame.
template <int RED, int GREEN, int BLUE> std::array<float, 3> BurstShade(float a_Light, int a_Frame)
{
    const float burn = 1.0f - 0.08f * static_cast<float>(a_Frame);
    const float core = a_Light * a_Light;
    const auto mix = [&](int a_Colour) { return (a_Colour + (255.0f - a_Colour) * core) * burn; };
    return {mix(RED), mix(GREEN), mix(BLUE)};
}

struct SBurstFamily
{
    const char* m_Format; // the frame names, numbered 1 to 8
    ShadeFunc m_Shade;
};
const SBurstFamily BURST_FAMILIES[] = {{"expl_gen%02d.bmp", BurstShade<120, 255, 90>},
                                       {"expl_gen%02d_yel.bmp", BurstShade<255, 220, 40>},
                                       {"expl_gen%02d_Red.bmp", BurstShade<255, 50, 30>}};

bool WriteBurstFrames()
{
    bool ok = true;
    for (int frame = 0; frame < FIREBALL_FRAMES; ++frame)
    {
        char name[32];
        for (const SBurstFamily& family : BURST_FAMILIES)
        {
            std::snprintf(name, sizeof(name), family.m_Format, frame + 1);
            ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(name),
                                 [&] { return RoundBitmap(family.m_Shade, frame, BURST_SIZE); });
        }
        std::snprintf(name, sizeof(name), "expl_gen_A_%02d.bmp", frame + 1);
        ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(name),
                             [&] { return RoundBitmap(FireballAlpha, frame, BURST_SIZE); });
    }
    return ok;
}
} // namespace

worldfiles::Entity DemoCoronaTypedef()
{
    return worldfiles::Typedef("EffectCoronaEntity", {{"name", "string"},
                                                      {"group", "string"},
                                                      {"origin", "point"},
                                                      {"enabled", "int"},
                                                      {"RadiusMin", "float"},
                                                      {"RadiusMax", "float"},
                                                      {"RadiusDistanceMin", "float"},
                                                      {"RadiusDistanceMax", "float"},
                                                      {"FadeTime", "float"},
                                                      {"color", "color"},
                                                      {"alphabitmapfilename", "string"}});
}

std::vector<worldfiles::Entity> EffectEntities()
{
    return {
        DemoCoronaTypedef(),
        {{"classname", "EffectCoronaEntity"},
         {"name", "LiftGlow"},
         {"origin", "0 -60 40"},
         {"enabled", "1"},
         {"RadiusMin", "4"},
         {"RadiusMax", "12"},
         {"RadiusDistanceMin", "64"},
         {"RadiusDistanceMax", "512"},
         {"FadeTime", "0.5"},
         {"color", "255 200 120"},
         {"alphabitmapfilename", "Coreff_a.bmp"}},
        worldfiles::Typedef("EffectDripOoze", {{"origin", "point"},
                                               {"name", "string"},
                                               {"group", "string"},
                                               {"DropSize", "float"},
                                               {"IntervalMin", "float"},
                                               {"IntervalMax", "float"},
                                               {"bitmapfilename", "string"},
                                               {"alphabitmapfilename", "string"},
                                               {"enabled", "int"}}),
        {{"classname", "EffectDripOoze"},
         {"origin", "48 -20 60"},
         {"name", "CeilingOoze"},
         {"DropSize", "12"},
         {"IntervalMin", "0.5"},
         {"IntervalMax", "2"},
         {"bitmapfilename", "OozeDrop.bmp"},
         {"alphabitmapfilename", "OozeDrop_a.bmp"},
         {"enabled", "1"}},
        worldfiles::Typedef("EffectSparkEntity", {{"name", "string"},
                                                  {"group", "string"},
                                                  {"origin", "point"},
                                                  {"enabled", "int"},
                                                  {"Type", "int"}}),
        {{"classname", "EffectSparkEntity"},
         {"name", "BrokenCable"},
         {"origin", "4 -62 84"},
         {"enabled", "1"},
         {"Type", "1"}},
    };
}

bool WriteEffectBitmaps()
{
    bool ok = WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("Coreff.bmp"),
                             [] { return RoundBitmap(GlowShade, 0); }) &&
              WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("Coreff_a.bmp"),
                             [] { return RoundBitmap(GlowAlpha, 0); });
    for (int frame = 0; frame < FIREBALL_FRAMES; ++frame)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "Explosie%02d", frame + 1);
        ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(std::string(name) + ".bmp"),
                             [&] { return RoundBitmap(FireballShade, frame); }) &&
              WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(std::string(name) + "_a.bmp"),
                             [&] { return RoundBitmap(FireballAlpha, frame); });
    }
    for (int flare = 0; flare < SPARK_FLARES; ++flare)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "%02d.bmp", flare + 1);
        ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(std::string("Spark_") + name),
                             [&] { return RoundBitmap(SparkShade, flare, SPARK_SIZE); }) &&
              WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(std::string("Spark_A_") + name),
                             [&] { return RoundBitmap(SparkAlpha, flare, SPARK_SIZE); });
    }
    ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("spark.bmp"),
                         [] { return RoundBitmap(SparkShade, 0, SPARK_SIZE); }) &&
          WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("spark_a.bmp"),
                         [] { return RoundBitmap(SparkAlpha, 0, SPARK_SIZE); });
    ok &= WriteBurstFrames() &&
          WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("OozeDrop.bmp"),
                         [] { return RoundBitmap(OozeDropShade, 0, OOZE_DROP_SIZE); }) &&
          WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("OozeDrop_a.bmp"),
                         [] { return RoundBitmap(OozeDropAlpha, 0, OOZE_DROP_SIZE); });
    for (int kind = 0; kind < RAINDROP_KINDS; ++kind)
    {
        const std::string name = "Raindrop" + std::to_string(kind + 1);
        ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(name + ".bmp"),
                             [&] { return RaindropBitmap(kind, false); }) &&
              WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(name + "_a.bmp"),
                             [&] { return RaindropBitmap(kind, true); });
    }
    for (const char* name : EFFECT_BITMAPS)
    {
        const std::string colour = std::string(name) + ".bmp";
        ok &=
            WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(colour), [&] { return DemoBitmap(colour); }) &&
            WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(std::string(name) + "_a.bmp"),
                           DemoSpriteAlpha);
    }
    return ok;
}
} // namespace democontent
