// democontent: writes the demo content into the working folder, the game's run folder.
// Settings, the registered sounds and bitmaps and the menu's files are written only
// where missing, so that what the game and the menu wrote back stays; the level is
// always written anew. With "--stand-in-movies" the menu's movies are not filmed by the
// game but colour bars, for tests that need the other files only.
#include "DemoContent.h"
#include "DemoLevelObjects.h"

#include "WexFileSystem.h"

#include "win32/GameFolder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr const char* STAND_IN_MOVIES = "--stand-in-movies";
}

int main(int argc, char** argv)
{
    const bool standInMovies = argc == 2 && std::string(argv[1]) == STAND_IN_MOVIES;
    if (argc > 1 && !standInMovies)
    {
        std::fprintf(stderr, "usage: democontent [%s]\n", STAND_IN_MOVIES);
        return 2;
    }
    win32::SetGameFolder(std::filesystem::current_path());
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
    const bool hasSettings = win32::ResolveGamePath(".\\Settings\\GAME.INI").has_value() &&
                             std::filesystem::exists(*win32::ResolveGamePath(".\\Settings\\GAME.INI"));
    const bool game = (hasSettings || democontent::WriteSettings()) && democontent::WriteSubLevelTotals() &&
                      democontent::WriteLevel() && democontent::WriteLevelObjectFiles() &&
                      democontent::WriteEffectObjectFiles() && democontent::WriteLevelScript() &&
                      democontent::WriteActors() && democontent::WritePlacedActors() &&
                      democontent::WriteEnemies() && democontent::WriteEnemyKinds() &&
                      democontent::WriteBosses() && democontent::WriteJesterBrutusWitch() &&
                      democontent::WriteDifficultySettings() && democontent::WriteItems() &&
                      democontent::WriteHudContent() && democontent::WriteShotPictures() &&
                      democontent::WriteEffectBitmaps() && democontent::WriteShowFiles() &&
                      democontent::WriteAnimationPictures() && democontent::WriteRegisteredFiles() &&
                      democontent::WriteScreens();
    if (!game)
        return 1;
    // The game films the menu's movies in its levels while the menu's files are written.
    const std::vector<pid_t> filming = democontent::StartMenuMovies(!standInMovies);
    const bool menu = democontent::WriteMenuSettings() && democontent::WriteMenuPictures() &&
                      democontent::WriteMenuMedia() && democontent::WriteHelpAgent();
    const bool movies = democontent::FinishMenuMovies(filming);
    if (!menu || !movies)
        return 1;
    std::printf("democontent: wrote %s\n", std::filesystem::current_path().c_str());
    return 0;
}
