/*
 * Tests how CZephSubLevel drives its objects: it cuts clock time into frame steps, walks, removes
 * and looks up objects, loads its world and stores its statistics. Time comes from a fake function
 * behind the game clock, so it moves when a test changes MODULE_RealTime, mostly through
 * FrameAfter. The test objects record their calls as text in m_Calls, which the tests compare with
 * the text built by Frame. The first OnFrameCall of a visit runs one step of length 0, so tests
 * make that call before they measure elapsed time. The frame clock is static and outlives a sub
 * level, hence the resets around the tests.
 */
#include "ZephGOTest.h"

#include "WexIniFileSystem.h"
#include "WexTraceCapture.h"
#include "WorldFiles.h"
#include "ZephClock.h"
#include "ZephDebugSwitches.h"
#include "ZephFrameTime.h"
#include "ZephGlobalSettings.h"
#include "ZephMissions.h"
#include "ZephPlayerFile.h"
#include "ZephProgressSettings.h"

#include <functional>
#include <sstream>

namespace
{
// Milliseconds. It stands outside the fixture because the clock is given a plain function without
// arguments, which has no way to reach a fixture member.
DWORD MODULE_RealTime = 0;

DWORD FakeRealTime()
{
    return MODULE_RealTime;
}

// Runs a callback as it is deleted.
class CWatchedGO : public CZephTestGO
{
public:
    using CZephTestGO::CZephTestGO;
    // The member is still alive while the destructor body runs, so the callback can be called from
    // here. The check matters because calling an empty std::function throws, and an exception
    // leaving a destructor ends the program.
    ~CWatchedGO() override
    {
        if (m_OnDelete)
            m_OnDelete();
    }
    std::function<void()> m_OnDelete;
};

class ZephSubLevelTest : public ZephGOTest
{
protected:
    // Differs from both 0 and the -1 that stands for no frame call yet, so a time that was really
    // taken from the clock can be told from either.
    static constexpr DWORD START = 1000;

    // The time is set before the clock is built on it, so the clock's first reading is START. The
    // frame clock is reset last, which drops what an earlier test left in the static state.
    void SetUp() override
    {
        ZephGOTest::SetUp();
        MODULE_RealTime = START;
        ZephGetGameClock() = CZephClock(FakeRealTime);
        CZephSubLevel::ResetFrameClockForTests();
    }

    // The base goes first, so that the sub level's exit still runs on the fake clock. Without the
    // two resets, tests that follow in the same process would go on reading MODULE_RealTime.
    void TearDown() override
    {
        ZephGOTest::TearDown();
        ZephResetGameClockForTests();
        CZephSubLevel::ResetFrameClockForTests();
    }

    // An enabled object in the sub level.
    CZephTestGO* AddEnabled(const std::string& a_Name, int a_Interval = -1)
    {
        CZephTestGO* object = Add(new CZephTestGO(a_Name));
        object->SetFrameCallInterval(a_Interval);
        object->SetEnabled(true);
        // Drops anything recorded while the object was being set up, so the first entry a test
        // sees comes from the sub level's own calls.
        object->m_Calls.clear();
        return object;
    }

    // The game clock moves on; then one frame call.
    void FrameAfter(DWORD a_Elapsed)
    {
        MODULE_RealTime += a_Elapsed;
        m_Owner->OnFrameCall();
    }

    // The text a test object records for one step: the time at the end of the step, then its
    // length. The first full step after START gives "frame 1125 125".
    static std::string Frame(int a_Now, int a_Elapsed)
    {
        return "frame " + std::to_string(a_Now) + " " + std::to_string(a_Elapsed);
    }

