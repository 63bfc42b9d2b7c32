/*
 * Drives the loading, lookup, sharing and release of actor definitions with actor files built in
 * memory. The helpers start from one sample actor, alter a field or an archive entry and write the
 * result to bytes, which ReadDef turns into a definition or null. Where a load or an actor is
 * refused, the tests look for both a null result and an entry in the error log. Where references
 * are counted, the raw pointer is taken out of its handle and released by hand.
 */
#include "ActorFixtures.h"

#include "Actor/kyBody.h"
#include "Actor/kyMotion.h"
#include "Engine/kyRam.h"
#include "World/kyWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace actor_fixtures;

namespace
{
using actorfiles::ArchiveFiles;

// The sample's files with one entry replaced (or dropped, for a null a_Bytes).
ArchiveFiles SampleWith(const std::string& a_Name, const char* a_Bytes)
{
    ArchiveFiles files;
    for (const auto& entry : actorfiles::ActorEntries(actorfiles::SampleActor()))
        if (entry.first != a_Name)
            files.push_back(entry);
    if (a_Bytes)
        files.emplace_back(a_Name, a_Bytes);
    return files;
}

// Changes the sample before it is written, so the writer lays out the rest of the file as usual.
// The motion count follows the list of motions unless a_Change sets MotionCount itself.
std::string ActorWith(const std::function<void(actorfiles::Actor&)>& a_Change)
{
    actorfiles::Actor actor = actorfiles::SampleActor();
    a_Change(actor);
    return actorfiles::WriteActor(actor);
}

actorfiles::Actor WithoutMotions()
{
    actorfiles::Actor actor = actorfiles::SampleActor();
    actor.Motions.clear();
    return actor;
}

std::string Motion(const std::string& a_Name)
{
    motionfiles::Motion motion = actorfiles::SampleNod();
    motion.Name = a_Name;
    return motionfiles::WriteMotionBinary(motion);
}
} // namespace

using ActorDef = ActorTest;

TEST_F(ActorDef, AnActorFileGivesItsBodyAndMotions)
{
    actorfiles::Actor file = actorfiles::SampleActor();
    // The sample brings Bend and Nod, so the list becomes Bend, Nod, an unnamed motion and a
    // second Bend at indices 0 to 3.
    file.Motions.push_back(Motion(""));
    file.Motions.push_back(Motion("Bend"));
    Def def = ReadDef(actorfiles::WriteActor(file));
    ASSERT_NE(def, nullptr) << LastError();
    EXPECT_EQ(kyErrorLog_GetCount(), 0);

    ASSERT_NE(kyActor_GetBody(def.get()), nullptr);
    EXPECT_EQ(kyBody_GetBoneCount(kyActor_GetBody(def.get())), 3);
    ASSERT_EQ(kyActor_GetMotionCount(def.get()), 4);
    EXPECT_EQ(kyActor_GetMotion(def.get(), 4), nullptr);
    EXPECT_EQ(kyActor_GetMotion(def.get(), -1), nullptr);

    // Names match exactly and the first of two motions of one name is found.
    EXPECT_EQ(kyActor_GetMotionByName(def.get(), "Bend"), kyActor_GetMotion(def.get(), 0));
    EXPECT_EQ(kyActor_GetMotionByName(def.get(), "Nod"), kyActor_GetMotion(def.get(), 1));
    // Shows that index 3 carries the name too; otherwise finding index 0 by name would prove
    // nothing about order.
    EXPECT_STREQ(kyMotion_GetName(kyActor_GetMotion(def.get(), 3)), "Bend");
    EXPECT_EQ(kyActor_GetMotionByName(def.get(), "bend"), nullptr);
    EXPECT_EQ(kyActor_GetMotionByName(def.get(), ""), nullptr) << "unnamed motions are skipped";
    EXPECT_EQ(kyActor_GetMotionByName(def.get(), "Walk"), nullptr);

    EXPECT_TRUE(kyActor_DefHasBone(def.get(), "Chest"));
    EXPECT_FALSE(kyActor_DefHasBone(def.get(), "chest"));
    EXPECT_FALSE(kyActor_DefHasBone(def.get(), nullptr));
}

