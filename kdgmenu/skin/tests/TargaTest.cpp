// Targa pictures: plain and run-length, top-down and bottom-up, 24 and 32 bits,
// refused kinds and damaged files, and saving.

#include "Targa.h"

#include "TempGameFolder.h"

#include "vcl/Picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// A 3 x 2 picture: pixel (x, y) has blue x, green y, red 100 + x + 10 y, alpha 50 + x.
constexpr int WIDTH = 3;
constexpr int HEIGHT = 2;

// Gives a pixel in the byte order blue, green, red and, at 32 bits, alpha, which the tests expect
// both in the file and in ScanLine. Pixel (2, 1) at 32 bits is 2, 1, 112, 52. All six pixels
// differ, so a swapped row or column shows up.
Bytes PixelBytes(int a_X, int a_Y, int a_Depth)
{
    Bytes pixel{static_cast<uint8_t>(a_X), static_cast<uint8_t>(a_Y),
                static_cast<uint8_t>(100 + a_X + 10 * a_Y)};
    if (a_Depth == 32)
        pixel.push_back(static_cast<uint8_t>(50 + a_X));
    return pixel;
}

// Builds the 18-byte Targa header followed by the identification text, whose length goes into the
// single first byte and so must stay below 256. Width and height are stored low byte first: 20000
// is 0x4E20 and becomes 0x20, 0x4E. The colour map and origin fields stay zero.
Bytes Header(uint8_t a_Type, int a_Depth, uint8_t a_Descriptor, const std::string& a_Id = "",
             int a_Width = WIDTH, int a_Height = HEIGHT)
{
    Bytes header{static_cast<uint8_t>(a_Id.size()),
                 0,
                 a_Type,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 0,
                 static_cast<uint8_t>(a_Width),
                 static_cast<uint8_t>(a_Width >> 8),
                 static_cast<uint8_t>(a_Height),
                 static_cast<uint8_t>(a_Height >> 8),
                 static_cast<uint8_t>(a_Depth),
                 a_Descriptor};
    header.insert(header.end(), a_Id.begin(), a_Id.end());
    return header;
}

// The rows in file order: top first with descriptor 0x20, else bottom first.
std::vector<int> RowOrder(bool a_TopFirst)
{
    return a_TopFirst ? std::vector<int>{0, 1} : std::vector<int>{1, 0};
}

// Rows left to right, or right to left with descriptor 0x10.
Bytes PlainFile(int a_Depth, bool a_TopFirst, bool a_RightFirst = false)
{
    const uint8_t descriptor = (a_TopFirst ? 0x20 : 0) | (a_RightFirst ? 0x10 : 0);
    // Type 2 is uncompressed true colour; the run-length files use type 10.
    Bytes file = Header(2, a_Depth, descriptor, "skin");
    for (const int y : RowOrder(a_TopFirst))
        for (int n = 0; n < WIDTH; ++n)
        {
            // n counts pixels in file order, and with a_RightFirst the first one written is x = 2.
            // The pixel is made from its place in the picture, so every variant describes the same
            // picture.
            const Bytes pixel = PixelBytes(a_RightFirst ? WIDTH - 1 - n : n, y, a_Depth);
            file.insert(file.end(), pixel.begin(), pixel.end());
        }
    return file;
}

// Each row as a raw packet of its first pixel and a run packet of the last two,
// which differ only for the test's own check; the run repeats pixel 1.
Bytes RunLengthFile(int a_Depth, bool a_TopFirst)
{
    Bytes file = Header(10, a_Depth, a_TopFirst ? 0x20 : 0);
    for (const int y : RowOrder(a_TopFirst))
    {
        // The low seven bits of a packet byte hold the pixel count less one, so 0x00 is a raw
        // packet of one pixel.
        file.push_back(0x00);
        const Bytes first = PixelBytes(0, y, a_Depth);
        file.insert(file.end(), first.begin(), first.end());
        // The high bit marks a run: 0x81 repeats the one pixel that follows 1 + 1 = 2 times, which
        // fills the row of three.
        file.push_back(0x81);
        const Bytes run = PixelBytes(1, y, a_Depth);
        file.insert(file.end(), run.begin(), run.end());
    }
    return file;
}

void Load(TTarga& a_Targa, const Bytes& a_File)
{
    vcl::TMemoryStream stream(a_File);
    a_Targa.LoadFromStream(stream);
}

