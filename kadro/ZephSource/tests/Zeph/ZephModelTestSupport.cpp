/*
 * Builds the room with its lift and player, then drives them by hand. EnterRoom stores the lift's
 * motion, builds the room and creates the player; Step moves the shared clock m_Now on and calls
 * the player before the listed objects; Events cuts script event names out of captured trace
 * lines, with the script debug setting switched on in SetUp.
 */
#include "ZephModelTest.h"

#include "WexSetting.h"
#include "ZephDebugSwitches.h"

#include "ModelEntities.h"
#include "World/kyWorld.h"

namespace zeph_model_test
{
void CZephModelTest::SetUp()
{
    CZephPlayerTest::SetUp();
    GET_GLOBAL_SETTING_DebugScript().SetValue("1");
}

std::string CZephModelTest::LiftPath(const std::vector<float>& a_Times, const std::vector<Vec3>& a_Points,
                                     const motionfiles::EventList& a_Events)
{
    return worldfiles::ModelPath(a_Times, a_Points, a_Events);
}

void CZephModelTest::EnterRoom(const std::string& a_Motion, const kyVec3d& a_PlayerAt)
{
    m_LiftMotion = a_Motion;
    EnterRoomWith(PlayerStart(a_PlayerAt, 0.0f));
    m_Player = CreatePlayer();
    ASSERT_NE(m_Player, nullptr);
    RunFrames(*m_Player, 1);
}

kyWorld_Model* CZephModelTest::Lift() const
{
    return kyWorld_GetModel(m_SubLevel->GetKyrrexWorld(), 1);
}

kyVec3d CZephModelTest::LiftOffset() const
{
    kyXForm3d xform;
    kyWorld_GetModelXForm(m_SubLevel->GetKyrrexWorld(), Lift(), &xform);
    return xform.Translation;
}

void CZephModelTest::Step(const std::vector<CZephGO*>& a_Objects, int a_Count)
{
    for (int frame = 0; frame < a_Count; ++frame)
    {
        m_Now += FRAME_MS;
        if (m_Player != nullptr)
            m_Player->OnFrameCall(m_Now, FRAME_MS);
        // GetEnabled is asked in the frame itself, so an object disabled by the player or by an
        // earlier object misses its call in that same frame.
        for (CZephGO* object : a_Objects)
            if (object->GetEnabled())
                object->OnFrameCall(m_Now, FRAME_MS);
    }
}

std::vector<std::string> CZephModelTest::Events(const CWexTraceCapture& a_Capture)
{
    std::vector<std::string> events;
    const std::string prefix = "Trying to call script event '";
    for (const std::string& line : a_Capture.Lines())
        if (line.starts_with(prefix))
            events.push_back(line.substr(prefix.size(), line.find('\'', prefix.size()) - prefix.size()));
    return events;
}
} // namespace zeph_model_test