TEST_F(ActorDef, BodyAndMotionsAreEachOptional)
{
    Def noBody = ReadDef(ActorWith([](actorfiles::Actor& a) { a.HasBody = false; }));
    ASSERT_NE(noBody, nullptr) << LastError();
    EXPECT_EQ(kyActor_GetBody(noBody.get()), nullptr);
    EXPECT_EQ(kyActor_GetMotionCount(noBody.get()), 2);
    EXPECT_FALSE(kyActor_DefHasBone(noBody.get(), "Hips"));
    EXPECT_EQ(kyActor_Create(noBody.get()), nullptr);
    EXPECT_NE(LastError(), "") << "an actor needs a body";

    // An empty list of motions loads when the archive has its Motions folder; the same entries
    // without the folder are refused in the next test.
    Def noMotions = ReadDef(actorfiles::WriteActor(WithoutMotions()));
    ASSERT_NE(noMotions, nullptr) << LastError();
    EXPECT_EQ(kyActor_GetMotionCount(noMotions.get()), 0);
    EXPECT_EQ(kyActor_GetMotionByName(noMotions.get(), "Bend"), nullptr);

    Def empty(kyActor_DefCreate());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(kyActor_GetBody(empty.get()), nullptr);
    EXPECT_EQ(kyActor_GetMotionCount(empty.get()), 0);
}

TEST_F(ActorDef, DamagedFilesAreRefusedThroughTheErrorLog)
{
    const ArchiveFiles sample = actorfiles::ActorEntries(actorfiles::SampleActor());
    const std::string garbage = "this is no packed file system";
    struct Case
    {
        const char* What;
        std::string Bytes;
    };
    // 0xF0 and 0xF2 are 240 and 242, the neighbours of 241 on both sides. A count of 3 over the
    // sample's two motions sends the reader to one that is not there.
    const std::vector<Case> cases = {
        {"an empty file", ""},
        {"not a packed file system", garbage},
        {"another tag", ActorWith([](actorfiles::Actor& a) { a.Tag = "ACTX"; })},
        {"version 240", ActorWith([](actorfiles::Actor& a) { a.Version = 0xF0; })},
        {"version 242", ActorWith([](actorfiles::Actor& a) { a.Version = 0xF2; })},
        {"a header of 15 bytes",
         actorfiles::WriteArchive(
             SampleWith("Header", actorfiles::WriteHeader(actorfiles::SampleActor()).substr(0, 15).c_str()),
             {"Motions"})},
        {"no header", actorfiles::WriteArchive(SampleWith("Header", nullptr), {"Motions"})},
        {"a file in place of the Motions folder",
         actorfiles::WriteArchive({sample[0], sample[1], {"Motions", "0"}}, {})},
        {"no Motions folder and no motions",
         actorfiles::WriteArchive(actorfiles::ActorEntries(WithoutMotions()), {})},
        {"a body announced but missing", actorfiles::WriteArchive(SampleWith("Body", nullptr), {"Motions"})},
        {"a body that is no body",
         actorfiles::WriteArchive(SampleWith("Body", garbage.c_str()), {"Motions"})},
        {"a body with a vertex of a missing bone",
         ActorWith([](actorfiles::Actor& a) { a.Body.Vertices[0].Bone = 7; })},
        {"a negative motion count", ActorWith([](actorfiles::Actor& a) { a.MotionCount = -1; })},
        {"a motion count beyond the file",
         ActorWith([](actorfiles::Actor& a) { a.MotionCount = 0x7FFFFFFF; })},
        {"one motion fewer than counted", ActorWith([](actorfiles::Actor& a) { a.MotionCount = 3; })},
        {"motion 2 of 5 unreadable",
         ActorWith(
             [](actorfiles::Actor& a) {
                 // The bad motion has index 2 counted from zero: A and B come before it and have
                 // to be given back when the load fails, while D and E follow it.
                 a.Motions = {Motion("A"), Motion("B"), "MTNB garbage", Motion("D"), Motion("E")};
             })},
        {"the last motion unreadable", ActorWith([](actorfiles::Actor& a) { a.Motions.push_back("MOTN"); })},
    };
    for (const Case& c : cases)
    {
        // Emptied for each case, or an entry logged by an earlier one would satisfy the count
        // below.
        kyErrorLog_Reset();
        EXPECT_EQ(ReadDef(c.Bytes), nullptr) << c.What;
        EXPECT_GT(kyErrorLog_GetCount(), 0) << c.What;
    }
}

