/*
 * Lays out a BMP file in memory: file header, info header, palette, then pixel rows. Sizes and
 * offsets are worked out first, because the headers state where later parts lie. The image's rows
 * are expected top row first and without padding; their order in the file and their padding are
 * settled here.
 */
#include "BmpWriter.h"

namespace bmp
{
namespace
{
constexpr uint32_t MODULE_FileHeaderBytes = 14;

void AppendU16(std::vector<uint8_t>& a_Out, uint32_t a_Value)
{
    a_Out.push_back(static_cast<uint8_t>(a_Value));
    a_Out.push_back(static_cast<uint8_t>(a_Value >> 8));
}

void AppendU32(std::vector<uint8_t>& a_Out, uint32_t a_Value)
{
    AppendU16(a_Out, a_Value & 0xFFFF);
    AppendU16(a_Out, a_Value >> 16);
}
} // namespace

std::vector<uint8_t> Write(const Image& a_Image)
{
    const uint32_t rowBytes = static_cast<uint32_t>(a_Image.Width * a_Image.BitCount / 8);
    // Rounds a row up to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes and are stored
    // as 12.
    const uint32_t paddedRow = (rowBytes + 3) & ~3u;
    const uint32_t paletteBytes = static_cast<uint32_t>(a_Image.Palette.size()) * 4;
    const uint32_t dataOffset = MODULE_FileHeaderBytes + a_Image.InfoHeaderBytes + paletteBytes;
    const uint32_t dataBytes = paddedRow * static_cast<uint32_t>(a_Image.Height);

    std::vector<uint8_t> out = {'B', 'M'};
    AppendU32(out, dataOffset + dataBytes);
    AppendU32(out, 0);
    AppendU32(out, dataOffset);
    AppendU32(out, a_Image.InfoHeaderBytes);
    AppendU32(out, static_cast<uint32_t>(a_Image.Width));
    // A negative height marks rows stored from the top down.
    AppendU32(out, static_cast<uint32_t>(a_Image.TopDown ? -a_Image.Height : a_Image.Height));
    AppendU16(out, 1);
    AppendU16(out, static_cast<uint32_t>(a_Image.BitCount));
    AppendU32(out, a_Image.Compression);
    AppendU32(out, dataBytes);
    AppendU32(out, 2835);
    AppendU32(out, 2835);
    AppendU32(out, static_cast<uint32_t>(a_Image.Palette.size()));
    AppendU32(out, 0);
    // The fields above fill 40 bytes of info header, so InfoHeaderBytes must be at least 40; a
    // longer header is filled up with zeros.
    out.resize(MODULE_FileHeaderBytes + a_Image.InfoHeaderBytes, 0);
    // The top byte of each entry is written as zero.
    for (uint32_t entry : a_Image.Palette)
        AppendU32(out, entry & 0xFFFFFF);
    for (int row = 0; row < a_Image.Height; ++row)
    {
        // For a bottom-up file of height 3 the source rows are 2, 1, 0.
        const int source = a_Image.TopDown ? row : a_Image.Height - 1 - row;
        const auto first = a_Image.Pixels.begin() + static_cast<std::ptrdiff_t>(source) * rowBytes;
        out.insert(out.end(), first, first + rowBytes);
        out.resize(out.size() + (paddedRow - rowBytes), 0);
    }
    return out;
}
} // namespace bmp
