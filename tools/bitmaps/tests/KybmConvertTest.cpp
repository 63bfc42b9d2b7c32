// The converter of BMP and PNG files into KyBm files, and the file writer.
#include "KyBmConvert.h"
#include "BitmapFiles.h"
#include "BmpWriter.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyPixelFormat.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>

namespace
{
// Tests build a BMP or PNG in memory, convert it, load the result and read single pixels back, so
// a wrong value may come from any of these steps. The fixture adds a leak check after each one.
class KybmConvert : public testing::Test
{
protected:
    // Each bitmap from kybm::Load must be destroyed before the test ends. An ASSERT that returns
    // early while a bitmap lives makes this check fail too, so look at the first failure.
    void TearDown() override { EXPECT_EQ(kyBitmap_GetLiveCount(), 0); }
};

// Answers the raw pixel value in the bitmap's own format, not a common colour: 24 bit BGR gives
// blue in the high byte, 565 gives 16 bits.
uint32_t PixelOf(kyBitmap* a_Bitmap, int a_Level, int a_X, int a_Y)
{
    kyBitmap_Info own{};
    kyBitmap_GetInfo(a_Bitmap, nullptr, &own);
    kyBitmap* view = nullptr;
    // Asking for the bitmap's own format and key keeps the expected values in the tests in the
    // stored format. The same level is passed twice, so the view covers just that level.
    EXPECT_TRUE(
        kyBitmap_LockForRead(a_Bitmap, &view, a_Level, a_Level, own.Format, own.HasColorKey, own.ColorKey));
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    // Stride counts pixels, not bytes, so it is added to X before the multiplication. Pixel (2, 1)
    // of a 24 bit picture with stride 3 lies at (1 * 3 + 2) * 3 = byte 15.
    const uint8_t* cursor = static_cast<const uint8_t*>(kyBitmap_GetBits(view)) +
                            (a_Y * info.Stride + a_X) * kyPixelFormat_BytesPerPixel(info.Format);
    const uint32_t value = kyPixelFormat_ReadPixel(info.Format, &cursor);
    kyBitmap_UnLock(view);
    return value;
}

// A PNG written by libpng's simplified writer, which marks the samples' gamma.
std::vector<uint8_t> MarkedPng(int a_Width, int a_Height, png_uint_32 a_Format, const void* a_Pixels)
{
    png_image image;
    // The simplified interface expects a zeroed structure in which only version, size and format
    // are filled in.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = a_Width;
    image.height = a_Height;
    image.format = a_Format;
    png_alloc_size_t size = 0;
    // With no buffer the call only reports the size needed; the second call then writes into a
    // vector of that size. Row stride 0 means rows packed without gaps.
    png_image_write_to_memory(&image, nullptr, &size, 0, a_Pixels, 0, nullptr);
    std::vector<uint8_t> bytes(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, a_Pixels, 0, nullptr));
    // The second call sets size to the bytes really written, so the vector ends where the PNG
    // ends.
    bytes.resize(size);
    return bytes;
}

// a_Pixels must hold Width * Height * 4 bytes with alpha, or * 3 without; the length is not
// checked here.
std::vector<uint8_t> Png(int a_Width, int a_Height, bool a_Alpha, const std::vector<uint8_t>& a_Pixels)
{
    return MarkedPng(a_Width, a_Height, a_Alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB, a_Pixels.data());
}

// libpng hands over the file in pieces, in order, so each is added at the end. The io pointer is
// the vector given to png_set_write_fn.
void AppendToVector(png_structp a_Png, png_bytep a_Data, png_size_t a_Size)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(a_Png));
    bytes->insert(bytes->end(), a_Data, a_Data + a_Size);
}

// Given instead of null, because libpng would then fall back on its own flush, which takes the io
// pointer for a FILE.
void FlushNothing(png_structp)
{
}

