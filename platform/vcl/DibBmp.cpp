/*
 * Converts between a BMP stream and a TDIB. Reading goes strictly forward through the file header,
 * the picture header and the colour table, then moves to the pixel offset and fills the image row
 * by row. The image is emptied at the start and sized only after the headers and the remaining
 * stream length have passed their checks. Writing builds all headers and the table in memory, then
 * sends the rows from the bottom up.
 */
#include "vcl/DibBmp.h"

#include <array>
#include <limits>

namespace
{
constexpr int FILE_HEADER_SIZE = 14;
constexpr uint32_t CORE_HEADER_SIZE = 12;
constexpr uint32_t INFO_HEADER_SIZE = 40;
// Longer headers (up to the fifth version) carry fields this reader skips.
constexpr uint32_t LARGEST_HEADER_SIZE = 124;
constexpr uint32_t BI_RGB = 0;
constexpr uint16_t MAGIC = 0x4D42; // "BM"
// Pictures above this many bytes of pixels are refused rather than allocated.
constexpr int64_t LARGEST_PIXELS = int64_t{1} << 28;

[[noreturn]] void Invalid()
{
    throw vcl::EInvalidGraphic("Bitmap image is not valid");
}

uint16_t Word(const uint8_t* a_Bytes)
{
    return static_cast<uint16_t>(a_Bytes[0] | (a_Bytes[1] << 8));
}

uint32_t Long(const uint8_t* a_Bytes)
{
    // The top byte is widened to unsigned first, since shifting it as an int could reach the sign
    // bit.
    return a_Bytes[0] | (a_Bytes[1] << 8) | (a_Bytes[2] << 16) | (static_cast<uint32_t>(a_Bytes[3]) << 24);
}

void PutWord(std::vector<uint8_t>& a_Bytes, uint32_t a_Value)
{
    a_Bytes.push_back(static_cast<uint8_t>(a_Value));
    a_Bytes.push_back(static_cast<uint8_t>(a_Value >> 8));
}

void PutLong(std::vector<uint8_t>& a_Bytes, uint32_t a_Value)
{
    // Low word first, and low byte first within it, so 0x11223344 is stored as 44 33 22 11.
    PutWord(a_Bytes, a_Value & 0xFFFF);
    PutWord(a_Bytes, a_Value >> 16);
}

// What the headers say about the picture.
struct Description
{
    int Width = 0;
    int Height = 0; // negative: top row first
    int BitCount = 0;
    // 0 stands for a full table of the depth.
    uint32_t ColorsUsed = 0;
    int ColorSize = 4; // bytes of one colour-table entry
};

Description ReadInfo(vcl::TStream& a_Stream, uint32_t& a_HeaderSize)
{
    // Sized for the longest accepted header, so the size check below also keeps the second read
    // inside the buffer.
    std::array<uint8_t, LARGEST_HEADER_SIZE> info{};
    a_Stream.ReadBuffer(info.data(), 4);
    a_HeaderSize = Long(info.data());
    Description picture;
    // The short header has unsigned 16-bit sizes, 3-byte colour entries and no colour count, so
    // ColorsUsed stays 0. Its sizes and depth are checked in ReadBmp.
    if (a_HeaderSize == CORE_HEADER_SIZE)
    {
        a_Stream.ReadBuffer(info.data() + 4, CORE_HEADER_SIZE - 4);
        picture.Width = Word(&info[4]);
        picture.Height = Word(&info[6]);
        picture.BitCount = Word(&info[10]);
        picture.ColorSize = 3;
        return picture;
    }
    if (a_HeaderSize < INFO_HEADER_SIZE || a_HeaderSize > LARGEST_HEADER_SIZE)
        Invalid();
    // The whole header is read, unused fields too, so that the stream stands at the colour table
    // afterwards.
    a_Stream.ReadBuffer(info.data() + 4, a_HeaderSize - 4);
    const auto width = static_cast<int32_t>(Long(&info[4]));
    const auto height = static_cast<int32_t>(Long(&info[8]));
    // The smallest 32-bit height is refused because its row count, 2^31, does not fit in an int.
    if (Word(&info[12]) != 1 || Long(&info[16]) != BI_RGB || width <= 0 || height == 0 ||
        height == std::numeric_limits<int32_t>::min())
        Invalid();
    picture.Width = width;
    picture.Height = height;
    picture.BitCount = Word(&info[14]);
    picture.ColorsUsed = Long(&info[32]);
    return picture;
}
} // namespace

