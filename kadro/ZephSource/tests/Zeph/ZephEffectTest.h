#pragma once
// Fixture of the effect objects' tests: the actors' box room entered by a sub level on
// the headless Glide driver, a camera placed by the test, small bitmaps in the bitmaps
// folder, the run's random sequence seeded, and the user polygons that the objects hand
// the room's world read back.

#include "ZephActorWorldTest.h"

#include "World/kyUserPoly.h"

#include <string>
#include <vector>

class CZephEffectTest : public CZephActorWorldTest
{
protected:
    // Seeds the random sequence with 1.
    void SetUp() override;
    void TearDown() override;

    // 4 x 4 bitmaps of those names (with "_a" twins when asked) in the bitmaps folder.
    void WriteBitmaps(const std::vector<std::string>& a_Names, bool a_WithAlpha = false) const;
    // The current camera at a_Position, turned by a_Rotation (radians about X, Y, Z);
    // without a turn it looks along -Z.
    void PlaceCamera(const kyVec3d& a_Position, const kyVec3d& a_Rotation = {0.0f, 0.0f, 0.0f}) const;
    // One rendered frame of the room, which leaves the seen leaves visible and drops the
    // one-frame polygons.
    void RenderRoom() const;
    // The one-frame polygons of the room's world, oldest first.
    std::vector<kyUserPoly> OneFramePolygons() const;
    int UserPolygonCount() const;
    // a_Object's frame calls from a_Now on, every a_Step ms, a_Count times; answers the
    // time after the last call.
    static int RunFrames(CZephGO& a_Object, int a_Now, int a_Step, int a_Count);
    // The room's own frames as the game loop runs them: the game clock (the fixture's from
    // the first call on) moves on by a_Step ms, then the sub level's frame call, a_Count times.
    void RunRoomFrames(int a_Step, int a_Count);

private:
    bool m_RoomClock = false;
};
