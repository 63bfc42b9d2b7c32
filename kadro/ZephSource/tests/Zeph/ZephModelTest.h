#pragma once
// Fixture of the world models' tests: the box room of the player's tests, whose lift block
// (model 1) runs along a path the test writes, with an optional player standing in it.
// The models are made from entity records the test fills; script events are read from
// the script traces.

#include "ZephPlayerTest.h"

#include "WexTraceCapture.h"

#include "MotionFiles.h"

#include <string>
#include <vector>

namespace zeph_model_test
{
using Vec3 = motionfiles::Vec3;

class CZephModelTest : public zeph_player_test::CZephPlayerTest
{
protected:
    void SetUp() override;

    // A motion whose one path moves the lift through the points at the times.
    static std::string LiftPath(const std::vector<float>& a_Times, const std::vector<Vec3>& a_Points,
                                const motionfiles::EventList& a_Events = {});
    // The room with the lift on a_Motion (the room's own when empty) and a player
    // standing at a_PlayerAt (file coordinates of the floor point).
    void EnterRoom(const std::string& a_Motion, const kyVec3d& a_PlayerAt);
    kyWorld_Model* Lift() const;
    // The lift's translation now.
    kyVec3d LiftOffset() const;
    template <class Model> Model* Add(CZephGO* a_Object)
    {
        m_SubLevel->AddGameObject(a_Object);
        return dynamic_cast<Model*>(a_Object);
    }
    // a_Count frames: the player first, then each object, FRAME_MS apart.
    void Step(const std::vector<CZephGO*>& a_Objects, int a_Count);
    // The script events fired while the capture ran, in order, with their arguments.
    static std::vector<std::string> Events(const CWexTraceCapture& a_Capture);

    CTestPlayer* m_Player = nullptr;
};

// A far corner of the room, away from the lift.
constexpr kyVec3d FAR_CORNER{96.0f, -128.0f, 110.0f};
} // namespace zeph_model_test
