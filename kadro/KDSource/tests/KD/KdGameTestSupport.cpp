#include "KdGameTest.h"
#include "KdHudTest.h"
#include "KdItemSettings.h"
#include "KdViewerPlayer.h"

#include "ZephMenuCursor.h"

#include "ZephActorSettings.h"
#include "ZephClock.h"

namespace kd_game_test
{
namespace
{
DWORD MODULE_Now = 0;
DWORD MODULE_Step = 0;

DWORD TestTime()
{
    const DWORD now = MODULE_Now;
    MODULE_Now += MODULE_Step;
    return now;
}
} // namespace

void CKdGameTest::SetUp()
{
    CZephEngineTest::SetUp();
    CKDGame::ResetVoicesFolderForTests();
    KdResetItemSettingsForTests();
    MODULE_Now = 100000;
    MODULE_Step = 100;
}

void CKdGameTest::TearDown()
{
    // As at the end of a run, the game and its levels go before the engine wrapper; a
    // room a test entered leaves first.
    ExitEnteredSubLevels();
    CZephApplication::ResetForTests();
    // A run's shutdown deletes the actor settings for good; the next run makes them anew.
    CZephActorSettings::ResetForTests();
    CZephEngineTest::TearDown();
    CKDGame::ResetVoicesFolderForTests();
    KdResetItemSettingsForTests();
    CKDGame::SetPlayerFactoryForTests(&KdMakeViewerPlayer);
}

void CKdGameTest::PlayAsTheHero()
{
    CKDGame::SetPlayerFactoryForTests(nullptr);
}

void CKdGameTest::StartGame(const std::string& a_GameIni, const std::string& a_Mode)
{
    using zeph_engine_test::BitmapFile;
    m_Game.WriteFile("Settings/GAME.INI", a_GameIni);
    // Dark enough for white text, light enough to show the text's black outline.
    m_Game.WriteFile("Bitmaps/black.bmp", BitmapFile(8, 8, {48, 48, 48}));
    m_Game.WriteFile("Bitmaps/black_a.bmp", BitmapFile(8, 8, {192, 192, 192}));
    m_Game.WriteFile("Bitmaps/fade.bmp", BitmapFile(8, 8, {0, 0, 0}));
    m_Game.WriteFile("Bitmaps/progress.bmp", BitmapFile(8, 8, {40, 200, 40}));
    m_Game.WriteFile("Bitmaps/progress_a.bmp", BitmapFile(8, 8, {255, 255, 255}));
    // The in-game menu's bars, slider and knob.
    m_Game.WriteFile("Bitmaps/menu_bitmap1.bmp", BitmapFile(256, 256, {90, 90, 90}));
    m_Game.WriteFile("Bitmaps/menu_bitmap2.bmp", BitmapFile(256, 128, {60, 60, 60}));
    kd_hud_test::WriteHudFiles(m_Game);
    ZephSetSystemTimeFuncForTests(TestTime);
    StartEngine(a_Mode);
    if (m_Engine == nullptr)
        return;
    CZephGame* game = CZephApplication::Instance()->GetGame();
    game->Init();
    // As in a loaded sub level, which has every 3D bitmap in its world, the states can
    // draw the black bitmap.
    game->GetEmptySubLevel()->AddBitmap(game->m_BlackBitmapHandle);
    const CZephMenuCursor menuBitmaps;
    game->GetEmptySubLevel()->AddBitmap(menuBitmaps.GetMenuBitmap1());
    game->GetEmptySubLevel()->AddBitmap(menuBitmaps.GetMenuBitmap2());
}

void CKdGameTest::EnterGameState()
{
    Game()->SetCurrentState(GS_GAME);
}

DWORD& CKdGameTest::Now()
{
    return MODULE_Now;
}

DWORD& CKdGameTest::Step()
{
    return MODULE_Step;
}
} // namespace kd_game_test
