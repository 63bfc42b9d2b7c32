/*
 * Turns pictures held in memory into PNG files and checks them pixel by pixel against golden PNG
 * files. The public functions check that the pixel count fits the size, bring the data into packed
 * bytes and pass it on with the matching libpng format. Golden checks then go through one shared
 * routine, which either rewrites the golden file or reads it back in the same format and compares.
 * Both directions use libpng's simplified API and packed rows, so the byte arrays can be compared
 * directly.
 */
#include "PictureFiles.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>

namespace testing_support
{
namespace
{
struct TImage
{
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Bytes; // a_Channels bytes a pixel, rows packed
};

bool UpdateAsked()
{
    // Only the exact value "1" turns updating on; "0", "true" or an unset variable leaves the
    // comparison running.
    const char* update = std::getenv("KADRO_UPDATE_GOLDEN");
    return update != nullptr && std::string(update) == "1";
}

// The file's pixels in the format; no pixels when it cannot be read.
TImage ReadPng(const std::filesystem::path& a_Path, png_uint_32 a_Format)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, a_Path.c_str()) == 0)
        return {};
    // Set between the two read calls: the first has filled in the file's own format, and this one
    // asks libpng to convert. PNG_IMAGE_SIZE below depends on it, so the buffer must be sized
    // afterwards.
    image.format = a_Format;
    TImage result{static_cast<int>(image.width), static_cast<int>(image.height),
                  std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (png_image_finish_read(&image, nullptr, result.Bytes.data(), 0, nullptr) == 0)
        return {};
    return result;
}

// Written to a new file, then renamed over the old one.
bool WritePng(const std::filesystem::path& a_Path, png_uint_32 a_Format, const TImage& a_Image)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(a_Image.Width);
    image.height = static_cast<png_uint_32>(a_Image.Height);
    image.format = a_Format;
    // The temporary file lies in the same folder, so the rename stays within one file system and a
    // failed write leaves the old picture untouched.
    const std::filesystem::path temporary = a_Path.string() + ".new";
    if (png_image_write_to_file(&image, temporary.c_str(), 0, a_Image.Bytes.data(), 0, nullptr) == 0)
        return false;
    std::error_code error;
    std::filesystem::rename(temporary, a_Path, error);
    return !error;
}

void ExpectGolden(const TImage& a_Image, png_uint_32 a_Format, const std::string& a_Folder,
                  const std::string& a_Name)
{
    const std::filesystem::path path = std::filesystem::path(a_Folder) / (a_Name + ".png");
    if (UpdateAsked())
    {
        // Updating compares nothing; the test fails here only when the file cannot be written.
        EXPECT_TRUE(WritePng(path, a_Format, a_Image)) << path;
        return;
    }
    const TImage golden = ReadPng(path, a_Format);
    ASSERT_FALSE(golden.Bytes.empty()) << "cannot read " << path;
    ASSERT_EQ(golden.Width, a_Image.Width) << a_Name;
    ASSERT_EQ(golden.Height, a_Image.Height) << a_Name;
    ASSERT_EQ(golden.Bytes.size(), a_Image.Bytes.size()) << a_Name;
    // The checks above make this division sound: the golden picture has pixels and the sizes
    // match, so the area is not zero. A 2 by 2 RGB picture has 12 bytes, giving 3 channels.
    const size_t channels = a_Image.Bytes.size() / static_cast<size_t>(a_Image.Width * a_Image.Height);
    int differing = 0;
    size_t first = 0;
    for (size_t pixel = 0; pixel < a_Image.Bytes.size() / channels; ++pixel)
    {
        const auto at = static_cast<std::ptrdiff_t>(pixel * channels);
        if (!std::equal(golden.Bytes.begin() + at,
                        golden.Bytes.begin() + at + static_cast<std::ptrdiff_t>(channels),
                        a_Image.Bytes.begin() + at))
        {
            // Keeps the index of the first differing pixel only. The message turns it into column
            // and row: index 6 at width 4 is (2, 1).
            first = differing == 0 ? pixel : first;
            ++differing;
        }
    }
    EXPECT_EQ(differing, 0) << a_Name << " differs from " << path << ", first at ("
                            << first % static_cast<size_t>(a_Image.Width) << ", "
                            << first / static_cast<size_t>(a_Image.Width) << ")";
}
TImage RgbOf(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height)
{
    TImage image{a_Width, a_Height, {}};
    image.Bytes.reserve(a_Pixels.size() * 3);
    for (const uint32_t pixel : a_Pixels)
    {
        // Red goes first, as PNG_FORMAT_RGB wants it, and the top byte is dropped: 0x00123456
        // becomes 0x12, 0x34, 0x56.
        image.Bytes.push_back(static_cast<uint8_t>((pixel >> 16) & 0xFF));
        image.Bytes.push_back(static_cast<uint8_t>((pixel >> 8) & 0xFF));
        image.Bytes.push_back(static_cast<uint8_t>(pixel & 0xFF));
    }
    return image;
}
} // namespace

bool WritePicturePng(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height,
                     const std::filesystem::path& a_Path)
{
    if (a_Width <= 0 || a_Height <= 0 ||
        a_Pixels.size() != static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height))
        return false;
    return WritePng(a_Path, PNG_FORMAT_RGB, RgbOf(a_Pixels, a_Width, a_Height));
}

void ExpectGoldenPicture(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height,
                         const std::string& a_Folder, const std::string& a_Name)
{
    // A failed assertion returns at once, so a picture of the wrong size never reaches the update
    // branch and cannot replace a golden file.
    ASSERT_EQ(a_Pixels.size(), static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height)) << a_Name;
    ExpectGolden(RgbOf(a_Pixels, a_Width, a_Height), PNG_FORMAT_RGB, a_Folder, a_Name);
}

void ExpectGoldenMask(const std::vector<uint8_t>& a_Mask, int a_Width, int a_Height,
                      const std::string& a_Folder, const std::string& a_Name)
{
    ASSERT_EQ(a_Mask.size(), static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height)) << a_Name;
    ExpectGolden({a_Width, a_Height, a_Mask}, PNG_FORMAT_GRAY, a_Folder, a_Name);
}
} // namespace testing_support
