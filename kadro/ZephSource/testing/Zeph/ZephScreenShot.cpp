#include "ZephScreenShot.h"

#include <png.h>

#include <vector>

namespace zeph_testing
{
bool WriteFramePng(const host::HeadlessHost::Frame& a_Frame, const std::filesystem::path& a_Path)
{
    if (a_Frame.Width <= 0 || a_Frame.Height <= 0 ||
        a_Frame.Pixels.size() < static_cast<size_t>(a_Frame.Width) * static_cast<size_t>(a_Frame.Height))
        return false;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(a_Frame.Width);
    image.height = static_cast<png_uint_32>(a_Frame.Height);
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rows;
    rows.reserve(a_Frame.Pixels.size() * 3);
    for (size_t i = 0; i < static_cast<size_t>(a_Frame.Width) * static_cast<size_t>(a_Frame.Height); ++i)
    {
        const uint32_t pixel = a_Frame.Pixels[i];
        rows.push_back(static_cast<png_byte>((pixel >> 16) & 0xFF));
        rows.push_back(static_cast<png_byte>((pixel >> 8) & 0xFF));
        rows.push_back(static_cast<png_byte>(pixel & 0xFF));
    }
    const std::filesystem::path temporary = a_Path.string() + ".new";
    if (!png_image_write_to_file(&image, temporary.c_str(), 0, rows.data(), 0, nullptr))
        return false;
    std::error_code error;
    std::filesystem::rename(temporary, a_Path, error);
    return !error;
}
} // namespace zeph_testing