// A one-pixel PNG of 16-bit samples (RGB, or RGBA with a_Alpha) and no gamma or
// colour-space chunk, as many tools write them.
std::vector<uint8_t> Png16(const std::vector<uint16_t>& a_Samples, bool a_Alpha)
{
    std::vector<uint8_t> bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, &AppendToVector, &FlushNothing);
    png_set_IHDR(png, info, 1, 1, 16, a_Alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row;
    // PNG stores 16-bit samples high byte first, whatever the machine's order, so the row is built
    // by hand: 0x8040 would become 0x80, 0x40.
    for (uint16_t sample : a_Samples)
    {
        row.push_back(static_cast<uint8_t>(sample >> 8));
        row.push_back(static_cast<uint8_t>(sample));
    }
    png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A one-pixel PNG of 16-bit RGB samples marked as linear light.
std::vector<uint8_t> LinearPng16(const std::vector<uint16_t>& a_Samples)
{
    // Expects three samples in the machine's own byte order; libpng does the swapping here.
    return MarkedPng(1, 1, PNG_FORMAT_LINEAR_RGB, a_Samples.data());
}

TEST_F(KybmConvert, BmpKeepsItsFormatAndPixels)
{
    bmp::Image source;
    source.Width = 3;
    source.Height = 2;
    source.Pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    std::vector<uint8_t> output;
    ASSERT_TRUE(kybm::Convert(bmp::Write(source), {}, &output));
    ASSERT_EQ(std::string(output.begin(), output.begin() + 4), "KyBm");
    kyBitmap* bitmap = kybm::Load(output);
    ASSERT_NE(bitmap, nullptr);
    kyBitmap_Info info{};
    kyBitmap_GetInfo(bitmap, &info, nullptr);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_24BIT_BGR);
    EXPECT_EQ(info.Width, 3);
    // A row is 9 bytes here, while the BMP pads it to 12: padding carried over would shift the
    // second row.
    EXPECT_EQ(info.Stride, 3) << "KyBm rows hold Width pixels";
    // The last pixel's bytes 16, 17, 18 are 0x10, 0x11, 0x12, read with the first byte highest.
    EXPECT_EQ(PixelOf(bitmap, 0, 2, 1), 0x101112u);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(KybmConvert, FormatKeyAndMips)
{
    bmp::Image source;
    source.Width = source.Height = 8;
    source.BitCount = 32;
    // Pixels are blue, green, red, unused. i < 32 covers rows 0 to 3 of 8, so the upper half is
    // red and the lower half black.
    for (int i = 0; i < 64; ++i)
        source.Pixels.insert(source.Pixels.end(), {0, 0, uint8_t(i < 32 ? 255 : 0), 0});
    kybm::ConvertOptions options;
    options.Format = KY_PIXELFORMAT_16BIT_565_RGB;
    options.Mips = 3;
    options.HasKey = true;
    options.Key = 0;
    std::vector<uint8_t> output;
    ASSERT_TRUE(kybm::Convert(bmp::Write(source), options, &output));
    kyBitmap* bitmap = kybm::Load(output);
    ASSERT_NE(bitmap, nullptr);
    kyBitmap_Info info{};
    kyBitmap_GetInfo(bitmap, &info, nullptr);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_16BIT_565_RGB);
    // Mips counts the full-size level and MaximumMip is the last index: 3 levels of 8, 4 and 2
    // pixels give 2.
    EXPECT_EQ(info.MaximumMip, 2);
    EXPECT_TRUE(info.HasColorKey);
    // Full red fills the upper five bits of 565: 31 << 11 = 0xF800.
    EXPECT_EQ(PixelOf(bitmap, 0, 0, 0), 0xF800u);
    // Level 2 is 2 x 2, so (1, 1) stands for the lower right 4 x 4 pixels, which are all black.
    EXPECT_EQ(PixelOf(bitmap, 2, 1, 1), 0u) << "the lower half is black, the key";
    kyBitmap_Destroy(&bitmap);
}

