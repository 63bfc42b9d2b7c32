// Doors and elevators on the room's lift: locks, keys, the way points a door controls,
// linked doors and the elevator's doors and sounds.
#include "ZephModelTest.h"

#include "ZephDoorModel.h"
#include "ZephElevatorModel.h"
#include "ZephWayPoint.h"
#include "ZephWayPointSystem.h"

#include "WaveWriter.h"
#include "World/kyWorld.h"

#include <deque>
#include <string>
#include <vector>

namespace zeph_model_test
{
namespace
{
// The door rises 64 in a second: closed at the start, open at the end.
const std::vector<Vec3> RISING = {{0.0f, -96.0f, 56.0f}, {0.0f, -32.0f, 56.0f}};
// Near the door: 36 from its origin along Z.
constexpr kyVec3d NEAR_DOOR{0.0f, -128.0f, 100.0f};

// Drives doors and elevators frame by frame on one moving model, the room's lift, and checks their
// state, their position, the commands they trace and the errors they log. A test enters a room
// with a key path for the lift, fills a level record, creates the model from it and steps it. The
// models keep pointers to their records, so the fixture owns the records: doors in a deque, the
// elevator in a single member. Way point tests build two linked points first and then ask the path
// search whether the door lets it through.
class ZephDoorModelTest : public CZephModelTest
{
protected:
    // Writes the two sounds the models play. Each has 2 * 22050 zero bytes, one second of silence
    // at 22050 samples of 16 bits, long enough to be still playing a few frames after its start.
    void SetUp() override
    {
        CZephModelTest::SetUp();
        const sounds::Bytes wave = sounds::PcmWave(1, 22050, 16, sounds::Bytes(2 * 22050));
        for (const char* name : {"ErrorSound.wav", "MoveElevatorHuman.wav"})
            m_Game.WriteFile(std::string("Sounds/") + name, std::string(wave.begin(), wave.end()));
    }

    // Fields not set here stay zero through the braces: no lock, no key, no linked door and no
    // commands. A test switches on just the fields it is about.
    SZephDoorModelEntity Door(kyWorld_Model* a_Model)
    {
        SZephDoorModelEntity entity{};
        entity.m_Origin = {0.0f, -96.0f, 64.0f};
        entity.m_Name = "Gate";
        entity.m_Model = a_Model;
        entity.m_DoorType = 1;
        entity.m_OpenOnTouch = 1;
        entity.m_StayOpenTime = -1.0f;
        entity.m_OpenRange = 32.0f;
        entity.m_Enabled = 1;
        return entity;
    }
    // Stores a copy of the record and creates the door from the stored one. The caller may
    // therefore change its own entity afterwards and add it again as another door.
    CZephDoorModel* AddDoor(const SZephDoorModelEntity& a_Entity)
    {
        m_Doors.push_back(a_Entity);
        return Add<CZephDoorModel>(CZephDoorModel::CreateFromEntity(&m_Doors.back()));
    }
    // Two way points 100 apart whose editor link runs through the door, out of the
    // player's reach so that he occupies neither.
    CZephWayPoint* WayPointsThroughTheDoor()
    {
        // The order matters: both points must exist before the link from id 0 to id 1 is resolved,
        // and the subsystems are computed last, over the linked points.
        CZephWayPointSystem* system = m_SubLevel->GetWayPointSystem();
        kyWorld* world = m_SubLevel->GetKyrrexWorld();
        system->AddWayPoint(new CZephWayPoint(world, -110, -100, 110, "Hall", CZephWayPointId(0), system));
        system->AddWayPoint(new CZephWayPoint(world, -110, -100, 10, "Room", CZephWayPointId(1), system));
        CZephWayPoint* hall = system->GetWayPoint(CZephWayPointId(0));
        hall->SetEditorLinkId(0, CZephWayPointId(1));
        hall->LinkEditorLinks();
        system->ComputeSubSystems();
        return hall;
    }
    // Asks the path search for a step from point 0 to point 1, so WayPointsThroughTheDoor() has to
    // run before it. The cursor added to the start for the search is taken off again, which lets a
    // test ask repeatedly.
    bool CanWalkThrough()
    {
        CZephWayPointSystem* system = m_SubLevel->GetWayPointSystem();
        CZephWayPoint* hall = system->GetWayPoint(CZephWayPointId(0));
        hall->AddCursors(1);
        CZephWayPointId next;
        const bool found = system->FindNextStep(hall, system->GetWayPoint(CZephWayPointId(1)), next);
        hall->AddCursors(-1);
        return found;
    }

