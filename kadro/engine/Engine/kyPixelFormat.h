#pragma once
// Pixel formats: every bitmap, palette and driver texture names its pixel layout by one
// of these numbers; a constant descriptor per number holds the layout and the
// operations that convert between a pixel and its red, green, blue and alpha.

#include <cstdint>

enum kyPixelFormat : int
{
    KY_PIXELFORMAT_INVALID = 0,
    KY_PIXELFORMAT_8BIT_PAL = 1,
    KY_PIXELFORMAT_8BIT_GRAY = 2,
    KY_PIXELFORMAT_16BIT_555_RGB = 3,
    KY_PIXELFORMAT_16BIT_555_BGR = 4,
    KY_PIXELFORMAT_16BIT_565_RGB = 5,
    KY_PIXELFORMAT_16BIT_565_BGR = 6,
    KY_PIXELFORMAT_16BIT_4444_ARGB = 7,
    KY_PIXELFORMAT_16BIT_1555_ARGB = 8,
    KY_PIXELFORMAT_24BIT_RGB = 9,
    KY_PIXELFORMAT_24BIT_BGR = 10,
    KY_PIXELFORMAT_24BIT_YUV = 11,
    KY_PIXELFORMAT_32BIT_RGBX = 12,
    KY_PIXELFORMAT_32BIT_XRGB = 13,
    KY_PIXELFORMAT_32BIT_BGRX = 14,
    KY_PIXELFORMAT_32BIT_XBGR = 15,
    KY_PIXELFORMAT_32BIT_RGBA = 16,
    KY_PIXELFORMAT_32BIT_ARGB = 17,
    KY_PIXELFORMAT_32BIT_BGRA = 18,
    KY_PIXELFORMAT_32BIT_ABGR = 19,
    KY_PIXELFORMAT_WAVELET = 20,
};

constexpr int KY_PIXELFORMAT_COUNT = 21;

// Components are 0 to 255; a pixel value holds the format's bits in its low part. The
// cursor of the Read and Write operations moves on by BytesPerPixel.
using kyPixelFormat_ComposeFn = uint32_t (*)(int a_R, int a_G, int a_B, int a_A);
using kyPixelFormat_DecomposeFn = void (*)(uint32_t a_Pixel, int* a_R, int* a_G, int* a_B, int* a_A);
using kyPixelFormat_ReadColorFn = void (*)(const uint8_t** a_Cursor, int* a_R, int* a_G, int* a_B, int* a_A);
using kyPixelFormat_WriteColorFn = void (*)(uint8_t** a_Cursor, int a_R, int a_G, int a_B, int a_A);
using kyPixelFormat_ReadPixelFn = uint32_t (*)(const uint8_t** a_Cursor);
using kyPixelFormat_WritePixelFn = void (*)(uint8_t** a_Cursor, uint32_t a_Value);

struct kyPixelFormatInfo
{
    uint32_t RedMask, GreenMask, BlueMask, AlphaMask;
    // Left shift (negative: right shift) that moves an 8-bit component to its field.
    int RedShift, GreenShift, BlueShift, AlphaShift;
    // What a widened field gets in its freed low bits.
    int RedHalfStep, GreenHalfStep, BlueHalfStep, AlphaHalfStep;
    int BytesPerPixel;
    bool HasPalette;
    const char* Description;
    kyPixelFormat_ComposeFn Compose;
    kyPixelFormat_DecomposeFn Decompose;
    kyPixelFormat_ReadColorFn ReadColor;
    kyPixelFormat_WriteColorFn WriteColor;
    kyPixelFormat_ReadPixelFn ReadPixel;
    kyPixelFormat_WritePixelFn WritePixel;
};

bool kyPixelFormat_IsValid(int a_Format);
// The descriptor, or null for a number outside 0 to 20.
const kyPixelFormatInfo* kyPixelFormat_GetInfo(int a_Format);

// The functions below take a valid format; an invalid one, or an operation the format
// lacks, gives 0 (zero components) and writes nothing.
int kyPixelFormat_BytesPerPixel(int a_Format);
bool kyPixelFormat_IsPaletted(int a_Format);
uint32_t kyPixelFormat_GetAlphaMask(int a_Format);
bool kyPixelFormat_HasAlphaLevels(int a_Format);
bool kyPixelFormat_HasOperations(int a_Format);
const char* kyPixelFormat_GetDescription(int a_Format);
uint32_t kyPixelFormat_ComposePixel(int a_Format, int a_R, int a_G, int a_B, int a_A);
void kyPixelFormat_DecomposePixel(int a_Format, uint32_t a_Pixel, int* a_R, int* a_G, int* a_B, int* a_A);
uint32_t kyPixelFormat_ReadPixel(int a_Format, const uint8_t** a_Cursor);
void kyPixelFormat_WritePixel(int a_Format, uint8_t** a_Cursor, uint32_t a_Value);
void kyPixelFormat_WriteColor(int a_Format, uint8_t** a_Cursor, int a_R, int a_G, int a_B, int a_A);
uint32_t kyPixelFormat_ConvertPixel(int a_FromFormat, uint32_t a_Pixel, int a_ToFormat);
