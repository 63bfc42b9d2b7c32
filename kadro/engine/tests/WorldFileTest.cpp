// Worlds made from world files: models, sky and entity sets, and refused files.
#include "EntityFixtures.h"
#include "WorldFixtures.h"

#include "Engine/kyErrorLog.h"
#include "Engine/kyRam.h"
#include "Entities/kyEntity.h"
#include "Entities/kyEntityRecord.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using entity_fixtures::Entity;
using entity_fixtures::Typedef;
using world_fixtures::CreateWorld;
using worldfiles::BoxRoom;
using worldfiles::WriteEntities;
using worldfiles::WriteWorld;

// Holds the world under test, replaced by each Load and freed at the end. Tests read the world's
// own records as well as calling its functions, so the field layout in the record headers matters
// here.
class WorldFileTest : public ::testing::Test
{
protected:
    // The error log outlives a single test, so it is emptied first; the counts checked below then
    // come from this test alone.
    WorldFileTest() { kyErrorLog_Reset(); }
    ~WorldFileTest() override
    {
        // An ASSERT that fails inside a test returns at once and may leave allocation failure
        // armed. Minus one disarms it before the world is freed and the next test starts.
        kyRam_FailAfter(-1);
        kyWorld_Free(m_World);
    }

    // Frees the previous world before making the next, so pointers taken from the old one are dead
    // after the call. A refused file gives null, and m_World is then null too.
    kyWorld* Load(const worldfiles::World& a_File)
    {
        kyWorld_Free(m_World);
        m_World = CreateWorld(WriteWorld(a_File));
        return m_World;
    }

    // Walks a set through the public iterator: null asks for the first entity, and the last one
    // returned asks for the next. A null class name picks the set of all entities. A class without
    // a set gives an empty vector, so tests that must tell the two apart ask for the set itself.
    std::vector<kyEntity*> EntitiesOf(const char* a_ClassName) const
    {
        std::vector<kyEntity*> entities;
        kyEntity_Set* set = kyWorld_GetEntitySet(m_World, a_ClassName);
        for (kyEntity* entity = set ? kyEntitySet_GetNextEntity(set, nullptr) : nullptr; entity;
             entity = kyEntitySet_GetNextEntity(set, entity))
            entities.push_back(entity);
        return entities;
    }

    kyWorld* m_World = nullptr;
};

// The tolerance is zero because these values are copied or come from small whole numbers, so no
// rounding is allowed for.
void ExpectVec(const kyVec3d& a_Actual, const kyVec3d& a_Expected, const char* a_What)
{
    EXPECT_TRUE(kyVec3d_Compare(&a_Actual, &a_Expected, 0.0f))
        << a_What << ": " << a_Actual.X << " " << a_Actual.Y << " " << a_Actual.Z;
}

TEST_F(WorldFileTest, TheFileModelsAreCopiedAndTheRestAreReset)
{
    worldfiles::World file = BoxRoom();
    // Lifts the pivot off the origin, so that the pivot, centre and box checks can't pass with a
    // vector left at zero.
    file.Models[1].Origin = {0, 0, 8};
    ASSERT_NE(Load(file), nullptr);
    EXPECT_EQ(m_World->RefCount, 1);
    EXPECT_EQ(m_World->CurrentLeaf, -1);
    EXPECT_TRUE(kyWorld_GetBitmapsChanged(m_World));
    const kyBSP* data = m_World->BSP;
    ASSERT_EQ(data->NumModels, 2);

    for (int i = 0; i < 2; ++i)
    {
        const kyWorld_Model* model = kyWorld_GetModel(m_World, i);
        // The expected boxes come from the root node of each model's tree, not from the model
        // record in the file.
        const KBSP_Node& root = data->Nodes[data->Models[i].RootNode];
        EXPECT_EQ(model->Index, i);
        EXPECT_EQ(model->FileModel, &data->Models[i]);
        ExpectVec(model->BaseMins, root.Mins, "base mins");
        ExpectVec(model->BaseMaxs, root.Maxs, "base maxs");
        ExpectVec(model->Mins, root.Mins, "mins");
        ExpectVec(model->Maxs, root.Maxs, "maxs");
        ExpectVec(model->Pivot, data->Models[i].Origin, "pivot");
        EXPECT_EQ(model->RenderFlags, 3);
        EXPECT_EQ(model->VisFrame, -1);
        EXPECT_EQ(model->Open, 0);
    }
    // The lift's box runs from (-32, -32, 0) to (32, 32, 16), whose midpoint is (0, 0, 8).
    ExpectVec(kyWorld_GetModel(m_World, 1)->Center, {0, 0, 8}, "lift centre");
    EXPECT_EQ(kyWorld_GetModelMotion(kyWorld_GetModel(m_World, 0)), nullptr);
    EXPECT_NE(kyWorld_GetModelMotion(kyWorld_GetModel(m_World, 1)), nullptr) << "the lift's motion";

    kyVec3d mins = {}, maxs = {};
    // The box is given relative to the pivot: with the pivot at Z 8, the heights 0 and 16 become
    // -8 and 8.
    EXPECT_TRUE(kyWorld_GetModelBox(m_World, kyWorld_GetModel(m_World, 1), &mins, &maxs));
    ExpectVec(mins, {-32, -32, -8}, "box mins less the pivot");
    ExpectVec(maxs, {32, 32, 8}, "box maxs less the pivot");

    // The file has two models, so 2 is the first slot without one and 255 is the last slot of all.
    // Such slots can still be fetched, but have no file model and no motion.
    for (int i : {2, 255})
    {
        const kyWorld_Model* model = kyWorld_GetModel(m_World, i);
        EXPECT_EQ(model->FileModel, nullptr) << i;
        EXPECT_EQ(model->RenderFlags, 0) << i;
        EXPECT_EQ(model->VisFrame, -1) << i;
        EXPECT_EQ(model->XForm.Rotation[2][2], 1.0f) << i;
        EXPECT_EQ(kyWorld_GetModelMotion(model), nullptr) << i;
    }
    // An index just past either end gives null instead of a record.
    EXPECT_EQ(kyWorld_GetModel(m_World, 256), nullptr);
    EXPECT_EQ(kyWorld_GetModel(m_World, -1), nullptr);
}

