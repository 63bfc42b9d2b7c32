/*
 * Takes the target folder from the environment on each call, cuts the pixels to width times height
 * and hands them to the PNG writer.
 */
#include "MenuShot.h"

#include "PictureFiles.h"

#include <cstdlib>
#include <filesystem>

namespace menu_testing
{
bool SaveShot(const std::vector<uint32_t>& a_Pixels, int a_Width, int a_Height, const std::string& a_Name)
{
    const char* folder = std::getenv("KDGMENU_SHOT_DIR");
    // Comes before the size check, so without a folder even an unusable picture counts as success.
    if (folder == nullptr || *folder == '\0')
        return true;
    const size_t count = static_cast<size_t>(a_Width) * static_cast<size_t>(a_Height);
    if (a_Width <= 0 || a_Height <= 0 || a_Pixels.size() < count)
        return false;
    const std::vector<uint32_t> pixels(a_Pixels.begin(),
                                       a_Pixels.begin() + static_cast<std::ptrdiff_t>(count));
    return testing_support::WritePicturePng(pixels, a_Width, a_Height,
                                            std::filesystem::path(folder) / (a_Name + ".png"));
}
} // namespace menu_testing
