#pragma once
// Pixel conversions and 8-bit channel arithmetic on 0xAARRGGBB colours.

#include <cstdint>

namespace glide
{

constexpr uint32_t Expand5(uint32_t a_Value)
{
    return (a_Value << 3) | (a_Value >> 2);
}
constexpr uint32_t Expand6(uint32_t a_Value)
{
    return (a_Value << 2) | (a_Value >> 4);
}
constexpr uint32_t Expand4(uint32_t a_Value)
{
    return a_Value * 17;
}

constexpr uint32_t Alpha(uint32_t a_Argb)
{
    return a_Argb >> 24;
}
constexpr uint32_t Red(uint32_t a_Argb)
{
    return (a_Argb >> 16) & 0xFF;
}
constexpr uint32_t Green(uint32_t a_Argb)
{
    return (a_Argb >> 8) & 0xFF;
}
constexpr uint32_t Blue(uint32_t a_Argb)
{
    return a_Argb & 0xFF;
}

constexpr uint32_t MakeArgb(uint32_t a_A, uint32_t a_R, uint32_t a_G, uint32_t a_B)
{
    return (a_A << 24) | (a_R << 16) | (a_G << 8) | a_B;
}

// 565 to opaque 0xFFRRGGBB, the low bits of each channel repeating its high bits.
constexpr uint32_t Argb565(uint32_t a_Pixel)
{
    return MakeArgb(255, Expand5(a_Pixel >> 11), Expand6((a_Pixel >> 5) & 0x3F), Expand5(a_Pixel & 0x1F));
}

constexpr uint16_t Pack565(uint32_t a_Argb)
{
    return static_cast<uint16_t>(((a_Argb >> 8) & 0xF800) | ((a_Argb >> 5) & 0x07E0) |
                                 ((a_Argb >> 3) & 0x001F));
}

// a * b / 255 rounded, for channels 0..255.
constexpr uint32_t Mul8(uint32_t a_A, uint32_t a_B)
{
    const uint32_t product = a_A * a_B + 128;
    return (product + (product >> 8)) >> 8;
}

// The four channels as 16-bit lanes 0x00AA00GG00RR00BB, so that one 64-bit multiply
// scales all four by a weight up to 256.
constexpr uint64_t Spread(uint32_t a_Argb)
{
    return (a_Argb & 0x00FF00FFu) | (static_cast<uint64_t>(a_Argb & 0xFF00FF00u) << 24);
}

constexpr uint32_t Unspread(uint64_t a_Lanes)
{
    return static_cast<uint32_t>(a_Lanes & 0x00FF00FFu) |
           static_cast<uint32_t>((a_Lanes >> 24) & 0xFF00FF00u);
}

constexpr uint64_t kLaneMask = 0x00FF00FF00FF00FFull;

// Weighted mix of two colours, a_Weight 0..256 toward a_B.
constexpr uint64_t LerpSpread(uint64_t a_A, uint64_t a_B, uint32_t a_Weight)
{
    return ((a_A * (256 - a_Weight) + a_B * a_Weight) >> 8) & kLaneMask;
}

// Channel-wise product of two colours.
constexpr uint32_t Modulate(uint32_t a_A, uint32_t a_B)
{
    return MakeArgb(Mul8(Alpha(a_A), Alpha(a_B)), Mul8(Red(a_A), Red(a_B)), Mul8(Green(a_A), Green(a_B)),
                    Mul8(Blue(a_A), Blue(a_B)));
}

} // namespace glide
