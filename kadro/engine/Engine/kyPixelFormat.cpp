/*
 * Translates between packed pixels and red, green, blue and alpha components of 0 to 255. A Layout
 * describes a format by masks and shifts, the templates turn it into functions at compile time,
 * and Generic gathers these into one row of a constant table. The public functions fetch a row by
 * format number through InfoOrNone and call its function if it has one, so formats without
 * operations and numbers out of range take the same path. Reads and writes that are carried out
 * move the caller's cursor on by one pixel.
 */
#include "Engine/kyPixelFormat.h"

#include <algorithm>

namespace
{
// These index the arrays of Layout, whose initialisers below are written in this order.
enum Channel
{
    RED,
    GREEN,
    BLUE,
    ALPHA,
    CHANNEL_COUNT
};

// The layout of a format with generic operations; a class type so that it can drive
// the operation templates below.
struct Layout
{
    uint32_t Mask[CHANNEL_COUNT];
    // How far a component moves left to reach its field, negative for right. Red in RGB_565 has 8:
    // 255 becomes 0xFF00, and the mask leaves 0xF800.
    int Shift[CHANNEL_COUNT];
    // Half of the range lost in narrowing, added back to red, green and blue on widening: five
    // bits drop three, a range of 8, so 4. Decompose does not add the alpha entry.
    int HalfStep[CHANNEL_COUNT];
    int Bytes;
};

// Supplies only the descriptive fields and the one-byte pixel access of the gray format; Gray
// replaces the colour operations built from it.
constexpr Layout GRAY_8 = {{0x3F, 0x7F, 0x3F, 0}, {-2, -1, -2, 0}, {3, 0, 3, 255}, 1};
// Red 200 is stored as 200 << 7 = 0x6400, and comes back as 200 + 4 = 204.
constexpr Layout RGB_555 = {{0x7C00, 0x03E0, 0x001F, 0}, {7, 2, -3, 0}, {4, 4, 4, 255}, 2};
constexpr Layout BGR_555 = {{0x001F, 0x03E0, 0x7C00, 0}, {-3, 2, 7, 0}, {4, 4, 4, 255}, 2};
constexpr Layout RGB_565 = {{0xF800, 0x07E0, 0x001F, 0}, {8, 3, -3, 0}, {4, 2, 4, 255}, 2};
constexpr Layout BGR_565 = {{0x001F, 0x07E0, 0xF800, 0}, {-3, 3, 8, 0}, {4, 2, 4, 255}, 2};
constexpr Layout ARGB_4444 = {{0x0F00, 0x00F0, 0x000F, 0xF000}, {4, 0, -4, 8}, {8, 8, 8, 8}, 2};
// Alpha keeps its top bit only: 128 to 255 set it, and a set bit reads back as 128.
constexpr Layout ARGB_1555 = {{0x7C00, 0x03E0, 0x001F, 0x8000}, {7, 2, -3, 8}, {4, 4, 4, 64}, 2};
constexpr Layout RGB_24 = {{0xFF0000, 0xFF00, 0xFF, 0}, {16, 8, 0, 0}, {0, 0, 0, 255}, 3};
constexpr Layout BGR_24 = {{0xFF, 0xFF00, 0xFF0000, 0}, {0, 8, 16, 0}, {0, 0, 0, 255}, 3};
// The masks apply to the loaded word, not to the order in memory: red, the top byte here, is the
// fourth byte of the pixel.
constexpr Layout RGBX_32 = {{0xFF000000, 0xFF0000, 0xFF00, 0}, {24, 16, 8, 0}, {0, 0, 0, 255}, 4};
constexpr Layout XRGB_32 = {{0xFF0000, 0xFF00, 0xFF, 0}, {16, 8, 0, 0}, {0, 0, 0, 255}, 4};
constexpr Layout BGRX_32 = {{0xFF00, 0xFF0000, 0xFF000000, 0}, {8, 16, 24, 0}, {0, 0, 0, 255}, 4};
constexpr Layout XBGR_32 = {{0xFF, 0xFF00, 0xFF0000, 0}, {0, 8, 16, 0}, {0, 0, 0, 255}, 4};
constexpr Layout RGBA_32 = {{0xFF000000, 0xFF0000, 0xFF00, 0xFF}, {24, 16, 8, 0}, {0, 0, 0, 0}, 4};
constexpr Layout ARGB_32 = {{0xFF0000, 0xFF00, 0xFF, 0xFF000000}, {16, 8, 0, 24}, {0, 0, 0, 0}, 4};
constexpr Layout BGRA_32 = {{0xFF00, 0xFF0000, 0xFF000000, 0xFF}, {8, 16, 24, 0}, {0, 0, 0, 0}, 4};
constexpr Layout ABGR_32 = {{0xFF, 0xFF00, 0xFF0000, 0xFF000000}, {0, 8, 16, 24}, {0, 0, 0, 0}, 4};

// 16-bit and 32-bit pixels are little-endian words; 24-bit pixels lie most significant
// byte first.
template <int Bytes> uint32_t LoadPixel(const uint8_t* a_Bytes)
{
    // Going byte by byte makes the result independent of alignment and of the machine's byte
    // order. The casts keep a high byte shifted by 24 out of a signed int.
    if constexpr (Bytes == 1)
        return a_Bytes[0];
    else if constexpr (Bytes == 2)
        return a_Bytes[0] | uint32_t{a_Bytes[1]} << 8;
    else if constexpr (Bytes == 3)
        return uint32_t{a_Bytes[0]} << 16 | uint32_t{a_Bytes[1]} << 8 | a_Bytes[2];
    else
        return a_Bytes[0] | uint32_t{a_Bytes[1]} << 8 | uint32_t{a_Bytes[2]} << 16 |
               uint32_t{a_Bytes[3]} << 24;
}

template <int Bytes> void StorePixel(uint8_t* a_Bytes, uint32_t a_Value)
{
    if constexpr (Bytes == 3)
    {
        a_Bytes[0] = static_cast<uint8_t>(a_Value >> 16);
        a_Bytes[1] = static_cast<uint8_t>(a_Value >> 8);
        a_Bytes[2] = static_cast<uint8_t>(a_Value);
    }
    else
    {
        // The lowest byte goes first, matching LoadPixel: 0xF81F is stored as 0x1F, 0xF8.
        for (int i = 0; i < Bytes; ++i)
            a_Bytes[i] = static_cast<uint8_t>(a_Value >> (8 * i));
    }
}

template <int Bytes> uint32_t ReadPixel(const uint8_t** a_Cursor)
{
    const uint32_t value = LoadPixel<Bytes>(*a_Cursor);
    *a_Cursor += Bytes;
    return value;
}

template <int Bytes> void WritePixel(uint8_t** a_Cursor, uint32_t a_Value)
{
    StorePixel<Bytes>(*a_Cursor, a_Value);
    *a_Cursor += Bytes;
}

// One component moved to its field of the layout, and back; each channel's shift is
// known at compile time, so a pixel takes a few instructions a channel.
template <Layout L, int Channel> uint32_t Narrow(int a_Component)
{
    // Components are not clamped; the mask just cuts them, so green 256 in RGB_565 gives 0 and not
    // full green. Callers must stay within 0 to 255.
    const auto component = static_cast<uint32_t>(a_Component);
    constexpr int shift = L.Shift[Channel];
    // A shift by a negative count is undefined, so only the branch that fits the sign is compiled.
    if constexpr (shift >= 0)
        return (component << shift) & L.Mask[Channel];
    else
        return (component >> -shift) & L.Mask[Channel];
}

template <Layout L, int Channel> int Widen(uint32_t a_Pixel)
{
    const uint32_t field = a_Pixel & L.Mask[Channel];
    constexpr int shift = L.Shift[Channel];
    if constexpr (shift >= 0)
        return static_cast<int>(field >> shift);
    else
        return static_cast<int>(field << -shift);
}

template <Layout L> uint32_t Compose(int a_R, int a_G, int a_B, int a_A)
{
    return Narrow<L, RED>(a_R) | Narrow<L, GREEN>(a_G) | Narrow<L, BLUE>(a_B) | Narrow<L, ALPHA>(a_A);
}

// The half steps mean that the extremes do not come back exactly: 0xFFFF in RGB_565 gives 252,
// 254, 252, and 0 gives 4, 2, 4.
template <Layout L> void Decompose(uint32_t a_Pixel, int* a_R, int* a_G, int* a_B, int* a_A)
{
    *a_R = Widen<L, RED>(a_Pixel) + L.HalfStep[RED];
    *a_G = Widen<L, GREEN>(a_Pixel) + L.HalfStep[GREEN];
    *a_B = Widen<L, BLUE>(a_Pixel) + L.HalfStep[BLUE];
    // A format without alpha bits reads as opaque.
    if constexpr (L.Mask[ALPHA] != 0)
        *a_A = Widen<L, ALPHA>(a_Pixel);
    else
        *a_A = 255;
}

template <Layout L> void ReadColor(const uint8_t** a_Cursor, int* a_R, int* a_G, int* a_B, int* a_A)
{
    Decompose<L>(ReadPixel<L.Bytes>(a_Cursor), a_R, a_G, a_B, a_A);
}

template <Layout L> void WriteColor(uint8_t** a_Cursor, int a_R, int a_G, int a_B, int a_A)
{
    uint32_t pixel = Compose<L>(a_R, a_G, a_B, a_A);
    // The X byte of a 32-bit format keeps its old content.
    if constexpr (L.Bytes == 4 && L.Mask[ALPHA] == 0)
    {
        // The old pixel has to be read before it is overwritten, so the target must hold defined
        // content. Pure red written over 0xAB000000 in XRGB_32 gives 0xABFF0000.
        const uint32_t colourBits = L.Mask[RED] | L.Mask[GREEN] | L.Mask[BLUE];
        pixel |= LoadPixel<4>(*a_Cursor) & ~colourBits;
    }
    WritePixel<L.Bytes>(a_Cursor, pixel);
}

// Gray keeps the largest of red, green and blue in its one byte.
uint32_t ComposeGray(int a_R, int a_G, int a_B, int /*a_A*/)
{
    // Colour 10, 200, 30 is stored as 200 and reads back as 200 three times; all eight bits are
    // kept, so no half step is needed.
    return static_cast<uint8_t>(std::max({a_R, a_G, a_B}));
}

void DecomposeGray(uint32_t a_Pixel, int* a_R, int* a_G, int* a_B, int* a_A)
{
    *a_R = *a_G = *a_B = static_cast<int>(a_Pixel & 0xFF);
    *a_A = 255;
}

void ReadColorGray(const uint8_t** a_Cursor, int* a_R, int* a_G, int* a_B, int* a_A)
{
    DecomposeGray(ReadPixel<1>(a_Cursor), a_R, a_G, a_B, a_A);
}

void WriteColorGray(uint8_t** a_Cursor, int a_R, int a_G, int a_B, int a_A)
{
    WritePixel<1>(a_Cursor, ComposeGray(a_R, a_G, a_B, a_A));
}

template <Layout L> constexpr kyPixelFormatInfo Generic(const char* a_Description)
{
    // The values are matched by position, so their order must follow the fields of
    // kyPixelFormatInfo.
    return {L.Mask[RED],        L.Mask[GREEN],     L.Mask[BLUE],   L.Mask[ALPHA],   L.Shift[RED],
            L.Shift[GREEN],     L.Shift[BLUE],     L.Shift[ALPHA], L.HalfStep[RED], L.HalfStep[GREEN],
            L.HalfStep[BLUE],   L.HalfStep[ALPHA], L.Bytes,        false,           a_Description,
            Compose<L>,         Decompose<L>,      ReadColor<L>,   WriteColor<L>,   ReadPixel<L.Bytes>,
            WritePixel<L.Bytes>};
}

constexpr kyPixelFormatInfo WithoutOperations(const char* a_Description)
{
    // Value initialisation leaves the sizes zero and the function pointers null, which is what the
    // public functions test for.
    kyPixelFormatInfo info{};
    info.Description = a_Description;
    return info;
}

// An index can be read and written as it is, but its colour depends on a palette, so the colour
// operations stay null.
constexpr kyPixelFormatInfo Paletted()
{
    kyPixelFormatInfo info = WithoutOperations("8bit pal");
    info.BytesPerPixel = 1;
    info.HasPalette = true;
    info.ReadPixel = ReadPixel<1>;
    info.WritePixel = WritePixel<1>;
    return info;
}

constexpr kyPixelFormatInfo Gray()
{
    kyPixelFormatInfo info = Generic<GRAY_8>("8bit gray");
    info.Compose = ComposeGray;
    info.Decompose = DecomposeGray;
    info.ReadColor = ReadColorGray;
    info.WriteColor = WriteColorGray;
    return info;
}

// YUV keeps Y, U and V in the red, green and blue places of 24-bit RGB.
constexpr kyPixelFormatInfo MODULE_Formats[KY_PIXELFORMAT_COUNT] = {
    WithoutOperations("invalid"),
    Paletted(),
    Gray(),
    Generic<RGB_555>("555 RGB"),
    Generic<BGR_555>("555 BGR"),
    Generic<RGB_565>("565 RGB"),
    Generic<BGR_565>("565 BGR"),
    Generic<ARGB_4444>("4444 ARGB"),
    Generic<ARGB_1555>("1555 ARGB"),
    Generic<RGB_24>("24bit RGB"),
    Generic<BGR_24>("24bit BGR"),
    Generic<RGB_24>("24bit YUV"),
    Generic<RGBX_32>("32 bit RGBX"),
    Generic<XRGB_32>("32 bit XRGB"),
    Generic<BGRX_32>("32 bit BGRX"),
    Generic<XBGR_32>("32 bit XBGR"),
    Generic<RGBA_32>("32 bit RGBA"),
    Generic<ARGB_32>("32 bit ARGB"),
    Generic<BGRA_32>("32 bit BGRA"),
    Generic<ABGR_32>("32 bit ABGR"),
    WithoutOperations("wavelet"),
};

constexpr kyPixelFormatInfo MODULE_NoFormat = WithoutOperations("");

const kyPixelFormatInfo& InfoOrNone(int a_Format)
{
    // The format number is the table index, so the rows must stay in the order of the
    // KY_PIXELFORMAT values.
    return kyPixelFormat_IsValid(a_Format) ? MODULE_Formats[a_Format] : MODULE_NoFormat;
}

bool HasMoreThanOneBit(uint32_t a_Mask)
{
    // Subtracting one and masking removes the lowest set bit: 0xF000 leaves 0xE000, while 0x8000
    // and 0 leave nothing.
    return (a_Mask & (a_Mask - 1)) != 0;
}

void ClearComponents(int* a_R, int* a_G, int* a_B, int* a_A)
{
    *a_R = *a_G = *a_B = *a_A = 0;
}
} // namespace