    // Names of the watched objects as they are deleted.
    std::vector<std::string> m_Deleted;
};

// A gap is cut into steps of 125 ms with the remainder last, so 300 becomes 125, 125 and 50. At
// most 500 ms are made up for: a gap of 1000 gives the same four steps as one of 500, and the time
// before them is skipped, not simulated.
TEST_F(ZephSubLevelTest, SimulatedTimeFollowsTheClockInBoundedSteps)
{
    const struct
    {
        DWORD gap;
        std::vector<int> steps;
    } tests[] = {
        {0, {0}},
        {1, {1}},
        {125, {125}},
        {126, {125, 1}},
        {300, {125, 125, 50}},
        {500, {125, 125, 125, 125}},
        {1000, {125, 125, 125, 125}},
    };
    for (const auto& test : tests)
    {
        SCOPED_TRACE(test.gap);
        // Makes each row a new visit. Exit also takes out the Walker of the row before, whose name
        // would otherwise still be in use when the next one is added.
        CZephSubLevel::ResetFrameClockForTests();
        m_Owner->Exit();
        CZephTestGO* object = AddEnabled("Walker");

        m_Owner->OnFrameCall();
        const int start = m_Owner->GetTime();
        EXPECT_EQ(m_Owner->GetFrameCallSteps(), 1);
        EXPECT_EQ(object->m_Calls, std::vector<std::string>{Frame(start, 0)})
            << "a visit starts with one empty step";
        EXPECT_EQ(m_Owner->GetFirstFrameCallTime(), start);

        object->m_Calls.clear();
        FrameAfter(test.gap);
        const int now = start + static_cast<int>(test.gap);
        std::vector<std::string> expected;
        // The first step begins at most MAX_FRAME_LAG before now. For a gap of 1000 that is start
        // + 500, and the steps end at start + 625, 750, 875 and 1000; for a gap of 300 it is start
        // itself, with steps ending at 125, 250 and 300 after it.
        int t = now - static_cast<int>(std::min<DWORD>(test.gap, CZephSubLevel::MAX_FRAME_LAG));
        for (int step : test.steps)
            expected.push_back(Frame(t += step, step));
        EXPECT_EQ(object->m_Calls, expected);
        EXPECT_EQ(m_Owner->GetFrameCallSteps(), static_cast<int>(test.steps.size()));
        // The sub level's time catches up with the clock even when part of the gap was skipped.
        EXPECT_EQ(m_Owner->GetTime(), now);
        EXPECT_EQ(m_Owner->GetLastFrameCallTime(), now);
        EXPECT_EQ(m_Owner->GetFirstFrameCallTime(), start);
    }
}

// A damage stamp taken while a step runs is that step's time, however far the clock has
// moved on meanwhile, so a later comparison with a frame's time never runs backwards.
TEST_F(ZephSubLevelTest, AnObjectsFrameTimeIsTheRunningStepsNotTheLiveClock)
{
    CZephTestGO* object = AddEnabled("Stamper");
    EXPECT_EQ(ZephGetFrameTime(*object), static_cast<int>(START)) << "before a first frame: the clock";
    m_Owner->OnFrameCall();
    std::vector<int> stamps;
    // Set after the empty first step, so the three steps of the next frame call are the ones that
    // leave stamps.
    object->m_OnHook = [&]
    {
        // Moves the clock while the step is running. After three steps it is 21 ms ahead, at 1321,
        // yet the last stamp has to be 1300.
        MODULE_RealTime += 7;
        stamps.push_back(ZephGetFrameTime(*object));
    };
    FrameAfter(300);
    // The hook refers to locals of this test, while the object lives on into the tear-down.
    object->m_OnHook = nullptr;
    const int start = static_cast<int>(START);
    EXPECT_EQ(stamps, (std::vector<int>{start + 125, start + 250, start + 300}));
    EXPECT_GT(ZephGetGameClock().GetTime(), start + 300);
}

// A call is due once more than the interval has passed since the last one; an equal time is not
// enough. With 125 the steps at 125 and 375 are skipped and those at 250 and 500 get a call, while
// 124 lets all four through. With 250 the first call comes at 375 and the next would be due after
// 625. With 500 none comes within the frame.
TEST_F(ZephSubLevelTest, FrameCallIntervalsSkipStepsUntilTheyHavePassed)
{
    // Four steps of 125 ms after the first call: calls per interval, not counting the first.
    const struct
    {
        int interval;
        int calls;
        int lastCall; // after the first
    } tests[] = {{-1, 4, 500},  {0, 4, 500},   {100, 4, 500}, {124, 4, 500},
                 {125, 2, 500}, {200, 2, 500}, {250, 1, 375}, {500, 0, 0}};
    for (const auto& test : tests)
        AddEnabled("Interval" + std::to_string(test.interval), test.interval);

    m_Owner->OnFrameCall();
    const int start = m_Owner->GetTime();
    FrameAfter(500);
    for (const auto& test : tests)
    {
        SCOPED_TRACE(test.interval);
        auto* object =
            static_cast<CZephTestGO*>(m_Owner->GetGameObject("Interval" + std::to_string(test.interval)));
        // The extra one is the empty first step, which reaches the objects whatever their
        // interval. As an ASSERT it also guarantees that front and back have an element to return.
        ASSERT_EQ(object->m_Calls.size(), static_cast<size_t>(test.calls + 1));
        EXPECT_EQ(object->m_Calls.front(), Frame(start, 0));
        // An object with interval 200 that is called at 250 is told 125, not 250, so an object
        // with an interval can't add up these values to get its running time. Without a later call
        // the last entry is still the empty step, hence the 0.
        EXPECT_EQ(object->m_Calls.back(), Frame(start + test.lastCall, test.calls > 0 ? 125 : 0))
            << "the step, not the time since the last call";
        EXPECT_EQ(object->GetFirstFrameCallTime(), start);
        EXPECT_EQ(object->GetLastFrameCallTime(), start + test.lastCall);
    }
}

// The walk goes from the newest object to the oldest. Newest changes the list in the middle of it:
// it disables the next object and itself, and adds one at the head, which the walk has already
// passed.
TEST_F(ZephSubLevelTest, ObjectsAddedOrDisabledDuringAWalk)
{
    CZephTestGO* oldest = AddEnabled("Oldest");
    CZephTestGO* middle = AddEnabled("Middle");
    CZephTestGO* newest = AddEnabled("Newest");
    CZephTestGO* added = nullptr;
    newest->m_OnHook = [&]
    {
        // Lets the hook act once; a second run would try to add another object under a name
        // already taken.
        if (added)
            return;
        middle->SetEnabled(false);
        newest->SetEnabled(false);
        added = AddEnabled("Added");
    };
    m_Owner->OnFrameCall();
    EXPECT_EQ(newest->m_Calls.size(), 1u);
    EXPECT_TRUE(middle->m_Calls.empty()) << "disabled by the object before it";
    EXPECT_EQ(oldest->m_Calls.size(), 1u) << "a self-disabling object does not end the walk";
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->m_Calls.empty()) << "added behind the walk";

