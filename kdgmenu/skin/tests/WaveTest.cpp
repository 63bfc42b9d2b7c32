// Wave files in memory: the canonical header, loading from files and from inside a
// larger stream, saving, and damaged files refused.

#include "WexWave.h"

#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Writes the value low byte first, as RIFF files store numbers. The four bytes must already exist
// in the vector, since nothing is grown or checked here.
void PutLong(Bytes& a_Bytes, size_t a_Offset, uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Bytes[a_Offset + i] = static_cast<uint8_t>(a_Value >> (8 * i));
}

// A canonical 16-bit stereo 22050 Hz file with a_Samples bytes of samples 1, 2, 3, ...
Bytes WaveFile(uint32_t a_Samples)
{
    Bytes file(44 + a_Samples);
    std::memcpy(&file[0], "RIFF", 4);
    // The RIFF size leaves out the tag and the size field itself: a file of 44 + 8 = 52 bytes
    // stores 44.
    PutLong(file, 4, 36 + a_Samples);
    std::memcpy(&file[8], "WAVEfmt ", 8);
    PutLong(file, 16, 16);
    // Low byte first: tag 1 (PCM), 2 channels, 0x5622 = 22050 samples a second, 0x15888 = 88200
    // bytes a second, which is 22050 * 4, then 4 bytes per block and 16 bits per sample.
    const uint8_t format[16] = {1, 0, 2, 0, 0x22, 0x56, 0, 0, 0x88, 0x58, 1, 0, 4, 0, 16, 0};
    std::memcpy(&file[20], format, 16);
    std::memcpy(&file[36], "data", 4);
    PutLong(file, 40, a_Samples);
    for (uint32_t i = 0; i < a_Samples; ++i)
        file[44 + i] = static_cast<uint8_t>(i + 1);
    return file;
}

// An empty wave has neither format nor samples to point at, and its size is zero.
void ExpectEmpty(const TWexWave& a_Wave)
{
    EXPECT_EQ(a_Wave.WaveFormat(), nullptr);
    EXPECT_EQ(a_Wave.SampleData(), nullptr);
    EXPECT_EQ(a_Wave.DataSize(), 0u);
}

TEST(WaveTest, CanonicalFileGivesFormatSizeAndSamples)
{
    testing_support::TempGameFolder folder;
    const Bytes file = WaveFile(8);
    // Written with a slash and asked for with a backslash, so the wave's file name has to work
    // with the Windows separator.
    folder.WriteFile("Sound/Klik.wav", std::string(file.begin(), file.end()));
    TWexWave wave;
    wave.SetFilename("Sound\\Klik.wav");
    ASSERT_NE(wave.WaveFormat(), nullptr);
    EXPECT_EQ(wave.WaveFormat()->wFormatTag, 1);
    EXPECT_EQ(wave.WaveFormat()->nChannels, 2);
    EXPECT_EQ(wave.WaveFormat()->nSamplesPerSec, 22050u);
    EXPECT_EQ(wave.WaveFormat()->nAvgBytesPerSec, 88200u);
    EXPECT_EQ(wave.WaveFormat()->nBlockAlign, 4);
    EXPECT_EQ(wave.WaveFormat()->wBitsPerSample, 16);
    EXPECT_EQ(wave.DataSize(), file.size() - 44);
    EXPECT_EQ(wave.SampleData()[0], 1);
    EXPECT_EQ(wave.SampleData()[7], 8);

    vcl::TMemoryStream saved;
    wave.SaveToStream(saved);
    EXPECT_EQ(saved.Bytes(), file);

    // An empty name unloads the wave instead of trying to open a file.
    wave.SetFilename("");
    ExpectEmpty(wave);
}

TEST(WaveTest, StreamInsideALargerFileIsLeftRightAfterTheWave)
{
    Bytes archive{9, 9, 9};
    const Bytes file = WaveFile(6);
    archive.insert(archive.end(), file.begin(), file.end());
    archive.insert(archive.end(), {7, 7});
    vcl::TMemoryStream stream(archive);
    stream.SetPosition(3);
    TWexWave wave;
    wave.LoadFromStream(stream);
    // The wave is 50 bytes long, so the position ends at 53, in front of the two trailing bytes.
    EXPECT_EQ(stream.Position(), static_cast<int64_t>(3 + file.size()));
    EXPECT_EQ(wave.DataSize(), 6u);
    EXPECT_EQ(wave.SampleData()[5], 6);
}

TEST(WaveTest, DamagedFilesLeaveTheWaveEmpty)
{
    struct Case
    {
        const char* What;
        size_t Offset;
        const char* Patch;
        size_t Cut;
        const char* Message;
    };
    // Patch is written over the file at Offset, then Cut shortens it. The patch length comes from
    // strlen, so an empty patch changes nothing and a patch cannot contain a zero byte; the size
    // 0x7FFFFFFF is spelled without one.
    const Case cases[] = {
        {"not RIFF", 0, "RIFX", 0, "Geen geldig wave bestand."},
        {"header cut", 0, "", 20, "Stream read error"},
        {"samples cut", 0, "", 3, "Stream read error"},
        {"data size beyond the file", 40, "\xff\xff\xff\x7f", 0, "Stream read error"},
    };
    for (const Case& c : cases)
    {
        Bytes file = WaveFile(16);
        std::memcpy(&file[c.Offset], c.Patch, std::strlen(c.Patch));
        // A Cut of 20 means keep the first 20 bytes; other values are taken off the end, so 3
        // leaves 57 of the 60 bytes.
        file.resize(c.Cut == 20 ? 20 : file.size() - c.Cut);
        TWexWave wave;
        vcl::TMemoryStream good(WaveFile(4));
        // A good wave is loaded first, so the check at the end proves that a failed load also
        // drops what was there before.
        wave.LoadFromStream(good);
        vcl::TMemoryStream stream(file);
        try
        {
            wave.LoadFromStream(stream);
            ADD_FAILURE() << c.What;
        }
        catch (const vcl::Exception& e)
        {
            EXPECT_EQ(e.Message().rfind(c.Message, 0), 0u) << c.What << ": " << e.Message();
        }
        ExpectEmpty(wave);
    }
}
// Only the "RIFF" tag is tested: whatever stands at the other tags' places, the image
// is read as the canonical header says.
TEST(WaveTest, OnlyTheRiffTagIsTested)
{
    // The patches replace the "WAVE", "fmt " and "data" tags in turn.
    for (const auto& [offset, patch] :
         {std::pair<size_t, const char*>{8, "AVI "}, {12, "LIST"}, {36, "fact"}})
    {
        Bytes file = WaveFile(16);
        std::memcpy(&file[offset], patch, 4);
        vcl::TMemoryStream stream(file);
        TWexWave wave;
        wave.LoadFromStream(stream);
        EXPECT_EQ(wave.DataSize(), 16u) << patch;
        EXPECT_EQ(wave.ImageSize(), file.size()) << patch;
    }
}
} // namespace
