#pragma once
// Fixture of the player's tests: the engine on the headless host and the box room of the
// world writers, with the test application, whose game makes CTestPlayer, a player with
// an input that the test steers and properties that never die. The room's lift block
// (64 wide, 64 high, 16 deep) can be placed as a step or a ledge on the floor at y -128.

#include "ZephEngineTest.h"

#include "ZephActor.h"
#include "ZephHUD.h"
#include "ZephPlayer.h"
#include "ZephTestPlayer.h"

#include "PathPoints.h"
#include "WorldFiles.h"

#include <string>
#include <vector>

namespace zeph_player_test
{
// An actor of the sample figure ("Figure.act") that records who collided with it.
class CTestActor : public CZephActor
{
public:
    explicit CTestActor(const std::string& a_Name) : CZephActor(a_Name, "Figure.act") {}

    std::vector<CZephGO*> m_CollidedWith;

protected:
    void DoOnCollide(CZephGO* a_Other) override { m_CollidedWith.push_back(a_Other); }
};

class CZephPlayerTest : public zeph_engine_test::CZephEngineTest
{
protected:
    static constexpr float SCALE = 32.0f;
    static constexpr float EYE_HEIGHT = 1.69f * SCALE;
    static constexpr float FLOOR_Y = -128.0f;
    static constexpr float STAND_Y = FLOOR_Y + EYE_HEIGHT;
    static constexpr int FRAME_MS = 40;

    void SetUp() override;
    void TearDown() override;

    // The box room with these entities besides "worldspawn", its lift block moved by
    // a_LiftOffset, entered in the engine.
    void EnterRoomWith(const std::vector<worldfiles::Entity>& a_Entities,
                       const kyVec3d& a_LiftOffset = {0.0f, 0.0f, 0.0f});
    // A "PlayerStart" entity on the floor point (file coordinates) with the heading.
    static std::vector<worldfiles::Entity> PlayerStart(const kyVec3d& a_Origin, float a_Heading,
                                                       int a_Version = 1011);
    // The room's player made from its entities and taken in by the room.
    CTestPlayer* CreatePlayer();
    // Frame calls a_Count times, each FRAME_MS later on the game clock.
    void RunFrames(CZephPlayer& a_Player, int a_Count);
    // The move states of a_Count frames, one per frame.
    std::vector<int> StatesOfFrames(CZephPlayer& a_Player, int a_Count);

    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    CWexRCPointer<CZephSubLevel> m_SubLevel;
    int m_Now = 1000;
    // The lift's motion file; empty keeps the room's own.
    std::string m_LiftMotion;
    // Blocks the room gets after its lift, as models 2, 3, ...
    std::vector<worldfiles::Block> m_MoreBlocks;
};
} // namespace zeph_player_test