    // Added has its first call in this frame and gets the ordinary step of 125, because the empty
    // step belongs to the start of the visit and not to the object.
    FrameAfter(125);
    EXPECT_EQ(added->m_Calls, std::vector<std::string>{Frame(m_Owner->GetTime(), 125)});
    EXPECT_EQ(newest->m_Calls.size(), 1u);
    EXPECT_EQ(oldest->m_Calls.size(), 2u);
    // The hook reads this test's locals; the sub level's exit in the tear-down must not.
    newest->m_OnHook = nullptr;
}

// Scheduling only marks an object: it can still be found and gets its remaining steps, but no
// render call. The deletion comes with the next frame call, in a loop that also picks up objects
// scheduled by the destructors it runs.
TEST_F(ZephSubLevelTest, ScheduledObjectsGoAtTheStartOfTheNextFrameCall)
{
    auto* follower = Add(new CWatchedGO("Follower"));
    follower->m_OnDelete = [this] { m_Deleted.push_back("Follower"); };
    auto* doomed = Add(new CWatchedGO("Doomed"));
    doomed->SetEnabled(true);
    doomed->m_Calls.clear();
    // The captured follower pointer is still valid when this runs, since Follower isn't scheduled
    // until this very callback.
    doomed->m_OnDelete = [this, follower]
    {
        m_Deleted.push_back("Doomed");
        follower->ScheduleDestroy();
    };
    m_Owner->OnFrameCall();
    // Runs in each of the three steps of the next frame call, so Doomed is scheduled again while
    // already waiting. The list of deletions below shows that it is nevertheless deleted once.
    doomed->m_OnHook = [doomed] { doomed->ScheduleDestroy(); };
    FrameAfter(300);
    EXPECT_EQ(doomed->m_Calls.size(), 4u) << "frame calls for the rest of the frame call";
    doomed->m_OnHook = nullptr;
    m_Owner->OnRender();
    EXPECT_EQ(doomed->m_Calls.size(), 4u) << "no render call while waiting";
    EXPECT_TRUE(m_Deleted.empty());
    EXPECT_EQ(m_Owner->FindGameObject("Doomed"), doomed);

    // Any further frame call will do; its length has no bearing on the deletion.
    FrameAfter(10);
    EXPECT_EQ(m_Deleted, (std::vector<std::string>{"Doomed", "Follower"}))
        << "scheduled by a destructor: same loop";
    EXPECT_EQ(m_Owner->FindGameObject("Doomed"), nullptr);
    EXPECT_EQ(m_Owner->GetGameObjects().GetHead(), nullptr);
    EXPECT_EQ(m_Owner->GetGameObjectsToRemove().GetHead(), nullptr);
}

