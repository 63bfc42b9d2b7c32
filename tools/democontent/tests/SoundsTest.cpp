// The stand-in sound effects: each kind has a character of its own, all sound but
// "empty.wav", looped ones stay soft, and the bytes repeat from run to run.
#include "DemoSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace
{
struct SHeard
{
    uint16_t m_Channels = 0;
    uint32_t m_Rate = 0;
    uint16_t m_Bits = 0;
    std::vector<int> m_Samples;

    double Seconds() const { return double(m_Samples.size()) / m_Rate; }
    double Loudest() const
    {
        int loudest = 0;
        for (const int sample : m_Samples)
            loudest = std::max(loudest, std::abs(sample));
        return loudest / 32768.0;
    }
    // Sign changes per second over a share of the sound: high for hiss and high tones.
    double Crossings(double a_From = 0.0, double a_To = 1.0) const
    {
        const auto begin = size_t(a_From * double(m_Samples.size()));
        const auto end = size_t(a_To * double(m_Samples.size()));
        int crossings = 0;
        for (size_t i = begin + 1; i < end; ++i)
            crossings += (m_Samples[i - 1] < 0) != (m_Samples[i] < 0);
        return crossings / (double(end - begin) / m_Rate);
    }
};

uint32_t Number(const std::vector<unsigned char>& a_Bytes, size_t a_At, size_t a_Size)
{
    uint32_t value = 0;
    for (size_t i = 0; i < a_Size; ++i)
        value |= uint32_t(a_Bytes[a_At + i]) << (8 * i);
    return value;
}

std::optional<SHeard> Read(const std::vector<unsigned char>& a_Wave)
{
    const std::string head(a_Wave.begin(), a_Wave.begin() + std::min<size_t>(12, a_Wave.size()));
    if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    SHeard heard;
    for (size_t at = 12; at + 8 <= a_Wave.size();)
    {
        const std::string id(a_Wave.begin() + long(at), a_Wave.begin() + long(at) + 4);
        const size_t size = Number(a_Wave, at + 4, 4);
        const size_t body = at + 8;
        if (size > a_Wave.size() - body)
            return std::nullopt;
        if (id == "fmt " && size >= 16)
        {
            heard.m_Channels = uint16_t(Number(a_Wave, body + 2, 2));
            heard.m_Rate = Number(a_Wave, body + 4, 4);
            heard.m_Bits = uint16_t(Number(a_Wave, body + 14, 2));
        }
        else if (id == "data" && heard.m_Bits == 16)
        {
            for (size_t i = 0; i + 2 <= size; i += 2)
                heard.m_Samples.push_back(int16_t(uint16_t(Number(a_Wave, body + i, 2))));
            return heard;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

SHeard Heard(const std::string& a_Name)
{
    const std::optional<SHeard> heard = Read(democontent::DemoSound(a_Name));
    EXPECT_TRUE(heard.has_value()) << a_Name << " is no 16-bit PCM wave";
    return heard.value_or(SHeard{});
}

// What makes each sound, and how long and how bright (sign changes per second) it is.
struct SKind
{
    const char* m_Name;
    double m_MinSeconds, m_MaxSeconds;
    double m_MinCrossings, m_MaxCrossings;
};
constexpr SKind KINDS[] = {
    {"kdshoot1.wav", 0.15, 0.4, 1000, 4000},       // the hero's zap
    {"Spiderlll4.wav", 0.15, 0.5, 2500, 11000},    // a spider's chitter
    {"Spark1.wav", 0.2, 1.0, 2500, 11000},         // the sparks' crackle
    {"Kdgen2.wav", 0.1, 0.4, 150, 1200},           // a hurt grunt
    {"ICoinS.wav", 0.2, 0.5, 2000, 4500},          // a coin's chime
    {"OpenDoorNormal.wav", 0.5, 1.2, 100, 1500},   // a door's scrape
    {"MoveElevatorHuman.wav", 0.5, 1.5, 100, 500}, // the elevator's hum
    {"expl6.wav", 0.5, 1.2, 50, 800},              // an explosion's rumble
    {"BaFXI1.wav", 0.1, 0.5, 5000, 8000},          // a bat's squeak
    {"OozeDripping.wav", 0.3, 1.0, 300, 1000},     // ooze bubbling
    {"Magiev18.wav", 0.6, 1.2, 800, 3000},         // the teleporter's sweep
    {"Magiev10.wav", 0.5, 1.2, 1500, 3000},        // the save point's chime
    {"Kdwalk1.wav", 0.05, 0.15, 100, 2500},        // a footstep
    {"Zombie6.wav", 0.8, 1.5, 80, 600},            // a zombie's death groan
};

TEST(DemoSoundsTest, EachKindSoundsLikeWhatMakesItAndUnlikeTheOthers)
{
    std::vector<std::vector<unsigned char>> seen;
    for (const SKind& kind : KINDS)
    {
        const SHeard heard = Heard(kind.m_Name);
        EXPECT_EQ(heard.m_Channels, 1) << kind.m_Name;
        EXPECT_EQ(heard.m_Rate, democontent::DEMO_SOUND_RATE) << kind.m_Name;
        EXPECT_GE(heard.Seconds(), kind.m_MinSeconds) << kind.m_Name;
        EXPECT_LE(heard.Seconds(), kind.m_MaxSeconds) << kind.m_Name;
        EXPECT_GE(heard.Crossings(), kind.m_MinCrossings) << kind.m_Name;
        EXPECT_LE(heard.Crossings(), kind.m_MaxCrossings) << kind.m_Name;
        const std::vector<unsigned char> bytes = democontent::DemoSound(kind.m_Name);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), bytes), 0)
            << kind.m_Name << " sounds like another kind";
        seen.push_back(bytes);
    }
    // The teleporter's sweep rises; the hero's zap falls.
    const SHeard teleporter = Heard("Magiev18.wav");
    EXPECT_GT(teleporter.Crossings(0.7, 1.0), 2 * teleporter.Crossings(0.0, 0.3));
    const SHeard zap = Heard("kdshoot1.wav");
    EXPECT_LT(zap.Crossings(0.6, 0.9), zap.Crossings(0.0, 0.3));
}

TEST(DemoSoundsTest, EverySoundIsHeardButNoneDrownsTheMusic)
{
    // Sounds that repeat or loop as long as their source stays softer.
    const struct
    {
        const char* m_Name;
        double m_Loudest;
    } sounds[] = {
        {"MoveElevatorHuman.wav", 0.12}, {"Spark3.wav", 0.16},   {"OozeDripping.wav", 0.16},
        {"Kdwalk8.wav", 0.16},           {"IdleFee1.wav", 0.16}, {"KdGen3.wav", 0.5},
        {"kdshoot6.wav", 0.5},           {"expl6.wav", 0.5},     {"Brin0004.wav", 0.5},
        {"Grizatt1.wav", 0.5},           {"ILife.wav", 0.5},     {"no such sound.wav", 0.5},
    };
    for (const auto& sound : sounds)
    {
        const SHeard heard = Heard(sound.m_Name);
        EXPECT_GT(heard.Loudest(), 0.05) << sound.m_Name;
        EXPECT_LE(heard.Loudest(), sound.m_Loudest) << sound.m_Name;
        EXPECT_LE(heard.Seconds(), 1.5) << sound.m_Name;
        // Starts and ends at silence, so that a loop does not click.
        ASSERT_FALSE(heard.m_Samples.empty()) << sound.m_Name;
        EXPECT_LT(std::abs(heard.m_Samples.front()) + std::abs(heard.m_Samples.back()), 64) << sound.m_Name;
    }
}

TEST(DemoSoundsTest, EmptyIsSilentInAnyCaseAndFolder)
{
    for (const char* name : {"empty.wav", "EMPTY.WAV", ".\\Sounds\\empty.wav"})
    {
        const SHeard heard = Heard(name);
        EXPECT_FALSE(heard.m_Samples.empty()) << name;
        EXPECT_EQ(heard.Loudest(), 0.0) << name;
    }
}

TEST(DemoSoundsTest, TheSameNameGivesTheSameBytesAndVariantsDiffer)
{
    for (const char* name : {"Spark2.wav", "FallingStuff2.wav", "Batlll5.wav", "Magiev18.wav"})
        EXPECT_EQ(democontent::DemoSound(name), democontent::DemoSound(name)) << name;
    EXPECT_EQ(democontent::DemoSound("Spark2.wav"), democontent::DemoSound("SPARK2.WAV"));
    // The feet, the sparks and the creature's tiers and events each differ.
    const char* const pairs[][2] = {{"Kdwalk1.wav", "Kdwalk2.wav"},   {"Spark1.wav", "Spark2.wav"},
                                    {"Batl3.wav", "Batlll3.wav"},     {"Zombie3.wav", "Zombie5.wav"},
                                    {"Grizatt1.wav", "Grizhit1.wav"}, {"Brin0003.wav", "Brin0004.wav"}};
    for (const auto& pair : pairs)
        EXPECT_NE(democontent::DemoSound(pair[0]), democontent::DemoSound(pair[1]))
            << pair[0] << " " << pair[1];
}

TEST(DemoSoundsTest, OddNamesGiveAWave)
{
    for (const char* name : {"", ".wav", "\\", "x\\", "7", "Zombie", "Zombie9.wav", "ba0.wav", "00"})
    {
        const SHeard heard = Heard(name);
        EXPECT_FALSE(heard.m_Samples.empty()) << '"' << name << '"';
    }
}
} // namespace
