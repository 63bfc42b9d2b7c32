// The demo level's effect objects (a corona in front of the lift, an ooze dripping beside
// it), the corona's round glow and the bitmaps that effect entities name: beams, bolts,
// oozes and rain.
#include "DemoContent.h"

#include "ZephFileSystem.h"

#include "BmpWriter.h"

#include "PathPoints.h"

#include <algorithm>
#include <cmath>

namespace democontent
{
namespace
{
// Bitmaps that effects load by the names their entities or their code give.
const char* const EFFECT_BITMAPS[] = {"Electric",  "Electricwave", "beam",      "Raindrop1",
                                      "Raindrop2", "Raindrop3",    "Raindrop4", "Raindrop5"};
constexpr int GLOW_SIZE = 32;

// A round glow of the corona: warm white at the middle, fading to nothing at the rim;
// the alpha bitmap carries the same fall-off in grey.
std::vector<unsigned char> GlowBitmap(bool a_Alpha)
{
    bmp::Image image;
    image.Width = image.Height = GLOW_SIZE;
    const float middle = (GLOW_SIZE - 1) * 0.5f;
    for (int y = 0; y < GLOW_SIZE; ++y)
        for (int x = 0; x < GLOW_SIZE; ++x)
        {
            const float distance = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle);
            const float light = std::clamp(1.0f - distance / middle, 0.0f, 1.0f);
            const auto level = [&](float a_Full)
            { return static_cast<unsigned char>(a_Full * light * light); };
            if (a_Alpha)
                image.Pixels.insert(image.Pixels.end(), 3, level(255.0f));
            else
                image.Pixels.insert(image.Pixels.end(), {level(200.0f), level(240.0f), level(255.0f)});
        }
    return bmp::Write(image);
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
         {"DropSize", "20"},
         {"IntervalMin", "0.5"},
         {"IntervalMax", "2"},
         {"bitmapfilename", "Raindrop1.bmp"},
         {"alphabitmapfilename", "Raindrop1_a.bmp"},
         {"enabled", "1"}},
    };
}

bool WriteEffectBitmaps()
{
    bool ok =
        WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("Coreff.bmp"), [] { return GlowBitmap(false); }) &&
        WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("Coreff_a.bmp"), [] { return GlowBitmap(true); });
    for (const char* name : EFFECT_BITMAPS)
        for (const std::string& file : {std::string(name) + ".bmp", std::string(name) + "_a.bmp"})
            ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(file), [&] { return DemoBitmap(file); });
    return ok;
}
} // namespace democontent
