#pragma once
// Fixture of the walkers' tests: the player's box room made the game's current sub level,
// with the player standing still at its start, way points added by hand on the floor and
// cursor actors of the sample figure walking them. Way points lie on the floor, so that a
// way point raised to eye height is level with the player.

#include "ZephPlayerTest.h"

#include "ZephApplication.h"
#include "ZephCursorActor.h"
#include "ZephGame.h"
#include "ZephTestApplication.h"
#include "ZephWayPointSystem.h"

#include <functional>
#include <optional>

namespace zeph_player_test
{
// A cursor actor whose cursor runs at a speed of the test's choosing instead of the
// framework's 1 unit a second.
class CTestWalker : public CZephCursorActor
{
public:
    using CZephCursorActor::CZephCursorActor;

    void AdvanceMotion(int a_Now, int a_Elapsed) override
    {
        CZephCursorActor::AdvanceMotion(a_Now, a_Elapsed);
        if (m_Speed)
            GetWayPointCursor().SetSpeed(*m_Speed);
    }

    std::optional<float> m_Speed;
};

class CZephWalkerTest : public CZephPlayerTest
{
protected:
    void TearDown() override
    {
        CZephApplication::Instance()->GetGame()->SetCurrentSubLevel(CZephGame::SubLevelPointer());
        CZephWayPoint::ResetTestForObstaclesForTests();
        CZephPlayerTest::TearDown();
    }

    // The room with the player at the floor point (file coordinates), the lift moved by
    // a_LiftOffset, made the game's current sub level.
    void EnterWalkerRoom(const kyVec3d& a_PlayerFloorPoint, const kyVec3d& a_LiftOffset = {0.0f, 0.0f, 0.0f})
    {
        EnterRoomWith(PlayerStart(a_PlayerFloorPoint, 0.0f), a_LiftOffset);
        ZephMakeSubLevelCurrentForTests(m_SubLevel);
        m_Player = CreatePlayer();
        m_System = m_SubLevel->GetWayPointSystem();
    }

    // The next way point, on the floor at (a_X, a_Z).
    CZephWayPoint* Add(float a_X, float a_Z)
    {
        auto* wayPoint = new CZephWayPoint(m_SubLevel->GetKyrrexWorld(), a_X, FLOOR_Y, a_Z, "-",
                                           CZephWayPointId(m_System->GetNumberOfWayPoints()), m_System);
        m_System->AddWayPoint(wayPoint);
        return wayPoint;
    }
    CZephWayPoint* At(int a_Id) const { return m_System->GetWayPoint(CZephWayPointId(a_Id)); }
    void Link(int a_A, int a_B) { At(a_A)->Link(CZephWayPointId(a_B)); }

    // A walker of the sample figure that enters the room on a_Start; the room owns it.
    CTestWalker* AddWalker(int a_Start, float a_MinPlayerRange = 0.0f, float a_StartDirection = 3.0f,
                           float a_SenseRange = 0.0f, float a_VisualRange = 0.0f, float a_ViewAngle = 0.0f)
    {
        auto* walker = new CTestWalker("Walker" + std::to_string(++m_Walkers), "Figure.act", m_System,
                                       CZephWayPointId(a_Start), a_StartDirection, a_SenseRange,
                                       a_VisualRange, a_ViewAngle, a_MinPlayerRange);
        m_SubLevel->AddGameObject(walker);
        return walker;
    }

    // One frame of the walker, FRAME_MS after the last.
    void Step(CZephCursorActor* a_Walker)
    {
        m_Now += FRAME_MS;
        a_Walker->OnFrameCall(m_Now, FRAME_MS);
    }

    // The message of the assertion that a_Call fails; none when it passes.
    static std::optional<std::string> FailedAssertion(const std::function<void()>& a_Call)
    {
        try
        {
            a_Call();
        }
        catch (const CWexTestAssertion& assertion)
        {
            return assertion.GetMessage();
        }
        return std::nullopt;
    }

    CTestPlayer* m_Player = nullptr;
    int m_Walkers = 0;
    CZephWayPointSystem* m_System = nullptr;
};
} // namespace zeph_player_test
