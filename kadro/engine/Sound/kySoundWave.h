#pragma once
// Wave files: a RIFF file of type "WAVE" whose chunks give the sample format
// ("fmt ") and the samples ("data").

#include "dsound/DirectSound.h"

#include <cstddef>
#include <cstdint>

struct kySoundWave
{
    WAVEFORMATEX Format; // Fields the "fmt " chunk does not hold are 0.
    size_t DataOffset;   // Of the samples, from the start of the file.
    uint32_t DataLength;
};

// Scans the chunks from offset 12 while a chunk header fits inside both the RIFF
// chunk and the bytes; the next chunk follows the data rounded up to an even size.
// The first "fmt " and the first "data" chunk count; a chunk that runs past the
// bytes ends the scan. False unless both were found and the format chunk holds at
// least 14 bytes.
bool kySoundWave_Parse(const uint8_t* a_Bytes, size_t a_Length, kySoundWave* a_Wave);