// Gives the message of the failed load, or "loaded" when nothing was thrown, a text that no case
// expects, so a wrongly accepted file fails its comparison. Exceptions other than vcl::Exception
// pass through to the test framework.
std::string FailureOf(const Bytes& a_File)
{
    TTarga targa;
    try
    {
        Load(targa, a_File);
    }
    catch (const vcl::Exception& e)
    {
        return e.Message();
    }
    return "loaded";
}

TEST(TargaTest, PlainFilesLoadTheSameWhicheverRowOrPixelComesFirst)
{
    for (const int depth : {24, 32})
    {
        for (const auto& [topFirst, rightFirst] :
             {std::pair{true, false}, std::pair{false, false}, std::pair{true, true}, std::pair{false, true}})
        {
            TTarga targa;
            Load(targa, PlainFile(depth, topFirst, rightFirst));
            ASSERT_EQ(targa.Width(), WIDTH);
            ASSERT_EQ(targa.Height(), HEIGHT);
            EXPECT_EQ(targa.BitCount(), depth);
            EXPECT_EQ(targa.Identification(), "skin");
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x)
                {
                    const Bytes pixel = PixelBytes(x, y, depth);
                    // The product is taken before the division: x = 2 at 24 bits gives 48 / 8 = 6
                    // bytes.
                    const uint8_t* stored = targa.ScanLine(y) + x * depth / 8;
                    EXPECT_EQ(Bytes(stored, stored + depth / 8), pixel)
                        << depth << topFirst << rightFirst << x << y;
                }
        }
    }
}

TEST(TargaTest, RunLengthRowsEndingInARunLoadAndLeaveTheStreamBehindThem)
{
    for (const int depth : {24, 32})
    {
        for (const bool topFirst : {true, false})
        {
            Bytes file = RunLengthFile(depth, topFirst);
            const size_t end = file.size();
            // Two foreign bytes follow the picture; a loader that read ahead without going back
            // would leave the position past end.
            file.insert(file.end(), {0xDE, 0xAD});
            vcl::TMemoryStream stream(file);
            TTarga targa;
            targa.LoadFromStream(stream);
            EXPECT_EQ(stream.Position(), static_cast<int64_t>(end));
            for (int y = 0; y < HEIGHT; ++y)
                for (int x = 0; x < WIDTH; ++x)
                {
                    // The run repeats pixel 1, so x = 2 is expected to hold pixel 1 as well.
                    const Bytes pixel = PixelBytes(x == 0 ? 0 : 1, y, depth);
                    const uint8_t* stored = targa.ScanLine(y) + x * depth / 8;
                    EXPECT_EQ(Bytes(stored, stored + depth / 8), pixel) << depth << topFirst << x << y;
                }
        }
    }
}

TEST(TargaTest, UnsupportedKindsAreRefused)
{
    struct Case
    {
        const char* What;
        Bytes File;
        const char* Message;
    };
    Bytes colourMapped = PlainFile(24, true);
    // Only the colour map byte differs from a file that loads, so it alone can be the cause of the
    // refusal.
    colourMapped[1] = 1;
    Bytes sixteenBits = Header(2, 16, 0x20);
    // All 12 pixel bytes are present, so the refusal comes from the depth and not from a short
    // file.
    sixteenBits.resize(sixteenBits.size() + WIDTH * HEIGHT * 2);
    // The type 1 and type 3 files are bare headers: the kind has to be refused before any pixel is
    // read, or the message would be a read error.
    const Case cases[] = {
        {"colour map", colourMapped, "TTarga.LoadFromStream: Targa can not be color mapped"},
        {"grey scale", Header(3, 8, 0), "TTarga.LoadFromStream: Only TrueColor Targa's are supported"},
        {"colour-mapped type", Header(1, 8, 0),
         "TTarga.LoadFromStream: Only TrueColor Targa's are supported"},
        {"16 bits", sixteenBits, "TTarga.LoadFromStream: Not a 24 or 32 bit Targa file"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.File).rfind(c.Message, 0), 0u) << c.What << ": " << FailureOf(c.File);
}

