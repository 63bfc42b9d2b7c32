#pragma once
// Integer conversions between RGB and the YUV space of the colour quantiser
// (14 fractional bits; U and V centred on 127, V growing towards green and blue).

#include <cstdint>

void kyYUV_FromRGB(int a_R, int a_G, int a_B, int* a_Y, int* a_U, int* a_V);
void kyYUV_FromRGBBytes(const uint8_t* a_RGB, int* a_Y, int* a_U, int* a_V);
// a_Count Y, U, V triples into R, G, B triples, each clamped to 0..255; the two
// buffers may be the same.
void kyYUV_ToRGB(const uint8_t* a_Source, uint8_t* a_Target, int a_Count);
