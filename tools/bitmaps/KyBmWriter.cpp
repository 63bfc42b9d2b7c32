#include "KyBmWriter.h"

#include "Engine/kyPixelFormat.h"

#include <bit>

namespace kybm
{
namespace
{
constexpr uint8_t MODULE_FlagLog2Sizes = 0x01;
constexpr uint8_t MODULE_FlagColorKey = 0x02;
constexpr uint8_t MODULE_FlagAlpha = 0x04;
constexpr uint8_t MODULE_FlagPalette = 0x08;
constexpr uint8_t MODULE_FlagByteSizes = 0x20;
constexpr uint8_t MODULE_LevelNotStored = 0x10;
constexpr uint8_t MODULE_EndOfLevels = 0x0F;

void Append(std::vector<uint8_t>& a_Out, const std::vector<uint8_t>& a_Bytes)
{
    a_Out.insert(a_Out.end(), a_Bytes.begin(), a_Bytes.end());
}

void AppendU16(std::vector<uint8_t>& a_Out, int a_Value)
{
    a_Out.push_back(static_cast<uint8_t>(a_Value));
    a_Out.push_back(static_cast<uint8_t>(a_Value >> 8));
}

uint8_t FlagsOf(const Image& a_Image)
{
    uint8_t flags = 0;
    if (a_Image.Sizes == SizeCoding::Log2)
        flags |= MODULE_FlagLog2Sizes;
    if (a_Image.Sizes == SizeCoding::Bytes)
        flags |= MODULE_FlagByteSizes;
    if (a_Image.ColorKey)
        flags |= MODULE_FlagColorKey;
    if (a_Image.Alpha)
        flags |= MODULE_FlagAlpha;
    if (a_Image.Palette)
        flags |= MODULE_FlagPalette;
    return flags;
}

void AppendSizes(std::vector<uint8_t>& a_Out, const Image& a_Image)
{
    switch (a_Image.Sizes)
    {
    case SizeCoding::Log2:
        a_Out.push_back(static_cast<uint8_t>((std::bit_width(unsigned(a_Image.Width)) - 1) << 4 |
                                             (std::bit_width(unsigned(a_Image.Height)) - 1)));
        break;
    case SizeCoding::Bytes:
        a_Out.push_back(static_cast<uint8_t>(a_Image.Width));
        a_Out.push_back(static_cast<uint8_t>(a_Image.Height));
        break;
    case SizeCoding::Words:
        AppendU16(a_Out, a_Image.Width);
        AppendU16(a_Out, a_Image.Height);
        break;
    }
}
} // namespace

int BytesPerPixel(int a_Format)
{
    return kyPixelFormat_IsValid(a_Format) ? kyPixelFormat_BytesPerPixel(a_Format) : 0;
}

std::vector<uint8_t> Write(const Image& a_Image)
{
    std::vector<uint8_t> out = {
        'K',
        'y',
        'B',
        'm',
        a_Image.Version,
        FlagsOf(a_Image),
        static_cast<uint8_t>(a_Image.Format),
        static_cast<uint8_t>(a_Image.MaximumMip << 4 | (a_Image.PreferredMipCount & 0x0F))};
    AppendSizes(out, a_Image);
    if (a_Image.ColorKey)
    {
        uint8_t key[4] = {};
        uint8_t* cursor = key;
        kyPixelFormat_WritePixel(a_Image.Format, &cursor, *a_Image.ColorKey);
        out.insert(out.end(), key, key + BytesPerPixel(a_Image.Format));
    }
    if (a_Image.Palette)
    {
        const PaletteRecord& palette = *a_Image.Palette;
        const bool full = palette.Count == 256;
        out.push_back(static_cast<uint8_t>((palette.Format & 0x1F) | (full ? 0x20 : 0) | palette.ExtraFlags));
        if (!full)
            out.push_back(static_cast<uint8_t>(palette.Count));
        Append(out, palette.Entries);
    }
    for (const Level& level : a_Image.Levels)
    {
        out.push_back(static_cast<uint8_t>((level.Number & 0x0F) |
                                           (level.Stored ? 0 : MODULE_LevelNotStored) | level.ExtraFlags));
        if (level.Stored)
            Append(out, level.Pixels);
    }
    if (a_Image.EndMarker)
        out.push_back(MODULE_EndOfLevels);
    if (a_Image.Alpha)
        Append(out, Write(*a_Image.Alpha));
    return out;
}
} // namespace kybm
