// Fuzz target for the player file read back by the menu: the results of an adventure
// come from any text, or stay the defaults; the level they name is one of the five.
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"
#include "SaveGame.h"

#include "vcl/SysUtils.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
// A game folder of this process, with the input as the first player's file.
const std::filesystem::path& PlayerFilePath()
{
    static const FuzzScratchFolder folder("fuzz_playerfile");
    static const std::filesystem::path file = []
    {
        std::filesystem::create_directories(folder.Path() / "Settings");
        UseAsFuzzGameFolder(folder.Path());
        return folder.Path() / "Settings" / "Player1.ini";
    }();
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    {
        std::ofstream file(PlayerFilePath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
    }
    TSaveGame save;
    try
    {
        save.LoadFromInis();
    }
    catch (const vcl::Exception&)
    {
        return 0;
    }
    if (save.FAdventure.FLevel < 0 || save.FAdventure.FLevel > 4)
        std::abort();
    return 0;
}