    // Records live as long as their models; a deque keeps them in place.
    std::deque<SZephDoorModelEntity> m_Doors;
};

// Three frames must give three traced commands, one per frame, while the sound follows its own
// rule and is not restarted while it plays.
TEST_F(ZephDoorModelTest, ALockedDoorComplainsEveryFrameAndOpensOnlyOnCommand)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, RISING), NEAR_DOOR);
    SZephDoorModelEntity entity = Door(Lift());
    entity.m_Locked = 1;
    entity.m_ShowMessages = 1;
    entity.m_DoorIsLockedCommand = 1;
    CZephDoorModel* door = AddDoor(entity);
    CWexTraceCapture capture;
    Step({door}, 3);
    EXPECT_EQ(Events(capture), std::vector<std::string>(3, "DoorIsLockedCommand( )"));
    EXPECT_EQ(door->GetDoorState(), DOOR_CLOSED);
    // "ErrorSound.wav" is started once and again only after it ended.
    const CZephDoorModel::SoundPointer first = door->GetLockedSound();
    ASSERT_TRUE(first.IsNotNull());
    Step({door}, 1);
    EXPECT_EQ(door->GetLockedSound().Get(), first.Get());
    first->Stop();
    Step({door}, 1);
    ASSERT_TRUE(door->GetLockedSound().IsNotNull());
    EXPECT_TRUE(door->GetLockedSound()->IsPlaying()) << "started again";

    // The command opens the door past its lock without removing it: the lift reaches Y -32, the
    // last key of RISING, and GetIsLocked() is still true.
    EXPECT_TRUE(door->OnCommand("open", nullptr, {}));
    Step({door}, 30);
    EXPECT_EQ(door->GetDoorState(), DOOR_OPEN);
    EXPECT_EQ(LiftOffset().Y, -32.0f);
    EXPECT_TRUE(door->GetIsLocked());
}

// The record differs from the one of the test before in one field, m_ShowMessages left at 0. The
// locked command is still set, so this shows that the field holds back both the command and the
// sound.
TEST_F(ZephDoorModelTest, ALockedDoorWithoutMessagesStaysSilent)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, RISING), NEAR_DOOR);
    SZephDoorModelEntity entity = Door(Lift());
    entity.m_Locked = 1;
    entity.m_DoorIsLockedCommand = 1;
    CZephDoorModel* door = AddDoor(entity);
    CWexTraceCapture capture;
    Step({door}, 3);
    EXPECT_TRUE(Events(capture).empty());
    EXPECT_TRUE(door->GetLockedSound().IsNull());
}

