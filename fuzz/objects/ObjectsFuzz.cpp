// Fuzz target for the game objects made from a world's entities: the input is the entity
// data of the box room's world file. A sub level of it is entered on the headless Glide
// driver with the game's factories over the demo content's files, runs twenty frames and
// is left again. Bad entity values are reported through the objects' own errors; any
// other failure is the game's error path (its exceptions), never undefined behaviour.
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"

#include "KdGOFactories.h"
#include "RunFolder.h"
#include "WexException.h"
#include "WexFileSystem.h"
#include "WexLog.h"
#include "WexMainWindow.h"
#include "WexTest.h"
#include "WorldFiles.h"
#include "ZephActorSettings.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephLevel.h"
#include "ZephSubLevel.h"
#include "ZephTest.h"
#include "ZephTestApplication.h"

#include "Engine/kyDriverSystem.h"
#include "Engine/kyEngine.h"
#include "Engine/kyErrorLog.h"
#include "glide/Glide.h"
#include "host/HeadlessHost.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr int FRAMES = 20;
constexpr DWORD FRAME_MS = 50;
constexpr const char* GLIDE_DRIVER_NAME = "Glide Wex Driver v100.3.";

DWORD MODULE_GameTime = 0;

DWORD FakeTime()
{
    return MODULE_GameTime;
}

class CFuzzGame : public CZephTestGame
{
protected:
    void DoRegisterGOFactories() override { KdRegisterGOFactories(*this); }
};

CZephApplication* MakeApplication()
{
    class CApplication : public CZephTestApplication
    {
    protected:
        CZephGame* DoCreateGame() override { return new CFuzzGame(); }
    };
    return new CApplication();
}

void Fail(const char* a_Why)
{
    std::fprintf(stderr, "fuzz_objects: %s\n", a_Why);
    std::abort();
}

// The demo content without its levels' scripts (they call natives of the game's own
// application), the driver beside it, and the engine started once for the process.
const std::filesystem::path& GameFolder()
{
    static const FuzzScratchFolder folder("fuzz_objects");
    static const std::filesystem::path path = []
    {
        const std::filesystem::path& game = folder.Path();
        if (!testing_support::WriteDemoContentInto(game))
            Fail("the demo content writer is not built or failed");
        for (const auto& entry : std::filesystem::directory_iterator(game / "Levels"))
            if (entry.path().extension() == ".wso")
                std::filesystem::remove(entry.path());
        const std::filesystem::path driver = testing_support::RunFolderFile("fxraster.so");
        if (driver.empty() || !std::filesystem::exists(driver))
            Fail("the Glide driver is not built");
        std::filesystem::copy_file(driver, game / "fxraster.so",
                                   std::filesystem::copy_options::overwrite_existing);
        UseAsFuzzGameFolder(game);
        std::ofstream(game / "VEDUZUV.INI", std::ios::app)
            << "\r\n[Engine]\r\nDriver=" << GLIDE_DRIVER_NAME << "\r\nMode=640x480\r\n";

        ZephResetGlobalStateForTests();
        WexResetGlobalStateForTests();
        WexSetAssertFunction(WexThrowingAssertFunction);
        CWexFileSystem::GetInstance()->SetBaseFolder(".");
        host::UseFreshHeadlessHost();
        glide::ResetForTests();
        kyErrorLog_Reset();
        kyEngine_ResetGlobals();
        kySystem_ResetDriverProbing();
        ZephSetApplicationFactory(MakeApplication);
        CZephEngine::SetAutoSelectDriverAllowed(false);
        CWexMainWindow* window = CWexMainWindow::CreateInstance();
        if (!window->Create(nullptr, "Kadro", 640, 480, false))
            Fail("the main window was not made");
        bool userAbort = true;
        if (!CZephEngine::Instance()->Init(nullptr, *window, userAbort))
            Fail("the engine did not start");
        CZephApplication::Instance()->GetGame()->RegisterGOFactories();
        ZephGetGameClock() = CZephClock(FakeTime);
        // The game's current level holds the one sub level, entered anew for each input.
        CZephGame* gameObject = CZephApplication::Instance()->GetGame();
        const CZephGame::LevelPointer level(new CZephLevel("Level1"));
        auto* subLevel = new CZephSubLevel("SubLevel1_1");
        subLevel->SetWorldFileName(".\\Levels\\Fuzz.bsp");
        level->AddSubLevel(subLevel);
        gameObject->AddLevel(level);
        gameObject->SetCurrentLevel(level);
        return game;
    }();
    return path;
}
CZephEngine::SubLevelPointer FuzzSubLevel()
{
    return CZephApplication::Instance()->GetGame()->GetCurrentLevel()->GetSubLevel(0);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > 1 << 18)
        return 0;
    const std::filesystem::path& game = GameFolder();
    worldfiles::World world = worldfiles::BoxRoom();
    world.EntData.assign(reinterpret_cast<const char*>(a_Data), a_Size);
    {
        std::ofstream file(game / "Levels" / "Fuzz.bsp", std::ios::binary | std::ios::trunc);
        file << worldfiles::WriteWorld(world);
    }
    // Each input starts the logs afresh.
    WexResetLogsForTests();
    kyErrorLog_Reset();
    CZephActorSettings::ResetForTests();
    MODULE_GameTime = 1000;
    CZephSubLevel::ResetFrameClockForTests();
    CZephGame* gameObject = CZephApplication::Instance()->GetGame();
    const CZephEngine::SubLevelPointer subLevel = FuzzSubLevel();
    gameObject->SetCurrentSubLevel(subLevel);
    try
    {
        subLevel->Enter();
        for (int frame = 0; frame < FRAMES; ++frame)
        {
            MODULE_GameTime += FRAME_MS;
            subLevel->OnFrameCall();
        }
    }
    catch (const CWexException&)
    {
    }
    try
    {
        subLevel->Exit();
    }
    catch (const CWexException&)
    {
    }
    gameObject->SetCurrentSubLevel(CZephEngine::SubLevelPointer());
    return 0;
}
