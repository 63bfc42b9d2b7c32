// The effect objects of the demo level: the level's music "muziek" with a tone for each
// mood, and a bullet hole on a wall; the five bullet-hole bitmaps, whose palette index
// 255 is the transparent surround; the beams' sounds and the actors that beams and broken
// actors place.
#include "DemoContent.h"

#include "ActorFiles.h"
#include "BmpWriter.h"
#include "EffectEntities.h"
#include "WaveWriter.h"
#include "ZephDecal.h"
#include "ZephFileSystem.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>

namespace democontent
{
namespace
{
constexpr uint32_t MUSIC_RATE = 11025;
constexpr int HOLE_SIZE = 16;
constexpr uint8_t HOLE_KEY = 255;

struct SMood
{
    const char* m_Key;      // of the "EffectMusic" declaration; null for other sounds
    const char* m_FileName; // in the sounds folder
    double m_Root;          // Hz
    double m_Seconds;
};

// Looping moods last a few seconds; shock and victory play once.
constexpr SMood MOODS[] = {
    {"action", "MuziekAction.wav", 330.0, 2.0},   {"ambient", "MuziekAmbient.wav", 220.0, 4.0},
    {"careful", "MuziekCareful.wav", 247.0, 3.0}, {"eerie", "MuziekEerie.wav", 185.0, 3.0},
    {"shock", "MuziekShock.wav", 440.0, 1.0},     {"special", "MuziekSpecial.wav", 294.0, 3.0},
    {"victory", "MuziekVictory.wav", 392.0, 1.5}};

// The beams' sounds, which they name by file: the trigger's chime and the laser's hum.
constexpr SMood BEAM_SOUNDS[] = {{nullptr, "pickupweaponpart.wav", 880.0, 0.3},
                                 {nullptr, "loopbzzt.wav", 110.0, 1.0}};

// The trip bomb and its detector that a beam of type 1 or 2 places at its ends, and the
// default piece that a broken actor throws.
const char* const PLACED_ACTORS[] = {"trip_bomb.act", "trip_detect.act", "particle.act"};

// A soft fifth on the root, 8-bit mono, that starts and ends at zero so that it loops
// without a click.
std::vector<unsigned char> MoodWave(const SMood& a_Mood)
{
    const auto count = static_cast<uint32_t>(MUSIC_RATE * a_Mood.m_Seconds);
    sounds::Bytes samples;
    for (uint32_t i = 0; i < count; ++i)
    {
        const double t = double(i) / MUSIC_RATE;
        const double envelope = std::sin(M_PI * double(i) / count);
        const double value = envelope * (std::sin(2.0 * M_PI * a_Mood.m_Root * t) +
                                         0.5 * std::sin(2.0 * M_PI * a_Mood.m_Root * 1.5 * t));
        samples.push_back(uint8_t(128.0 + 30.0 * value));
    }
    return sounds::PcmWave(1, MUSIC_RATE, 8, samples);
}

// A dark hole with a lighter rim on the transparent palette index 255; a_Shade tells the
// five apart.
std::vector<unsigned char> BulletHole(int a_Shade)
{
    bmp::Image image;
    image.Width = image.Height = HOLE_SIZE;
    image.BitCount = 8;
    image.Palette.assign(256, 0x00FF00FF);
    for (uint32_t grey = 0; grey < HOLE_KEY; ++grey)
        image.Palette[grey] = grey << 16 | grey << 8 | grey;
    const double centre = (HOLE_SIZE - 1) / 2.0;
    for (int y = 0; y < HOLE_SIZE; ++y)
        for (int x = 0; x < HOLE_SIZE; ++x)
        {
            const double r = std::hypot(x - centre, y - centre);
            const uint8_t index = r < 3.0   ? uint8_t(10 + a_Shade * 4)
                                  : r < 6.0 ? uint8_t(90 + a_Shade * 10)
                                            : HOLE_KEY;
            image.Pixels.push_back(index);
        }
    return bmp::Write(image);
}

std::string Origin(float a_X, float a_Y, float a_Z)
{
    return std::to_string(a_X) + " " + std::to_string(a_Y) + " " + std::to_string(a_Z);
}
} // namespace

std::vector<worldfiles::Entity> EffectObjectEntities()
{
    worldfiles::Entity music = {
        {"classname", "EffectMusic"}, {"origin", Origin(0, 0, 64)}, {"name", "muziek"},  {"enabled", "1"},
        {"crossfade", "1"},           {"fadeintime", "2"},          {"fadeouttime", "2"}};
    for (const SMood& mood : MOODS)
        music.emplace_back(mood.m_Key, mood.m_FileName);
    // A bullet hole on the wall that the player faces at the start, the nearest to this point.
    const worldfiles::Entity decal = {{"classname", "EffectDecalEntity"},
                                      {"name", "Kogelgat"},
                                      {"bitmapfilename", BITMAP_BULLETHOLE_WALL.GetName()},
                                      {"colorkey", "1"},
                                      {"origin", Origin(-60, -90, 20)},
                                      {"enabled", "1"},
                                      {"OriginPlacement", "3"},
                                      {"surfacedistance", "0.64"},
                                      {"height", "16"},
                                      {"width", "16"},
                                      {"alpha", "255"},
                                      {"color", "255 255 255"}};
    return {worldfiles::EffectMusicTypedef(), worldfiles::EffectDecalTypedef(),
            worldfiles::TargetPointTypedef(), music, decal};
}

bool WriteEffectObjectFiles()
{
    bool ok = true;
    for (const std::span<const SMood> tones :
         {std::span<const SMood>(MOODS), std::span<const SMood>(BEAM_SOUNDS)})
        for (const SMood& mood : tones)
            ok &= WriteIfMissing(ZEPH_SOUNDS_FOLDER.GetFullFileName(mood.m_FileName),
                                 [&] { return MoodWave(mood); });
    for (const char* actor : PLACED_ACTORS)
        ok &= WriteIfMissing(ZEPH_ACTORS_FOLDER.GetFullFileName(actor),
                             []
                             {
                                 const std::string bytes = actorfiles::WriteActor(actorfiles::SampleActor());
                                 return std::vector<unsigned char>(bytes.begin(), bytes.end());
                             });
    const CZeph3DBitmapFileName* holes[] = {&BITMAP_BULLETHOLE_WALL, &BITMAP_BULLETHOLE_WALL2,
                                            &BITMAP_BULLETHOLE3D_WALL, &BITMAP_BULLETHOLE3D_WALL2,
                                            &BITMAP_BULLETHOLE3D_WALL3};
    for (int shade = 0; shade < 5; ++shade)
        ok &= WriteIfMissing(holes[shade]->GetFolder().GetFullFileName(holes[shade]->GetName()),
                             [&] { return BulletHole(shade); });
    return ok;
}
} // namespace democontent