TEST_F(ZephDoorModelTest, ADoorOpensAsThePlayerComesAndLinksItsWayPointsOnceOpen)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, RISING), FAR_CORNER);
    SZephDoorModelEntity entity = Door(Lift());
    entity.m_DoorBeforeOpenCommand = entity.m_DoorAfterOpenCommand = 1;
    CZephDoorModel* door = AddDoor(entity);
    WayPointsThroughTheDoor();
    // The point blocks as soon as it is handed to the closed door; no frame has run when the next
    // line asks.
    door->AddControlledWayPoint(m_SubLevel->GetWayPointSystem()->GetWayPoint(CZephWayPointId(0)));
    EXPECT_FALSE(CanWalkThrough()) << "a closed door blocks its way points";
    Step({door}, 2);
    EXPECT_EQ(door->GetDoorState(), DOOR_CLOSED) << "the player is far away";

    m_Player->SetPosition(CTestPlayer::GetRaisedPosition(NEAR_DOOR));
    // Capturing starts after the frames with the distant player, so the list compared below holds
    // just what the opening itself traces: one command before it and one after it, although 32
    // frames pass.
    CWexTraceCapture capture;
    Step({door}, 2);
    EXPECT_EQ(door->GetDoorState(), DOOR_OPENING);
    EXPECT_TRUE(door->GetDoorIsOpen()) << "the areas connect as soon as it starts to open";
    EXPECT_FALSE(CanWalkThrough());
    Step({door}, 30);
    EXPECT_EQ(door->GetDoorState(), DOOR_OPEN);
    EXPECT_TRUE(CanWalkThrough());
    EXPECT_EQ(Events(capture),
              (std::vector<std::string>{"DoorBeforeOpenCommand( )", "DoorAfterOpenCommand( )"}));

    EXPECT_TRUE(door->OnCommand("close", nullptr, {}));
    // The state is read during the second opening: the door has left the open state and is on its
    // way back. With many more frames it would be DOOR_OPEN again, so the count of 30 belongs to
    // the one second of RISING.
    Step({door}, 30);
    EXPECT_EQ(door->GetDoorState(), DOOR_OPENING) << "the player still near opens it again";
    EXPECT_FALSE(CanWalkThrough());
}

// A key name made of digits reads back as empty, so the first door opens without a key. A link to
// a record that no door was created from is logged and dropped.
TEST_F(ZephDoorModelTest, KeysNumbersAndBadLinksOfLevelDataAreReported)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, RISING), NEAR_DOOR);
    SZephDoorModelEntity noDoor = Door(kyWorld_GetModel(m_SubLevel->GetKyrrexWorld(), 0));
    m_Doors.push_back(noDoor); // a record whose model is no door
    SZephDoorModelEntity entity = Door(Lift());
    entity.m_KeyName = "12";
    // The address is taken before AddDoor() appends another record. It stays valid because
    // appending to a deque does not move the elements already in it.
    entity.m_LinkedDoor = &m_Doors.back();
    CZephDoorModel* door = AddDoor(entity);
    EXPECT_EQ(door->GetKeyName(), "");
    Step({door}, 30);
    EXPECT_NE(ErrorLog().find("LinkedDoor is no door"), std::string::npos);
    EXPECT_EQ(door->GetDoorState(), DOOR_OPEN) << "the link is ignored, the door works";

    // The same entity becomes a second door, now with a real key name. The complaint about door
    // type 0 with a key is expected right after creation, before any frame.
    entity.m_KeyName = "GoldKey";
    entity.m_DoorType = 0;
    entity.m_LinkedDoor = nullptr;
    entity.m_Name = "Vault";
    CZephDoorModel* vault = AddDoor(entity);
    EXPECT_NE(ErrorLog().find("DoorType 0 shouldn't need key because it won't give clues."),
              std::string::npos);
    vault->OnCommand("Reset", nullptr, {});
    // The vault keeps the range and touch setting of the first door. An unlocked door is already
    // DOOR_OPENING two frames after the player comes near, so five frames are enough to see that
    // this one stays shut.
    Step({vault}, 5);
    EXPECT_EQ(vault->GetDoorState(), DOOR_CLOSED) << "the player has no key";
}

// An elevator on the lift whose doors are both one door on the room's model.
class ZephElevatorModelTest : public ZephDoorModelTest
{
protected:
    // Takes the door records, not the door models; the elevator gets the same record twice when
    // one door serves both ends.
    SZephElevatorModelEntity Elevator(const SZephDoorModelEntity* a_Begin, const SZephDoorModelEntity* a_End)
    {
        SZephElevatorModelEntity entity{};
        entity.m_Origin = {0.0f, -96.0f, 64.0f};
        entity.m_Name = "Lift";
        entity.m_DoorAtBegin = a_Begin;
        entity.m_DoorAtEnd = a_End;
        entity.m_Model = Lift();
        entity.m_ElevatorType = 1;
        return entity;
    }
    // The record is copied into the one member m_Elevator, and the elevator is created from its
    // address. A second call overwrites the record of the first, so a test can have one elevator
    // at a time.
    CZephElevatorModel* AddElevator(const SZephElevatorModelEntity& a_Entity)
    {
        m_Elevator = a_Entity;
        return Add<CZephElevatorModel>(CZephElevatorModel::CreateFromEntity(&m_Elevator));
    }
    SZephElevatorModelEntity m_Elevator{};
};