// Being enabled is not enough for a render call: an object waiting for its removal is passed over
// too, although nobody disabled it.
TEST_F(ZephSubLevelTest, RenderCallsGoToEnabledObjectsOnly)
{
    CZephTestGO* enabled = AddEnabled("Enabled");
    CZephTestGO* disabled = Add(new CZephTestGO("Disabled"));
    CZephTestGO* scheduled = AddEnabled("Scheduled");
    scheduled->ScheduleDestroy();
    CZephTestGO* disabledLater = AddEnabled("DisabledLater");
    disabledLater->SetEnabled(false);
    // Clears what scheduling and disabling may have recorded, so that what is left comes from
    // OnRender.
    for (CZephTestGO* object : {enabled, disabled, scheduled, disabledLater})
        object->m_Calls.clear();
    m_Owner->OnRender();
    EXPECT_EQ(enabled->m_Calls, std::vector<std::string>{"render"});
    for (CZephTestGO* object : {disabled, scheduled, disabledLater})
        EXPECT_TRUE(object->m_Calls.empty()) << object->GetName();
}

// Object names are compared exactly, so "Door" and "door" can exist side by side. Wex names ignore
// case and need not be unique; a lookup by Wex name returns the object added last.
TEST_F(ZephSubLevelTest, LookupsByNameAndByWexName)
{
    const auto named = [this](const char* a_Name, const char* a_WexName, const char* a_Group)
    {
        auto* object = new CZephTestGO(a_Name);
        object->SetWexName(a_WexName);
        object->SetGroupName(a_Group);
        return Add(object);
    };
    CZephTestGO* door = named("Door", "Front door", "doors");
    CZephTestGO* other = named("door", "FRONT DOOR", "Doors");
    named("Gate", "Gate", "gates");

    EXPECT_EQ(m_Owner->FindGameObject("Door"), door);
    EXPECT_EQ(m_Owner->FindGameObject("door"), other);
    EXPECT_EQ(m_Owner->FindGameObject("DOOR"), nullptr);
    EXPECT_EQ(m_Owner->FindGameObjectByWexName("front door"), other) << "the newest match";
    EXPECT_EQ(m_Owner->FindGameObjectByWexName("back door"), nullptr);
    EXPECT_WEXASSERT(m_Owner->GetGameObject("Window"), "result");
    EXPECT_WEXASSERT(m_Owner->FindGameObject(""), "!a_Name.empty()");
    ASSERT_EQ(m_Owner->GetGroupNameCount(), 2) << "group names differ by more than case";

    // Lives on the stack, so the sub level must not take it in: it would be left with a pointer to
    // a dead object. The refused add also has to leave the twin without a sub level.
    CZephTestGO twin("Door");
    EXPECT_WEXASSERT(m_Owner->AddGameObject(&twin), "! exist");
    EXPECT_FALSE(twin.TestSubLevel());
    EXPECT_WEXASSERT(m_Owner->AddGameObject(nullptr), "a_GameObject != 0");
    EXPECT_WEXASSERT(m_Owner->AddGameObject(door), "! a_GameObject->TestSubLevel()");

    // Removing takes the object out of the lookups without deleting it. From here on it belongs to
    // the test, which deletes it below.
    m_Owner->RemoveGameObject(door);
    EXPECT_EQ(m_Owner->FindGameObject("Door"), nullptr);
    EXPECT_EQ(m_Owner->FindGameObjectByWexName("Front door"), other);
    delete door;
}

