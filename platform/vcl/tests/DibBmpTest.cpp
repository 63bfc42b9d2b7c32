// BMP files as the DIB's stream form: every depth in both row orders with colour
// tables, the old short header, a written picture read back, and refused or cut
// files leaving an empty picture.

#include "vcl/DibBmp.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Writes the value with its lowest byte first: 40 in four bytes becomes 28 00 00 00 in hex. Bytes
// past the fourth are zero, which avoids shifting a 32-bit value too far and lets one call write a
// run of zeros.
void Put(Bytes& a_Bytes, uint32_t a_Value, int a_Size)
{
    for (int n = 0; n < a_Size; ++n)
        a_Bytes.push_back(n < 4 ? static_cast<uint8_t>(a_Value >> (8 * n)) : 0);
}

// A BMP of a_Width x a_Height whose stored row r (file order) has every byte r + 1,
// with a colour table of a_Colors entries (colour i = 0x0i0i0i).
struct BmpFile
{
    int Width = 3;
    int Height = 2; // negative: top-down
    int BitCount = 8;
    // Zero stands for the full table of the depth, such as 256 entries at 8 bits.
    uint32_t Colors = 4;
    // 12 selects the short header with 16-bit sizes and three-byte colours. Other values give the
    // long layout, padded or cut to this size.
    uint32_t HeaderSize = 40;
    uint32_t Compression = 0;
    uint16_t Planes = 1;

    // Widened before the sign is turned, because the lowest int has no positive counterpart in 32
    // bits.
    int64_t Rows() const { return Height < 0 ? -int64_t{Height} : Height; }
    // Rows are padded to a multiple of four bytes. Three pixels of 8 bits are 24 bits: (24 + 31) /
    // 32 = 1, times 4 gives 4 bytes. At 24 bits per pixel it is 103 / 32 = 3, so 12 bytes.
    int64_t Stride() const { return (int64_t{Width} * BitCount + 31) / 32 * 4; }

    // Without pixels only the headers and the colour table are made.
    Bytes Make(bool a_WithPixels = true) const
    {
        const int colorSize = HeaderSize == 12 ? 3 : 4;
        // Depths above 8 bits get no table, even when Colors is not zero. The count still goes
        // into the long header.
        const uint32_t tableCount = BitCount <= 8 ? (Colors != 0 ? Colors : 1u << BitCount) : 0;
        // The pixels follow the 14-byte file header, the info header and the table. The default
        // file gives 14 + 40 + 4 * 4 = 70, and its two rows of 4 bytes end it at 78.
        const uint32_t offset = 14 + HeaderSize + tableCount * colorSize;
        Bytes file{'B', 'M'};
        Put(file, static_cast<uint32_t>(offset + Stride() * Rows()), 4);
        Put(file, 0, 4);
        Put(file, offset, 4);
        Put(file, HeaderSize, 4);
        if (HeaderSize == 12)
        {
            Put(file, Width, 2);
            Put(file, Height, 2);
            Put(file, Planes, 2);
            Put(file, BitCount, 2);
        }
        else
        {
            Put(file, static_cast<uint32_t>(Width), 4);
            // A negative height keeps its bit pattern, so -2 is stored as FE FF FF FF in hex.
            Put(file, static_cast<uint32_t>(Height), 4);
            Put(file, Planes, 2);
            Put(file, BitCount, 2);
            Put(file, Compression, 4);
            Put(file, 0, 4 * 3);
            Put(file, Colors, 4);
            Put(file, 0, 4);
            // The fields above come to 40 bytes. This pads a 124-byte header with zeros and cuts a
            // 20-byte one, so that the table starts where the header size says.
            file.resize(14 + HeaderSize, 0);
        }
        for (uint32_t entry = 0; entry < tableCount; ++entry)
            Put(file, entry * 0x010101, colorSize);
        // Files with huge sizes are made without pixels, since their rows would not fit in memory.
        for (int64_t row = 0; a_WithPixels && row < Rows(); ++row)
            file.insert(file.end(), static_cast<size_t>(Stride()), static_cast<uint8_t>(row + 1));
        return file;
    }
};

