// Fuzz target for the game's settings values that become counts: the input is both
// HUD.ini and GAME.INI of a fresh settings folder and an actor's settings file; the
// communicator's layout, the progress record of a level, the input actions and the
// actor's settings (its particle types) are read from them. A count out
// of its limits is a data error, never a loop bound: each read ends within the
// per-input time-out, keeps no more entries than its limit, and fails, if at all,
// through the game's own error path.
#include "FuzzScratchFolder.h"
#include "WexException.h"
#include "WexFileSystem.h"
#include "WexTest.h"
#include "ZephActorSettings.h"
#include "ZephCommLayout.h"
#include "ZephInputActions.h"
#include "ZephProgressSettings.h"
#include "ZephTest.h"

#include "FuzzGameFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{
// The limits of the readers: communicator assets, input actions, particles of a type.
constexpr size_t MAXIMUM_ASSETS = 64;
constexpr int MAXIMUM_ACTIONS = 256;
constexpr int MAXIMUM_PARTICLES = 256;

void WriteFile(const std::filesystem::path& a_Path, const uint8_t* a_Data, size_t a_Size)
{
    std::ofstream file(a_Path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(a_Data), static_cast<std::streamsize>(a_Size));
}

const std::filesystem::path& SettingsFolder()
{
    static const FuzzScratchFolder folder("fuzz_gamecounts");
    static const std::filesystem::path settings = []
    {
        std::filesystem::create_directories(folder.Path() / "Settings");
        UseAsFuzzGameFolder(folder.Path());
        return folder.Path() / "Settings";
    }();
    return settings;
}

void WriteSettings(const uint8_t* a_Data, size_t a_Size)
{
    const std::filesystem::path actors = SettingsFolder().parent_path() / "actors";
    for (const std::filesystem::path& folder : {SettingsFolder(), actors})
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    WriteFile(SettingsFolder() / "HUD.ini", a_Data, a_Size);
    WriteFile(SettingsFolder() / "GAME.INI", a_Data, a_Size);
    WriteFile(actors / "Fuzz.ini", a_Data, a_Size);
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
    ReadCounts(
        []
        {
            const CZephActorSettings actor("Fuzz.act");
            if (actor.GetActorNrParticleTypes() < 0 ||
                actor.GetActorNrParticleTypes() > CZephActorSettings::MAX_PARTICLE_TYPES ||
                actor.GetParticleTypeCount() > CZephActorSettings::MAX_PARTICLE_TYPES)
            {
                std::abort();
            }
            for (int type = 0; type < actor.GetParticleTypeCount(); ++type)
            {
                const CZephActorContents& contents = actor.GetParticleType(type);
                if (contents.GetMinNr() < 0 || contents.GetMinNr() > MAXIMUM_PARTICLES ||
                    contents.GetMaxNr() < 0 || contents.GetMaxNr() > MAXIMUM_PARTICLES)
                {
                    std::abort();
                }
            }
        });
    ZephResetGlobalStateForTests();
    WexResetGlobalStateForTests();
    return 0;
}