namespace vcl
{
void ReadBmp(TStream& a_Stream, TDIB& a_Dib)
{
    a_Dib.Clear();
    a_Dib.SetColors({});
    // Offsets in the file count from its own first byte, which need not be the start of the
    // stream.
    const int64_t start = a_Stream.Position();
    std::array<uint8_t, FILE_HEADER_SIZE> file{};
    a_Stream.ReadBuffer(file.data(), FILE_HEADER_SIZE);
    if (Word(file.data()) != MAGIC)
        Invalid();
    const uint32_t pixelOffset = Long(&file[10]);
    uint32_t headerSize = 0;
    const Description picture = ReadInfo(a_Stream, headerSize);
    const int bits = picture.BitCount;
    if (picture.Width <= 0 || picture.Height == 0 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        Invalid();
    const int64_t rows = picture.Height < 0 ? -static_cast<int64_t>(picture.Height) : picture.Height;
    // The same padding rule as TDIB::SetSize, so a file row fits a stored row exactly.
    const int64_t stride = (static_cast<int64_t>(picture.Width) * bits + 31) / 32 * 4;
    // Compared by division: the product of a huge width and height leaves 64 bits.
    if (stride > LARGEST_PIXELS / rows)
        Invalid();

    std::vector<uint32_t> colors;
    if (bits <= 8)
    {
        const uint32_t tableSize = 1u << bits;
        const uint32_t count = picture.ColorsUsed != 0 ? picture.ColorsUsed : tableSize;
        // Caps the table at 2, 16 or 256 entries before memory is taken for it.
        if (count > tableSize)
            Invalid();
        std::vector<uint8_t> table(static_cast<size_t>(count) * picture.ColorSize);
        a_Stream.ReadBuffer(table.data(), static_cast<int64_t>(table.size()));
        for (uint32_t entry = 0; entry < count; ++entry)
        {
            const uint8_t* color = &table[static_cast<size_t>(entry) * picture.ColorSize];
            // Entries are stored blue, green, red: bytes 10 20 30 (hex) become 0x302010. A fourth
            // byte, if present, is skipped.
            colors.push_back(color[0] | (color[1] << 8) | (color[2] << 16));
        }
    }
    // The pixels start at the file's offset, which must lie behind the headers.
    const int64_t tableEnd = a_Stream.Position() - start;
    // With an offset of 0 the pixels are taken to follow the headers and table directly.
    if (pixelOffset != 0)
    {
        // An offset inside the headers or table would read them again as pixels. A larger one
        // skips any gap, including a colour table in a file of more than 8 bits, which is not read
        // above.
        if (pixelOffset < tableEnd)
            Invalid();
        a_Stream.SetPosition(start + pixelOffset);
    }
    // Checked before SetSize, so a header that promises more than the stream holds causes no pixel
    // allocation.
    if (a_Stream.Remaining() < stride * rows)
        throw EReadError("Stream read error");

    a_Dib.SetSize(picture.Width, static_cast<int>(rows), bits);
    a_Dib.SetColors(std::move(colors));
    for (int64_t row = 0; row < rows; ++row)
    {
        // For 3 rows, a bottom-up file fills y = 2, 1, 0 and a top-down one 0, 1, 2.
        const int y = static_cast<int>(picture.Height < 0 ? row : rows - 1 - row);
        a_Stream.ReadBuffer(a_Dib.ScanLine(y), stride);
    }
}

void WriteBmp(TStream& a_Stream, const TDIB& a_Dib)
{
    if (a_Dib.Empty())
        return;
    const uint32_t tableBytes = static_cast<uint32_t>(a_Dib.Colors().size()) * 4;
    // A table of 2 colours gives 14 + 40 + 8 = 62.
    const uint32_t pixelOffset = FILE_HEADER_SIZE + INFO_HEADER_SIZE + tableBytes;
    const uint32_t pixelBytes =
        static_cast<uint32_t>(a_Dib.WidthBytes()) * static_cast<uint32_t>(a_Dib.Height());
    std::vector<uint8_t> header;
    PutWord(header, MAGIC);
    PutLong(header, pixelOffset + pixelBytes);
    PutLong(header, 0);
    PutLong(header, pixelOffset);
    PutLong(header, INFO_HEADER_SIZE);
    PutLong(header, static_cast<uint32_t>(a_Dib.Width()));
    // Written as a positive number, which declares the bottom-up order used by the row loop below.
    PutLong(header, static_cast<uint32_t>(a_Dib.Height()));
    PutWord(header, 1);
    PutWord(header, static_cast<uint32_t>(a_Dib.BitCount()));
    PutLong(header, BI_RGB);
    PutLong(header, pixelBytes);
    PutLong(header, 0);
    PutLong(header, 0);
    PutLong(header, static_cast<uint32_t>(a_Dib.Colors().size()));
    PutLong(header, 0);
    for (const uint32_t color : a_Dib.Colors())
        PutLong(header, color & 0xFFFFFF);
    a_Stream.WriteBuffer(header.data(), static_cast<int64_t>(header.size()));
    // WidthBytes already includes the padding, so rows go out whole.
    for (int y = a_Dib.Height() - 1; y >= 0; --y)
        a_Stream.WriteBuffer(a_Dib.ScanLine(y), a_Dib.WidthBytes());
}
} // namespace vcl
