/*
 * Builds a complete AVI file in memory, from the inside out. Small helpers append little-endian
 * numbers and wrap data in chunks and lists, so each size is known once its contents are finished.
 * Write collects the stream headers in one buffer and the frames and samples in another, then
 * wraps both in the outer RIFF chunk. The order of the stream lists matters, because the data
 * chunks refer to streams by number.
 */
#include "AviWriter.h"

#include <string>

namespace
{
using Bytes = std::vector<uint8_t>;

constexpr uint32_t AUDIO_RATE = 11025;

// Writes the low byte first: 11025 (0x2B11) in two bytes becomes 11 2B. Bytes past the fourth are
// zero, which avoids shifting by 32 or more and lets a call with a larger size fill several zero
// fields at once.
void Put(Bytes& a_Bytes, uint32_t a_Value, int a_Size = 4)
{
    for (int n = 0; n < a_Size; ++n)
        a_Bytes.push_back(n < 4 ? static_cast<uint8_t>(a_Value >> (8 * n)) : 0);
}

void PutId(Bytes& a_Bytes, const char* a_Id)
{
    a_Bytes.insert(a_Bytes.end(), a_Id, a_Id + 4);
}

// RIFF chunks start at even offsets, so odd data gets a zero byte that the stored size leaves out.
// Five bytes of data store the size 5 and take 14 bytes in all.
Bytes Chunk(const char* a_Id, const Bytes& a_Data)
{
    Bytes chunk;
    PutId(chunk, a_Id);
    Put(chunk, static_cast<uint32_t>(a_Data.size()));
    chunk.insert(chunk.end(), a_Data.begin(), a_Data.end());
    if (a_Data.size() % 2 != 0)
        chunk.push_back(0);
    return chunk;
}

Bytes List(const char* a_Kind, const Bytes& a_Contents)
{
    Bytes data;
    PutId(data, a_Kind);
    data.insert(data.end(), a_Contents.begin(), a_Contents.end());
    return Chunk("LIST", data);
}

Bytes StreamHeader(const char* a_Type, uint32_t a_Scale, uint32_t a_Rate, uint32_t a_Length, int a_Width,
                   int a_Height)
{
    Bytes header;
    PutId(header, a_Type);
    Put(header, 0); // handler
    Put(header, 0); // flags
    Put(header, 0); // priority and language
    Put(header, 0); // initial frames
    Put(header, a_Scale);
    Put(header, a_Rate);
    Put(header, 0); // start
    Put(header, a_Length);
    Put(header, 0);          // suggested buffer size
    Put(header, 0xFFFFFFFF); // quality
    Put(header, 0);          // sample size
    // The last four fields are the left, top, right and bottom of the target rectangle, in 16 bits
    // each. Audio passes 0 for both sides.
    Put(header, 0, 2);
    Put(header, 0, 2);
    Put(header, static_cast<uint32_t>(a_Width), 2);
    Put(header, static_cast<uint32_t>(a_Height), 2);
    return header;
}

Bytes VideoFormat(const movies::Movie& a_Movie)
{
    Bytes format;
    Put(format, 40);
    Put(format, static_cast<uint32_t>(a_Movie.Width));
    // A positive height declares the rows to be stored bottom-up.
    Put(format, static_cast<uint32_t>(a_Movie.Height));
    Put(format, 1, 2);
    Put(format, static_cast<uint32_t>(a_Movie.BitCount), 2);
    Put(format, a_Movie.Compression);
    Put(format, 0, 4 * 3);
    Put(format, static_cast<uint32_t>(a_Movie.Palette.size()));
    Put(format, 0);
    // Low byte first, a 0x00RRGGBB entry lands as blue, green, red and zero, the order a bitmap
    // palette needs. Without a palette the count above is 0 and nothing follows.
    for (const uint32_t color : a_Movie.Palette)
        Put(format, color);
    return format;
}

Bytes AudioFormat()
{
    Bytes format;
    Put(format, 1, 2); // PCM
    Put(format, 1, 2);
    // The sample rate and then the bytes per second; they are equal because a mono 8-bit sample is
    // one byte.
    Put(format, AUDIO_RATE);
    Put(format, AUDIO_RATE);
    Put(format, 1, 2);
    Put(format, 8, 2);
    return format;
}
} // namespace

namespace movies
{
std::vector<uint8_t> Write(const Movie& a_Movie)
{
    const auto frames = static_cast<uint32_t>(a_Movie.Frames.size());
    Bytes mainHeader;
    // Microseconds per frame, so 10 frames per second give 100000. The test keeps a rate of 0 from
    // dividing by zero.
    Put(mainHeader, a_Movie.FramesPerSecond != 0 ? 1000000 / a_Movie.FramesPerSecond : 0);
    // The last of these three fields holds the flags. Zero matches the file, which has no index
    // chunk.
    Put(mainHeader, 0, 4 * 3);
    Put(mainHeader, frames);
    Put(mainHeader, 0);
    Put(mainHeader, a_Movie.Audio.empty() ? 1 : 2);
    Put(mainHeader, 0);
    Put(mainHeader, static_cast<uint32_t>(a_Movie.Width));
    Put(mainHeader, static_cast<uint32_t>(a_Movie.Height));
    Put(mainHeader, 0, 4 * 4);

    Bytes headers = Chunk("avih", mainHeader);
    // Rate over scale gives units per second. With scale 1 the rate is the frame rate here and the
    // sample rate for audio, and the length counts frames or samples.
    const Bytes video = Chunk(
        "strh", StreamHeader("vids", 1, a_Movie.FramesPerSecond, frames, a_Movie.Width, a_Movie.Height));
    Bytes videoList = video;
    const Bytes videoFormat = Chunk("strf", VideoFormat(a_Movie));
    videoList.insert(videoList.end(), videoFormat.begin(), videoFormat.end());
    const Bytes videoStream = List("strl", videoList);
    headers.insert(headers.end(), videoStream.begin(), videoStream.end());
    Bytes data;
    for (const std::vector<uint8_t>& frame : a_Movie.Frames)
    {
        // The digits in the chunk name are the stream number: video is listed first and is 00,
        // audio follows as 01.
        const Bytes chunk = Chunk("00db", frame);
        data.insert(data.end(), chunk.begin(), chunk.end());
    }
    if (!a_Movie.Audio.empty())
    {
        Bytes audioList = Chunk(
            "strh", StreamHeader("auds", 1, AUDIO_RATE, static_cast<uint32_t>(a_Movie.Audio.size()), 0, 0));
        const Bytes audioFormat = Chunk("strf", AudioFormat());
        audioList.insert(audioList.end(), audioFormat.begin(), audioFormat.end());
        const Bytes audioStream = List("strl", audioList);
        headers.insert(headers.end(), audioStream.begin(), audioStream.end());
        // All samples go into one chunk behind the last frame instead of being interleaved with
        // the frames.
        const Bytes samples = Chunk("01wb", a_Movie.Audio);
        data.insert(data.end(), samples.begin(), samples.end());
    }
    Bytes contents;
    PutId(contents, "AVI ");
    const Bytes headerList = List("hdrl", headers);
    const Bytes movieList = List("movi", data);
    contents.insert(contents.end(), headerList.begin(), headerList.end());
    contents.insert(contents.end(), movieList.begin(), movieList.end());
    return Chunk("RIFF", contents);
}
} // namespace movies
