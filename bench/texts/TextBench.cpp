// Game-text lookups in Dutch from a language file that holds every text: a plain text,
// a text with an argument and its article, and the key text of an action. The game
// folder is temporary; the framework's test application stands in for the game's.
#include "TempGameFolder.h"
#include "WexIniFileSystem.h"
#include "WexMainWindow.h"
#include "ZephApplication.h"
#include "ZephTestApplication.h"
#include "ZephText.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
class TextFixture
{
public:
    TextFixture()
    {
        m_Game.WriteFile("Settings/GAME.INI", "[General]\r\nLanguage=NL\r\n");
        CWexMainWindow::CreateInstance()->Create(
            reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x400000)), "Kadro", 640, 480, true);
        CZephApplication::Instance();
        // The file holds every text; it is parsed again, as at the start of a later run.
        ZephReloadTexts();
        CWexIniFileSystem::DeleteInstance();
    }
    ~TextFixture()
    {
        ZephResetApplicationForTests();
        CWexMainWindow::ResetForTests();
    }
    TextFixture(const TextFixture&) = delete;
    TextFixture& operator=(const TextFixture&) = delete;

private:
    testing_support::TempGameFolder m_Game;
};

// One game for the whole run: the window class is registered once per process.
void StartGame()
{
    static const TextFixture fixture;
}

void LookUp(benchmark::State& a_State, int a_Number, const char* a_Argument)
{
    StartGame();
    for (auto _ : a_State)
        benchmark::DoNotOptimize(ZephGetText(a_Number, a_Argument, false));
}

void BM_PlainText(benchmark::State& a_State)
{
    LookUp(a_State, 45, "");
}

void BM_TextWithArticle(benchmark::State& a_State)
{
    LookUp(a_State, 24, "Laser");
}

void BM_ActionKeys(benchmark::State& a_State)
{
    StartGame();
    for (auto _ : a_State)
        benchmark::DoNotOptimize(ZephExpandTextEscapes("%k(Fire)", "", false));
}
} // namespace

BENCHMARK(BM_PlainText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextWithArticle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActionKeys)->Unit(benchmark::kMicrosecond);
