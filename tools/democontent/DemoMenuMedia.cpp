// The menu's sounds and movies: every voice sample the screens play speaks its Dutch line
// (a short tone where no speech synthesiser is there), the looping music "MenuMuz.WAV",
// and the leader, intro and outro movies filmed in the demo's levels by the game
// ("levelmovies" beside democontent; a sweeping colour bar where it cannot film).
#include "DemoContent.h"
#include "DemoMenuVoices.h"
#include "DemoPrograms.h"
#include "DemoSpeech.h"

#include "AviWriter.h"
#include "WaveWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace democontent
{
namespace
{
constexpr uint32_t VOICE_RATE = 22050;
constexpr double PI = 3.14159265358979323846;

struct MovieLook
{
    const char* Name;
    uint8_t Red, Green, Blue;
};
const MovieLook MOVIES[] = {{"Leader", 200, 40, 40}, {"Intro", 40, 160, 60}, {"Outro", 40, 60, 200}};
constexpr int MOVIE_WIDTH = 160;
constexpr int MOVIE_HEIGHT = 120;
constexpr uint32_t MOVIE_FPS = 10;
constexpr const char* FILMING_PROGRAM = "levelmovies";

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

// One second of a colour bar sweeping over the frame, 24 bits, rows padded to four bytes:
// the movie where the game could not film one.
std::vector<unsigned char> ColourBarMovie(const MovieLook& a_Look)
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

std::string MovieFile(const MovieLook& a_Look)
{
    return std::string(".\\") + a_Look.Name + ".avi";
}

std::string VoiceFile(const SMenuVoice& a_Voice)
{
    return std::string(".\\Sound\\") + a_Voice.m_Name + ".WAV";
}

// Every missing voice speaks its line; one that cannot be spoken gets a tone of its own.
bool WriteVoices()
{
    std::vector<const SMenuVoice*> missing;
    std::vector<SLine> lines;
    for (const SMenuVoice& voice : MenuVoices())
        if (!GameFileExists(VoiceFile(voice)))
        {
            missing.push_back(&voice);
            lines.push_back({voice.m_Line, voice.m_Speaker});
        }
    const std::vector<std::optional<std::vector<unsigned char>>> spoken = SpeakDutch(lines);
    bool ok = true;
    int unspoken = 0;
    for (size_t index = 0; index < missing.size(); ++index)
    {
        if (!spoken[index])
            ++unspoken;
        const double hertz = 330.0 + 20.0 * double(missing[index] - MenuVoices().data());
        ok &= WriteGameFile(VoiceFile(*missing[index]), spoken[index] ? *spoken[index] : Tone(hertz, 0.3));
    }
    if (unspoken > 0)
        std::printf("democontent: %d voices could not be spoken (is espeak-ng installed?); they are tones\n",
                    unspoken);
    return ok;
}
} // namespace

bool WriteMenuMedia()
{
    const bool ok = WriteVoices();
    return WriteIfMissing(".\\Sound\\MenuMuz.WAV", [] { return Tone(220.0, 2.0); }) && ok;
}

std::vector<pid_t> StartMenuMovies(bool a_Film)
{
    const std::string program = OwnProgramFolder() + "/" + FILMING_PROGRAM;
    std::vector<pid_t> filming;
    for (const MovieLook& look : MOVIES)
        filming.push_back(!a_Film || GameFileExists(MovieFile(look)) ? 0
                                                                     : StartProgram(program, {look.Name}));
    return filming;
}

bool FinishMenuMovies(const std::vector<pid_t>& a_Filming)
{
    bool ok = a_Filming.size() == std::size(MOVIES);
    if (!ok)
        return false;
    for (size_t index = 0; index < std::size(MOVIES); ++index)
    {
        const MovieLook& look = MOVIES[index];
        WaitForProgram(a_Filming[index]);
        if (GameFileExists(MovieFile(look)))
            continue;
        if (a_Filming[index] != 0)
            std::printf("democontent: %s could not film %s.avi; it shows a colour bar\n", FILMING_PROGRAM,
                        look.Name);
        ok &= WriteGameFile(MovieFile(look), ColourBarMovie(look));
    }
    return ok;
}
} // namespace democontent
