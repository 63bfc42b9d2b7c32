// Stand-in sound effects: each file name picks a recipe (a pitch sweep on a tone, coloured
// noise, bursts in a row, a decay), so that shots zap, pick-ups chime, doors scrape, sparks
// crackle and every creature has a voice of its own.
#include "DemoSounds.h"

#include "WaveWriter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

namespace democontent
{
namespace
{
enum class EWave
{
    Sine,
    Square,
    Saw
};

struct SRecipe
{
    double m_Seconds;
    double m_FromHz; // the tone's pitch at a burst's start ...
    double m_ToHz;   // ... and at its end
    double m_Tone;   // share of the tone; the rest is noise
    double m_Bright; // 0 to 1: how much of the noise's highs pass (small is a rumble)
    double m_Decay;  // seconds for a burst to fall to 1/e; 0 holds it
    int m_Bursts;    // sounds in a row over m_Seconds
    double m_Step;   // pitch factor from one burst to the next
    double m_Jitter; // 0 to 1: spread of the bursts' starts and levels
    double m_Wobble; // Hz of a tremolo, 0 for none
    double m_Peak;   // the loudest sample, a share of full scale
    EWave m_Wave;
};

struct SRule
{
    const char* m_Prefix; // of the lower-case file name
    SRecipe m_Recipe;
};

// The first rule whose prefix starts the name wins.
constexpr SRule EFFECTS[] = {
    // The hero's shots zap, his power and super shots lower and longer; their hits burst.
    {"kdshoot1", {0.22, 1800, 500, 0.85, 0.7, 0.12, 1, 1, 0, 0, 0.30, EWave::Square}},
    {"kdshoot2", {0.35, 1100, 180, 0.7, 0.6, 0.18, 1, 1, 0, 0, 0.32, EWave::Saw}},
    {"kdshoot3", {0.5, 700, 90, 0.6, 0.4, 0.3, 1, 1, 0, 30, 0.35, EWave::Saw}},
    {"kdshoot4", {0.25, 300, 120, 0.2, 0.15, 0.06, 1, 1, 0, 0, 0.28, EWave::Sine}},
    {"kdshoot5", {0.35, 260, 100, 0.2, 0.12, 0.1, 1, 1, 0, 0, 0.32, EWave::Sine}},
    {"kdshoot6", {0.6, 200, 60, 0.25, 0.1, 0.18, 1, 1, 0, 0, 0.36, EWave::Sine}},
    // His voice: hurt grunts by damage, the death groan; jump, landing, steps, splashes.
    {"kdgen1", {0.2, 210, 150, 0.6, 0.1, 0.08, 1, 1, 0, 0, 0.20, EWave::Saw}},
    {"kdgen2", {0.25, 190, 130, 0.6, 0.1, 0.1, 1, 1, 0, 0, 0.27, EWave::Saw}},
    {"kdgen3", {0.3, 170, 105, 0.55, 0.08, 0.12, 1, 1, 0, 0, 0.34, EWave::Saw}},
    {"kdgen7", {0.9, 220, 80, 0.7, 0.1, 0.5, 1, 1, 0, 5, 0.34, EWave::Saw}},
    {"kdjump", {0.25, 300, 700, 0.2, 0.3, 0, 1, 1, 0, 0, 0.18, EWave::Sine}},
    {"kdland", {0.18, 120, 50, 0.6, 0.05, 0.05, 1, 1, 0, 0, 0.28, EWave::Sine}},
    {"kdwalk", {0.09, 90, 60, 0.3, 0.08, 0.025, 1, 1, 0, 0, 0.14, EWave::Sine}},
    {"kdlwater", {0.3, 500, 300, 0.1, 0.5, 0.1, 1, 1, 0, 0, 0.18, EWave::Sine}},
    {"kdrwater", {0.3, 540, 320, 0.1, 0.55, 0.1, 1, 1, 0, 0, 0.18, EWave::Sine}},
    // Pick-ups chime, bigger ones with more notes.
    {"icoins", {0.3, 1320, 1320, 1, 0, 0.08, 2, 1.5, 0, 0, 0.24, EWave::Sine}},
    {"icoinm", {0.4, 1175, 1175, 1, 0, 0.08, 3, 1.33, 0, 0, 0.25, EWave::Sine}},
    {"icoinl", {0.5, 1047, 1047, 1, 0, 0.09, 4, 1.26, 0, 0, 0.26, EWave::Sine}},
    {"ihealths", {0.3, 660, 660, 1, 0, 0.12, 1, 1, 0, 0, 0.24, EWave::Sine}},
    {"ihealthm", {0.4, 660, 660, 1, 0, 0.12, 2, 1.25, 0, 0, 0.25, EWave::Sine}},
    {"ihealthl", {0.55, 660, 660, 1, 0, 0.12, 3, 1.25, 0, 0, 0.26, EWave::Sine}},
    {"ilife", {0.7, 523, 523, 1, 0, 0.15, 4, 1.26, 0, 0, 0.28, EWave::Square}},
    {"imirror", {0.6, 2000, 2100, 1, 0, 0.06, 5, 1.12, 0.2, 0, 0.20, EWave::Sine}},
    {"ipotion", {0.5, 400, 900, 0.9, 0.2, 0.05, 4, 1.15, 0.2, 0, 0.22, EWave::Sine}},
    {"ihart", {0.5, 90, 60, 1, 0, 0.08, 2, 1, 0, 0, 0.30, EWave::Sine}},
    // Doors scrape, clunk when locked and click when unlocked; the elevator hums; switches click.
    {"opendoor", {0.8, 70, 60, 0.15, 0.15, 0, 1, 1, 0, 9, 0.22, EWave::Saw}},
    {"lockdoor", {0.25, 160, 80, 0.5, 0.1, 0.06, 1, 1, 0, 0, 0.28, EWave::Sine}},
    {"unlockdoor", {0.2, 1500, 1200, 0.4, 0.6, 0.015, 2, 0.8, 0, 0, 0.24, EWave::Sine}},
    {"errorsound", {0.3, 140, 140, 1, 0, 0, 1, 1, 0, 0, 0.16, EWave::Square}},
    {"moveelevator", {1.0, 80, 80, 0.85, 0.05, 0, 1, 1, 0, 3, 0.10, EWave::Saw}},
    {"switchpushbutton", {0.06, 2500, 1800, 0.5, 0.8, 0.01, 1, 1, 0, 0, 0.24, EWave::Sine}},
    {"switchhandle", {0.15, 400, 200, 0.4, 0.3, 0.04, 2, 0.8, 0, 0, 0.26, EWave::Sine}},
    {"switchtrigger", {0.2, 1000, 1000, 1, 0, 0.06, 1, 1, 0, 0, 0.20, EWave::Sine}},
    {"secretfound", {0.8, 660, 660, 1, 0, 0.15, 4, 1.19, 0, 0, 0.28, EWave::Sine}},
    // Explosions burst, shots tick on walls, pieces rattle down, sparks crackle, ooze bubbles.
    {"expl", {0.9, 90, 40, 0.15, 0.08, 0.25, 1, 1, 0, 0, 0.45, EWave::Sine}},
    {"bullethitwall", {0.08, 800, 400, 0.2, 0.7, 0.015, 1, 1, 0, 0, 0.20, EWave::Sine}},
    {"fallingstuff", {0.6, 900, 700, 0.3, 0.4, 0.02, 6, 0.95, 0.5, 0, 0.20, EWave::Sine}},
    {"spark", {0.5, 3000, 3000, 0, 0.8, 0.006, 10, 1, 0.8, 0, 0.14, EWave::Sine}},
    {"oozedripping", {0.7, 180, 420, 0.9, 0.1, 0.04, 3, 1.1, 0.4, 0, 0.14, EWave::Sine}},
    // The in-game menus open and close with a sweep and pick with a chime.
    {"trin", {0.25, 1760, 1760, 1, 0, 0.08, 1, 1, 0, 0, 0.20, EWave::Sine}},
    {"openenrequestor", {0.2, 400, 900, 1, 0, 0, 1, 1, 0, 0, 0.16, EWave::Sine}},
    {"sluitenrequestor", {0.2, 900, 400, 1, 0, 0, 1, 1, 0, 0, 0.16, EWave::Sine}},
    // The save point rings; the teleporter sweeps up as it starts and carries, down as it
    // sets down; the fairy twinkles.
    {"magiev10", {0.9, 784, 784, 1, 0, 0.25, 3, 1.25, 0, 0, 0.25, EWave::Sine}},
    {"magiev18", {1.0, 200, 1600, 0.8, 0.2, 0, 1, 1, 0, 6, 0.22, EWave::Sine}},
    {"magiev1", {0.8, 400, 2400, 0.8, 0.3, 0, 1, 1, 0, 8, 0.20, EWave::Sine}},
    {"lv2snd7", {0.6, 1600, 400, 0.9, 0.3, 0.3, 1, 1, 0, 0, 0.20, EWave::Sine}},
    {"magiev17", {0.6, 600, 1800, 1, 0, 0.3, 1, 1, 0, 0, 0.20, EWave::Sine}},
    {"bonus", {0.4, 1047, 1047, 1, 0, 0.1, 2, 1.5, 0, 0, 0.22, EWave::Sine}},
    {"gri5fx", {0.5, 2400, 2600, 1, 0, 0.05, 4, 1.1, 0.3, 0, 0.18, EWave::Sine}},
    {"magiev12", {0.5, 1800, 2600, 1, 0, 0.2, 1, 1, 0, 12, 0.18, EWave::Sine}},
    {"idlefee", {0.3, 3000, 3200, 1, 0, 0.05, 2, 1.2, 0.3, 0, 0.12, EWave::Sine}},
};

// Each creature's voice; the name's last digit says what it voices (1 and 2 idle, 3 alert,
// 4 attack, 5 pain, 6 death) and the tier marks after the kind lower it.
constexpr SRule CREATURES[] = {
    {"spider", {0.35, 4000, 3000, 0.1, 0.9, 0.008, 7, 1, 0.6, 0, 0.20, EWave::Sine}},
    {"ba", {0.3, 2800, 3600, 1, 0, 0.03, 3, 1.05, 0.3, 0, 0.20, EWave::Sine}},
    {"ghost", {0.7, 300, 220, 0.9, 0.2, 0, 1, 1, 0, 5, 0.22, EWave::Sine}},
    {"zombie", {0.6, 95, 75, 0.7, 0.1, 0, 1, 1, 0, 4, 0.26, EWave::Saw}},
    {"plant", {0.4, 200, 150, 0.1, 0.25, 0.05, 3, 1, 0.5, 0, 0.22, EWave::Sine}},
    {"knight", {0.35, 140, 100, 0.7, 0.2, 0.15, 1, 1, 0, 0, 0.28, EWave::Square}},
    {"gargoyl", {0.5, 70, 60, 0.5, 0.06, 0, 1, 1, 0, 11, 0.28, EWave::Saw}},
    {"kikker", {0.4, 180, 150, 0.9, 0.1, 0.07, 2, 0.9, 0, 0, 0.24, EWave::Square}},
    {"wachter", {0.6, 110, 90, 0.8, 0.1, 0, 1, 1, 0, 2, 0.26, EWave::Saw}},
    {"bones", {0.4, 1200, 1000, 0.3, 0.6, 0.01, 8, 0.97, 0.6, 0, 0.20, EWave::Sine}},
    {"brin", {0.5, 120, 90, 0.7, 0.1, 0.3, 1, 1, 0, 6, 0.30, EWave::Saw}},
    {"mxin", {0.45, 260, 390, 0.8, 0.2, 0.25, 2, 1.2, 0, 0, 0.28, EWave::Square}},
    {"griz", {0.5, 400, 500, 0.8, 0.2, 0.05, 5, 1.05, 0.3, 7, 0.26, EWave::Saw}},
};

constexpr SRecipe BLIP = {0.12, 660, 660, 1, 0, 0.04, 1, 1, 0, 0, 0.15, EWave::Sine};
constexpr double ATTACK_SECONDS = 0.004;
constexpr double FADE_SECONDS = 0.01;

std::string Lower(std::string a_Text)
{
    std::transform(a_Text.begin(), a_Text.end(), a_Text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return a_Text;
}

const SRule* FindRule(const std::string& a_Name, const SRule* a_Begin, const SRule* a_End)
{
    const SRule* rule = std::find_if(
        a_Begin, a_End, [&](const SRule& a_Rule) { return a_Name.starts_with(a_Rule.m_Prefix); });
    return rule == a_End ? nullptr : rule;
}

// The digit just before the extension, if any.
std::optional<int> LastDigit(const std::string& a_Stem)
{
    if (a_Stem.empty() || !std::isdigit(static_cast<unsigned char>(a_Stem.back())))
        return std::nullopt;
    return a_Stem.back() - '0';
}

// What a creature's file voices, from the name after the kind: "att" and "hit" name the
// attack and the pain; the bosses' numbers 3 and 4 are pain and death, others attack.
int CreatureEvent(const std::string& a_Rest, int a_Digit)
{
    if (a_Rest.find("att") != std::string::npos)
        return 4;
    if (a_Rest.find("hit") != std::string::npos)
        return 5;
    if (a_Rest.starts_with("00"))
        return a_Rest == "0003" ? 5 : a_Rest == "0004" ? 6 : 4;
    return a_Digit;
}

// The creature's voice for what its file voices, lower by tier.
SRecipe CreatureVoice(SRecipe a_Voice, const std::string& a_Rest, int a_Digit)
{
    const int event = CreatureEvent(a_Rest, a_Digit);
    const auto tier =
        std::count_if(a_Rest.begin(), a_Rest.end(), [](char c) { return c == 'l' || c == 'i'; });
    const double pitch = std::pow(0.85, double(std::max<std::ptrdiff_t>(tier, 1) - 1));
    switch (event)
    {
    case 2:
        a_Voice.m_FromHz *= 1.1;
        [[fallthrough]];
    case 1:
        a_Voice.m_Peak *= 0.6;
        break;
    case 3:
        a_Voice.m_ToHz *= 1.5;
        break;
    case 4:
        a_Voice.m_Peak *= 1.2;
        a_Voice.m_ToHz *= 0.7;
        a_Voice.m_Seconds *= 0.8;
        break;
    case 5:
        a_Voice.m_Seconds *= 0.5;
        a_Voice.m_FromHz *= 1.3;
        a_Voice.m_Decay = a_Voice.m_Seconds / 3;
        break;
    case 6:
        a_Voice.m_Seconds = std::min(1.4, a_Voice.m_Seconds * 2);
        a_Voice.m_ToHz *= 0.5;
        break;
    default:
        break;
    }
    a_Voice.m_FromHz *= pitch;
    a_Voice.m_ToHz *= pitch;
    return a_Voice;
}

std::optional<SRecipe> RecipeFor(const std::string& a_Stem)
{
    if (a_Stem == "empty")
        return std::nullopt;
    const std::optional<int> digit = LastDigit(a_Stem);
    if (const SRule* rule = FindRule(a_Stem, std::begin(CREATURES), std::end(CREATURES)); rule && digit)
        return CreatureVoice(rule->m_Recipe, a_Stem.substr(std::string(rule->m_Prefix).size()), *digit);
    const SRule* rule = FindRule(a_Stem, std::begin(EFFECTS), std::end(EFFECTS));
    SRecipe recipe = rule ? rule->m_Recipe : BLIP;
    // Numbered variants of one rule (the feet, the sparks, the falling pieces) differ a
    // little in pitch.
    const bool numberedRule =
        rule && std::isdigit(static_cast<unsigned char>(std::string(rule->m_Prefix).back()));
    const double variant = numberedRule ? 1.0 : std::pow(1.06, double(digit.value_or(1) - 1));
    recipe.m_FromHz *= variant;
    recipe.m_ToHz *= variant;
    return recipe;
}

// A small repeatable random sequence, seeded by the name, for noise and jitter.
class CNoise
{
public:
    explicit CNoise(const std::string& a_Seed)
    {
        for (const char c : a_Seed)
            m_State = (m_State ^ uint8_t(c)) * 16777619u;
    }
    // Uniform in [0, 1).
    double Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return double(m_State >> 8) / double(1u << 24);
    }

private:
    uint32_t m_State = 2166136261u;
};

double Wave(EWave a_Wave, double a_Phase)
{
    switch (a_Wave)
    {
    case EWave::Square:
        return std::tanh(3.0 * std::sin(a_Phase));
    case EWave::Saw:
        return 2.0 * (a_Phase / (2.0 * M_PI) - std::floor(a_Phase / (2.0 * M_PI))) - 1.0;
    case EWave::Sine:
        break;
    }
    return std::sin(a_Phase);
}

struct SBurst
{
    size_t m_Start;
    double m_Level;
};

std::vector<SBurst> Bursts(const SRecipe& a_Recipe, size_t a_Count, CNoise& a_Random)
{
    const int bursts = std::max(1, a_Recipe.m_Bursts);
    const double period = double(a_Count) / bursts;
    std::vector<SBurst> result;
    for (int b = 0; b < bursts; ++b)
    {
        const double shift = b == 0 ? 0.0 : a_Recipe.m_Jitter * 0.5 * period * a_Random.Next();
        result.push_back({size_t(b * period + shift), 1.0 - a_Recipe.m_Jitter * 0.6 * a_Random.Next()});
    }
    return result;
}

// Noise through two low-pass stages (a_Bright is their share of the new sample), at the
// loudness of a full-scale sine.
std::vector<double> ColouredNoise(double a_Bright, size_t a_Count, CNoise& a_Random)
{
    const double bright = std::clamp(a_Bright, 0.01, 1.0);
    std::vector<double> noise(a_Count);
    double first = 0.0;
    double second = 0.0;
    double power = 0.0;
    for (double& sample : noise)
    {
        first += bright * ((2.0 * a_Random.Next() - 1.0) - first);
        second += bright * (first - second);
        sample = second;
        power += second * second;
    }
    const double rms = std::sqrt(power / double(std::max<size_t>(a_Count, 1)));
    if (rms > 0)
        for (double& sample : noise)
            sample *= std::sqrt(0.5) / rms;
    return noise;
}

std::vector<double> Render(const SRecipe& a_Recipe, CNoise& a_Random)
{
    const double rate = DEMO_SOUND_RATE;
    const auto count = size_t(a_Recipe.m_Seconds * rate);
    const std::vector<SBurst> bursts = Bursts(a_Recipe, count, a_Random);
    const double burstSeconds = a_Recipe.m_Seconds / double(bursts.size());
    std::vector<double> samples = ColouredNoise(a_Recipe.m_Bright, count, a_Random);
    double phase = 0.0;
    size_t burst = 0;
    for (size_t i = 0; i < count; ++i)
    {
        while (burst + 1 < bursts.size() && bursts[burst + 1].m_Start <= i)
            ++burst;
        const double local = double(i - bursts[burst].m_Start) / rate;
        const double along = std::min(1.0, local / burstSeconds);
        const double hertz = a_Recipe.m_FromHz * std::pow(a_Recipe.m_ToHz / a_Recipe.m_FromHz, along) *
                             std::pow(a_Recipe.m_Step, double(burst));
        phase = std::fmod(phase + 2.0 * M_PI * hertz / rate, 2.0 * M_PI);
        const double voice =
            a_Recipe.m_Tone * Wave(a_Recipe.m_Wave, phase) + (1.0 - a_Recipe.m_Tone) * samples[i];
        double envelope = std::min(1.0, local / ATTACK_SECONDS) * bursts[burst].m_Level;
        if (a_Recipe.m_Decay > 0)
            envelope *= std::exp(-local / a_Recipe.m_Decay);
        if (a_Recipe.m_Wobble > 0)
            envelope *= 0.65 + 0.35 * std::sin(2.0 * M_PI * a_Recipe.m_Wobble * double(i) / rate);
        // Starts and ends at zero, so that looped sounds do not click.
        envelope *=
            std::min({1.0, double(i) / (FADE_SECONDS * rate), double(count - 1 - i) / (FADE_SECONDS * rate)});
        samples[i] = voice * envelope;
    }
    return samples;
}

sounds::Bytes Pcm16(const std::vector<double>& a_Samples, double a_Peak)
{
    double loudest = 0.0;
    for (const double sample : a_Samples)
        loudest = std::max(loudest, std::fabs(sample));
    const double scale = loudest > 0 ? a_Peak * 32767.0 / loudest : 0.0;
    sounds::Bytes bytes;
    bytes.reserve(2 * a_Samples.size());
    for (const double sample : a_Samples)
    {
        const auto value = int16_t(std::lround(sample * scale));
        bytes.push_back(uint8_t(value & 0xFF));
        bytes.push_back(uint8_t((value >> 8) & 0xFF));
    }
    return bytes;
}
} // namespace

std::vector<unsigned char> DemoSound(const std::string& a_Name)
{
    std::string stem = Lower(a_Name);
    if (const size_t slash = stem.find_last_of("\\/"); slash != std::string::npos)
        stem.erase(0, slash + 1);
    if (stem.ends_with(".wav"))
        stem.resize(stem.size() - 4);
    const std::optional<SRecipe> recipe = RecipeFor(stem);
    if (!recipe)
        return sounds::PcmWave(1, DEMO_SOUND_RATE, 16, sounds::Bytes(2 * (DEMO_SOUND_RATE / 10), 0));
    CNoise random(stem);
    return sounds::PcmWave(1, DEMO_SOUND_RATE, 16, Pcm16(Render(*recipe, random), recipe->m_Peak));
}
} // namespace democontent
