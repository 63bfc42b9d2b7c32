#pragma once
// Wave files built chunk by chunk: RIFF files of type "WAVE" for the tests of the
// engine's sound.

#include <cstdint>
#include <string>
#include <vector>

namespace sounds
{
using Bytes = std::vector<uint8_t>;

struct WaveChunk
{
    std::string Id; // Four characters.
    Bytes Data;
};

// The 16-byte "fmt " chunk of a PCM format.
WaveChunk PcmFormatChunk(uint16_t a_Channels, uint32_t a_Rate, uint16_t a_Bits);
WaveChunk DataChunk(Bytes a_Samples);

// A RIFF "WAVE" file of the chunks in order, each padded to an even size.
Bytes WaveFileBytes(const std::vector<WaveChunk>& a_Chunks);
// The usual file: the format, then the samples.
Bytes PcmWave(uint16_t a_Channels, uint32_t a_Rate, uint16_t a_Bits, const Bytes& a_Samples);
} // namespace sounds
