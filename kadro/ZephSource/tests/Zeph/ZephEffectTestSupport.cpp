/*
 * Carries out the effect fixture's work: it prepares bitmaps and a camera, renders the room, and
 * reads back the polygons that objects gave its world. Time can be run in two ways. RunFrames
 * calls a single object with times the test chooses, while RunRoomFrames moves a replaced game
 * clock and lets the sub level call its objects. That clock is shared by the whole process, so
 * TearDown puts it back.
 */
#include "ZephEffectTest.h"

#include "ZephCamera.h"
#include "ZephClock.h"

#include "crt/Rand.h"
#include "World/kyUserPoly.h"
#include "World/kyUserWorld.h"

#include <algorithm>

namespace
{
DWORD MODULE_GameTime = 0;

DWORD MODULE_FakeTime()
{
    return MODULE_GameTime;
}
} // namespace

void CZephEffectTest::SetUp()
{
    CZephActorWorldTest::SetUp();
    // Seeded after the base's set-up, so that numbers drawn there can't shift a test's sequence.
    crt::srand(1);
}

void CZephEffectTest::TearDown()
{
    CZephActorWorldTest::TearDown();
    ZephResetGameClockForTests();
}

void CZephEffectTest::WriteBitmaps(const std::vector<std::string>& a_Names, bool a_WithAlpha) const
{
    for (const std::string& name : a_Names)
    {
        m_Game.WriteFile("Bitmaps/" + name + ".bmp", zeph_engine_test::BitmapFile(4, 4, {200, 200, 255}));
        if (a_WithAlpha)
            m_Game.WriteFile("Bitmaps/" + name + "_a.bmp",
                             zeph_engine_test::BitmapFile(4, 4, {128, 128, 128}));
    }
}

void CZephEffectTest::PlaceCamera(const kyVec3d& a_Position, const kyVec3d& a_Rotation) const
{
    const CZephEngine::CameraPointer camera = m_Engine->GetCurrentCamera();
    camera->SetPosition(a_Position);
    camera->SetRotation(a_Rotation);
    camera->UpdateXForm();
}

void CZephEffectTest::RenderRoom() const
{
    ASSERT_TRUE(m_Engine->BeginFrame());
    EXPECT_TRUE(m_Engine->RenderWorld(m_SubLevel));
    ASSERT_TRUE(m_Engine->EndFrame());
}

std::vector<kyUserPoly> CZephEffectTest::OneFramePolygons() const
{
    std::vector<kyUserPoly> polygons;
    const kyUser_WorldState* state = kyUser_GetWorldState(m_SubLevel->GetKyrrexWorld());
    for (const kyUserPoly* polygon = state->OneFramePolys; polygon; polygon = polygon->NextOneFrame)
        polygons.push_back(*polygon);
    // The world's list starts with the newest polygon, so the copies are turned round.
    std::reverse(polygons.begin(), polygons.end());
    return polygons;
}

int CZephEffectTest::UserPolygonCount() const
{
    return kyWorld_GetNumUserPolys(m_SubLevel->GetKyrrexWorld());
}

int CZephEffectTest::RunFrames(CZephGO& a_Object, int a_Now, int a_Step, int a_Count)
{
    for (int i = 0; i < a_Count; ++i)
    {
        a_Object.OnFrameCall(a_Now, a_Step);
        a_Now += a_Step;
    }
    return a_Now;
}

void CZephEffectTest::RunRoomFrames(int a_Step, int a_Count)
{
    if (!m_RoomClock)
    {
        m_RoomClock = true;
        MODULE_GameTime = 1000;
        // Swapped in once only, so later calls go on from the time reached.
        ZephGetGameClock() = CZephClock(MODULE_FakeTime);
        CZephSubLevel::ResetFrameClockForTests();
    }
    for (int i = 0; i < a_Count; ++i)
    {
        // Time moves first here: with steps of 20 ms the first frame is at 1020, while RunFrames
        // makes its first call at a_Now itself.
        MODULE_GameTime += static_cast<DWORD>(a_Step);
        m_SubLevel->OnFrameCall();
    }
}
