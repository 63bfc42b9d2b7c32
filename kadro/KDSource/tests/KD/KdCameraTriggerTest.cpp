// Camera triggers in the box room with a hero stand-in and its hero camera: the camera
// types, missing points, the path of the set positions, and the triggering by command
// and by "enable".
#include "KdCameraTriggerModel.h"
#include "KdHudTest.h"

#include "ZephApplication.h"
#include "ZephGame.h"

#include "World/kyWorld.h"

#include <gtest/gtest.h>

namespace
{
using kd_hud_test::FLOOR_Y;

// The tests fill in m_Entity and then act on the trigger made from it. The trigger goes on reading
// that entity, so a change made between two activations counts for the next one, and the entity
// has to outlive the trigger's use.
class KdCameraTriggerTest : public kd_hud_test::CKdHudTest
{
protected:
    // Has to succeed before AddTrigger, which needs the room and the model set here. On false the
    // test returns at once without checking anything.
    bool StartRoom()
    {
        if (!Start())
            return false;
        m_Hero = AddHero({80.0f, FLOOR_Y, 10.0f}, 0.0f);
        // The camera is given the addresses of two members of the fixture, so they must stay in
        // place while it is used.
        m_Camera = new CKdDop(m_Hero, {&m_Blocked, &m_MotionState});
        m_SubLevel->AddGameObject(m_Camera);
        m_Entity.m_Trigger.m_Origin = {0.0f, -96.0f, 64.0f};
        m_Entity.m_Trigger.m_Name = "Lookout";
        m_Entity.m_Trigger.m_Model = kyWorld_GetModel(m_SubLevel->GetKyrrexWorld(), 1);
        m_Entity.m_Trigger.m_Enabled = 1;
        m_Entity.m_Duration = 2.0f;
        return true;
    }

    CKdCameraTriggerModel* AddTrigger()
    {
        // Each call makes a further trigger from the same entity; those made earlier stay in the
        // room.
        auto* trigger =
            dynamic_cast<CKdCameraTriggerModel*>(CKdCameraTriggerModel::CreateFromEntity(&m_Entity));
        m_SubLevel->AddGameObject(trigger);
        return trigger;
    }

    // The reports in the error log since the last call.
    std::string NewReports()
    {
        const std::string log = ErrorLog();
        // The start is held to the log's length because substr throws when it begins past the end,
        // as it would if the log had become shorter than what was read before.
        const std::string reports = log.substr(std::min(m_LogRead, log.size()));
        m_LogRead = log.size();
        return reports;
    }

    CZephPlayer* m_Hero = nullptr;
    CKdDop* m_Camera = nullptr;
    bool m_Blocked = false;
    int m_MotionState = 0;
    SKdCameraTriggerEntity m_Entity{};
    const kyVec3d m_Points[3] = {{10.0f, 0.0f, 20.0f}, {30.0f, 0.0f, 40.0f}, {50.0f, 0.0f, 60.0f}};
    size_t m_LogRead = 0;
};
} // namespace

// Type 1 needs no points, type 3 only a position, type 2 both. For type 2 a missing position ends
// in following, but a missing target still gives the fixed camera along with a report. An unknown
// type such as 9 follows without a report, even with both points set.
TEST_F(KdCameraTriggerTest, EachTypeSetsItsModeAndMissingPointsFallBackToFollowing)
{
    if (!StartRoom())
        return;
    const kyVec3d camera = {0.0f, 0.0f, 100.0f};
    struct SCase
    {
        int m_Type;
        const kyVec3d* m_Position;
        const kyVec3d* m_LookAt;
        int m_Mode;
        const char* m_Report;
    };
    const SCase cases[] = {
        {1, nullptr, nullptr, CM_OFFSET, ""},
        {2, nullptr, &camera, CM_FOLLOW, "CKdCameraTriggerModel::ActivateCamera() : No cam pos specified"},
        {2, &camera, nullptr, CM_FIXED, "CKdCameraTriggerModel::ActivateCamera() : No target pos specified"},
        {3, nullptr, nullptr, CM_FOLLOW, "CKdCameraTriggerModel::ActivateCamera() : No cam pos specified"},
        {3, &camera, nullptr, CM_WATCH, ""},
        {4, nullptr, nullptr, CM_FOLLOW,
         "CKdCameraTriggerModel::ActivateCamera() : No camera script positions specified"},
        {9, &camera, &camera, CM_FOLLOW, ""},
    };
    CKdCameraTriggerModel* trigger = AddTrigger();
    // Throws away what was logged so far, so that the first case sees only its own reports.
    NewReports();
    for (const SCase& c : cases)
    {
        // Each case starts from a mode none of them sets.
        m_Camera->SetCameraMode(CM_LAST);
        m_Entity.m_CameraType = c.m_Type;
        m_Entity.m_CameraPosition = c.m_Position;
        m_Entity.m_LookAt = c.m_LookAt;
        trigger->ActivateCamera();
        EXPECT_EQ(m_Camera->GetCameraMode(), c.m_Mode) << c.m_Type;
        const std::string reports = NewReports();
        // An empty m_Report demands silence: a report of any kind then fails the case.
        if (*c.m_Report)
            EXPECT_NE(reports.find(c.m_Report), std::string::npos) << c.m_Type << reports;
        else
            EXPECT_EQ(reports, "") << c.m_Type;
    }
}

