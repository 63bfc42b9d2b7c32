// Movie files through the video calls: streams by type, their information, frames as
// packed bitmaps, and files that are missing, damaged or compressed.

#include "AviWriter.h"
#include "TempGameFolder.h"

#include "win32/Avi.h"
#include "win32/AviMovie.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// Each test builds a movie in memory, writes it as a file into its own temporary folder and opens
// it through the video calls. The movie state is reset before and after, so that no handle carries
// over between tests.
class AviTest : public ::testing::Test
{
protected:
    void SetUp() override { win32::avi::Reset(); }
    void TearDown() override { win32::avi::Reset(); }

    // A 3 x 2 movie of a_Frames frames; frame n has every byte n + 1.
    static movies::Movie Sample(int a_Frames)
    {
        movies::Movie movie;
        movie.Width = 3;
        movie.Height = 2;
        movie.FramesPerSecond = 15;
        // Three pixels of 3 bytes make 9, padded to 12 since bitmap rows end on a multiple of
        // four; two rows make 24 bytes.
        for (int frame = 0; frame < a_Frames; ++frame)
            movie.Frames.emplace_back(12 * 2, static_cast<uint8_t>(frame + 1));
        movie.Audio.assign(100, 0x80);
        return movie;
    }

    // A failed open is reported but does not stop the test. Every call writes the same file name,
    // so a later movie replaces the earlier one on disk.
    PAVIFILE Open(const movies::Movie& a_Movie)
    {
        Write("intro.avi", movies::Write(a_Movie));
        PAVIFILE file = nullptr;
        EXPECT_EQ(AVIFileOpenA(&file, ".\\intro.avi", OF_READ, nullptr), AVIERR_OK);
        return file;
    }

    void Write(std::string_view a_Name, const std::vector<uint8_t>& a_Bytes) const
    {
        m_Folder.WriteFile(a_Name, std::string(a_Bytes.begin(), a_Bytes.end()));
    }

    testing_support::TempGameFolder m_Folder;
};

TEST_F(AviTest, UncompressedVideoGivesItsFramesAsPackedBitmaps)
{
    AVIFileInit();
    const PAVIFILE file = Open(Sample(3));
    PAVISTREAM video = nullptr;
    PAVISTREAM audio = nullptr;
    PAVISTREAM none = nullptr;
    ASSERT_EQ(AVIFileGetStream(file, &video, streamtypeVIDEO, 0), AVIERR_OK);
    EXPECT_EQ(AVIFileGetStream(file, &audio, streamtypeAUDIO, 0), AVIERR_OK);
    // The index counts within the type asked for: the sample has one video stream, so number 1
    // does not exist although the file holds two streams. The output must stay null.
    EXPECT_EQ(AVIFileGetStream(file, &none, streamtypeVIDEO, 1), AVIERR_NODATA);
    EXPECT_EQ(none, nullptr);

    AVISTREAMINFOA info{};
    ASSERT_EQ(AVIStreamInfoA(video, &info, sizeof(info)), AVIERR_OK);
    EXPECT_EQ(info.dwLength, 3u);
    // Only the quotient is the frame rate; the two fields may hold any pair that divides to 15.
    EXPECT_EQ(info.dwRate / info.dwScale, 15u);
    EXPECT_EQ(info.rcFrame.right - info.rcFrame.left, 3);
    EXPECT_EQ(info.rcFrame.bottom, 2);
    EXPECT_EQ(AVIStreamStart(video), 0);
    EXPECT_EQ(AVIStreamLength(video), 3);

    const PGETFRAME frames = AVIStreamGetFrameOpen(video, nullptr);
    ASSERT_NE(frames, nullptr);
    // The audio stream exists, but it has no pictures to hand out.
    EXPECT_EQ(AVIStreamGetFrameOpen(audio, nullptr), nullptr);
    for (LONG position = 0; position < 3; ++position)
    {
        const auto* packed = static_cast<const uint8_t*>(AVIStreamGetFrame(frames, position));
        ASSERT_NE(packed, nullptr);
        // Copied out rather than read through a cast, so the packed bytes need no particular
        // alignment.
        BITMAPINFOHEADER header{};
        std::memcpy(&header, packed, sizeof(header));
        EXPECT_EQ(header.biWidth, 3);
        EXPECT_EQ(header.biBitCount, 24);
        // At 24 bits there is no colour table, so the pixels follow the header directly. Offsets 0
        // and 23 are the first and last of the 24 bytes, and frame 0 is filled with 1.
        EXPECT_EQ(packed[sizeof(header)], position + 1);
        EXPECT_EQ(packed[sizeof(header) + 23], position + 1);
    }
    // Positions run from 0 to 2, so one past the end and one before the start both give null.
    EXPECT_EQ(AVIStreamGetFrame(frames, 3), nullptr);
    EXPECT_EQ(AVIStreamGetFrame(frames, -1), nullptr);
    // The frame reader is closed before the stream it reads from, and the streams are released
    // before their file; each release is expected to leave a count of 0.
    EXPECT_EQ(AVIStreamGetFrameClose(frames), AVIERR_OK);
    EXPECT_EQ(AVIStreamRelease(audio), 0u);
    EXPECT_EQ(AVIStreamRelease(video), 0u);
    EXPECT_EQ(AVIFileRelease(file), 0u);
    AVIFileExit();
}