bool kyPixelFormat_IsValid(int a_Format)
{
    return a_Format >= 0 && a_Format < KY_PIXELFORMAT_COUNT;
}

const kyPixelFormatInfo* kyPixelFormat_GetInfo(int a_Format)
{
    // Here a number out of range gives null, unlike the other queries, which answer from the empty
    // row.
    return kyPixelFormat_IsValid(a_Format) ? &MODULE_Formats[a_Format] : nullptr;
}

int kyPixelFormat_BytesPerPixel(int a_Format)
{
    return InfoOrNone(a_Format).BytesPerPixel;
}

bool kyPixelFormat_IsPaletted(int a_Format)
{
    return InfoOrNone(a_Format).HasPalette;
}

uint32_t kyPixelFormat_GetAlphaMask(int a_Format)
{
    return InfoOrNone(a_Format).AlphaMask;
}

bool kyPixelFormat_HasAlphaLevels(int a_Format)
{
    // The single alpha bit of ARGB_1555 does not count as levels.
    return HasMoreThanOneBit(kyPixelFormat_GetAlphaMask(a_Format));
}

bool kyPixelFormat_HasOperations(int a_Format)
{
    // Compose can speak for all the colour operations because a row has either all of them or
    // none.
    return InfoOrNone(a_Format).Compose != nullptr;
}

