/*
 * Builds a wave file in memory as a byte vector. The Put helpers append tags and little-endian
 * numbers, low byte first; the chunk makers fill a WaveChunk with them, and WaveFileBytes frames
 * chunks in the order given. PcmWave chains these steps.
 */
#include "WaveWriter.h"

namespace
{
void PutWord(sounds::Bytes& a_Bytes, uint16_t a_Value)
{
    a_Bytes.push_back(static_cast<uint8_t>(a_Value));
    a_Bytes.push_back(static_cast<uint8_t>(a_Value >> 8));
}

void PutDword(sounds::Bytes& a_Bytes, uint32_t a_Value)
{
    PutWord(a_Bytes, static_cast<uint16_t>(a_Value));
    PutWord(a_Bytes, static_cast<uint16_t>(a_Value >> 16));
}

void PutTag(sounds::Bytes& a_Bytes, const std::string& a_Tag)
{
    a_Bytes.insert(a_Bytes.end(), a_Tag.begin(), a_Tag.end());
}
} // namespace

namespace sounds
{
WaveChunk PcmFormatChunk(uint16_t a_Channels, uint32_t a_Rate, uint16_t a_Bits)
{
    // The bytes of one sample across the channels: 2 channels of 16 bits give 4, so a rate of
    // 22050 makes 88200 bytes a second.
    const auto blockAlign = static_cast<uint16_t>(a_Channels * a_Bits / 8);
    WaveChunk chunk{"fmt ", {}};
    PutWord(chunk.Data, 1);
    PutWord(chunk.Data, a_Channels);
    PutDword(chunk.Data, a_Rate);
    PutDword(chunk.Data, a_Rate * blockAlign);
    PutWord(chunk.Data, blockAlign);
    PutWord(chunk.Data, a_Bits);
    return chunk;
}

WaveChunk DataChunk(Bytes a_Samples)
{
    return {"data", std::move(a_Samples)};
}

Bytes WaveFileBytes(const std::vector<WaveChunk>& a_Chunks)
{
    Bytes body;
    PutTag(body, "WAVE");
    for (const WaveChunk& chunk : a_Chunks)
    {
        PutTag(body, chunk.Id);
        PutDword(body, static_cast<uint32_t>(chunk.Data.size()));
        body.insert(body.end(), chunk.Data.begin(), chunk.Data.end());
        // The padding byte is left out of the chunk's own size but counted in the RIFF size.
        if (chunk.Data.size() % 2 != 0)
        {
            body.push_back(0);
        }
    }
    Bytes file;
    PutTag(file, "RIFF");
    // The size leaves out the eight bytes of "RIFF" and itself, so the body is built first.
    PutDword(file, static_cast<uint32_t>(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

Bytes PcmWave(uint16_t a_Channels, uint32_t a_Rate, uint16_t a_Bits, const Bytes& a_Samples)
{
    return WaveFileBytes({PcmFormatChunk(a_Channels, a_Rate, a_Bits), DataChunk(a_Samples)});
}
} // namespace sounds
