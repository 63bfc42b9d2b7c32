// The menu's sounds and movies: a short tone for every voice sample the screens play,
// the looping music "MenuMuz.WAV", and the leader, intro and outro movies of one second.
#include "DemoContent.h"

#include "AviWriter.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace democontent
{
namespace
{
constexpr uint32_t VOICE_RATE = 22050;
constexpr double PI = 3.14159265358979323846;

const char* const VOICES[] = {
    "KDMn1",    "KDMn3",    "KDMn4",    "KDMn5",    "KDMn6",    "KDMn9",    "KDMn10",   "KDMn11",
    "KDMn12",   "KDMn13",   "KDMn30",   "KDMn32",   "KDMn43",   "KdMn2",    "KdMn7",    "KdMn8",
    "KdMn15",   "KdMn16",   "KdMn20",   "KdMn38",   "KdMn39",   "KdMn40",   "KdMn41",   "KdMn42",
    "Mn_In01",  "Mn_In02",  "Mn_In03",  "Mn_In04",  "Mn_In05",  "Mn_In08",  "Mn_In09",  "Mn_Kdo02",
    "Mn_Kdo03", "Mn_Kdo04", "Mn_kdo21", "Mn_kdo23", "Mn_kdo24", "Mn_Kdo26", "Mn_Kdo27", "Mn_Kdo28"};

struct MovieLook
{
    const char* Name;
    uint8_t Red, Green, Blue;
};
const MovieLook MOVIES[] = {{"Leader", 200, 40, 40}, {"Intro", 40, 160, 60}, {"Outro", 40, 60, 200}};
constexpr int MOVIE_WIDTH = 160;
constexpr int MOVIE_HEIGHT = 120;
constexpr uint32_t MOVIE_FPS = 10;

// 16-bit mono sine of the pitch, faded in and out.
std::vector<unsigned char> Tone(double a_Hertz, double a_Seconds)
{
    const int count = int(VOICE_RATE * a_Seconds);
    std::vector<unsigned char> samples;
    samples.reserve(size_t(count) * 2);
    for (int i = 0; i < count; ++i)
    {
        const double fade = std::min(1.0, std::min(i, count - i) / 400.0);
        const auto value = int16_t(8000 * fade * std::sin(2 * PI * a_Hertz * i / VOICE_RATE));
        samples.push_back(uint8_t(value & 0xFF));
        samples.push_back(uint8_t((value >> 8) & 0xFF));
    }
    return sounds::PcmWave(1, VOICE_RATE, 16, samples);
}

// One second of a colour bar sweeping over the frame, 24 bits, rows padded to four bytes.
std::vector<unsigned char> MovieBytes(const MovieLook& a_Look)
{
    movies::Movie movie;
    movie.Width = MOVIE_WIDTH;
    movie.Height = MOVIE_HEIGHT;
    movie.FramesPerSecond = MOVIE_FPS;
    const int rowBytes = (MOVIE_WIDTH * 3 + 3) / 4 * 4;
    for (uint32_t frame = 0; frame < MOVIE_FPS; ++frame)
    {
        std::vector<uint8_t> pixels(size_t(rowBytes) * MOVIE_HEIGHT, 0);
        const int barLeft = int(frame) * MOVIE_WIDTH / int(MOVIE_FPS);
        for (int y = 0; y < MOVIE_HEIGHT; ++y)
            for (int x = barLeft; x < barLeft + MOVIE_WIDTH / int(MOVIE_FPS); ++x)
            {
                uint8_t* pixel = &pixels[size_t(y) * rowBytes + size_t(x) * 3];
                pixel[0] = a_Look.Blue;
                pixel[1] = a_Look.Green;
                pixel[2] = a_Look.Red;
            }
        movie.Frames.push_back(std::move(pixels));
    }
    return movies::Write(movie);
}
} // namespace

bool WriteMenuMedia()
{
    bool ok = true;
    int pitch = 0;
    for (const char* voice : VOICES)
    {
        const double hertz = 330.0 + 20.0 * pitch++;
        ok &= WriteIfMissing(std::string(".\\Sound\\") + voice + ".WAV", [=] { return Tone(hertz, 0.3); });
    }
    ok &= WriteIfMissing(".\\Sound\\MenuMuz.WAV", [] { return Tone(220.0, 2.0); });
    for (const MovieLook& look : MOVIES)
        ok &= WriteIfMissing(std::string(".\\") + look.Name + ".avi", [&] { return MovieBytes(look); });
    return ok;
}
} // namespace democontent