TEST_F(KybmConvert, PngWithAndWithoutAlpha)
{
    std::vector<uint8_t> output;
    ASSERT_TRUE(kybm::Convert(Png(2, 1, true, {10, 20, 30, 40, 50, 60, 70, 80}), {}, &output));
    kyBitmap* bitmap = kybm::Load(output);
    ASSERT_NE(bitmap, nullptr);
    // The second pixel is red 50, green 60, blue 70, alpha 80; with alpha moved to the top that is
    // 50 32 3C 46 in hex.
    EXPECT_EQ(PixelOf(bitmap, 0, 1, 0), 0x50323C46u);
    kyBitmap_Destroy(&bitmap);

    // The output still holds the first file, so this also shows that Convert replaces old contents
    // rather than adding to them.
    ASSERT_TRUE(kybm::Convert(Png(1, 1, false, {10, 20, 30}), {}, &output));
    bitmap = kybm::Load(output);
    ASSERT_NE(bitmap, nullptr);
    kyBitmap_Info info{};
    kyBitmap_GetInfo(bitmap, &info, nullptr);
    EXPECT_EQ(info.Format, KY_PIXELFORMAT_24BIT_BGR);
    EXPECT_EQ(PixelOf(bitmap, 0, 0, 0), 0x1E140Au);
    kyBitmap_Destroy(&bitmap);
}

TEST_F(KybmConvert, SixteenBitPngKeepsItsStoredValuesUnlessMarkedLinear)
{
    struct Case
    {
        const char* What;
        std::vector<uint8_t> File;
        uint32_t Pixel;
    };
    // The stored samples repeat one byte, so 0x2020 becomes 0x20 whether it is cut or scaled by
    // 1/257. Linear 0x2020 is about 0.125 of full light, which the display curve lifts to about
    // 0.389, and 0.389 * 255 is 99, or 0x63.
    const Case cases[] = {
        {"RGB as stored", Png16({0x2020, 0x4040, 0x8080}, false), 0x804020u},
        {"RGBA as stored", Png16({0x2020, 0x4040, 0x8080, 0x8080}, true), 0x80204080u},
        {"linear light", LinearPng16({0x2020, 0x2020, 0x2020}), 0x636363u},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> output;
        ASSERT_TRUE(kybm::Convert(c.File, {}, &output)) << c.What;
        kyBitmap* bitmap = kybm::Load(output);
        ASSERT_NE(bitmap, nullptr) << c.What;
        EXPECT_EQ(PixelOf(bitmap, 0, 0, 0), c.Pixel) << c.What;
        kyBitmap_Destroy(&bitmap);
    }
}

TEST_F(KybmConvert, RefusesWhatItCannotRead)
{
    std::vector<uint8_t> output;
    EXPECT_FALSE(kybm::Convert({'P', 'K', 3, 4}, {}, &output));
    std::vector<uint8_t> png = Png(2, 2, false, std::vector<uint8_t>(12, 1));
    // The PNG signature survives the cut, so the refusal must come from the decoding and not from
    // the check of the file type.
    png.resize(png.size() / 2);
    EXPECT_FALSE(kybm::Convert(png, {}, &output));
    EXPECT_TRUE(output.empty());
}

TEST_F(KybmConvert, WriteReplacesTheFileWhole)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "kybmconvert_test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "out.kybm";
    ASSERT_TRUE(kybm::WriteFileReplacing(file, {1, 2, 3}));
    // The second content is shorter on purpose: writing over the old bytes in place would leave 4,
    // 5, 3.
    ASSERT_TRUE(kybm::WriteFileReplacing(file, {4, 5}));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(kybm::ReadFile(file, &bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 5}));
    EXPECT_FALSE(std::filesystem::exists(folder / "out.kybm.new"));
    std::filesystem::remove_all(folder);
}
} // namespace
