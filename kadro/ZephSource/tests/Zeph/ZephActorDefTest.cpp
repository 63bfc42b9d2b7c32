/*
 * Checks how actor definitions are read, shared and released, and how load steps nest, trace and
 * draw while something loads. The manager keeps one counted definition per name and reads the file
 * only for a name not yet listed; a file that opens but is damaged stays listed without an engine
 * definition. Load steps form a stack that the updaters open and close by scope. Their clock and
 * loading frame are replaced by functions over two shared variables, which a test has to set
 * before it opens a step. The last test joins both halves: reading an actor file is itself a step.
 */
#include "ZephActorDefTest.h"

#include "WexIniFileSystem.h"
#include "WexTraceCapture.h"
#include "ZephActorDefMgr.h"

#include "Actor/kyActor.h"
#include "Actor/kyBody.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

using namespace zeph_actor_test;

namespace
{
using ActorDefMgr = CZephActorTest;

TEST_F(ActorDefMgr, EveryRequestOfANameSharesTheDefinitionReadOnce)
{
    WriteActor("Kadro.act");
    CZephActorDefMgr manager;
    const CZephActorDef::Pointer first = manager.GetOrCreateActorDef("Kadro.act");
    ASSERT_TRUE(first.IsNotNull());
    ASSERT_TRUE(first->HasDefinition());
    EXPECT_EQ(kyBody_GetBoneCount(kyActor_GetBody(first->GetDefinition())), 3);

    // With the file gone a second read would have to fail, so the requests below can only be
    // served from the list.
    std::filesystem::remove(m_Game.HostPath("Actors/Kadro.act"));
    const CZephActorDef::Pointer second = manager.GetOrCreateActorDef("Kadro.act");
    const CZephActorDef::Pointer byName = manager.GetActorDefByName("Kadro.act");
    EXPECT_EQ(second.Get(), first.Get()) << "the file is not read again";
    EXPECT_EQ(byName.Get(), first.Get());
    EXPECT_TRUE(manager.HasActorDef("Kadro.act"));
    EXPECT_EQ(manager.GetActorDefCount(), 1);
    // The pointers are first, second and byName; the fourth use is the manager's own.
    EXPECT_EQ(first->GetUseCount(), 4) << "the list and three pointers";
}

TEST_F(ActorDefMgr, NamesThatDifferInCaseAreTwoDefinitionsInByteOrder)
{
    WriteActor("Kadro.act");
    CZephActorDefMgr manager;
    // One file serves all three spellings, so opening it ignores case while the list does not. The
    // names are requested in another order than they are listed in: capitals sort before small
    // letters, which puts KADRO before Kadro and kadro last.
    EXPECT_TRUE(manager.GetOrCreateActorDef("kadro.act").IsNotNull());
    EXPECT_TRUE(manager.GetOrCreateActorDef("KADRO.ACT").IsNotNull());
    EXPECT_TRUE(manager.GetOrCreateActorDef("Kadro.act").IsNotNull());
    ASSERT_EQ(manager.GetActorDefCount(), 3);
    EXPECT_EQ(manager.GetActorDef(0)->GetName(), "KADRO.ACT");
    EXPECT_EQ(manager.GetActorDef(1)->GetName(), "Kadro.act");
    EXPECT_EQ(manager.GetActorDef(2)->GetName(), "kadro.act");
    EXPECT_FALSE(manager.HasActorDef("KaDrO.act"));
}

TEST_F(ActorDefMgr, AFileThatDoesNotOpenIsTriedAgainOnTheNextRequest)
{
    CZephActorDefMgr manager;
    // A failed open leaves nothing in the list, so the failure is not remembered and the third
    // request finds the file written meanwhile.
    EXPECT_TRUE(manager.GetOrCreateActorDef("Late.act").IsNull());
    EXPECT_TRUE(manager.GetOrCreateActorDef("Late.act").IsNull());
    EXPECT_EQ(manager.GetActorDefCount(), 0);
    WriteActor("Late.act");
    EXPECT_TRUE(manager.GetOrCreateActorDef("Late.act").IsNotNull());
    EXPECT_EQ(manager.GetActorDefCount(), 1);
}

// An actor cannot be built from a missing, damaged or misnamed file: the lookup for
// actors reports it and answers null, and the manager goes on serving other names.
TEST_F(ActorDefMgr, ActorsGetNoDefinitionFromABadFileAndTheErrorIsReported)
{
    // One bad name or file, with the state it leaves in the manager and the message it must log.
    struct SCase
    {
        const char* Name;
        std::optional<std::string> Bytes; // written into the actors folder
        bool Listed;                      // the manager keeps a definition of the name
        const char* Report;
    };
    // Cut off after 40 bytes, so the file opens but cannot be read to its end.
    const std::string damaged = SampleActorFile().substr(0, 40);
    const std::vector<SCase> cases = {
        {"Missing.act", std::nullopt, false, "Actor file Missing.act cannot be opened"},
        {"Damaged.act", damaged, true, "Actor file Damaged.act is damaged"},
        {"Text.act", std::string("no actor at all"), true, "Actor file Text.act is damaged"},
        {"..\\Kadro.act", std::nullopt, false, "Actor name '..\\Kadro.act' is no file name"},
        {"sub/Kadro.act", std::nullopt, false, "Actor name 'sub/Kadro.act' is no file name"},
        {"c:Kadro.act", std::nullopt, false, "Actor name 'c:Kadro.act' is no file name"},
        {"", std::nullopt, false, "Actor name '' is no file name"},
    };
    // These are real actors at the places the names with a path would lead to, one above the
    // actors folder and one below it. The null answers therefore come from the check of the name
    // and not from a missing file.
    m_Game.WriteFile("Kadro.act", SampleActorFile());
    m_Game.WriteFile("Actors/sub/Kadro.act", SampleActorFile());
    WriteActor("Good.act");
    CZephActorDefMgr manager;
    for (const SCase& test : cases)
    {
        if (test.Bytes)
            WriteActor(test.Name, *test.Bytes);
        // The search starts at the old length of the log, so a report left by an earlier case
        // cannot pass for this one.
        const std::string logBefore = ErrorLog();
        EXPECT_TRUE(manager.GetActorDefByName(test.Name).IsNull()) << test.Name;
        EXPECT_NE(ErrorLog().find(test.Report, logBefore.size()), std::string::npos) << test.Name;
        EXPECT_EQ(manager.HasActorDef(test.Name), test.Listed) << test.Name;
        if (test.Listed)
        {
            // The two lookups differ here: this one returns the listed definition, empty as it is,
            // while GetActorDefByName answers null for the same name.
            EXPECT_FALSE(manager.GetOrCreateActorDef(test.Name)->HasDefinition()) << test.Name;
        }
    }
    EXPECT_TRUE(manager.GetActorDefByName("Good.act").IsNotNull());
}

TEST_F(ActorDefMgr, TheGettersRelyOnTheEngineDefinitionAndTheIndex)
{
    // Four bytes are enough to open but not to read, which gives a listed definition without an
    // engine definition.
    WriteActor("Damaged.act", "ACTR");
    CZephActorDefMgr manager;
    const CZephActorDef::Pointer damaged = manager.GetOrCreateActorDef("Damaged.act");
    ASSERT_TRUE(damaged.IsNotNull());
    // A pointer that is not null is no promise of a definition, so callers have to ask
    // HasDefinition first.
    EXPECT_WEXASSERT(damaged->GetDefinition(), "m_Definition");
    // Only one definition is listed, so index 1 is the first one out of range.
    EXPECT_WEXASSERT(manager.GetActorDef(1), "a_Index>=0 && a_Index<Count()");
    // Adding expects a name that is not listed yet, even if the listed one is damaged;
    // GetOrCreateActorDef is the call that copes with both.
    EXPECT_WEXASSERT(manager.AddActorDefFromFile("Damaged.act"), "! exist");
}

TEST_F(ActorDefMgr, ActorFilesComeFromTheActorsFolderSetting)
{
    m_Game.WriteFile("Bodies/Kadro.act", SampleActorFile());
    CZephActorDefMgr manager;
    EXPECT_TRUE(manager.GetOrCreateActorDef("Kadro.act").IsNull()) << "the default folder has none";
    // The ini file names the default folder by now, although the test has not written that
    // setting.
    const std::optional<std::string> ini = m_Game.ReadFile("VEDUZUV.INI");
    ASSERT_TRUE(ini.has_value());
    EXPECT_NE(ini->find("ActorsFolder=.\\Actors"), std::string::npos) << *ini;

    m_Game.WriteFile("VEDUZUV.INI", "[Folders]\nActorsFolder=.\\Bodies\n");
    // Drops the settings read so far, so that the new text counts. The manager is still the same
    // one, which shows that it looks the folder up on request and does not keep the one it used
    // first.
    CWexIniFileSystem::DeleteInstance();
    EXPECT_TRUE(manager.GetOrCreateActorDef("Kadro.act").IsNotNull());
}

TEST_F(ActorDefMgr, ReleasingTheListWhileADefinitionIsHeldFailsNamingIt)
{
    WriteActor("Kadro.act");
    WriteActor("Other.act");
    CZephActorDefMgr manager;
    // The returned pointer is dropped at once, leaving the list as the only user, so this
    // definition passes the check and the message can only name the held one.
    manager.GetOrCreateActorDef("Other.act");
    const CZephActorDef::Pointer held = manager.GetOrCreateActorDef("Kadro.act");
    try
    {
        manager.ReleaseAll();
        // Reached only if ReleaseAll returns normally, which would mean that the held definition
        // went unnoticed.
        ADD_FAILURE() << "no assertion failed";
    }
    catch (const CWexTestAssertion& failure)
    {
        EXPECT_EQ(failure.GetExpression(), "m_ActorDefs[ i ]->GetUseCount()==1");
        EXPECT_EQ(failure.GetMessage(), "actor-definition Kadro.act is still in use");
    }
    // The failing check does not keep the list alive, so the test's own pointer is the only use
    // left.
    EXPECT_EQ(manager.GetActorDefCount(), 0) << "the list is released all the same";
    EXPECT_EQ(held->GetUseCount(), 1);
}

// The engine counts its definitions itself: engine actors keep theirs alive after the
// framework's definitions are gone.
TEST_F(ActorDefMgr, EngineActorsOutliveTheReleasedDefinitions)
{
    WriteActor("Kadro.act");
    kyActor* actor = nullptr;
    {
        CZephActorDefMgr manager;
        // The pointer to the definition lives only for this statement, and the manager goes at the
        // end of the block. Whatever the actor still reaches afterwards is kept by the engine's
        // own count.
        actor = kyActor_Create(manager.GetActorDefByName("Kadro.act")->GetDefinition());
        ASSERT_NE(actor, nullptr);
    }
    EXPECT_EQ(kyBody_GetBoneCount(kyActor_GetBody(kyActor_GetActorDef(actor))), 3);
    EXPECT_NE(kyActor_GetMotionByName(kyActor_GetActorDef(actor), "Bend"), nullptr);
    kyActor_Destroy(&actor);
    EXPECT_EQ(actor, nullptr);
}

using LoadUpdater = CZephActorTest;

DWORD MODULE_Now = 0;
// Stands in for the timer, so time passes only when a test changes the variable.
DWORD FakeTime()
{
    return MODULE_Now;
}

std::vector<std::string> MODULE_Frames;
// Notes the step that is current at the moment of drawing, so the list shows both how often frames
// were drawn and what they would show.
void RecordFrame()
{
    MODULE_Frames.push_back(CZephLoadUpdater::GetCurrentDescription());
}

TEST_F(LoadUpdater, StepsNestAndTheInnermostIsCurrent)
{
    EXPECT_EQ(CZephLoadUpdater::GetCurrentDescription(), "No Description");
    {
        CZephLoadUpdater outer("Level");
        EXPECT_EQ(CZephLoadUpdater::GetCurrentDescription(), "Level");
        {
            CZephLoadUpdater inner("Bitmaps");
            EXPECT_EQ(CZephLoadUpdater::GetCurrentDescription(), "Bitmaps");
            ASSERT_EQ(CZephLoadSteps::GetStackSize(), 2);
            EXPECT_EQ(CZephLoadSteps::GetStep(0), "Level");
            EXPECT_EQ(CZephLoadSteps::GetStep(1), "Bitmaps");
            // Two steps are open, so index 2 is the first one past the top of the stack.
            EXPECT_WEXASSERT(CZephLoadSteps::GetStep(2), "a_Index>=0 && a_Index<GetStackSize()");
        }
        EXPECT_EQ(CZephLoadUpdater::GetCurrentDescription(), "Level");
    }
    EXPECT_EQ(CZephLoadUpdater::GetCurrentDescription(), "No Description");
    EXPECT_EQ(CZephLoadSteps::GetStackSize(), 0);
}

TEST_F(LoadUpdater, WithDebugLoadingEveryStepIsTracedAndTimed)
{
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugLoading=1\n");
    CZephLoadSteps::SetTimeFuncForTests(FakeTime);
    // This is 256 ms before the 32-bit timer wraps. The inner step opens 6 ms before the wrap and
    // closes at 1494, and unsigned subtraction still gives 1500.
    MODULE_Now = 0xFFFFFF00u;
    CWexTraceCapture capture;
    {
        CZephLoadUpdater outer("Level");
        MODULE_Now += 250;
        {
            CZephLoadUpdater inner("Bitmaps");
            MODULE_Now += 1500;
        }
    }
    // A closing step first reports its time and then names the step that is current again. The
    // time of the outer step includes the inner one: 250 and 1500 ms make 1.75 seconds.
    const std::vector<std::string> expected = {
        "CZephLoadUpdater >> Level\n",
        "CZephLoadUpdater >> Bitmaps\n",
        "CZephLoadUpdater: 'Bitmaps' took 1.500000 seconds\n",
        "CZephLoadUpdater << Level\n",
        "CZephLoadUpdater: 'Level' took 1.750000 seconds\n",
        "CZephLoadUpdater << No Description\n",
    };
    EXPECT_EQ(capture.Lines(), expected) << "timed across the timer's wrap";
}

TEST_F(LoadUpdater, TheLoadingScreenDrawsAtMostOneFramePerHundredMilliseconds)
{
    struct SStep
    {
        DWORD Now;
        const char* Open; // a step to open, or null to close the innermost one
        std::vector<std::string> Frames;
    };
    // Opening and closing both ask for a frame, but one is drawn only 100 ms after the last. The
    // frame at 1000 therefore blocks 1050 and 1099 and allows 1100 exactly; that one blocks 1150
    // and allows 1250, when no step is left to name.
    const std::vector<SStep> steps = {
        {1000, "Level", {"Level"}},   {1050, "Bitmaps", {}}, {1099, nullptr, {}},
        {1100, "Sounds", {"Sounds"}}, {1150, nullptr, {}},   {1250, nullptr, {"No Description"}},
    };
    CZephLoadSteps::SetTimeFuncForTests(FakeTime);
    CZephLoadSteps::SetLoadingFrame(RecordFrame);
    MODULE_Frames.clear();
    // Pointers let the loop close a step at will; taking the last one off closes the innermost,
    // which keeps the nesting intact.
    std::vector<std::unique_ptr<CZephLoadUpdater>> open;
    for (const SStep& step : steps)
    {
        MODULE_Now = step.Now;
        // Cleared for every step, so each row is compared with its own frames only.
        MODULE_Frames.clear();
        if (step.Open)
            open.push_back(std::make_unique<CZephLoadUpdater>(step.Open));
        else
            open.pop_back();
        EXPECT_EQ(MODULE_Frames, step.Frames) << "at " << step.Now;
    }
    CZephLoadSteps::SetLoadingFrame(nullptr);
    // A whole second later the limit would allow a frame, so an empty list can only come from the
    // missing screen.
    MODULE_Now += 1000;
    MODULE_Frames.clear();
    {
        CZephLoadUpdater step("Without screen");
    }
    EXPECT_TRUE(MODULE_Frames.empty());
}

TEST_F(LoadUpdater, LoadingAnActorFileIsAStepOfItsOwn)
{
    WriteActor("Kadro.act");
    CZephLoadSteps::SetTimeFuncForTests(FakeTime);
    CZephLoadSteps::SetLoadingFrame(RecordFrame);
    MODULE_Now = 5000;
    MODULE_Frames.clear();
    CZephActorDefMgr manager;
    manager.GetOrCreateActorDef("Kadro.act");
    // Far enough on for another frame, so a second step would show up in the list. The first one
    // closed at 5000, at the same time as its frame, and drew nothing more.
    MODULE_Now = 6000;
    manager.GetOrCreateActorDef("Kadro.act");
    const std::vector<std::string> expected = {"CZephActorDefMgr::AddActorDefFromFile( Kadro.act )"};
    EXPECT_EQ(MODULE_Frames, expected) << "a listed definition loads nothing";
}
} // namespace