// The result tells whether this call added the lock, so a second lock of the same name gives
// false. Locks are not counted: one unlock frees the name again, and unlocking a name that isn't
// locked asserts.
TEST_F(ZephSubLevelTest, TexturesAreLockedOncePerSubLevel)
{
    EXPECT_TRUE(m_Owner->LockTexture("water"));
    EXPECT_TRUE(m_Owner->LockTexture("Water")) << "names are exact";
    EXPECT_FALSE(m_Owner->LockTexture("water"));
    m_Owner->UnlockTexture("water");
    EXPECT_TRUE(m_Owner->LockTexture("water"));
    EXPECT_WEXASSERT(m_Owner->UnlockTexture("lava"), "it != m_LockedTextures.end()");
}

TEST_F(ZephSubLevelTest, TheWorldLoadsAndExitTakesEverythingOut)
{
    m_Game.WriteFile("Levels/box.bsp", worldfiles::WriteWorld(worldfiles::BoxRoom()));
    m_Owner->SetWorldFileName("box.bsp");
    // The second round shows that Exit leaves the sub level ready to be loaded again from the file
    // name it keeps.
    for (int visit = 0; visit < 2; ++visit)
    {
        SCOPED_TRACE(visit);
        ASSERT_TRUE(m_Owner->LoadWorld());
        EXPECT_TRUE(m_Owner->HasKyrrexWorld());
        EXPECT_EQ(m_Owner->GetEntityListMgr().GetWorld(), m_Owner->GetKyrrexWorld());
        EXPECT_EQ(m_Owner->GetWorldFilePath(), ".\\Levels\\box.bsp");
        // Enter insists on having no world yet, so it can't follow a LoadWorld without an Exit in
        // between.
        EXPECT_WEXASSERT(m_Owner->Enter(), "m_KyrrexWorld==0");

        AddEnabled("First")->SetIsSecret(true);
        m_Owner->AddSecret();
        AddEnabled("Second");
        m_Owner->OnFrameCall();
        FrameAfter(50);

        // With this setting on, Exit traces a line for each object it removes. The capture has to
        // exist before Exit to get them.
        SwitchOn(GET_GLOBAL_SETTING_DebugCleanup());
        CWexTraceCapture capture;
        m_Owner->Exit();
        std::vector<std::string> removed;
        for (const std::string& line : Lines(capture))
            if (line.starts_with("CZephSubLevel::Exit()"))
                removed.push_back(line);
        // Objects go in reverse order of adding, newest first.
        EXPECT_EQ(removed, (std::vector<std::string>{"CZephSubLevel::Exit() : remove go Second",
                                                     "CZephSubLevel::Exit() : remove go First"}));
        // The setting is global and would otherwise stay on for the code that runs next.
        GET_GLOBAL_SETTING_DebugCleanup().SetValue("0");

        EXPECT_FALSE(m_Owner->HasKyrrexWorld());
        EXPECT_EQ(m_Owner->GetEntityListMgr().GetWorld(), nullptr);
        EXPECT_EQ(m_Owner->GetGameObjects().GetHead(), nullptr);
        EXPECT_EQ(m_Owner->GetActiveGameObjects().GetHead(), nullptr);
        EXPECT_EQ(m_Owner->FindGameObject("First"), nullptr);
        EXPECT_EQ(m_Owner->GetTime(), -1);
        EXPECT_EQ(m_Owner->GetFirstFrameCallTime(), -1);
        EXPECT_EQ(m_Owner->GetNrSecrets(), 0);
        EXPECT_EQ(m_Owner->GetWorldFileName(), "box.bsp") << "kept for the next visit";
    }

    m_Owner->SetWorldFileName(".\\Levels\\missing.bsp");
    EXPECT_FALSE(m_Owner->LoadWorld());
    EXPECT_FALSE(m_Owner->HasKyrrexWorld());
}

