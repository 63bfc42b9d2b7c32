// The shows of the demo level: a save point whose beams rise when the hero reaches it and a
// spout of sparks on the floor; the bitmaps and sounds of the save point, the spout, the
// teleporter and the fairy.
#include "DemoContent.h"
#include "DemoSounds.h"

#include "BmpWriter.h"
#include "ZephFileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace democontent
{
namespace
{
constexpr int SHOW_BITMAP_SIZE = 32;

struct SShowBitmap
{
    const char* m_Name;      // colour bitmap
    const char* m_AlphaName; // its alpha twin
    uint8_t m_Red, m_Green, m_Blue;
    bool m_Beam; // a vertical band instead of a round glow
};

constexpr SShowBitmap SHOW_BITMAPS[] = {
    {"energybeam.bmp", "energybeam_a.bmp", 150, 220, 255, true},
    {"blast.bmp", "blast_a.bmp", 255, 190, 90, false},
    {"fleuri.bmp", "fleuri_a.bmp", 255, 255, 220, false},
    {"spark8.bmp", "spark8_a.bmp", 255, 255, 255, false},
    {"fleurL8.bmp", "fleurL8_A.bmp", 255, 240, 120, false},
    {"fleurL7.bmp", "fleurL7_a.bmp", 255, 150, 220, false},
    {"star.bmp", "star_a.bmp", 255, 255, 200, false},
    {"PTrail.bmp", "PTrail_a.bmp", 255, 255, 120, true},
};

// The sounds of the save point (its beams), the teleporter (its six slots) and the
// fairy (its six slots).
constexpr const char* SHOW_SOUNDS[] = {"Magiev10.wav", "Magiev18.wav", "Magiev1.wav",  "LV2snd7.wav",
                                       "Bonus2.wav",   "Bonus3.wav",   "Magiev17.wav", "Gri5fx11.wav",
                                       "Magiev12.wav", "IdleFee1.wav"};

// How bright the picture is at (x, y): a round fall-off, or a band across x whose ends
// along y fade too.
float Light(const SShowBitmap& a_Bitmap, int a_X, int a_Y)
{
    const float middle = (SHOW_BITMAP_SIZE - 1) * 0.5f;
    const float dx = std::fabs(static_cast<float>(a_X) - middle) / middle;
    const float dy = std::fabs(static_cast<float>(a_Y) - middle) / middle;
    const float light = a_Bitmap.m_Beam ? (1.0f - dx) * (1.0f - dy * dy) : 1.0f - std::hypot(dx, dy);
    return std::clamp(light, 0.0f, 1.0f);
}

std::vector<unsigned char> ShowBitmap(const SShowBitmap& a_Bitmap, bool a_Alpha)
{
    bmp::Image image;
    image.Width = image.Height = SHOW_BITMAP_SIZE;
    for (int y = 0; y < SHOW_BITMAP_SIZE; ++y)
        for (int x = 0; x < SHOW_BITMAP_SIZE; ++x)
        {
            const float light = Light(a_Bitmap, x, y);
            if (a_Alpha)
                image.Pixels.insert(image.Pixels.end(), 3, static_cast<uint8_t>(255.0f * light));
            else
                image.Pixels.insert(image.Pixels.end(), {static_cast<uint8_t>(a_Bitmap.m_Blue * light),
                                                         static_cast<uint8_t>(a_Bitmap.m_Green * light),
                                                         static_cast<uint8_t>(a_Bitmap.m_Red * light)});
        }
    return bmp::Write(image);
}

} // namespace

std::vector<worldfiles::Entity> DemoShowEntities()
{
    return {
        worldfiles::Typedef(
            "SavePoint", {{"origin", "point"}, {"name", "string"}, {"group", "string"}, {"enabled", "int"}}),
        worldfiles::Typedef("EffectSpoutEntity", {{"name", "string"},
                                                  {"secondname", "string"},
                                                  {"origin", "point"},
                                                  {"lifetime", "float"},
                                                  {"color1", "point"},
                                                  {"color2", "point"},
                                                  {"colorcycle", "int"},
                                                  {"mindelay", "float"},
                                                  {"maxdelay", "float"},
                                                  {"minlife", "float"},
                                                  {"maxlife", "float"},
                                                  {"enabled", "int"},
                                                  {"scale", "float"},
                                                  {"sizepercentagestart", "float"},
                                                  {"sizepercentageend", "float"},
                                                  {"alphapercentagestart", "float"},
                                                  {"alphapercentageend", "float"},
                                                  {"startradius", "float"},
                                                  {"minspeed", "float"},
                                                  {"maxspeed", "float"},
                                                  {"bitmapfilename", "string"},
                                                  {"alphabitmapfilename", "string"},
                                                  {"minangle", "float"},
                                                  {"maxangle", "float"},
                                                  {"gravity", "float"},
                                                  {"target", "TargetPoint"}}),
        // Left of the start; the level script switches it on when the hero walks in.
        {{"classname", "SavePoint"}, {"origin", "-36 -100 70"}, {"name", "Bewaarplek"}, {"enabled", "0"}},
        // Right of it, a fountain of sparks from the floor, swinging from gold to red.
        {{"classname", "EffectSpoutEntity"},
         {"name", "Fontein"},
         {"origin", "60 -126 60"},
         {"lifetime", "0"},
         {"color1", "255 220 80"},
         {"color2", "255 60 20"},
         {"colorcycle", "1"},
         {"mindelay", "0.1"},
         {"maxdelay", "0.3"},
         {"minlife", "1.5"},
         {"maxlife", "2.5"},
         {"enabled", "1"},
         {"scale", "1"},
         {"sizepercentagestart", "60"},
         {"sizepercentageend", "20"},
         {"alphapercentagestart", "100"},
         {"alphapercentageend", "0"},
         {"startradius", "4"},
         {"minspeed", "10"},
         {"maxspeed", "14"},
         {"bitmapfilename", "spark8.bmp"},
         {"alphabitmapfilename", "spark8_a.bmp"},
         {"minangle", "0"},
         {"maxangle", "20"},
         {"gravity", "1"}},
    };
}

bool WriteShowFiles()
{
    bool ok = true;
    for (const SShowBitmap& bitmap : SHOW_BITMAPS)
    {
        ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(bitmap.m_Name),
                             [&] { return ShowBitmap(bitmap, false); });
        ok &= WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName(bitmap.m_AlphaName),
                             [&] { return ShowBitmap(bitmap, true); });
    }
    for (const char* sound : SHOW_SOUNDS)
        ok &= WriteIfMissing(ZEPH_SOUNDS_FOLDER.GetFullFileName(sound), [&] { return DemoSound(sound); });
    return ok;
}
} // namespace democontent
