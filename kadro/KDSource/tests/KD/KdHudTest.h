#pragma once
// Fixture of the HUD, cut-scene and camera tests: the engine in 640 x 480 with the box
// room as the game's current sub level, the HUD's bitmaps and an icon file in the game
// folder, and a hero stand-in: the viewer player with the game's HUD.

#include "KdViewerPlayer.h"

#include "TempGameFolder.h"
#include "ZephEngineTest.h"

#include <string>

namespace kd_hud_test
{
constexpr float FLOOR_Y = -128.0f;

// The viewer player whose HUD is the game's.
class CKdHudTestHero : public CKdViewerPlayer
{
protected:
    CZephHUD* DoCreateHUD(CZephPlayer* a_Player) override;
};

// An icon file with one role per "Define": lives, health bar, score, potions and the
// enemy, drawn from a digit strip, a container strip and a picture.
std::string SampleHudIconIni();
// The HUD's and the cut scene's bitmaps and the sample icon file, in the game folder.
void WriteHudFiles(const testing_support::TempGameFolder& a_Game);

class CKdHudTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine, the box room made current; false (the test skipped) without a driver.
    bool Start();
    // A hero stand-in standing on the floor point, taken in by the room.
    CKdHudTestHero* AddHero(const kyVec3d& a_FloorPoint, float a_Heading);
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    CZephEngine::SubLevelPointer m_SubLevel;
};
} // namespace kd_hud_test
