// The demo content's stand-in sounds: "empty.wav", which the hero loops and breathes with
// and the communicator speaks with, is silent; the sounds a player is meant to hear are not.
#include "RunFolder.h"
#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace
{
// The 16-bit or 8-bit samples' largest distance from silence, or none when the file is not
// a PCM wave with a data chunk.
std::optional<int> LoudestSample(const std::string& a_Wave)
{
    const auto number = [&](size_t a_At, size_t a_Size)
    {
        uint32_t value = 0;
        for (size_t i = 0; i < a_Size; ++i)
            value |= uint32_t(uint8_t(a_Wave[a_At + i])) << (8 * i);
        return value;
    };
    if (a_Wave.size() < 12 || a_Wave.compare(0, 4, "RIFF") != 0 || a_Wave.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    uint32_t bits = 0;
    for (size_t at = 12; at + 8 <= a_Wave.size();)
    {
        const std::string id = a_Wave.substr(at, 4);
        const size_t size = number(at + 4, 4);
        const size_t body = at + 8;
        if (size > a_Wave.size() - body)
            return std::nullopt;
        if (id == "fmt " && size >= 16)
            bits = number(body + 14, 2);
        else if (id == "data" && (bits == 8 || bits == 16))
        {
            int loudest = 0;
            for (size_t i = 0; i + bits / 8 <= size; i += bits / 8)
            {
                const int sample =
                    bits == 8 ? int(number(body + i, 1)) - 128 : int(int16_t(uint16_t(number(body + i, 2))));
                loudest = std::max(loudest, std::abs(sample));
            }
            return loudest;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

TEST(KdDemoSoundsContentTest, EmptyWavIsSilentAndTheHeardStandInsSound)
{
    testing_support::TempGameFolder game;
    testing_support::SkipTestUnlessBuilt("democontent");
    ASSERT_TRUE(testing_support::WriteDemoContentInto(game.Path())) << "democontent failed";
    const struct
    {
        const char* m_File;
        bool m_Heard;
    } sounds[] = {
        {"Sounds/empty.wav", false},          {"Sounds/kdshoot1.wav", true},
        {"Sounds/ICoinS.wav", true},          {"Sounds/Spark1.wav", true},
        {"Sounds/Druppel.wav", true},         {"Sounds/MuziekAmbient.wav", true},
        {"Sounds/OpenenRequestor.wav", true},
    };
    for (const auto& sound : sounds)
    {
        const std::optional<int> loudest = LoudestSample(game.ReadFile(sound.m_File).value_or(""));
        ASSERT_TRUE(loudest.has_value()) << sound.m_File << " is no PCM wave";
        if (sound.m_Heard)
            EXPECT_GT(*loudest, 0) << sound.m_File;
        else
            EXPECT_EQ(*loudest, 0) << sound.m_File;
    }
}
} // namespace
