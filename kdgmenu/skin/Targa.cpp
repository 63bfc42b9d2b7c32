/*
 * Converts between true-colour Targa streams and the pixels of a DIB, and offers the format to the
 * picture classes while the module is loaded. Loading checks the header and the bytes left in the
 * stream before it sizes the image; ReadRows then puts each file row on its scan line and passes
 * run-length rows to ReadCompressedRow. Rows stored right to left are mirrored last, in place.
 * Saving knows one form only: plain rows, top row first.
 */
#include "Targa.h"

#include "vcl/Picture.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Registers the Targa with the picture formats while the module lives.
class TTargaRegistration
{
public:
    TTargaRegistration()
    {
        vcl::TPicture::RegisterFileFormat("tga", "Truevision Targa",
                                          [] { return std::make_unique<TTarga>(); });
    }
    ~TTargaRegistration() { vcl::TPicture::UnregisterFileFormat("tga"); }
    // A copy would unregister the format a second time when it is destroyed.
    TTargaRegistration(const TTargaRegistration&) = delete;
    TTargaRegistration& operator=(const TTargaRegistration&) = delete;
};

const TTargaRegistration MODULE_Registration;

constexpr int HEADER_SIZE = 18;
constexpr uint8_t TYPE_TRUE_COLOUR = 2;
constexpr uint8_t TYPE_RUN_LENGTH = 8;
constexpr uint8_t DESCRIPTOR_TOP_FIRST = 0x20;
constexpr uint8_t DESCRIPTOR_RIGHT_FIRST = 0x10;
constexpr int MAX_ROW_SIZE = 0xFFFF;
constexpr int MAX_PACKET_PIXELS = 128;

// Low byte first: the bytes 0x2C, 0x01 give 300.
uint16_t Word(const uint8_t* a_Bytes)
{
    return static_cast<uint16_t>(a_Bytes[0] | (a_Bytes[1] << 8));
}

// Turns a row stored right to left into left to right.
void MirrorRow(uint8_t* a_Row, int a_RowSize, int a_PixelSize)
{
    // Swaps whole pixels, so the channel order inside each stays as it was. With three 24-bit
    // pixels the offsets 0 and 6 are swapped, then both meet at 3 and the middle pixel stays.
    for (int left = 0, right = a_RowSize - a_PixelSize; left < right;
         left += a_PixelSize, right -= a_PixelSize)
        std::swap_ranges(a_Row + left, a_Row + left + a_PixelSize, a_Row + right);
}

void PutWord(uint8_t* a_Bytes, int a_Value)
{
    a_Bytes[0] = static_cast<uint8_t>(a_Value & 0xFF);
    a_Bytes[1] = static_cast<uint8_t>((a_Value >> 8) & 0xFF);
}
} // namespace

void TTarga::LoadFromStream(vcl::TStream& a_Stream)
{
    const std::string where = ClassName() + ".LoadFromStream: ";
    Clear();
    m_Identification.clear();
    std::array<uint8_t, HEADER_SIZE> header{};
    a_Stream.ReadBuffer(header.data(), HEADER_SIZE);
    VCL_ASSERT(header[1] == 0, where + "Targa can not be color mapped");
    const bool compressed = (header[2] & TYPE_RUN_LENGTH) != 0;
    // With the run-length bit masked out, just the types 2 (plain) and 10 (run-length) pass.
    VCL_ASSERT((header[2] & ~TYPE_RUN_LENGTH) == TYPE_TRUE_COLOUR,
               where + "Only TrueColor Targa's are supported");
    const int depth = header[16];
    VCL_ASSERT(depth == 24 || depth == 32, where + "Not a 24 or 32 bit Targa file");
    const int width = Word(&header[12]);
    const int height = Word(&header[14]);
    const int rowSize = depth / 8 * width;
    // At 24 bits 21845 pixels still fit (65535 bytes); at 32 bits the widest row is 16383 pixels.
    if (rowSize > MAX_ROW_SIZE)
        throw vcl::ERangeError("Range check error");

    std::string identification(header[0], '\0');
    // The text lies between header and pixels, so it must be read even when its length is 0 to 255
    // bytes nobody asks for; the pixels start right after it.
    a_Stream.ReadBuffer(identification.data(), header[0]);
    // The pixels must be there before the image is made: a plain row takes its size,
    // a run-length row at least one run packet per 128 pixels.
    const int64_t packets = (width + MAX_PACKET_PIXELS - 1) / MAX_PACKET_PIXELS;
    // A run-length row of 300 pixels at 24 bits needs at least 3 packets of 4 bytes, 12 bytes in
    // all, where a plain one takes 900.
    const int64_t leastRow = compressed ? packets * (1 + depth / 8) : rowSize;
    if (a_Stream.Remaining() < leastRow * height)
        throw vcl::EReadError("Stream read error");

    // Only now is memory taken for the pixels, so a short stream with large dimensions in its
    // header fails before this.
    SetSize(width, height, depth);
    m_Identification = std::move(identification);
    VCL_ASSERT(WidthBytes() >= rowSize || Empty(), where + "Targa image doesn't fit in the DIB");
    if (!Empty())
    {
        ReadRows(a_Stream, (header[17] & DESCRIPTOR_TOP_FIRST) != 0, compressed, rowSize);
        if (header[17] & DESCRIPTOR_RIGHT_FIRST)
            for (int y = 0; y < Height(); ++y)
                MirrorRow(ScanLine(y), rowSize, depth / 8);
    }
}

