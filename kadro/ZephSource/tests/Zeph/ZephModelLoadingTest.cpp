// World models made by the sub level's load from level entities: doors take the way
// points that name them, an elevator binds its two doors, and level data that names no
// door is reported.
#include "ZephEngineTest.h"

#include "ZephApplication.h"
#include "ZephDoorModel.h"
#include "ZephElevatorModel.h"
#include "ZephGame.h"
#include "ZephGOFactoryTemplate.h"
#include "ZephModelController.h"
#include "ZephTestApplication.h"
#include "ZephTriggerModel.h"
#include "ZephWayPoint.h"
#include "ZephWayPointSystem.h"

#include "ModelEntities.h"
#include "PathPoints.h"
#include "World/kyWorld.h"

#include <string>
#include <vector>

namespace
{
using worldfiles::Vec3;
using zeph_engine_test::CZephEngineTest;

// Game that knows how to build the four kinds of model entity used here. Each factory ties an
// entity type to the model class made from it and to the record its values are read into.
class CModelGame : public CZephTestGame
{
protected:
    void DoRegisterGOFactories() override
    {
        AddGOFactory(GOFactoryPointer(
            new CZephGOFactoryTemplate<CZephDoorModel, SZephDoorModelEntity>(ENTITY_DOOR_MODEL)));
        AddGOFactory(GOFactoryPointer(
            new CZephGOFactoryTemplate<CZephElevatorModel, SZephElevatorModelEntity>(ENTITY_ELEVATOR_MODEL)));
        AddGOFactory(
            GOFactoryPointer(new CZephGOFactoryTemplate<CZephModelController, SZephModelControllerEntity>(
                ENTITY_MODEL_CONTROLLER)));
        AddGOFactory(GOFactoryPointer(
            new CZephGOFactoryTemplate<CZephTriggerModel, SZephTriggerEntity>(ENTITY_TRIGGER)));
    }
};

CZephApplication* MakeApplication()
{
    class CApplication : public CZephTestApplication
    {
    protected:
        CZephGame* DoCreateGame() override { return new CModelGame(); }
    };
    return new CApplication();
}

// Appends in order, so entities keep the sequence in which the test lists them.
void Add(std::vector<worldfiles::Entity>& a_To, const std::vector<worldfiles::Entity>& a_Entities)
{
    a_To.insert(a_To.end(), a_Entities.begin(), a_Entities.end());
}

// A path of two points that lifts a model 48 units along Y; ModelRoom() pairs it with the times 0
// and 1.
const std::vector<Vec3> RISE = {{0, 0, 0}, {0, 48, 0}};

// A door across the room (model 1), an elevator (model 2) between a low door (3) and a
// high one (4), and a trigger volume that is not solid (5).
worldfiles::World ModelRoom(const std::vector<worldfiles::Entity>& a_Entities)
{
    const std::string rise = worldfiles::ModelPath({0, 1}, RISE);
    // The position in this list gives the model number, counted from 1 because model 0 is the room
    // itself. The entities name models by that number, so inserting a box in the middle would bind
    // each later entity to the wrong one.
    worldfiles::World world = worldfiles::BoxRoomWith({
        {{-16, -128, 100}, {16, -64, 108}, rise},
        {{-112, -128, 40}, {-64, -120, 88}, worldfiles::ModelPath({0, 2}, {{0, 0, 0}, {0, 96, 0}})},
        {{-112, -120, 88}, {-64, -72, 92}, rise},
        {{-112, -24, 88}, {-64, 24, 92}, rise},
        {{40, -128, 20}, {90, -60, 60}, "", 8},
    });
    // The entity text replaces whatever the room came with, so the caller has to supply the
    // worldspawn as well.
    world.EntData = worldfiles::WriteEntities(a_Entities);
    return world;
}

class ZephModelLoadingTest : public CZephEngineTest
{
protected:
    void SetUp() override
    {
        CZephEngineTest::SetUp();
        // The application factory is set before StartEngine(), so that the application made there
        // creates a CModelGame. Its object factories are then registered before a test enters a
        // level, as loading the entities depends on them.
        ZephSetApplicationFactory(MakeApplication);
        StartEngine();
        if (m_Engine != nullptr)
            CZephApplication::Instance()->GetGame()->RegisterGOFactories();
    }
    void TearDown() override
    {
        // A test that returned early has no sub level to exit. Otherwise it is exited and released
        // while the application still exists.
        if (m_SubLevel.IsNotNull())
            m_SubLevel->Exit();
        m_SubLevel = CZephEngine::SubLevelPointer();
        ZephResetApplicationForTests();
        CZephEngineTest::TearDown();
    }
    void Enter(const std::vector<worldfiles::Entity>& a_Entities)
    {
        // The file name here and the one given to the sub level must agree; the sub level names it
        // without the Levels folder.
        m_Game.WriteFile("Levels/Level1_1.bsp", worldfiles::WriteWorld(ModelRoom(a_Entities)));
        m_SubLevel = new CZephSubLevel("SubLevel1_1");
        m_SubLevel->SetWorldFileName("Level1_1.bsp");
        EnterAsCurrent(m_SubLevel);
    }
    CZephGO* ObjectOfModel(int a_Index) const
    {
        // Goes from the model's number in the world to the game object bound to it, so it works
        // only after Enter().
        return CZephModel::GetGameObjectOfModel(kyWorld_GetModel(m_SubLevel->GetKyrrexWorld(), a_Index));
    }
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    CZephEngine::SubLevelPointer m_SubLevel;
};

TEST_F(ZephModelLoadingTest, DoorsTakeTheirWayPointsAndTheElevatorItsDoors)
{
    if (m_Engine == nullptr)
        return;
    std::vector<worldfiles::Entity> entities = {{{"classname", "worldspawn"}}};
    // The entity definitions for the model classes go in before the entities that use them.
    for (worldfiles::Entity& typedef_ : worldfiles::ModelTypedefs())
        entities.push_back(typedef_);
    // Front at z 80 and Back at z 124 lie on either side of the door, which fills z 100 to 108,
    // and both name Door1. Aside names the elevator on purpose, to provoke the report checked
    // below.
    const std::vector<worldfiles::PathPoint> points = {
        {"Front", {0, -100, 80}, 0, 0, {"Back"}, worldfiles::WorldModelName("Door1")},
        {"Back", {0, -100, 124}, 0, 0, {"Front"}, worldfiles::WorldModelName("Door1")},
        {"Aside", {100, -100, 80}, 0, 0, {"Front"}, worldfiles::WorldModelName("Lift")},
    };
    for (worldfiles::Entity& entity : worldfiles::PathPointEntities(points, 1))
        entities.push_back(entity);
    const std::vector<std::pair<std::string, std::string>> doorValues = {
        {"doortype", "1"}, {"openrange", "32"}, {"stayopentime", "2"}, {"enabled", "1"}};
    // The origins are the centres of the boxes in ModelRoom(). Door1 spans x -16 to 16, y -128 to
    // -64 and z 100 to 108, which gives (0, -96, 104); a box that is moved needs its origin moved
    // too.
    Add(entities, worldfiles::ModelEntities("DoorModel", "Door1", 1, {0, -96, 104}, doorValues));
    Add(entities, worldfiles::ModelEntities("DoorModel", "LowDoor", 3, {-88, -96, 90}, doorValues));
    Add(entities, worldfiles::ModelEntities("DoorModel", "HighDoor", 4, {-88, 0, 90}, doorValues));
    // The two doors are bound by name. Their centres lie at y -96 and y 0, and the 96 units
    // between them equal the rise of the elevator's path.
    Add(entities,
        worldfiles::ModelEntities(
            "ElevatorModel", "Lift", 2, {-88, -124, 64},
            {{"doorbegin", "LowDoor"}, {"doorend", "HighDoor"}, {"elevatortype", "1"}, {"waittime", "1"}}));
    Add(entities, worldfiles::ModelEntities("Trigger", "Alarm", 5, {65, -94, 40},
                                            {{"enabled", "1"}, {"maxtriggertimes", "1"}}));
    Enter(entities);

    auto* door = dynamic_cast<CZephDoorModel*>(ObjectOfModel(1));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetWexName(), "Door1");
    // Front and Back are counted; Aside names no door and so belongs to none.
    EXPECT_EQ(door->GetControlledWayPointCount(), 2);
    EXPECT_TRUE(door->IsClosed());
    auto* elevator = dynamic_cast<CZephElevatorModel*>(ObjectOfModel(2));
    ASSERT_NE(elevator, nullptr);
    EXPECT_TRUE(elevator->GetEnabled());
    // The elevator begins at model 3, the door named by doorbegin.
    EXPECT_TRUE(elevator->IsAtDoor(dynamic_cast<CZephDoorModel*>(ObjectOfModel(3))));
    auto* trigger = dynamic_cast<CZephTriggerModel*>(ObjectOfModel(5));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetTriggerEntity()->m_MaxTriggerTimes, 1);
    EXPECT_NE(ErrorLog().find("Path point Aside names a model that is no door"), std::string::npos);

    // The closed door has unlinked the editor link between its two way points.
    CZephWayPoint* front = m_SubLevel->GetWayPointSystem()->FindWayPointByName("Front");
    CZephWayPoint* back = m_SubLevel->GetWayPointSystem()->FindWayPointByName("Back");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(front->IsLinkedTo(back->GetId()));
    door->OnCommand("open", nullptr, {});
    // Forty frames of 40 ms give the door 1.6 s to open, with the clock running from 1000 to 2560.
    for (int frame = 0; frame < 40; ++frame)
        door->OnFrameCall(1000 + 40 * frame, 40);
    EXPECT_EQ(door->GetDoorState(), DOOR_OPEN);
    // Opening restores the link that the closed door had taken away, so the way points are joined
    // only while the door lets one through.
    EXPECT_TRUE(front->IsLinkedTo(back->GetId()));
}
} // namespace