TEST_F(WorldFileTest, TheSkyComesFromTheSkyRecordWithAnAxisThatCanTurn)
{
    // The second axis is replaced by X because each component is below 0.05 in size. Its length is
    // about 0.075, so the test goes by component and not by length. The third has one component of
    // exactly 0.05 and is kept as it is, without being normalised.
    const struct
    {
        kyVec3d Axis;
        kyVec3d Expected;
    } cases[] = {
        {{0, 0, 1}, {0, 0, 1}},
        {{0.04f, -0.04f, 0.049f}, {1, 0, 0}},
        {{0, 0.05f, 0}, {0, 0.05f, 0}},
    };
    for (const auto& c : cases)
    {
        worldfiles::World file = BoxRoom();
        file.SkyData->Axis = {c.Axis.X, c.Axis.Y, c.Axis.Z};
        file.SkyData->Speed = 3;
        file.SkyData->Textures = {0, 1, -1, -1, 1, 0};
        file.SkyData->DrawScale = 2;
        ASSERT_NE(Load(file), nullptr);
        const kyWorld_Sky& sky = m_World->Sky;
        ExpectVec(sky.Axis, c.Expected, "sky axis");
        EXPECT_EQ(sky.Speed, 3.0f);
        EXPECT_EQ(std::vector<int32_t>(sky.Textures, sky.Textures + 6),
                  (std::vector<int32_t>{0, 1, -1, -1, 1, 0}));
        EXPECT_EQ(sky.DrawScale, 2.0f);
        EXPECT_EQ(sky.Angle, 0.0f);
    }
}

// Overlays the user data that the engine fills for a FogLight entity. The members must keep the
// order and types of the fields in the Typedef below, since the data is reached by a plain cast.
struct FogLightRecord
{
    kyVec3d Origin;
    float Color[4];
    float Brightness;
    float Radius;
    kyWorld_Model* Door;
};

TEST_F(WorldFileTest, EntitiesJoinTheSetOfTheirClassIgnoringCase)
{
    worldfiles::World file = BoxRoom();
    // Typedefs count as entities too, so the list of all holds seven. The two fog lights are the
    // fifth and the last, which gives the indices 4 and 6 used below.
    file.EntData = WriteEntities({
        {{"classname", "worldspawn"}},
        Typedef("FogLight", {{"origin", "point"},
                             {"color", "color"},
                             {"brightness", "float"},
                             {"radius", "float"},
                             {"door", "model"}}),
        Typedef("Item", {{"origin", "point"}}),
        {{"classname", "func_door"}, {"%Name%", "Lift"}, {"Model", "1"}},
        {{"classname", "FogLight"}, {"origin", "1 2 3"}, {"radius", "64"}, {"door", "lift"}},
        {{"classname", "item"}, {"origin", "0 0 8"}},
        {{"classname", "FOGLIGHT"}, {"brightness", "0.5"}},
    });
    ASSERT_NE(Load(file), nullptr);
    // One set for all entities, one for FogLight and one for Item. The two fog lights share a set
    // although their class names differ in case.
    EXPECT_EQ(m_World->NumEntitySets, 3);
    EXPECT_EQ(EntitiesOf(nullptr).size(), 7u) << "the set of all entities";

    const std::vector<kyEntity*> fogLights = EntitiesOf("foglight");
    ASSERT_EQ(fogLights.size(), 2u);
    EXPECT_EQ(fogLights, EntitiesOf("FogLight"));
    EXPECT_EQ(fogLights[0], EntitiesOf(nullptr)[4]);
    EXPECT_EQ(fogLights[1], EntitiesOf(nullptr)[6]);
    const auto* fog = static_cast<const FogLightRecord*>(kyEntity_GetUserData(fogLights[0]));
    EXPECT_EQ(fog->Origin.Z, 3.0f);
    EXPECT_EQ(fog->Radius, 64.0f);
    // The door field says "lift" and the func_door is named "Lift", so the name is matched without
    // case; that entity's Model key then leads to model 1.
    ASSERT_EQ(fog->Door, kyWorld_GetModel(m_World, 1));
    EXPECT_EQ(fog->Door->Index, 1) << "the model record was filled after the entities were";
    EXPECT_EQ(static_cast<const FogLightRecord*>(kyEntity_GetUserData(fogLights[1]))->Brightness, 0.5f);

    EXPECT_EQ(EntitiesOf("Item").size(), 1u);
    // A class gets a set through its typedef. These two names are used by entities but have no
    // typedef, and the typedef entries form no set of their own.
    EXPECT_EQ(kyWorld_GetEntitySet(m_World, "worldspawn"), nullptr) << "no class of that name";
    EXPECT_EQ(kyWorld_GetEntitySet(m_World, "func_door"), nullptr);
    EXPECT_EQ(kyWorld_GetEntitySet(m_World, "%typedef%"), nullptr);
}