TEST_F(ActorDef, ActorsShareTheirDefinitionUntilTheLastLetsGo)
{
    // Taken out of its handle because the test drops each reference itself: one from loading and
    // one for each actor make three.
    kyActor_Def* def = SampleDef().release();
    ASSERT_NE(def, nullptr);
    kyActor* first = kyActor_Create(def);
    kyActor* second = kyActor_Create(def);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(kyActor_GetActorDef(first), def);

    // The loader lets go: the actors keep the definition alive.
    kyActor_Def* loader = def;
    EXPECT_FALSE(kyActor_DefDestroy(&loader));
    EXPECT_EQ(loader, def) << "the caller's pointer is kept while references remain";
    kyActor_Destroy(&first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(kyBody_GetBoneCount(kyActor_GetBody(kyActor_GetActorDef(second))), 3);
    // The last actor frees the definition (the sanitizer sees anything left behind).
    kyActor_Destroy(&second);
    EXPECT_EQ(second, nullptr);

    // Extra references are dropped one call at a time.
    kyActor_Def* shared = kyActor_DefCreate();
    // Creation counts as one reference and these calls add two, so the third destroy is the one
    // that frees, returns true and nulls the pointer.
    kyActor_DefCreateRef(shared);
    kyActor_DefCreateRef(shared);
    EXPECT_FALSE(kyActor_DefDestroy(&shared));
    EXPECT_FALSE(kyActor_DefDestroy(&shared));
    EXPECT_TRUE(kyActor_DefDestroy(&shared));
    EXPECT_EQ(shared, nullptr);
}

TEST_F(ActorDef, TheBodyChangesOnlyWhileNoActorUsesTheDefinition)
{
    Def def = SampleDef();
    ASSERT_NE(def, nullptr);
    Actor actor(kyActor_Create(def.get()));
    ASSERT_NE(actor, nullptr);
    // The definition takes this body over once SetBody succeeds, so the test does not free it. The
    // refused call must leave it alive, because the same body is offered again after the actor is
    // gone.
    kyBody* other = kyBody_Create();
    EXPECT_FALSE(kyActor_SetBody(def.get(), other));
    EXPECT_NE(LastError(), "");
    EXPECT_NE(kyActor_GetBody(def.get()), other);

    actor.reset();
    EXPECT_TRUE(kyActor_SetBody(def.get(), other));
    EXPECT_EQ(kyActor_GetBody(def.get()), other);
    // Freeing the old body before storing the new one would destroy it here, and the bone count
    // read next would come from freed memory.
    EXPECT_TRUE(kyActor_SetBody(def.get(), other)) << "setting the same body again keeps it";
    EXPECT_EQ(kyBody_GetBoneCount(kyActor_GetBody(def.get())), 0);
}

TEST_F(ActorDef, ASkeletonThatNamesALaterParentMakesNoActor)
{
    // Bone 2 exists in the three-bone skeleton but comes after bone 0, so the file still loads and
    // the refusal comes only when an actor is made.
    Def def = ReadDef(ActorWith([](actorfiles::Actor& a) { a.Body.Bones[0].Parent = 2; }));
    ASSERT_NE(def, nullptr) << LastError();
    EXPECT_EQ(kyActor_Create(def.get()), nullptr);
    EXPECT_NE(LastError(), "");
    // The failed actor took no reference: the definition's own goes at once.
    kyActor_Def* raw = def.release();
    EXPECT_TRUE(kyActor_DefDestroy(&raw));
}

TEST_F(ActorDef, RunningOutOfMemoryAnywhereLeavesNothingBehind)
{
    const std::string bytes = actorfiles::WriteActor(actorfiles::SampleActor());
    kyWorld* world = kyWorld_Create(nullptr);
    ASSERT_NE(world, nullptr);
    bool loaded = false;
    int successes = 0;
    // Round n lets n allocations succeed and then fails, so the failure moves one step further
    // each time until everything gets through. The limit of 10000 ends the loop if that never
    // happens.
    for (; !loaded && successes < 10000; ++successes)
    {
        kyErrorLog_Reset();
        kyRam_FailAfter(successes);
        Def def = ReadDef(bytes);
        Actor actor(def ? kyActor_Create(def.get()) : nullptr);
        const bool added = actor && kyWorld_AddActor(world, actor.get(), KY_WORLD_ACTOR_MAIN_VIEW, 0);
        // Failures are switched off before the checks, so that removing the actor and releasing
        // the handles run normally.
        kyRam_FailAfter(-1);
        loaded = added;
        if (added)
            EXPECT_TRUE(kyWorld_RemoveActor(world, actor.get()));
        else
            EXPECT_GT(kyErrorLog_GetCount(), 0) << "a failure after " << successes << " allocations";
    }
    EXPECT_TRUE(loaded);
    // The loop adds one more after the round that succeeds, so 21 here means that 20 rounds
    // failed.
    EXPECT_GT(successes, 20) << "every allocation of the load, the actor and its puppet failed once";
    kyWorld_Free(world);
}
