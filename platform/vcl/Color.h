#pragma once
// Colours of the component layer: red + green * 256 + blue * 65536, as the device
// contexts take them.

#include <cstdint>

namespace vcl
{
using TColor = int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
} // namespace vcl
