// Fuzz target for the game's settings values that become counts: the input is both
// HUD.ini and GAME.INI of a fresh settings folder; the communicator's layout, the
// progress record of a level and the input actions are read from them. A count out
// of its limits is a data error, never a loop bound: each read ends within the
// per-input time-out, keeps no more entries than its limit, and fails, if at all,
// through the game's own error path.
#include "FuzzScratchFolder.h"
#include "WexException.h"
#include "WexFileSystem.h"
#include "WexTest.h"
#include "ZephCommLayout.h"
#include "ZephInputActions.h"
#include "ZephProgressSettings.h"
#include "ZephTest.h"

#include "win32/GameFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
// The limits of the readers: communicator assets, input actions.
constexpr size_t MAXIMUM_ASSETS = 64;
constexpr int MAXIMUM_ACTIONS = 256;

const std::filesystem::path& SettingsFolder()
{
    static const FuzzScratchFolder folder("fuzz_gamecounts");
    static const std::filesystem::path settings = []
    {
        std::filesystem::create_directories(folder.Path() / "Settings");
        win32::SetGameFolder(folder.Path());
        return folder.Path() / "Settings";
    }();
    return settings;
}

void WriteSettings(const uint8_t* a_Data, size_t a_Size)
{
    std::filesystem::remove_all(SettingsFolder());
    std::filesystem::create_directories(SettingsFolder());
    for (const char* name : {"HUD.ini", "GAME.INI"})
    {
        std::ofstream file(SettingsFolder() / name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
    }
}

template <class Read> void ReadCounts(Read a_Read)
{
    try
    {
        a_Read();
    }
    catch (const CWexException&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    WriteSettings(a_Data, a_Size);
    ZephResetGlobalStateForTests();
    WexResetGlobalStateForTests();
    WexSetAssertFunction(WexThrowingAssertFunction);
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
    ReadCounts(
        []
        {
            if (ZephReadCommLayout().Assets.size() > MAXIMUM_ASSETS)
                std::abort();
        });
    ReadCounts([] { const CZephLevelSettings level("Level1"); });
    ReadCounts(
        []
        {
            const CZephInputActions actions;
            if (actions.GetActionCount() > MAXIMUM_ACTIONS)
                std::abort();
        });
    ZephResetGlobalStateForTests();
    WexResetGlobalStateForTests();
    return 0;
}