void TTarga::ReadRows(vcl::TStream& a_Stream, bool a_TopFirst, bool a_Compressed, int a_RowSize)
{
    // Without the top-first bit the file's first row belongs on the last scan line, and the rows
    // are filled upwards.
    const int step = a_TopFirst ? 1 : -1;
    for (int n = 0, y = a_TopFirst ? 0 : Height() - 1; n < Height(); ++n, y += step)
    {
        if (a_Compressed)
            ReadCompressedRow(a_Stream, ScanLine(y), a_RowSize);
        else
            a_Stream.ReadBuffer(ScanLine(y), a_RowSize);
    }
}

// Unpacks one row by reading ahead into a work buffer and then moving the stream back over what
// was not used. The stream must therefore be able to seek, and the next row starts exactly after
// this row's last packet.
void TTarga::ReadCompressedRow(vcl::TStream& a_Stream, uint8_t* a_Row, int a_RowSize)
{
    const std::string where = ClassName() + ".LoadFromStream: ";
    const int pixelSize = BitCount() / 8;
    // Twice the row is enough: the worst case is a packet byte before each single pixel, 4 bytes
    // for 3 at 24 bits.
    std::vector<uint8_t> work(static_cast<size_t>(a_RowSize) * 2);
    // Near the end of the stream fewer bytes may arrive, so the checks below go by the count read
    // and not by the buffer's size.
    const int64_t available = a_Stream.Read(work.data(), static_cast<int64_t>(work.size()));
    int64_t used = 0;
    int filled = 0;
    while (filled < a_RowSize)
    {
        if (used >= available)
            throw vcl::EReadError("Stream read error");
        const uint8_t packet = work[used++];
        // The low seven bits hold the pixel count less one: at 24 bits both 0x83 and 0x03 fill 12
        // bytes, but the first reads one pixel and repeats it, while the second reads all four.
        const int bytes = ((packet & 0x7F) + 1) * pixelSize;
        // Checked before copying, as a longer packet would write past the end of the row.
        VCL_ASSERT(bytes <= a_RowSize - filled, where + "Targa run-length packet crosses the end of a row");
        const int64_t needed = (packet & 0x80) ? pixelSize : bytes;
        if (available - used < needed)
            throw vcl::EReadError("Stream read error");
        if (packet & 0x80)
        {
            for (int at = 0; at < bytes; at += pixelSize)
                std::memcpy(a_Row + filled + at, &work[used], pixelSize);
        }
        else
        {
            std::memcpy(a_Row + filled, &work[used], bytes);
        }
        used += needed;
        filled += bytes;
    }
    // Zero or negative: with 1800 bytes read and 12 used, the stream goes back 1788.
    a_Stream.Seek(used - available, vcl::TSeekOrigin::soCurrent);
}

void TTarga::SaveToStream(vcl::TStream& a_Stream) const
{
    if (Empty())
        return;
    const std::string where = ClassName() + ".SaveToStream: ";
    VCL_ASSERT(BitCount() == 24 || BitCount() == 32, where + "Only 24 or 32 bit Targa files can be saved");
    const int rowSize = BitCount() / 8 * Width();
    // The header keeps the text length in one byte and the height in two; the row limit already
    // holds the width below 65536.
    if (rowSize > MAX_ROW_SIZE || Height() > 0xFFFF || m_Identification.size() > 255)
        throw vcl::ERangeError("Range check error");
    VCL_ASSERT(WidthBytes() >= rowSize, where + "Targa destination image is larger than DIB");

    // Fields not set below stay zero, among them the colour map flag that LoadFromStream insists
    // on.
    std::array<uint8_t, HEADER_SIZE> header{};
    header[0] = static_cast<uint8_t>(m_Identification.size());
    header[2] = TYPE_TRUE_COLOUR;
    PutWord(&header[12], Width());
    PutWord(&header[14], Height());
    header[16] = static_cast<uint8_t>(BitCount());
    header[17] = DESCRIPTOR_TOP_FIRST;
    a_Stream.WriteBuffer(header.data(), HEADER_SIZE);
    a_Stream.WriteBuffer(m_Identification.data(), static_cast<int64_t>(m_Identification.size()));
    // Writes rowSize bytes of each scan line, leaving out any padding the DIB has after the
    // pixels.
    for (int y = 0; y < Height(); ++y)
        a_Stream.WriteBuffer(ScanLine(y), rowSize);
}