const char* kyPixelFormat_GetDescription(int a_Format)
{
    return InfoOrNone(a_Format).Description;
}

uint32_t kyPixelFormat_ComposePixel(int a_Format, int a_R, int a_G, int a_B, int a_A)
{
    const kyPixelFormatInfo& info = InfoOrNone(a_Format);
    // Zero is also a valid pixel; kyPixelFormat_HasOperations tells the two cases apart.
    return info.Compose ? info.Compose(a_R, a_G, a_B, a_A) : 0;
}

void kyPixelFormat_DecomposePixel(int a_Format, uint32_t a_Pixel, int* a_R, int* a_G, int* a_B, int* a_A)
{
    const kyPixelFormatInfo& info = InfoOrNone(a_Format);
    if (info.Decompose)
        info.Decompose(a_Pixel, a_R, a_G, a_B, a_A);
    else
        ClearComponents(a_R, a_G, a_B, a_A);
}

uint32_t kyPixelFormat_ReadPixel(int a_Format, const uint8_t** a_Cursor)
{
    const kyPixelFormatInfo& info = InfoOrNone(a_Format);
    // Without a reader the cursor stays where it is, so a loop must not rely on it to advance.
    return info.ReadPixel ? info.ReadPixel(a_Cursor) : 0;
}

void kyPixelFormat_WritePixel(int a_Format, uint8_t** a_Cursor, uint32_t a_Value)
{
    const kyPixelFormatInfo& info = InfoOrNone(a_Format);
    if (info.WritePixel)
        info.WritePixel(a_Cursor, a_Value);
}

void kyPixelFormat_WriteColor(int a_Format, uint8_t** a_Cursor, int a_R, int a_G, int a_B, int a_A)
{
    const kyPixelFormatInfo& info = InfoOrNone(a_Format);
    // For a palettised format this writes nothing and leaves the cursor alone; such callers store
    // the index themselves.
    if (info.WriteColor)
        info.WriteColor(a_Cursor, a_R, a_G, a_B, a_A);
}

uint32_t kyPixelFormat_ConvertPixel(int a_FromFormat, uint32_t a_Pixel, int a_ToFormat)
{
    // No initial values are needed, since decomposing sets all four even for a format without
    // operations.
    int r, g, b, a;
    kyPixelFormat_DecomposePixel(a_FromFormat, a_Pixel, &r, &g, &b, &a);
    // Going from RGB_565 to XRGB_32, 0xF800 becomes 252, 2, 4 and then 0x00FC0204; with no target
    // pixel to read, the X byte is 0.
    return kyPixelFormat_ComposePixel(a_ToFormat, r, g, b, a);
}
