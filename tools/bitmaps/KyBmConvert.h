#pragma once
// Conversion of a BMP or PNG file into a KyBm file, with an optional target pixel
// format, colour key and number of mip levels.

#include <cstdint>
#include <vector>

namespace kybm
{
struct ConvertOptions
{
    int Format = 0; // engine pixel format; 0 keeps the input's
    int Mips = 1;   // levels to write, each made from the one above
    bool HasKey = false;
    uint32_t Key = 0; // a pixel value of the output format
};

// False when the input is not a readable BMP or PNG file or cannot be converted.
bool Convert(const std::vector<uint8_t>& a_Input, const ConvertOptions& a_Options,
             std::vector<uint8_t>* a_Output);
} // namespace kybm
