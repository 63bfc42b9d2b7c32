#pragma once
// Fixture of the hero's tests: the engine wrapper in the box room (floor at y -128,
// walls at x +-128 and z 0 and 128) with the hero's actor file, the sample figure as the
// enemies' actor file, the effect bitmaps, an empty target list and a game clock that
// tests move by hand.

#include "ZephEngineTest.h"

#include "ZephGO.h"

#include <string>

class CKdEnemyDouble;
class CKDPlayer;

namespace kd_hero_test
{
// The hero's glow sprites on the hand, with their alpha bitmap, in the bitmaps folder.
void WriteGlowBitmaps(const testing_support::TempGameFolder& a_Game);

// A named point: the buttons of these tests.
class CPoint : public CZephGO
{
public:
    CPoint(const std::string& a_Name, const kyVec3d& a_Position) : CZephGO(a_Name), m_Position(a_Position)
    {
        SetEnabled(true);
    }
    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

private:
    kyVec3d m_Position;
};

class CKdHeroTest : public zeph_engine_test::CZephEngineTest
{
protected:
    static constexpr float FLOOR_Y = -128.0f;

    void SetUp() override;
    void TearDown() override;

    // The game clock's time; readings do not move it.
    static DWORD& Now();

    // An enemy of the sample figure at the position, in the room.
    CKdEnemyDouble* AddEnemy(const kyVec3d& a_Position);
    // The hero made by the game, standing on the floor point with the clock heading, in
    // the room.
    CKDPlayer* AddHero(const kyVec3d& a_FloorPoint, float a_Heading);
    // Frames of the hero a_Step ms apart, the clock moved along.
    void RunFrames(CKDPlayer& a_Hero, int a_Count, int a_Step = 40);

    // The game settings file, written before the engine starts.
    std::string m_GameIni;
    CZephEngine::SubLevelPointer m_SubLevel;
};
} // namespace kd_hero_test