// A bare file name that isn't in the Levels folder is looked for on the install drive. An empty or
// malformed drive setting is reported, and the error then names the path in the Levels folder. A
// name that already has a folder is used as it stands, so the drive plays no part even though "E:"
// is set.
TEST_F(ZephSubLevelTest, WorldFileNamesAreLookedForInTheLevelsFolderThenOnTheInstallCD)
{
    const struct
    {
        const char* m_WorldFileName;
        const char* m_CDROM;
        std::vector<std::string> m_Errors;
    } rows[] = {
        {"missing.bsp",
         "E:",
         {"CZephSubLevel::CreateWorldFromFile(): Cannot find worldfile E:\\Data\\Levels\\missing.bsp on "
          "CDROM",
          "CZephSubLevel::CreateWorldFromFile(): Cannot open worldfile E:\\Data\\Levels\\missing.bsp"}},
        {"missing.bsp",
         "",
         {"CZephSubLevel::CreateWorldFromFile(): Invalid setting for CDROM drive: '' (setting 'CDROM' in "
          "section "
          "'Install' in file '.\\Settings\\Computer.ini')",
          "CZephSubLevel::CreateWorldFromFile(): Cannot open worldfile .\\Levels\\missing.bsp"}},
        {"missing.bsp",
         "4:",
         {"CZephSubLevel::CreateWorldFromFile(): Invalid setting for CDROM drive: '4:' (setting 'CDROM' in "
          "section "
          "'Install' in file '.\\Settings\\Computer.ini')",
          "CZephSubLevel::CreateWorldFromFile(): Cannot open worldfile .\\Levels\\missing.bsp"}},
        {".\\Levels\\missing.bsp",
         "E:",
         {"CZephSubLevel::CreateWorldFromFile(): Cannot open worldfile .\\Levels\\missing.bsp"}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_WorldFileName);
        GET_GLOBAL_SETTING_InstallCDROM().SetValue(row.m_CDROM);
        // The log grows from row to row, so the text beyond its former length is what this row
        // added.
        const std::string before = ErrorLog();
        m_Owner->SetWorldFileName(row.m_WorldFileName);
        EXPECT_FALSE(m_Owner->LoadWorld());
        std::vector<std::string> errors;
        std::istringstream added(ErrorLog().substr(before.size()));
        // Cuts off whatever the log puts before the message itself.
        for (std::string line; std::getline(added, line);)
            if (line.find("CreateWorldFromFile()") != std::string::npos)
                errors.push_back(line.substr(line.find("CZephSubLevel::")));
        EXPECT_EQ(errors, row.m_Errors);
    }
}

