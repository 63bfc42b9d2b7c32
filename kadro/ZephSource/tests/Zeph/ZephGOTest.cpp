/*
 * Exercises the life of a game object: naming, joining and leaving a sub level, enabling, hiding,
 * secrets, delayed frame calls and reports. Objects passed to Add live in m_Owner, which keeps
 * them in further lists according to their state. RemoveGameObject takes an object out without
 * deleting it, so a test that removes one deletes it or hands it to another owner. Other tests use
 * objects on the stack that never join.
 */
#include "ZephGOTest.h"

#include "WexTraceCapture.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"

namespace
{
// Compares floats exactly, which works because the positions used here are whole numbers that a
// float holds without rounding.
bool IsAt(CZephGO& a_Object, float a_X, float a_Y, float a_Z)
{
    const kyVec3d position = a_Object.GetPosition();
    return position.X == a_X && position.Y == a_Y && position.Z == a_Z;
}
} // namespace

TEST_F(ZephGOTest, ANewObjectIsDisabledVisibleAndInNoSubLevel)
{
    CZephTestGO object("Door#0");
    EXPECT_EQ(object.GetName(), "Door#0");
    EXPECT_FALSE(object.GetEnabled());
    EXPECT_TRUE(object.GetVisible());
    EXPECT_FALSE(object.GetHidden());
    EXPECT_FALSE(object.TestSubLevel());
    EXPECT_TRUE(object.GetWexName().empty());
    EXPECT_FALSE(object.HasParent());
    EXPECT_EQ(object.GetChildCount(), 0);
    EXPECT_STREQ(object.GetScriptClassName(), "CZephScriptGameObject");
    EXPECT_TRUE(object.GetIsRegisteredByName());
    // GetSubLevel asserts when there is none, so callers that are not sure have to ask
    // TestSubLevel first.
    EXPECT_WEXASSERT(object.GetSubLevel(), "m_SubLevel.IsNotNull()");
    EXPECT_WEXASSERT(CZephTestGO(""), "m_Name.length() > 0");
}

// One counter serves every prefix: Door takes 0 and 1, and Gate goes on with 2 and 3. The default
// prefix must not be null even when a name is given.
TEST_F(ZephGOTest, ObjectNamesAreNumberedAcrossTheRun)
{
    EXPECT_EQ(CZephGO::MakeObjectName(nullptr, "Door"), "Door#0");
    EXPECT_EQ(CZephGO::MakeObjectName("", "Door"), "Door#1");
    EXPECT_EQ(CZephGO::MakeObjectName("Gate", "Door"), "Gate#2");
    EXPECT_EQ(CZephGO::MakeNumberedName("Gate"), "Gate#3");
    EXPECT_WEXASSERT(CZephGO::MakeObjectName("Gate", nullptr), "a_DefaultPrefix != 0");
}

TEST_F(ZephGOTest, WexNamesKeepTheWordsAndReportWhatTheyChange)
{
    // Extra spaces are removed and reported as a conversion. At the first character that does not
    // fit, the words before it are kept: "Gate-2" becomes "Gate". There the report quotes "-2" as
    // one piece.
    struct SCase
    {
        const char* m_Name;
        const char* m_WexName;
        const char* m_Report; // in the error log; null for none
    };
    const SCase cases[] = {
        {"door_1", "door_1", nullptr},
        {"", "", nullptr},
        {"Door  1 ", "Door 1", "Converted WexName 'Door  1 ' to 'Door 1'"},
        {"Gate-2", "Gate", "Invalid WexName 'Gate-2' (Expected alphanumeric character(s); found '-2')"},
        {"Lift.A", "Lift", "Invalid WexName 'Lift.A' (Expected alphanumeric character(s); found '.')"},
        {"Bell#3", "Bell", "Invalid WexName 'Bell#3' (ERROR: Syntax error near '#')"},
    };
    for (const SCase& c : cases)
    {
        const std::string before = ErrorLog();
        EXPECT_EQ(CZephGO::MakeValidWexName(c.m_Name), c.m_WexName) << c.m_Name;
        const std::string added = ErrorLog().substr(before.size());
        // A changed name needs only to contain the report, but an accepted one must add nothing at
        // all to the log.
        if (c.m_Report)
            EXPECT_NE(added.find(c.m_Report), std::string::npos) << added;
        else
            EXPECT_EQ(added, "") << c.m_Name;
    }
}

TEST_F(ZephGOTest, TheWexNameIsFixedBeforeTheObjectJoins)
{
    CZephTestGO* object = new CZephTestGO("Door#0");
    // Surrounding spaces are cut here too. Once the object is in a sub level, the name can no
    // longer be set.
    object->SetWexName(" Door ");
    EXPECT_EQ(object->GetWexName(), "Door");
    Add(object);
    EXPECT_WEXASSERT(object->SetWexName("Other"), "!TestSubLevel()");
}

