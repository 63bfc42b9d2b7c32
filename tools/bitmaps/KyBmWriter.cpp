/*
 * Serialises an Image into the bytes of a KyBm file in one pass: a fixed header, the sizes, then
 * the optional key, palette, levels, end marker and alpha bitmap. The flag byte announces the
 * optional parts ahead of them, so FlagsOf and Write have to test the same fields. Values are
 * masked or cut to their width rather than checked, which lets a caller produce malformed files.
 */
#include "KyBmWriter.h"

#include "Bitmap/kyBitmapFileLayout.h"
#include "Engine/kyPixelFormat.h"

#include <bit>
#include <iterator>

namespace kybm
{
namespace
{
void Append(std::vector<uint8_t>& a_Out, const std::vector<uint8_t>& a_Bytes)
{
    a_Out.insert(a_Out.end(), a_Bytes.begin(), a_Bytes.end());
}

// Low byte first; 300 becomes 0x2C, 0x01, and bits above the sixteenth are dropped.
void AppendU16(std::vector<uint8_t>& a_Out, int a_Value)
{
    a_Out.push_back(static_cast<uint8_t>(a_Value));
    a_Out.push_back(static_cast<uint8_t>(a_Value >> 8));
}

// SizeCoding::Words has no flag of its own: it is the case where neither size flag is set.
uint8_t FlagsOf(const Image& a_Image)
{
    uint8_t flags = 0;
    if (a_Image.Sizes == SizeCoding::Log2)
        flags |= KY_KYBM_FLAG_LOG2_SIZES;
    if (a_Image.Sizes == SizeCoding::Bytes)
        flags |= KY_KYBM_FLAG_BYTE_SIZES;
    if (a_Image.ColorKey)
        flags |= KY_KYBM_FLAG_COLOR_KEY;
    if (a_Image.Alpha)
        flags |= KY_KYBM_FLAG_ALPHA;
    if (a_Image.Palette)
        flags |= KY_KYBM_FLAG_PALETTE;
    return flags;
}

void AppendSizes(std::vector<uint8_t>& a_Out, const Image& a_Image)
{
    switch (a_Image.Sizes)
    {
    case SizeCoding::Log2:
        // Width goes in the high four bits, height in the low four: 64 x 32 gives 6 and 5, so
        // 0x65. A size that is no power of two is rounded down, 100 being written as 6.
        a_Out.push_back(static_cast<uint8_t>((std::bit_width(unsigned(a_Image.Width)) - 1) << 4 |
                                             (std::bit_width(unsigned(a_Image.Height)) - 1)));
        break;
    case SizeCoding::Bytes:
        // One byte each, so 256 would be written as 0.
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
    std::vector<uint8_t> out(std::begin(KY_KYBM_MAGIC), std::end(KY_KYBM_MAGIC));
    out.push_back(a_Image.Version);
    out.push_back(FlagsOf(a_Image));
    out.push_back(static_cast<uint8_t>(a_Image.Format));
    out.push_back(static_cast<uint8_t>(a_Image.MaximumMip << 4 |
                                       (a_Image.PreferredMipCount & KY_KYBM_PREFERRED_MIP_COUNT)));
    AppendSizes(out, a_Image);
    if (a_Image.ColorKey)
    {
        // Room for the widest pixel; only as many bytes as the format uses are copied to the file.
        uint8_t key[4] = {};
        uint8_t* cursor = key;
        kyPixelFormat_WritePixel(a_Image.Format, &cursor, *a_Image.ColorKey);
        out.insert(out.end(), key, key + BytesPerPixel(a_Image.Format));
    }
    if (a_Image.Palette)
    {
        const PaletteRecord& palette = *a_Image.Palette;
        // A count of 256 does not fit in the count byte, so a flag stands for it and the byte is
        // left out.
        const bool full = palette.Count == 256;
        out.push_back(static_cast<uint8_t>((palette.Format & KY_KYBM_PALETTE_FORMAT) |
                                           (full ? KY_KYBM_PALETTE_256 : 0) | palette.ExtraFlags));
        if (!full)
            out.push_back(static_cast<uint8_t>(palette.Count));
        Append(out, palette.Entries);
    }
    for (const Level& level : a_Image.Levels)
    {
        out.push_back(static_cast<uint8_t>((level.Number & KY_KYBM_LEVEL_NUMBER) |
                                           (level.Stored ? 0 : KY_KYBM_LEVEL_NOT_STORED) | level.ExtraFlags));
        // A level that is not stored leaves just its header byte.
        if (level.Stored)
            Append(out, level.Pixels);
    }
    if (a_Image.EndMarker)
        out.push_back(KY_KYBM_END_OF_LEVELS);
    // The alpha bitmap is a complete file of its own, magic included, so a chain of Alpha pointers
    // must not lead back to its start.
    if (a_Image.Alpha)
        Append(out, Write(*a_Image.Alpha));
    return out;
}
} // namespace kybm
