// levelmovies: films a movie of the demo in its levels as the game shows them. The game
// runs on the built driver in 640 x 480 on a headless screen; the hero turns and walks
// from his start while the game's own camera follows him; every frame is halved, the
// first and last ones faded, and the movie is written as an AVI into the current folder.
// Run in a folder that holds the demo content: "levelmovies Leader".
#include "MovieFrames.h"

#include "WexFileSystem.h"
#include "WexIniFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephClock.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephPlayer.h"
#include "ZephSubLevel.h"

#include "host/HeadlessHost.h"
#include "win32/GameFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace
{
namespace fs = std::filesystem;

constexpr int SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480;
constexpr DWORD FRAME_MS = 1000 / movies::FRAMES_PER_SECOND;
// Every reading of the system clock moves it on by this much, so that loading screens
// and fades run through without waiting on the real clock.
constexpr DWORD SYSTEM_STEP_MS = 50;
constexpr int SCAN_UP = 0xC8;

struct SShot
{
    const char* m_Movie;
    int m_SubLevelNumber; // of the first level
    float m_Seconds;
    float m_TurnPerSecond; // radians, positive to the left
    float m_WalkFrom;      // seconds into the movie at which the hero walks ahead ...
    float m_WalkTo;        // ... and stops again
};

constexpr SShot SHOTS[] = {
    {"Leader", 1, 3.0f, 0.5f, 0.0f, 0.0f},
    {"Intro", 3, 4.0f, -0.4f, 1.0f, 2.5f},
    {"Outro", 5, 4.0f, 0.45f, 0.5f, 2.0f},
};

// The folders of the demo that the game reads; the settings are copied, as a run writes them.
constexpr const char* CONTENT_FOLDERS[] = {"Actors", "Bitmaps", "Levels", "Sounds", "VoiceNL"};
constexpr const char* DRIVERS[] = {"fxraster.so", "dsound.so"};

DWORD MODULE_GameNow = 100000;
DWORD MODULE_SystemNow = 100000;

DWORD GameNow()
{
    return MODULE_GameNow;
}

DWORD SystemNow()
{
    MODULE_SystemNow += SYSTEM_STEP_MS;
    return MODULE_SystemNow;
}

// A scratch game folder outside the demo's, so that the run leaves it as it was: its folders linked, its
// settings copied, the game's own settings file with no fade into the game; removed at the end.
class CScratchFolder
{
public:
    CScratchFolder(const fs::path& a_Content, const fs::path& a_Programs, int a_SubLevelNumber)
    {
        std::string pattern = (fs::temp_directory_path() / "levelmovies-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        m_Path = pattern;
        std::error_code error;
        for (const char* folder : CONTENT_FOLDERS)
            if (fs::exists(a_Content / folder))
                fs::create_directory_symlink(a_Content / folder, m_Path / folder, error);
        for (const char* driver : DRIVERS)
            if (!error && fs::exists(a_Programs / driver))
                fs::create_symlink(a_Programs / driver, m_Path / driver, error);
        if (!error)
            fs::copy(a_Content / "Settings", m_Path / "Settings", fs::copy_options::recursive, error);
        std::ofstream(m_Path / "VEDUZUV.INI") << "[Engine]\nMode=640x480\n[GS_GAME]\nFadeInTime=0\n";
        m_Ready = !error && fs::exists(m_Path / "fxraster.so") && StartAt(a_SubLevelNumber);
    }
    ~CScratchFolder()
    {
        std::error_code error;
        if (!m_Path.empty())
            fs::remove_all(m_Path, error);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    bool IsReady() const { return m_Ready; }
    const fs::path& Path() const { return m_Path; }

private:
    // The run description of the copied settings starts the game in that sub level.
    bool StartAt(int a_SubLevelNumber) const
    {
        const fs::path file = m_Path / "Settings" / "GAME.INI";
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string key = "StartSubLevelNumber=";
        const std::string number = std::to_string(a_SubLevelNumber);
        const size_t at = text.find(key);
        if (at == std::string::npos)
            text += "\r\n[Run]\r\n" + key + number + "\r\n";
        else
        {
            const size_t from = at + key.size();
            text.replace(from, text.find_first_not_of("0123456789", from) - from, number);
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        return bool(out << text);
    }

    fs::path m_Path;
    bool m_Ready = false;
};

// Starts the game on the headless screen in the sub level its run description names;
// null on failure.
CZephGame* StartGame()
{
    ZephSetSystemTimeFuncForTests(SystemNow);
    ZephSetGameTimeFuncForTests(GameNow);
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
    host::UseFreshHeadlessHost();
    CWexMainWindow* window = CWexMainWindow::CreateInstance();
    bool userAbort = false;
    if (!window->Create(nullptr, "Kadro", SCREEN_WIDTH, SCREEN_HEIGHT, false) ||
        !CZephEngine::Instance()->Init(nullptr, *window, userAbort))
        return nullptr;
    CZephApplication* application = CZephApplication::Instance();
    CZephGame* game = application->GetGame();
    game->Init();
    application->InitializeLevelStructure();
    game->SetCurrentState(GS_GAME);
    return game;
}

bool InShot(CZephGame& a_Game, const SShot& a_Shot)
{
    return a_Game.GetCurrentState() == GS_GAME && a_Game.GetCurrentSubLevel().IsNotNull() &&
           a_Game.GetCurrentSubLevel()->GetName() ==
               CZephGame::GetSubLevelName(1, a_Shot.m_SubLevelNumber, 1);
}

// The game's frames of the shot, each one game frame of the movie's frame time apart.
bool Film(const SShot& a_Shot, movies::Movie& a_Movie)
{
    CZephGame* game = StartGame();
    if (game == nullptr)
        return false;
    auto& screen = dynamic_cast<host::HeadlessHost&>(host::GetHost());
    const int frames = int(a_Shot.m_Seconds * float(movies::FRAMES_PER_SECOND));
    // The game may take a few frames more to enter the sub level; never many.
    for (int step = 0; int(a_Movie.Frames.size()) < frames && step < 4 * frames; ++step)
    {
        const float seconds = float(a_Movie.Frames.size()) / float(movies::FRAMES_PER_SECOND);
        const bool walking = seconds >= a_Shot.m_WalkFrom && seconds < a_Shot.m_WalkTo;
        if (walking != screen.IsKeyDown(SCAN_UP))
            screen.PostKey(SCAN_UP, walking);
        MODULE_GameNow += FRAME_MS;
        const int shown = screen.GetFrameCount();
        game->HandleCurrentState();
        if (!InShot(*game, a_Shot) || screen.GetFrameCount() == shown)
            continue;
        if (auto* hero = dynamic_cast<CZephPlayer*>(game->GetCurrentSubLevel()->GetPlayer()))
            hero->AddHeading(a_Shot.m_TurnPerSecond / float(movies::FRAMES_PER_SECOND));
        const host::HeadlessHost::Frame& frame = screen.GetLastFrame();
        a_Movie.Frames.push_back(movies::HalvedFrame(frame.Pixels, frame.Width, frame.Height));
    }
    return int(a_Movie.Frames.size()) == frames;
}

bool WriteMovie(const fs::path& a_Path, const movies::Movie& a_Movie)
{
    const std::vector<uint8_t> bytes = movies::Write(a_Movie);
    fs::path temporary = a_Path;
    temporary += ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!file)
            return false;
    }
    std::error_code error;
    fs::rename(temporary, a_Path, error);
    return !error;
}

int FilmShot(const SShot& a_Shot)
{
    const fs::path content = fs::current_path();
    const CScratchFolder scratch(content, win32::ProgramFolder(), a_Shot.m_SubLevelNumber);
    if (!scratch.IsReady())
    {
        std::fprintf(stderr, "levelmovies: no scratch game folder with the driver for %s\n", a_Shot.m_Movie);
        return 1;
    }
    fs::current_path(scratch.Path());
    win32::SetGameFolder(scratch.Path());
    movies::Movie movie = movies::EmptyMovie();
    bool filmed = false;
    {
        // As in a run, the defaults of missing settings go to disk once, at the end.
        const CWexIniDeferredDefaults deferredDefaults;
        filmed = Film(a_Shot, movie);
    }
    fs::current_path(content);
    if (!filmed)
    {
        std::fprintf(stderr, "levelmovies: the game did not show sub level %d\n", a_Shot.m_SubLevelNumber);
        return 1;
    }
    movies::FadeEnds(movie);
    movies::Palettise(movie);
    if (!WriteMovie(content / (std::string(a_Shot.m_Movie) + ".avi"), movie))
    {
        std::fprintf(stderr, "levelmovies: %s.avi could not be written\n", a_Shot.m_Movie);
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 2)
        for (const SShot& shot : SHOTS)
            if (std::string(argv[1]) == shot.m_Movie)
                return FilmShot(shot);
    std::fprintf(stderr, "usage: levelmovies Leader|Intro|Outro\n");
    return 2;
}
