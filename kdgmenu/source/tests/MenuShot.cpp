#include "MenuShot.h"

#include <png.h>

#include <cstdlib>
#include <filesystem>

namespace menu_testing
{
bool SaveShot(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height, const std::string& a_Name)
{
    const char* folder = std::getenv("KDGMENU_SHOT_DIR");
    if (folder == nullptr || *folder == '\0')
        return true;
    const size_t count = static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height);
    if (a_Width <= 0 || a_Height <= 0 || a_Pixels.size() < count)
        return false;
    std::vector<png_byte> rows;
    rows.reserve(count * 3);
    for (size_t i = 0; i < count; ++i)
    {
        rows.push_back(static_cast<png_byte>((a_Pixels[i] >> 16) & 0xFF));
        rows.push_back(static_cast<png_byte>((a_Pixels[i] >> 8) & 0xFF));
        rows.push_back(static_cast<png_byte>(a_Pixels[i] & 0xFF));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(a_Width);
    image.height = static_cast<png_uint_32>(a_Height);
    image.format = PNG_FORMAT_RGB;
    const std::filesystem::path path = std::filesystem::path(folder) / (a_Name + ".png");
    const std::filesystem::path temporary = path.string() + ".new";
    if (png_image_write_to_file(&image, temporary.c_str(), 0, rows.data(), 0, nullptr) == 0)
        return false;
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    return !error;
}
} // namespace menu_testing