void Read(vcl::TDIB& a_Dib, const Bytes& a_File)
{
    vcl::TMemoryStream stream(a_File);
    vcl::ReadBmp(stream, a_Dib);
}

TEST(DibBmpTest, EveryDepthReadsInBothRowOrders)
{
    for (const int bits : {1, 4, 8, 16, 24, 32})
    {
        for (const bool topDown : {false, true})
        {
            BmpFile bmp;
            bmp.BitCount = bits;
            bmp.Height = topDown ? -2 : 2;
            // Two colours are the most that 1 bit can address, so the same count suits the three
            // depths that have a table.
            bmp.Colors = bits <= 8 ? 2 : 0;
            vcl::TDIB dib;
            Read(dib, bmp.Make());
            ASSERT_EQ(dib.Width(), 3);
            ASSERT_EQ(dib.Height(), 2);
            EXPECT_EQ(dib.BitCount(), bits);
            // The first stored row is the top one only for top-down files.
            EXPECT_EQ(dib.ScanLine(0)[0], topDown ? 1 : 2) << bits;
            EXPECT_EQ(dib.ScanLine(1)[0], topDown ? 2 : 1) << bits;
            const std::vector<uint32_t> table =
                bits <= 8 ? std::vector<uint32_t>{0, 0x010101} : std::vector<uint32_t>{};
            EXPECT_EQ(dib.Colors(), table);
        }
    }
    // The short header has no field for a colour count, so the reader must take the full 256
    // entries of 8 bits. The last one is 255 * 0x010101 = 0xFFFFFF.
    BmpFile core;
    core.HeaderSize = 12;
    core.Colors = 0;
    vcl::TDIB dib;
    Read(dib, core.Make());
    EXPECT_EQ(dib.Colors().size(), 256u);
    EXPECT_EQ(dib.Colors()[255], 0xFFFFFFu);
    // The table must be looked for after the 124 bytes the header declares, not after the usual
    // 40. The picture read before is replaced.
    BmpFile longHeader;
    longHeader.HeaderSize = 124;
    Read(dib, longHeader.Make());
    EXPECT_EQ(dib.Colors().size(), 4u);
}

TEST(DibBmpTest, WrittenPicturesReadBackTheSame)
{
    for (const int bits : {4, 24, 32})
    {
        vcl::TDIB dib;
        // Five pixels leave the rows uneven at 4 and 24 bits, with 20 and 120 bits, so row padding
        // comes into play.
        dib.SetSize(5, 3, bits);
        // The widest row has 20 bytes and rows start 40 values apart, so no two bytes are alike
        // and a swapped or shifted row shows.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < dib.WidthBytes(); ++x)
                dib.ScanLine(y)[x] = static_cast<uint8_t>(y * 40 + x);
        if (bits == 4)
            dib.SetColors({0x112233, 0x445566});
        vcl::TMemoryStream stream;
        vcl::WriteBmp(stream, dib);
        // Writing leaves the position at the end, so it has to go back to the start before
        // reading.
        stream.SetPosition(0);
        vcl::TDIB read;
        vcl::ReadBmp(stream, read);
        ASSERT_EQ(read.Height(), 3);
        EXPECT_EQ(read.Colors(), dib.Colors());
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(Bytes(read.ScanLine(y), read.ScanLine(y) + read.WidthBytes()),
                      Bytes(dib.ScanLine(y), dib.ScanLine(y) + dib.WidthBytes()));
        // Reading has to use up exactly what was written.
        EXPECT_EQ(stream.Position(), stream.Size());
    }
    vcl::TMemoryStream empty;
    // An empty picture writes nothing at all, not even a header.
    vcl::WriteBmp(empty, vcl::TDIB());
    EXPECT_EQ(empty.Size(), 0);
}

