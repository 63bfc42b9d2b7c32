// The demo level's effect objects (a corona in front of the lift, an ooze dripping beside
// it) and the bitmaps that effect entities name: beams, bolts, oozes and rain.
#include "DemoContent.h"

#include "ZephFileSystem.h"

#include "PathPoints.h"

namespace democontent
{
namespace
{
// Bitmaps that effects load by the names their entities or their code give.
const char* const EFFECT_BITMAPS[] = {"Electric",  "Electricwave", "beam",      "Raindrop1",
                                      "Raindrop2", "Raindrop3",    "Raindrop4", "Raindrop5"};
} // namespace

std::vector<worldfiles::Entity> EffectEntities()
{
    return {
        worldfiles::Typedef("EffectCoronaEntity", {{"name", "string"},
                                                   {"group", "string"},
                                                   {"origin", "point"},
                                                   {"enabled", "int"},
                                                   {"RadiusMin", "float"},
                                                   {"RadiusMax", "float"},
                                                   {"RadiusDistanceMin", "float"},
                                                   {"RadiusDistanceMax", "float"},
                                                   {"FadeTime", "float"},
                                                   {"color", "color"},
                                                   {"alphabitmapfilename", "string"}}),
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
    bool ok = true;
    for (const char* name : EFFECT_BITMAPS)
        for (const std::string& file : {std::string(name) + ".bmp", std::string(name) + "_a.bmp"})
            ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(file), [&] { return DemoBitmap(file); });
    return ok;
}
} // namespace democontent
