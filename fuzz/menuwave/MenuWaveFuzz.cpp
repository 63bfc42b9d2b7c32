// Fuzz target for the menu's wave reader: every input is either refused, leaving the
// wave empty, or gives samples that lie inside the input, read here to the last byte.
#include "WexWave.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    vcl::TMemoryStream stream(std::vector<uint8_t>(a_Data, a_Data + a_Size));
    TWexWave wave;
    try
    {
        wave.LoadFromStream(stream);
    }
    catch (const vcl::Exception&)
    {
        if (wave.SampleData() != nullptr || wave.DataSize() != 0)
            std::abort();
        return 0;
    }
    if (static_cast<size_t>(TWexWave::HEADER_SIZE) + wave.DataSize() > a_Size || wave.WaveFormat() == nullptr)
        std::abort();
    unsigned sum = 0;
    for (uint32_t i = 0; i < wave.DataSize(); ++i)
        sum += wave.SampleData()[i];
    volatile unsigned sink = sum;
    (void)sink;
    return 0;
}
