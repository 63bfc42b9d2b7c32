// The world models of the demo level: a door whose path points it links and unlinks, an
// elevator between a low and a high door up to a ledge, a button above the ledge that opens
// a vault, the save point's trigger volume and an ooze pool.
#include "DemoContent.h"

#include "ModelEntities.h"

namespace democontent
{
namespace
{
using worldfiles::Entity;
using worldfiles::Vec3;

// Doors and the elevator rise along Y; the button is pushed into the wall.
std::string Rise(float a_Height, float a_Seconds)
{
    return worldfiles::ModelPath({0, a_Seconds}, {{0, 0, 0}, {0, a_Height, 0}});
}

void Append(std::vector<Entity>& a_To, const std::vector<Entity>& a_Entities)
{
    a_To.insert(a_To.end(), a_Entities.begin(), a_Entities.end());
}

// World model numbers of the blocks below; model 1 is the room's lift.
constexpr int MODEL_DOOR = 2;
constexpr int MODEL_ELEVATOR = 3;
constexpr int MODEL_LOW_DOOR = 4;
constexpr int MODEL_HIGH_DOOR = 5;
constexpr int MODEL_BUTTON = 6;
constexpr int MODEL_SAVE_SPOT = 7;
constexpr int MODEL_VAULT = 10;
// Contents of the ooze pool: it hurts while stood in.
constexpr int32_t OOZE_CONTENTS = 0x20000;

// Door values: a_OnApproach doors open when the hero comes near, the others only on a
// command (the elevator's own doors, which stay shut in the wall, and the vault).
std::vector<std::pair<std::string, std::string>> DoorValues(bool a_OnApproach, const char* a_StayOpen,
                                                            const char* a_Type)
{
    return {{"doortype", a_Type},
            {"openontouch", a_OnApproach ? "1" : "0"},
            {"stayopentime", a_StayOpen},
            {"openrange", a_OnApproach ? "48" : "0"},
            {"enabled", "1"}};
}
} // namespace

std::vector<worldfiles::Block> DemoModelBlocks()
{
    return {
        // The door rises clear of the hero's head in the time a running hero takes from its
        // open range to its panel.
        {{64, -128, 100}, {112, -48, 108}, Rise(80, 0.25f)},
        // The elevator's platform by the left wall rises to the ledge behind it; its doors
        // are shut panels behind the wall's face, so that it starts when the hero stands on
        // it and nothing juts out over it to catch him as he rides it beside the wall. The
        // platform is a low step: a hero who walks at it from close by is on it before his
        // touch has set it moving.
        {{-112, -128, 40}, {-64, -126, 88}, Rise(98, 2)},
        {{-133, -128, 50}, {-129, -100, 62}, Rise(24, 1)},
        {{-133, -32, 50}, {-129, -4, 62}, Rise(24, 1)},
        // The button on the wall above the ledge, within reach of a hero standing on it.
        {{-128, -12, 8}, {-116, 0, 20}, worldfiles::ModelPath({0, 0.25f}, {{0, 0, 0}, {-4, 0, 0}})},
        // Around the save point: the hero who walks in switches it on.
        {{-52, -128, 54}, {-20, -80, 86}, "", DEMO_TRIGGER_CONTENTS, worldfiles::BlockFaces::None},
        // A shallow pool of ooze off the way, by the right wall: only its surface is seen.
        {{24, -128, -210}, {120, -122, -30}, "", OOZE_CONTENTS, worldfiles::BlockFaces::Top, "Ooze"},
        // The ledge behind the elevator.
        {{-128, -128, -8}, {-64, -28, 40}, ""},
        // The vault that the button opens: a lid over a large money bag, past the teleporter's
        // pad, which rises clear of the hero's head.
        {{88, -128, -24}, {120, -96, 8}, Rise(96, 1)},
    };
}

std::vector<worldfiles::PathPoint> DemoDoorPathPoints()
{
    const std::string door = worldfiles::WorldModelName("Door1");
    return {{"DoorFront", {88, -100, 80}, 1, 0, {"DoorBack"}, door},
            {"DoorBack", {88, -100, 124}, 1, 0, {"DoorFront"}, door}};
}

std::vector<Entity> DemoModelEntities()
{
    std::vector<Entity> entities = worldfiles::ModelTypedefs();
    Append(entities, worldfiles::ModelEntities("DoorModel", "Door1", MODEL_DOOR, {88, -88, 104},
                                               DoorValues(true, "2", "1")));
    Append(entities, worldfiles::ModelEntities("DoorModel", "LowDoor", MODEL_LOW_DOOR, {-131, -114, 56},
                                               DoorValues(false, "2", "1")));
    Append(entities, worldfiles::ModelEntities("DoorModel", "HighDoor", MODEL_HIGH_DOOR, {-131, -18, 56},
                                               DoorValues(false, "2", "1")));
    Append(entities, worldfiles::ModelEntities("DoorModel", "Kluis", MODEL_VAULT, {104, -112, -8},
                                               DoorValues(false, "-1", "3")));
    Append(
        entities,
        worldfiles::ModelEntities(
            "ElevatorModel", "Lift", MODEL_ELEVATOR, {-88, -127, 64},
            {{"doorbegin", "LowDoor"}, {"doorend", "HighDoor"}, {"elevatortype", "1"}, {"waittime", "2"}}));
    Append(entities, worldfiles::ModelEntities("ButtonModel", "Switch1", MODEL_BUTTON, {-122, -6, 14},
                                               {{"buttontype", "1"},
                                                {"enabled", "1"},
                                                {"switchontouch", "1"},
                                                {"switchonhit", "1"},
                                                {"switchrange", "40"}}));
    Append(entities, worldfiles::ModelEntities("Trigger", "SaveSpot", MODEL_SAVE_SPOT, {-36, -104, 70},
                                               {{"enabled", "1"}}));
    return entities;
}
} // namespace democontent