TEST(TargaTest, DamagedFilesFailWithoutReadingOutside)
{
    struct Case
    {
        const char* What;
        Bytes File;
        const char* Message;
    };
    Bytes shortPlain = PlainFile(32, true);
    // Only the alpha byte of the last pixel is missing.
    shortPlain.pop_back();
    Bytes shortRun = RunLengthFile(24, false);
    // Leaves the last run's packet byte and one of its three colour bytes.
    shortRun.resize(shortRun.size() - 2);
    Bytes crossing = Header(10, 24, 0x20);
    for (int y = 0; y < HEIGHT; ++y)
        crossing.insert(crossing.end(), {0x83, 1, 2, 3});
    // The header promises 3.6 thousand million bytes and none follow. Its row of 60000 bytes is
    // still within the row limit, so this case has to fail on reading.
    Bytes huge = Header(2, 24, 0x20, "", 20000, 60000);
    // Here a row takes 20000 * 4 = 80000 bytes, which trips the range check before the missing
    // pixels matter.
    Bytes wide = Header(2, 32, 0x20, "", 20000, 1);
    Bytes headerCut = PlainFile(24, true);
    headerCut.resize(10);
    const Case cases[] = {
        {"header cut", headerCut, "Stream read error"},
        {"id cut", Bytes{10, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 'a'}, "Stream read error"},
        {"pixels cut", shortPlain, "Stream read error"},
        {"runs cut", shortRun, "Stream read error"},
        {"run across the row end", crossing,
         "TTarga.LoadFromStream: Targa run-length packet crosses the end of a row"},
        {"size beyond the file", huge, "Stream read error"},
        {"row beyond 65535 bytes", wide, "Range check error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailureOf(c.File).rfind(c.Message, 0), 0u) << c.What << ": " << FailureOf(c.File);
}

TEST(TargaTest, SavedPicturesReloadByteForByte)
{
    testing_support::TempGameFolder folder;
    TTarga targa;
    // The source is run-length and bottom-up on purpose: saving has to turn it into the plain,
    // top-down form checked below.
    Load(targa, RunLengthFile(32, false));
    targa.SetIdentification("button");
    targa.SaveToFile("Button.tga");
    const std::optional<std::string> saved = folder.ReadFile("Button.tga");
    ASSERT_TRUE(saved);
    // 18 header bytes, 6 for "button" and 6 pixels of 4 bytes make 48.
    ASSERT_EQ(saved->size(), 18u + 6u + WIDTH * HEIGHT * 4u);
    EXPECT_EQ((*saved)[2], 2);
    EXPECT_EQ((*saved)[16], 32);
    // Only the top-down bit is set; the bits that would count alpha bits stay zero even at 32
    // bits.
    EXPECT_EQ(static_cast<uint8_t>((*saved)[17]), 0x20);

    TTarga reloaded;
    reloaded.LoadFromFile("Button.tga");
    EXPECT_EQ(reloaded.Identification(), "button");
    for (int y = 0; y < HEIGHT; ++y)
        EXPECT_EQ(Bytes(reloaded.ScanLine(y), reloaded.ScanLine(y) + WIDTH * 4),
                  Bytes(targa.ScanLine(y), targa.ScanLine(y) + WIDTH * 4));
}

TEST(TargaTest, EmptyPicturesSaveNothingAndOtherDepthsAreRefused)
{
    vcl::TMemoryStream stream;
    TTarga targa;
    // A picture without a size writes no bytes, not even a header, and does not throw.
    targa.SaveToStream(stream);
    EXPECT_TRUE(stream.Bytes().empty());
    // The picture now has a size, so the save gets as far as the depth check.
    targa.SetSize(2, 2, 16);
    try
    {
        targa.SaveToStream(stream);
        FAIL() << "saved 16 bits";
    }
    catch (const vcl::EAssertionFailed& e)
    {
        EXPECT_EQ(
            std::string(e.what()).rfind("TTarga.SaveToStream: Only 24 or 32 bit Targa files can be saved", 0),
            0u);
    }
}
TEST(TargaTest, PicturesOfTgaFilesAreTargasWhateverTheLetterCase)
{
    testing_support::TempGameFolder folder;
    TTarga targa;
    Load(targa, RunLengthFile(32, false));
    targa.SaveToFile("LOGO.TGA");

    vcl::TPicture picture;
    picture.LoadFromFile("LOGO.TGA");

    // TPicture picks the graphic class by the file's extension, here in capitals, while the
    // description below is asked for in small letters.
    EXPECT_NE(dynamic_cast<TTarga*>(picture.Graphic()), nullptr);
    EXPECT_EQ(picture.Graphic()->Width(), WIDTH);
    EXPECT_EQ(vcl::TPicture::FileFormatDescription("tga"), "Truevision Targa");
}
} // namespace