TEST_F(AviTest, MissingDamagedAndCompressedMoviesAreRefused)
{
    PAVIFILE file = nullptr;
    // Nothing has been written yet in this test, so neither path can lead to a movie.
    EXPECT_EQ(AVIFileOpenA(&file, ".\\gone.avi", OF_READ, nullptr), AVIERR_FILEOPEN);
    EXPECT_EQ(AVIFileOpenA(&file, "C:\\intro.avi", OF_READ, nullptr), AVIERR_FILEOPEN);
    std::vector<uint8_t> bytes = movies::Write(Sample(2));
    // The first 100 bytes keep the start of the file but lose the rest, which must be reported as
    // a bad format and not as a missing file.
    Write("cut.avi", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100));
    EXPECT_EQ(AVIFileOpenA(&file, ".\\cut.avi", OF_READ, nullptr), AVIERR_BADFORMAT);
    EXPECT_EQ(file, nullptr);
    // In a RIFF file bytes 8 to 11 name the kind of content, so this alters the "AVI " mark and
    // leaves the rest of the file whole.
    bytes[8] = 'W';
    Write("wave.avi", bytes);
    EXPECT_EQ(AVIFileOpenA(&file, ".\\wave.avi", OF_READ, nullptr), AVIERR_BADFORMAT);

    movies::Movie compressed = Sample(1);
    // Any value other than BI_RGB, which is 0, marks the pictures as compressed. The file and its
    // stream still open; the refusal comes only when frames are asked for.
    compressed.Compression = 0x44495643;
    PAVISTREAM video = nullptr;
    ASSERT_EQ(AVIFileGetStream(Open(compressed), &video, streamtypeVIDEO, 0), AVIERR_OK);
    EXPECT_EQ(AVIStreamGetFrameOpen(video, nullptr), nullptr);

    // A frame whose data is shorter than the picture is not handed out.
    movies::Movie shortFrame = Sample(2);
    // Frame 1 keeps 5 of its 24 bytes. Frame 0 must still be handed out, so one bad frame does not
    // spoil the movie.
    shortFrame.Frames[1].resize(5);
    ASSERT_EQ(AVIFileGetStream(Open(shortFrame), &video, streamtypeVIDEO, 0), AVIERR_OK);
    const PGETFRAME frames = AVIStreamGetFrameOpen(video, nullptr);
    EXPECT_NE(AVIStreamGetFrame(frames, 0), nullptr);
    EXPECT_EQ(AVIStreamGetFrame(frames, 1), nullptr);
    EXPECT_EQ(AVIStreamGetFrame(nullptr, 0), nullptr);
    EXPECT_EQ(AVIStreamLength(nullptr), -1);
}
} // namespace
