// Fuzz target for "Settings\static.ini": the default settings of a new player come from
// any text or fail through the menu's own exceptions; each key they give is looked up
// in the menu's key list.
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"
#include "MenuUtils.h"
#include "Static.h"

#include "vcl/SysUtils.h"

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace
{
// A game folder of this process with a short key list; the input is its static.ini.
const std::filesystem::path& StaticIniPath()
{
    static const FuzzScratchFolder folder("fuzz_staticini");
    static const std::filesystem::path file = []
    {
        std::filesystem::create_directories(folder.Path() / "Settings");
        UseAsFuzzGameFolder(folder.Path());
        std::ofstream(folder.Path() / "Settings" / "menu.ini")
            << "[InputKeys]\r\nNrKeys=4\r\nKey1=Up,38\r\nKey2=Down,40\r\nKey3=Left,37\r\nKey4=Right,39\r\n";
        return folder.Path() / "Settings" / "static.ini";
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    {
        std::ofstream file(StaticIniPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
    }
    try
    {
        TStatic defaults;
        defaults.LoadFromIniFile(AppPath() + "Settings\\static.ini");
        const TControls& keys = defaults.Settings().FControls;
        for (const int32_t key :
             {keys.FUp, keys.FDown, keys.FLeft, keys.FRight, keys.FExtra1, keys.FExtra2, keys.FExtra3})
            defaults.Keys().GetKeyName(key);
    }
    catch (const vcl::Exception&)
    {
    }
    return 0;
}