TEST_F(ZephGOTest, EnabledObjectsSitInTheActiveList)
{
    CZephTestGO* object = new CZephTestGO("Door#0");
    // Enabling before joining is allowed: the flag is kept, and Add puts the object into the
    // active list.
    object->SetEnabled(true);
    EXPECT_TRUE(object->GetEnabled());
    Add(object);
    const CZephGOList& active = m_Owner->GetActiveGameObjects();
    EXPECT_TRUE(CZephTestOwner::Contains(active, object));
    object->SetEnabled(false);
    EXPECT_FALSE(CZephTestOwner::Contains(active, object));
    // Repeated calls must be harmless. If the second enable linked the object twice, the single
    // removal below could leave an entry behind.
    object->SetEnabled(false);
    object->SetEnabled(true);
    object->SetEnabled(true);
    EXPECT_TRUE(CZephTestOwner::Contains(active, object));
    m_Owner->RemoveGameObject(object);
    EXPECT_FALSE(CZephTestOwner::Contains(active, object));
    // Leaving the sub level takes the object off the active list but does not clear its own flag.
    EXPECT_TRUE(object->GetEnabled());
    delete object;
}

TEST_F(ZephGOTest, ScheduledObjectsWaitInTheRemovalListForGood)
{
    CZephTestGO* early = new CZephTestGO("Early#0");
    // Scheduled before it has an owner, so it enters the removal list only when it joins.
    early->ScheduleDestroy();
    Add(early);
    CZephTestGO* late = Add(new CZephTestGO("Late#1"));
    late->ScheduleDestroy();
    late->ScheduleDestroy();
    const CZephGOList& removal = m_Owner->GetGameObjectsToRemove();
    CZephGOIterator walk = m_Owner->GetRemovalIterator();
    // The newest entry comes first, and the second ScheduleDestroy on the same object adds no
    // second entry.
    EXPECT_EQ(walk.First(), late);
    EXPECT_EQ(walk.Next(), early);
    EXPECT_EQ(walk.Next(), nullptr);
    m_Owner->RemoveGameObject(late);
    EXPECT_FALSE(CZephTestOwner::Contains(removal, late));
    // Scheduling cannot be undone by leaving: the object is off the list, yet its flag stays set.
    EXPECT_TRUE(late->GetScheduledForDestroy());
    delete late;
}

TEST_F(ZephGOTest, HideParksTheObjectAndShowRestoresIt)
{
    CZephTestGO* object = Add(new CZephTestGO("Door#0"));
    object->SetEnabled(true);
    object->Hide(true);
    EXPECT_FALSE(object->GetEnabled());
    EXPECT_FALSE(object->GetVisible());
    EXPECT_TRUE(IsAt(*object, -999999.0f, -999999.0f, -999999.0f));
    // Must not save the state again, or the parked position and the disabled state would replace
    // the ones that Show has to restore.
    object->Hide(true);
    // Has no lasting effect while hidden: Show brings back the enabled state saved by the first
    // Hide.
    object->SetEnabled(false);
    object->Show();
    EXPECT_TRUE(object->GetEnabled());
    EXPECT_TRUE(object->GetVisible());
    EXPECT_TRUE(IsAt(*object, 1.0f, 2.0f, 3.0f));
    object->Show();
    EXPECT_TRUE(IsAt(*object, 1.0f, 2.0f, 3.0f));

    // With false the object stays enabled, but it is still moved to the parking position.
    object->Hide(false);
    EXPECT_TRUE(object->GetEnabled());
    EXPECT_FALSE(object->GetVisible());
    EXPECT_TRUE(IsAt(*object, -999999.0f, -999999.0f, -999999.0f));
}

TEST_F(ZephGOTest, ASecretCountsInEverySubLevelAndIsFoundOnce)
{
    CZephTestGO* secret = new CZephTestGO("Coin#0");
    // Set before joining, because the owner's count of secrets is checked right after Add.
    secret->SetIsSecret(true);
    EXPECT_WEXASSERT(secret->FoundSecret(), "m_SubLevel.IsNotNull()");
    Add(secret);
    CZephTestGO* plain = Add(new CZephTestGO("Coin#1"));
    EXPECT_EQ(m_Owner->GetNrSecrets(), 1);
    EXPECT_FALSE(plain->FoundSecret());
    EXPECT_TRUE(secret->FoundSecret());
    // Only the first find reports true and raises the count, so the owner stays at one secret
    // found.
    EXPECT_FALSE(secret->FoundSecret());
    EXPECT_EQ(m_Owner->GetNrSecretsFound(), 1);

    CWexRCPointer<CZephTestOwner> other = new CZephTestOwner();
    m_Owner->RemoveGameObject(secret);
    other->AddGameObject(secret);
    // The secret counts in the new sub level although it was already found in the old one.
    EXPECT_EQ(other->GetNrSecrets(), 1);
    other->Exit();
}

