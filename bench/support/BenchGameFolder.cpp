#include "BenchGameFolder.h"

#include "BmpWriter.h"
#include "RunFolder.h"

#include <filesystem>
#include <string>
#include <system_error>

bool BenchPrepareGlideFolder(const testing_support::TempGameFolder& a_Game)
{
    const std::filesystem::path driver = testing_support::RunFolderFile("fxraster.so");
    std::error_code error;
    if (driver.empty() || !std::filesystem::copy_file(driver, a_Game.HostPath("fxraster.so"), error))
        return false;
    a_Game.WriteFile("VEDUZUV.INI", "[Engine]\nDriver=Glide Wex Driver v100.3.\nMode=640x480\n");
    bmp::Image grey;
    grey.Width = grey.Height = 8;
    grey.Pixels.assign(static_cast<size_t>(3 * grey.Width * grey.Height), 128);
    const std::vector<uint8_t> bytes = bmp::Write(grey);
    // The hide-fog bitmap, and the panel and default portrait every player's
    // communicator takes.
    for (const char* name : {"hidefog.bmp", "communic.bmp", "communic_a.bmp", "PortraitDef.bmp"})
        a_Game.WriteFile(std::string("Bitmaps/") + name, std::string(bytes.begin(), bytes.end()));
    return true;
}