// The count is an upper limit on the path, not a promise: 10 with three points set gives a path of
// 3, while 0 gives no path and the camera follows.
TEST_F(KdCameraTriggerTest, APathFliesTheSetPositionsUpToTheCount)
{
    if (!StartRoom())
        return;
    m_Entity.m_CameraType = 4;
    struct SCase
    {
        int m_PositionCount;
        bool m_GapFirst;
        int m_Mode;
        int m_PathCount;
    };
    // Three set positions: all of 10 asked for, the first 2, none; an unset place before
    // them is skipped.
    const SCase cases[] = {
        {10, false, CM_PATH, 3}, {2, false, CM_PATH, 2}, {0, false, CM_FOLLOW, 0}, {10, true, CM_PATH, 3}};
    CKdCameraTriggerModel* trigger = AddTrigger();
    for (const SCase& c : cases)
    {
        m_Camera->SetCameraMode(CM_LAST);
        // The entity is cleared for each case so that no position of the last one remains, but the
        // trigger part with its name and model is carried over.
        const SZephTriggerEntity head = m_Entity.m_Trigger;
        m_Entity = SKdCameraTriggerEntity{};
        m_Entity.m_Trigger = head;
        m_Entity.m_CameraType = 4;
        m_Entity.m_Duration = 2.0f;
        m_Entity.m_PositionCount = c.m_PositionCount;
        // With the gap, place 0 stays null and the points fill places 1 to 3; the path must still
        // begin with the first point.
        const int first = c.m_GapFirst ? 1 : 0;
        for (int i = 0; i < 3; ++i)
            m_Entity.m_Positions[first + i] = &m_Points[i];
        trigger->ActivateCamera();
        EXPECT_EQ(m_Camera->GetCameraMode(), c.m_Mode) << c.m_PositionCount;
        if (c.m_Mode == CM_PATH)
        {
            EXPECT_EQ(m_Camera->GetPathCount(), c.m_PathCount) << c.m_PositionCount;
        }
        // The order counts as well as the number: point i of the path is the i-th point set, gap
        // or not.
        for (int i = 0; i < c.m_PathCount; ++i)
            EXPECT_EQ(m_Camera->GetPath()[i].X, m_Points[i].X) << i;
    }
}

// Both ways of triggering draw on one count. The command is the first of the two allowed times and
// the enabling the second, after which the camera is left alone.
TEST_F(KdCameraTriggerTest, TriggeringByCommandOrByEnableTakesTheCameraWithinTheLimit)
{
    if (!StartRoom())
        return;
    m_Entity.m_CameraType = 1;
    m_Entity.m_Trigger.m_MaxTriggerTimes = 2;
    m_Entity.m_TriggerOnEnable = 1;
    CKdCameraTriggerModel* trigger = AddTrigger();
    // Finding the text at position 0 tests for a prefix; what follows the # is left open.
    EXPECT_EQ(trigger->GetName().rfind("Lookout#", 0), 0u);
    EXPECT_TRUE(trigger->OnCommand("trigger", nullptr, {}));
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_OFFSET);
    EXPECT_EQ(trigger->GetTriggerState(), TS_NOT_TRIGGERED);

    // Back to another mode, so that CM_OFFSET further down can only come from the second
    // triggering.
    m_Camera->SetCameraMode(CM_FOLLOW);
    EXPECT_TRUE(trigger->OnCommand("disable", nullptr, {}));
    EXPECT_FALSE(trigger->GetEnabled());
    // Upper case here and lower case below: the command is known in either. With m_TriggerOnEnable
    // set, enabling also triggers and leaves the state at TS_START_TRIGGERING, unlike the command
    // above.
    EXPECT_TRUE(trigger->OnCommand("ENABLE", nullptr, {}));
    EXPECT_TRUE(trigger->GetEnabled());
    EXPECT_EQ(trigger->GetTriggerState(), TS_START_TRIGGERING);
    EXPECT_EQ(trigger->GetTimesTriggered(), 2);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_OFFSET);

    // The limit is reached: neither a command nor enabling takes the camera again.
    trigger->Reset();
    // Whatever count Reset leaves, two commands bring the trigger to its limit of 2, so the calls
    // after them must change nothing.
    for (int i = 0; i < 2; ++i)
        trigger->OnCommand("trigger", nullptr, {});
    m_Camera->SetCameraMode(CM_FOLLOW);
    trigger->OnCommand("trigger", nullptr, {});
    trigger->OnCommand("enable", nullptr, {});
    EXPECT_EQ(trigger->GetTimesTriggered(), 2);
    EXPECT_EQ(m_Camera->GetCameraMode(), CM_FOLLOW);
}

// The name climbs out of the folder with "..", and no change of sublevel may be asked of the game.
TEST_F(KdCameraTriggerTest, ASubLevelNameOutsideTheLevelsFolderIsReportedAndIgnored)
{
    if (!StartRoom())
        return;
    m_Entity.m_Trigger.m_SubLevel = "..\\..\\Settings\\GAME.INI";
    CKdCameraTriggerModel* trigger = AddTrigger();
    NewReports();
    trigger->OnCommand("trigger", nullptr, {});
    EXPECT_NE(NewReports().find("asks for invalid sublevel"), std::string::npos);
    EXPECT_EQ(CZephApplication::Instance()->GetGame()->GetNewSubLevelName(), "");

    // Without a model the trigger stays disabled.
    m_Entity.m_Trigger.m_Model = nullptr;
    // m_Enabled is still 1 in the entity, so it is the missing model alone that keeps this new
    // trigger disabled.
    EXPECT_FALSE(AddTrigger()->GetEnabled());
    EXPECT_NE(NewReports().find("Init() failed"), std::string::npos);
}
