#include "BenchGameFolder.h"

#include "BmpWriter.h"
#include "RunFolder.h"

#include <filesystem>
#include <system_error>

bool BenchPrepareGlideFolder(const testing_support::TempGameFolder& a_Game)
{
    const std::filesystem::path driver = testing_support::RunFolderFile("fxraster.so");
    std::error_code error;
    if (driver.empty() || !std::filesystem::copy_file(driver, a_Game.HostPath("fxraster.so"), error))
        return false;
    a_Game.WriteFile("VEDUZUV.INI", "[Engine]\nDriver=Glide Wex Driver v100.3.\nMode=640x480\n");
    bmp::Image hideFog;
    hideFog.Width = hideFog.Height = 8;
    hideFog.Pixels.assign(static_cast<size_t>(3 * hideFog.Width * hideFog.Height), 128);
    const std::vector<uint8_t> bytes = bmp::Write(hideFog);
    a_Game.WriteFile("Bitmaps/hidefog.bmp", std::string(bytes.begin(), bytes.end()));
    return true;
}
