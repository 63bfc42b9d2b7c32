// Fuzz target for the menu's INI reader on an outside "settings\menu.ini": the menu's
// settings, its key list and its numbered texts are read from the input, each lookup
// answered from one parse. A file the menu cannot use is refused through the menu's
// own exceptions only; a key list that was read holds no more keys than its limit.
#include "FuzzScratchFolder.h"
#include "MenuIni.h"
#include "MenuStrings.h"
#include "MenuUtils.h"
#include "Static.h"

#include "FuzzGameFolder.h"
#include "vcl/IniFiles.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
// The most keys the list reads.
constexpr int MAXIMUM_KEYS = 256;

// A game folder of this process, with the input as its menu.ini.
const std::filesystem::path& MenuIniPath()
{
    static const FuzzScratchFolder folder("fuzz_menuini");
    static const std::filesystem::path file = []
    {
        std::filesystem::create_directories(folder.Path() / "settings");
        UseAsFuzzGameFolder(folder.Path());
        return folder.Path() / "settings" / "menu.ini";
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    {
        std::ofstream file(MenuIniPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
    }
    try
    {
        TMenuIni menuIni;
        menuIni.LoadFromFile(AppPath() + MENU_INI_NAME);
    }
    catch (const vcl::Exception&)
    {
    }
    try
    {
        const TScanCodeList keys;
        if (keys.Count() > MAXIMUM_KEYS)
            std::abort();
    }
    catch (const vcl::Exception&)
    {
    }
    LoadMenuStrings();
    ClearMenuStrings();
    vcl::TIniFile file(AppPath() + MENU_INI_NAME);
    file.ReadString("GENERAL", "RESOURCE", "");
    file.ReadInteger("GENERAL", "CURRENTPLAYER", 0);
    file.ReadFloat("FORMAT", "TIME", 0);
    return 0;
}
