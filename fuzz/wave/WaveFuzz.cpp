// Fuzz target for the wave parser: every input is either refused or gives a format
// and samples that lie inside the input, read here to the last byte.
#include "Sound/kySoundWave.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    kySoundWave wave{};
    if (!kySoundWave_Parse(a_Data, a_Size, &wave))
        return 0;
    if (wave.DataOffset < 20 || wave.DataOffset > a_Size || wave.DataLength > a_Size - wave.DataOffset)
        std::abort();
    unsigned sum = 0;
    for (size_t i = 0; i < wave.DataLength; ++i)
        sum += a_Data[wave.DataOffset + i];
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
