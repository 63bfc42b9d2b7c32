#pragma once
// Fixture of the game's tests: the engine wrapper on the headless host in 640 x 480 with
// the real application and game of the program, and the bitmaps their states draw with.
// The system time of fades and the loading screen is a test clock that moves on by a
// step at every reading.

#include "ZephEngineTest.h"

#include "KDApplication.h"
#include "KDGame.h"
#include "ZephApplication.h"

#include <string>

namespace kd_game_test
{
class CKdGameTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine in the mode (640 x 480 unless asked), then the application with the game,
    // initialised. The game settings file first gets a_GameIni.
    void StartGame(const std::string& a_GameIni = std::string(), const std::string& a_Mode = "640x480");
    CKDGame* Game() const { return CKDApplication::GetKDGame(); }
    // Sub levels make the game's own hero, as the program does, until the test ends.
    static void PlayAsTheHero();
    // The game state running: GS_GAME entered and faded in.
    void EnterGameState();

    // The test clock: its time now and how far each reading moves it on.
    static DWORD& Now();
    static DWORD& Step();

    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }
};
} // namespace kd_game_test