TEST(DibBmpTest, DamagedFilesAreRefusedAndLeaveNoPicture)
{
    // Two kinds of damage are told apart by message: headers that contradict the format are
    // refused as invalid, while files that simply end too soon fail as stream reads. The functions
    // start from a good file or description and spoil one thing.
    const struct
    {
        const char* What;
        std::function<Bytes()> File;
        const char* Failure;
    } cases[] = {
        {"not a bitmap",
         []
         {
             Bytes file = BmpFile{}.Make();
             file[0] = 'X';
             return file;
         },
         "Bitmap image is not valid"},
        {"odd header",
         []
         {
             BmpFile bmp;
             bmp.HeaderSize = 20;
             return bmp.Make();
         },
         "Bitmap image is not valid"},
        {"compressed",
         []
         {
             BmpFile bmp;
             bmp.Compression = 1;
             return bmp.Make();
         },
         "Bitmap image is not valid"},
        {"two planes",
         []
         {
             BmpFile bmp;
             bmp.Planes = 2;
             return bmp.Make();
         },
         "Bitmap image is not valid"},
        {"7 bits",
         []
         {
             BmpFile bmp;
             bmp.BitCount = 7;
             return bmp.Make();
         },
         "Bitmap image is not valid"},
        {"no width",
         []
         {
             BmpFile bmp;
             bmp.Width = 0;
             return bmp.Make();
         },
         "Bitmap image is not valid"},
        {"lowest height",
         []
         {
             BmpFile bmp;
             // The one negative height that cannot be turned positive in 32 bits. Only the headers
             // are made.
             bmp.Height = INT_MIN;
             bmp.BitCount = 24;
             return bmp.Make(false);
         },
         "Bitmap image is not valid"},
        {"table too long",
         []
         {
             BmpFile bmp;
             bmp.BitCount = 1;
             // One bit can address two colours, so a table of three is one too long.
             bmp.Colors = 3;
             return bmp.Make();
         },
         "Bitmap image is not valid"},
        {"pixels inside the header",
         []
         {
             Bytes file = BmpFile{}.Make();
             // Byte 10 is the lowest byte of the pixel offset. It changes from 70 to 20, which
             // lies before the end of the headers at 54.
             file[10] = 20;
             return file;
         },
         "Bitmap image is not valid"},
        {"too large",
         []
         {
             BmpFile bmp;
             // 65536 * 65536 pixels of 4 bytes come to 2 to the power of 34, more than 32 bits can
             // count.
             bmp.Width = 0x10000;
             bmp.Height = 0x10000;
             bmp.BitCount = 32;
             return bmp.Make(false);
         },
         "Bitmap image is not valid"},
        {"last byte missing",
         []
         {
             Bytes file = BmpFile{}.Make();
             // Leaves 77 of 78 bytes, so the headers and the table are good and only the last row
             // falls short.
             file.pop_back();
             return file;
         },
         "Stream read error"},
        {"table cut",
         []
         {
             Bytes file = BmpFile{}.Make();
             // The table runs from byte 54 to 70, so this cuts it in the middle.
             file.resize(60);
             return file;
         },
         "Stream read error"},
        {"header cut",
         []
         {
             Bytes file = BmpFile{}.Make();
             // The info header runs from byte 14 to 54, so this cuts inside it.
             file.resize(30);
             return file;
         },
         "Stream read error"},
    };
    for (const auto& bad : cases)
    {
        vcl::TDIB dib;
        // The DIB holds a picture beforehand, so finding it empty afterwards shows that the failed
        // read cleared it.
        dib.SetSize(2, 2, 24);
        try
        {
            Read(dib, bad.File());
            // Reached only when the read did not throw.
            ADD_FAILURE() << bad.What;
        }
        catch (const vcl::Exception& a_Error)
        {
            EXPECT_EQ(a_Error.Message(), bad.Failure) << bad.What;
        }
        EXPECT_TRUE(dib.Empty()) << bad.What;
    }
}
} // namespace