TEST_F(ZephElevatorModelTest, AnElevatorWithoutDoorsIsDisabled)
{
    EnterRoom(LiftPath({0.0f, 1.0f}, RISING), FAR_CORNER);
    CZephElevatorModel* elevator = AddElevator(Elevator(nullptr, nullptr));
    EXPECT_FALSE(elevator->GetEnabled());
    EXPECT_NE(ErrorLog().find("DoorAtBegin of elevator"), std::string::npos);
    EXPECT_NE(ErrorLog().find("Init() failed"), std::string::npos);
    // Nothing is checked after this call: it is enough that an elevator whose setup failed can
    // still be touched by the player.
    elevator->OnCollide(m_Player);
}

TEST_F(ZephElevatorModelTest, ThePlayerOnTheElevatorSendsItAndAnInvalidTypeMovesSilently)
{
    struct SCase
    {
        int Type;
        bool Sound;
    };
    // The valid type comes first, so its pass looks for the error text before the invalid type has
    // had a chance to log it.
    for (const SCase& c : {SCase{1, true}, SCase{3, false}})
    {
        SCOPED_TRACE(c.Type);
        // The player stands inside the lift block, so he touches it every frame.
        EnterRoom(LiftPath({0.0f, 1.0f}, {{0.0f, -96.0f, 56.0f}, {0.0f, -96.0f, 60.0f}}),
                  {0.0f, FLOOR_Y, 64.0f});
        // The records of the pass before may go now, because that pass left its sub level at its
        // end.
        m_Doors.clear();
        m_Doors.push_back(Door(kyWorld_GetModel(m_SubLevel->GetKyrrexWorld(), 0)));
        // With no range and no opening on touch, the player standing here gives the door no reason
        // to open by itself.
        m_Doors.back().m_OpenRange = 0.0f;
        m_Doors.back().m_OpenOnTouch = 0;
        CZephDoorModel* door = Add<CZephDoorModel>(CZephDoorModel::CreateFromEntity(&m_Doors.back()));
        // The door is created before the elevator that names its record, and the same record
        // stands for both ends.
        SZephElevatorModelEntity entity = Elevator(&m_Doors.back(), &m_Doors.back());
        entity.m_ElevatorType = c.Type;
        entity.m_WaitTime = 0.2f;
        CZephElevatorModel* elevator = AddElevator(entity);
        elevator->MoveToTime(0.0f); // where the world file puts the lift
        // It rests for more than 200 ms first, then leaves and starts its sound.
        Step({door, elevator}, 7);
        EXPECT_EQ(elevator->GetElevatorState(), ES_START_TO_END);
        // One more frame separates the leaving state from the moving state, and the sound is
        // expected from that very frame on.
        Step({door, elevator}, 1);
        EXPECT_EQ(elevator->GetElevatorState(), ES_MOVING_TO_END);
        EXPECT_EQ(elevator->GetMovingSound().IsNotNull(), c.Sound);
        EXPECT_EQ(ErrorLog().find("Elevator Lift#") != std::string::npos, !c.Sound);
        // Runs until the lift arrives, with 60 frames as the limit so that an elevator that gets
        // stuck fails the check below instead of looping forever.
        for (int frame = 0; frame < 60 && elevator->GetElevatorState() != ES_AT_END; ++frame)
            Step({door, elevator}, 1);
        EXPECT_EQ(elevator->GetElevatorState(), ES_AT_END);
        EXPECT_TRUE(elevator->GetMovingSound().IsNull());
        EXPECT_EQ(LiftOffset().Z, 60.0f);
        // Each pass enters its own room, so the old one is left and its pointer cleared before the
        // next EnterRoom().
        m_SubLevel->Exit();
        m_SubLevel = nullptr;
    }
}
} // namespace
} // namespace zeph_model_test
