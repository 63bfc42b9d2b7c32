// Wave files: the chunk scan, and what a load does with damaged or unplayable waves.
#include "SoundTestSupport.h"

#include "Sound/kySoundWave.h"

#include <gmock/gmock.h>

namespace
{
using sound_test::SoundTest;
using sounds::Bytes;
using sounds::DataChunk;
using sounds::PcmFormatChunk;
using sounds::WaveChunk;
using sounds::WaveFileBytes;
using testing::EndsWith;

// Writes the value low byte first, as RIFF sizes are stored. The four bytes must already exist,
// since nothing is appended.
void SetDword(Bytes& a_Bytes, size_t a_Offset, uint32_t a_Value)
{
    for (int i = 0; i < 4; ++i)
        a_Bytes[a_Offset + i] = static_cast<uint8_t>(a_Value >> (8 * i));
}

TEST(SoundWave, ChunksAreScannedInsideTheRiffChunkAndTheBytes)
{
    const WaveChunk format = PcmFormatChunk(2, 11025, 8);
    const WaveChunk data = DataChunk({1, 2, 3});
    const WaveChunk list{"LIST", {9, 9, 9}}; // Odd: padded to 4.
    // Fourteen bytes reach through nBlockAlign and leave out wBitsPerSample, the last two bytes of
    // a PCM format, which is then reported as 0. One byte fewer cuts into nBlockAlign and makes
    // the format unusable.
    WaveChunk shortFormat = format;
    shortFormat.Data.resize(14);
    WaveChunk tooShortFormat = format;
    tooShortFormat.Data.resize(13);

    Bytes riffTooShort = WaveFileBytes({format, data});
    // The size counts from byte 8, so the RIFF chunk ends at 8 + 32 = 40, while the header of the
    // data chunk covers bytes 36 to 43.
    SetDword(riffTooShort, 4, 4 + 8 + 16 + 4); // Ends inside the data chunk's header.
    Bytes riffTooLong = WaveFileBytes({format, data});
    SetDword(riffTooLong, 4, 0xFFFFFFF0u);
    Bytes dataPastTheEnd = WaveFileBytes({format, data});
    // Offset 40 holds the size of the data chunk. Its 3 bytes are padded to 4, so 5 reaches one
    // byte past the end.
    SetDword(dataPastTheEnd, 40, 5);
    Bytes huge = WaveFileBytes({list, format, data});
    // Offset 16 holds the size of the first chunk. Rounded up to even, this value wraps to 0 in 32
    // bits, so it has to be caught before it moves the scan on.
    SetDword(huge, 16, 0xFFFFFFFFu);
    Bytes notRiff = WaveFileBytes({format, data});
    notRiff[0] = 'r';
    Bytes notWave = WaveFileBytes({format, data});
    notWave[11] = 'v';

    struct Case
    {
        const char* What;
        Bytes File;
        bool Usable;
        size_t DataOffset;
        uint16_t Bits;
    };
    // The offset is that of the samples, after all headers: 12 for RIFF and WAVE, 8 + 16 for the
    // format and 8 for the data header make 44. Data placed first starts at 12 + 8 = 20, and the
    // padded list adds 8 + 4 to give 56. The last row has 11 bytes, one short of the RIFF header.
    const Case cases[] = {
        {"format then data", WaveFileBytes({format, data}), true, 44, 8},
        {"data then format", WaveFileBytes({data, format}), true, 20, 8},
        {"odd chunk before", WaveFileBytes({list, format, data}), true, 56, 8},
        {"first of each counts", WaveFileBytes({format, data, PcmFormatChunk(1, 8000, 16), DataChunk({7})}),
         true, 44, 8},
        {"14-byte format", WaveFileBytes({shortFormat, data}), true, 42, 0},
        {"RIFF size beyond the bytes", riffTooLong, true, 44, 8},
        {"13-byte format", WaveFileBytes({tooShortFormat, data}), false, 0, 0},
        {"no data", WaveFileBytes({format, list}), false, 0, 0},
        {"no format", WaveFileBytes({list, data}), false, 0, 0},
        {"data outside the RIFF chunk", riffTooShort, false, 0, 0},
        {"data past the bytes", dataPastTheEnd, false, 0, 0},
        {"chunk size past everything", huge, false, 0, 0},
        {"not RIFF", notRiff, false, 0, 0},
        {"not WAVE", notWave, false, 0, 0},
        {"header only", Bytes(notWave.begin(), notWave.begin() + 11), false, 0, 0},
    };
    for (const Case& c : cases)
    {
        kySoundWave wave{};
        ASSERT_EQ(kySoundWave_Parse(c.File.data(), c.File.size(), &wave), c.Usable) << c.What;
        if (!c.Usable)
            continue;
        EXPECT_EQ(wave.DataOffset, c.DataOffset) << c.What;
        // The usable files share the same first format and data chunk, so only the offset and the
        // bits vary. The later chunks in one row hold other values and would show up here.
        EXPECT_EQ(wave.DataLength, 3u) << c.What;
        EXPECT_EQ(wave.Format.nChannels, 2) << c.What;
        EXPECT_EQ(wave.Format.nSamplesPerSec, 11025u) << c.What;
        EXPECT_EQ(wave.Format.nBlockAlign, 2) << c.What;
        EXPECT_EQ(wave.Format.wBitsPerSample, c.Bits) << c.What;
    }
}

TEST_F(SoundTest, LoadsTakeWavesInEitherChunkOrderAndRefuseTheRestWithAnEntry)
{
    CreateSystem();
    const Bytes samples = sound_test::Samples16({100, 200});
    Bytes notPcm = sounds::PcmWave(1, 22050, 16, samples);
    // Byte 20 is the low byte of the format tag, where 1 means PCM.
    notPcm[20] = 2;
    WaveChunk noBits = PcmFormatChunk(1, 22050, 16);
    noBits.Data.resize(14);

    EXPECT_EQ(Load(WaveFileBytes({DataChunk(samples), PcmFormatChunk(1, 22050, 16)})), 1);
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
    struct Case
    {
        const char* What;
        Bytes File;
        const char* Error;
    };
    // The errors tell two stages apart: the first two files fail in the chunk scan, while the
    // others pass it and fail when the buffer is to be created. A format without a sample size is
    // thus fine for the parser but not for a load.
    const Case cases[] = {
        {"no data", WaveFileBytes({PcmFormatChunk(1, 22050, 16)}), "Wave data not usable"},
        {"empty file", {}, "Wave data not usable"},
        {"not PCM", notPcm, "No sound buffer created"},
        {"no sample size", WaveFileBytes({noBits, DataChunk(samples)}), "No sound buffer created"},
        {"no samples", sounds::PcmWave(1, 22050, 16, {}), "No sound buffer created"},
    };
    for (const Case& c : cases)
    {
        kyErrorLog_Reset();
        EXPECT_EQ(Load(c.File), 0) << c.What;
        EXPECT_EQ(kyErrorLog_GetCount(), 1) << c.What;
        EXPECT_THAT(LastError(), EndsWith(c.Error)) << c.What;
    }
    EXPECT_EQ(m_System->Manager->NumDefs, 1);
    EXPECT_EQ(LoadMono(), 2) << "refused waves take no id";
}

TEST_F(SoundTest, LoadFailuresOfTheDeviceAndMemory)
{
    CreateSystem();
    // This failure leaves no definition, unlike the failing Lock below, which hits a buffer whose
    // definition is already in the list. That is why two failed loads count as one.
    dsound::FailCall(dsound::Call::GetFrequency, DSERR_GENERIC);
    EXPECT_EQ(LoadMono(), 0);
    EXPECT_THAT(LastError(), EndsWith("Sound buffer call failed"));
    dsound::ClearFailures();

    dsound::FailCall(dsound::Call::Lock, DSERR_BUFFERLOST);
    EXPECT_EQ(LoadMono(), 0) << "a buffer that cannot be filled";
    EXPECT_THAT(LastError(), EndsWith("Sound buffer call failed"));
    dsound::ClearFailures();
    EXPECT_EQ(m_System->Manager->NumDefs, 1) << "the definition stays until the system goes";

    // A load allocates the file's bytes first and the record second, so limits of 0 and 1 hit one
    // each.
    const Bytes wave = sounds::PcmWave(1, 22050, 16, sound_test::Samples16({1, 2}));
    EXPECT_EQ(Load(wave, 0), 0) << "no memory for the file's bytes";
    EXPECT_THAT(LastError(), EndsWith("Out of memory"));
    kyErrorLog_Reset();
    EXPECT_EQ(Load(wave, 1), 0) << "no memory for the record";
    EXPECT_THAT(LastError(), EndsWith("Out of memory"));
    // The definition with the unfilled buffer holds id 1, and the loads that ran out of memory
    // took none.
    EXPECT_EQ(LoadMono(), 2);
}
} // namespace