// The number of secrets belongs to the game settings and the number found to the player file. A
// sub level that isn't loaded reads both back, which the second half shows with a new object of
// the same name.
TEST_F(ZephSubLevelTest, StatisticsGoToTheRecordAndTheGameSettingsAndComeBackForASubLevelNotLoaded)
{
    CZephSubLevelSettings* record = m_Owner->GetSubLevelSettings();
    int total = -1;
    int found = -1;
    m_Owner->AddSecret();
    m_Owner->GetSecretCounts(total, found);
    EXPECT_EQ(total, 0) << "not completed";
    EXPECT_EQ(m_Owner->GetTimePlayed(), 0);

    record->SetCompleted(true);
    m_Owner->OnFrameCall();
    // Far beyond the lag limit for steps, yet all 2500 ms count as played: the time played is not
    // the sum of the simulated steps.
    FrameAfter(2500);
    m_Owner->AddSecret();
    m_Owner->AddSecretFound();
    m_Owner->AddShotHit();
    EXPECT_EQ(m_Owner->GetTimePlayed(), 2500);
    m_Owner->GetSecretCounts(total, found);
    // The secret added before the first frame call counts as well, which makes two.
    EXPECT_EQ(total, 2);
    EXPECT_EQ(found, 1);

    // Writes the counts out and resets them together with the frame times, so what is read
    // afterwards comes from the record.
    m_Owner->StoreStatistics();
    EXPECT_EQ(m_Owner->GetNrSecrets(), 0);
    EXPECT_EQ(m_Owner->GetFirstFrameCallTime(), -1);
    EXPECT_EQ(m_Owner->GetTimePlayed(), 2500) << "the record's time once there is no frame call";
    const std::string gameIni = m_Game.ReadFile("Settings/GAME.INI").value_or("");
    EXPECT_NE(gameIni.find("[SubLevel1_1]"), std::string::npos);
    EXPECT_NE(gameIni.find("NrSecrets=2"), std::string::npos);
    EXPECT_NE(gameIni.find("NrRirizivs=0"), std::string::npos);

    // A later run reads the files anew.
    CWexIniFileSystem::DeleteInstance();
    CWexRCPointer<CZephSubLevel> notLoaded = new CZephSubLevel("SubLevel1_1");
    // Needed because a sub level that isn't completed reports a total of 0, as seen at the top of
    // this test.
    notLoaded->GetSubLevelSettings()->SetCompleted(true);
    notLoaded->GetSecretCounts(total, found);
    EXPECT_EQ(total, 2) << "from the game settings";
    EXPECT_EQ(found, 1) << "from the player file";
}

// Each count of a visit goes to its own key of the player file: two kills, three shots of
// which two hit and one secret found of one, all told apart.
TEST_F(ZephSubLevelTest, LeavingStoresTheKillsTheShotsAndTheSecretsEachUnderItsOwnKey)
{
    {
        // The inner scope is part of the test. Kills and secrets are in the file right after
        // StoreStatistics, while the shots are looked up after the last reference to the sub level
        // is gone.
        CWexRCPointer<CZephSubLevel> visited = new CZephSubLevel("SubLevel1_2");
        visited->GetSubLevelSettings()->SetCompleted(true);
        visited->AddSecret();
        visited->AddSecretFound();
        for (int kill = 0; kill < 2; ++kill)
            visited->AddEnemyKilled();
        for (int shot = 0; shot < 3; ++shot)
            visited->AddShot();
        for (int hit = 0; hit < 2; ++hit)
            visited->AddShotHit();
        EXPECT_EQ(visited->GetNrEnemiesKilled(), 2);
        EXPECT_EQ(visited->GetNrShotsTotal(), 3);
        EXPECT_EQ(visited->GetNrShotsHit(), 2);
        visited->StoreStatistics();
        EXPECT_EQ(visited->GetNrEnemiesKilled(), 0) << "the next visit counts afresh";
        EXPECT_EQ(visited->GetNrShotsTotal(), 0);
        EXPECT_EQ(ReadValue("Settings/Player1.ini", "SubLevel1_2", "EnemiesKilled"), "2");
        EXPECT_EQ(ReadValue("Settings/Player1.ini", "SubLevel1_2", "SecretsFound"), "1");
    }
    // The shots reach the file with the record.
    EXPECT_EQ(ReadValue("Settings/Player1.ini", "SubLevel1_2", "ShotsTotal"), "3");
    EXPECT_EQ(ReadValue("Settings/Player1.ini", "SubLevel1_2", "ShotsHit"), "2");
}

// The report is appended to the string it is given, so "Before" has to survive. Watched was added
// without being enabled, which is why its class counts one object and none active. No line break
// follows the total.
TEST_F(ZephSubLevelTest, TheMemReportCountsObjectsByClass)
{
    AddEnabled("First");
    AddEnabled("Second");
    Add(new CWatchedGO("Watched"));
    std::string report = "Before\n";
    m_Owner->MemReport(report);
    EXPECT_EQ(report, "Before\n"
                      "  1 (anonymous namespace)::CWatchedGO   0 active,  0 inrange\n"
                      "  2 CZephTestGO                        2 active,  0 inrange\n"
                      "Total of 3 object(s); 2 active.");
}
} // namespace