TEST_F(WorldFileTest, ClassesBeyondTheWorldsEntriesJoinNoSet)
{
    std::vector<Entity> entities;
    // Ten classes more than there are sets. The set of all entities takes one, so Class0 to
    // Class254 get the rest and Class255 is the first left out.
    constexpr int classes = KY_WORLD_MAX_ENTITY_SETS + 10;
    for (int i = 0; i < classes; ++i)
        entities.push_back(Typedef("Class" + std::to_string(i), {}));
    for (int i = 0; i < classes; ++i)
        entities.push_back({{"classname", "Class" + std::to_string(i)}});
    worldfiles::World file = BoxRoom();
    file.EntData = WriteEntities(entities);
    ASSERT_NE(Load(file), nullptr);
    EXPECT_EQ(m_World->NumEntitySets, KY_WORLD_MAX_ENTITY_SETS);
    EXPECT_EQ(EntitiesOf("Class254").size(), 1u);
    EXPECT_EQ(kyWorld_GetEntitySet(m_World, "Class255"), nullptr);
    // Running out of sets is no error: the world still loads, and the entities of the surplus
    // classes stay in the set of all, next to one typedef per class.
    EXPECT_EQ(EntitiesOf(nullptr).size(), static_cast<size_t>(2 * classes));
}

TEST_F(WorldFileTest, RefusedFilesAndEntityDataFailTheWholeWorld)
{
    const struct
    {
        const char* Case;
        // Changes the box room before it is written to bytes, so each case differs from a loadable
        // file in one respect.
        void (*Damage)(worldfiles::World&);
    } cases[] = {
        {"wrong version", [](worldfiles::World& a_File) { a_File.FileHeader.Version = 14; }},
        {"root node outside the tree", [](worldfiles::World& a_File) { a_File.Models[1].RootNode = 999; }},
        {"entity data cut short", [](worldfiles::World& a_File) { a_File.EntData.pop_back(); }},
        {"key that is no field",
         [](worldfiles::World& a_File) {
             // The class is declared without fields, so the origin key has nowhere to go and the
             // entity data is refused.
             a_File.EntData =
                 WriteEntities({Typedef("Item", {}), {{"classname", "Item"}, {"origin", "0 0 0"}}});
         }},
    };
    for (const auto& c : cases)
    {
        kyErrorLog_Reset();
        worldfiles::World file = BoxRoom();
        c.Damage(file);
        EXPECT_EQ(Load(file), nullptr) << c.Case;
        // At least two entries: the part that refused the data logs first, then the world adds its
        // own on the way out.
        ASSERT_GE(kyErrorLog_GetCount(), 2) << c.Case;
        EXPECT_NE(std::string(kyErrorLog_GetEntry(kyErrorLog_GetCount() - 1)).find("World"),
                  std::string::npos)
            << c.Case << ": the world logs its own failure last";
    }
}

TEST_F(WorldFileTest, RunningOutOfMemoryAtAnyStepLeavesNothingBehind)
{
    worldfiles::World file = BoxRoom();
    file.EntData = WriteEntities({Typedef("Item", {{"origin", "point"}}), {{"classname", "Item"}}});
    // The bytes are made once, so the number of allocations allowed is all that changes between
    // tries.
    const std::string bytes = WriteWorld(file);
    int successes = 0;
    // Allows 0 allocations, then 1, then 2, until creation succeeds, so each allocation on the way
    // is once the one that fails. The counter is raised after the successful try too, and so ends
    // one above the number that was enough.
    for (; !m_World; ++successes)
    {
        // Stops the loop if creation keeps failing for a reason other than memory.
        ASSERT_LT(successes, 500);
        kyRam_FailAfter(successes);
        m_World = CreateWorld(bytes);
        kyRam_FailAfter(-1);
    }
    // Shows that the loop really went through many failing steps and didn't succeed at once.
    EXPECT_GT(successes, 20);
    EXPECT_EQ(EntitiesOf("Item").size(), 1u);
}
} // namespace