TEST_F(ZephGOTest, AFrameCallDelayHoldsTheHookBack)
{
    struct SCase
    {
        int m_Delay;
        std::vector<int> m_Times;
        std::vector<std::string> m_Calls;
    };
    // The first call starts the delay. With 300 that is at 1000, so 1300 is still held back and
    // 1301 is the first to get through. Zero lets every call pass, even at an unchanged time, and
    // the row with -1 never reaches the hook.
    const SCase cases[] = {
        {0, {1000, 1000}, {"frame 1000 0", "frame 1000 0"}},
        {300, {1000, 1200, 1300, 1301, 1302}, {"frame 1301 0", "frame 1302 0"}},
        {-1, {0, 100000, 2000000000}, {}},
    };
    for (const SCase& c : cases)
    {
        CZephTestGO object("Delayed#0");
        object.SetFrameCallDelay(c.m_Delay);
        for (int time : c.m_Times)
            object.OnFrameCall(time, 0);
        EXPECT_EQ(object.m_Calls, c.m_Calls) << c.m_Delay;
    }
}

TEST_F(ZephGOTest, JoiningAndLeavingReachTheHook)
{
    CZephTestGO* object = Add(new CZephTestGO("Door#0"));
    EXPECT_TRUE(object->TestSubLevel());
    // Both events are recorded through the object's sub level hook, first with no old sub level
    // and then with no new one.
    EXPECT_EQ(object->GetSubLevel().Get(), m_Owner.Get());
    m_Owner->RemoveGameObject(object);
    EXPECT_FALSE(object->TestSubLevel());
    EXPECT_EQ(object->m_Calls,
              (std::vector<std::string>{"sub level change none to owner", "sub level change owner to none"}));
    delete object;
}

TEST_F(ZephGOTest, ReportsNameTheObjectAndItsClass)
{
    CZephTestGO object("Door#0");
    object.ReportError("stuck");
    object.SetWexName("FrontDoor");
    // Once a WexName is set, reports use it in place of the object's name.
    object.ReportWarning("creaks");
    const std::string log = ErrorLog();
    EXPECT_NE(log.find("'Door#0': error: stuck (CZephTestGO)"), std::string::npos) << log;
    EXPECT_NE(log.find("'FrontDoor': warning: creaks (CZephTestGO)"), std::string::npos) << log;
}

TEST_F(ZephGOTest, ClickAndExecuteCommandOnlyTrace)
{
    SwitchOn(GET_GLOBAL_SETTING_DebugCommand());
    CZephTestGO object("Door#0");
    CZephTestGO player("Player#1");
    CWexTraceCapture capture;
    object.Click(&player);
    // A missing player is allowed and is written as "<null>".
    object.Click(nullptr);
    object.ExecuteCommand("open");
    EXPECT_EQ(Lines(capture), (std::vector<std::string>{
                                  "Object \"Player#1\" performs Click by object \"Door#0\" without result",
                                  "Object \"<null>\" performs Click by object \"Door#0\" without result",
                                  "Object \"Door#0\" executes command \"open\"",
                              }));
}

using ZephGODeathTest = ZephGOTest;

TEST_F(ZephGODeathTest, AnObjectStillInItsSubLevelCannotBeDeleted)
{
    // In this style the death test's child process runs the test from its start instead of
    // continuing from a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CZephTestGO* object = Add(new CZephTestGO("Door#0"));
    // Only the child process deletes the object; in the parent it stays with its owner.
    EXPECT_DEATH(delete object, "");
}

// Calls on a disabled object return false without counting. If they counted, the first loop of 20
// would already reach the fourteenth call and assert. Once enabled, 13 calls answer without
// measuring, and the next one needs the camera.
TEST_F(ZephGOTest, NearnessToTheCameraIsMeasuredOnEveryFourteenthCall)
{
    CZephTestGO object("Bat#0");
    for (int call = 0; call < 20; ++call)
        EXPECT_FALSE(object.IsNearCamera());
    object.SetEnabled(true);
    // Without a camera only the measuring call fails.
    for (int call = 1; call <= 13; ++call)
        EXPECT_FALSE(object.IsNearCamera()) << call;
    EXPECT_WEXASSERT(object.IsNearCamera(), "m_Pointer");
}
