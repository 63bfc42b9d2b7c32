// The world models of the demo level: a door whose path points it links and unlinks, an
// elevator between a low and a high door, a button on the wall, a trigger volume and an ooze pool.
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
constexpr int MODEL_TRIGGER = 7;
// Contents of the trigger volume: neither solid nor water.
constexpr int32_t TRIGGER_CONTENTS = 8;
// Contents of the ooze pool the hero wades through: it hurts while stood in.
constexpr int32_t OOZE_CONTENTS = 0x20000;
} // namespace

std::vector<worldfiles::Block> DemoModelBlocks()
{
    return {
        {{64, -128, 100}, {112, -48, 108}, Rise(80, 1)},
        {{-112, -128, 40}, {-64, -120, 88}, Rise(96, 2)},
        {{-112, -120, 88}, {-64, -72, 92}, Rise(48, 1)},
        {{-112, -24, 88}, {-64, 24, 92}, Rise(48, 1)},
        {{120, -100, 30}, {127, -92, 38}, worldfiles::ModelPath({0, 0.25f}, {{0, 0, 0}, {4, 0, 0}})},
        {{-20, -128, 100}, {20, -80, 127}, "", TRIGGER_CONTENTS},
        // Model 8: a shallow pool across the hero's way from its start along -z, past the
        // money bag.
        {{-64, -128, 8}, {64, -122, 60}, "", OOZE_CONTENTS},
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
    const std::vector<std::pair<std::string, std::string>> door = {{"doortype", "1"},
                                                                   {"openontouch", "1"},
                                                                   {"stayopentime", "2"},
                                                                   {"openrange", "48"},
                                                                   {"enabled", "1"}};
    Append(entities, worldfiles::ModelEntities("DoorModel", "Door1", MODEL_DOOR, {88, -88, 104}, door));
    Append(entities, worldfiles::ModelEntities("DoorModel", "LowDoor", MODEL_LOW_DOOR, {-88, -96, 90}, door));
    Append(entities, worldfiles::ModelEntities("DoorModel", "HighDoor", MODEL_HIGH_DOOR, {-88, 0, 90}, door));
    Append(
        entities,
        worldfiles::ModelEntities(
            "ElevatorModel", "Lift", MODEL_ELEVATOR, {-88, -124, 64},
            {{"doorbegin", "LowDoor"}, {"doorend", "HighDoor"}, {"elevatortype", "1"}, {"waittime", "1"}}));
    Append(entities,
           worldfiles::ModelEntities(
               "ButtonModel", "Switch1", MODEL_BUTTON, {124, -96, 34},
               {{"buttontype", "1"}, {"enabled", "1"}, {"switchontouch", "1"}, {"switchonhit", "1"}}));
    Append(entities,
           worldfiles::ModelEntities("Trigger", "Alarm", MODEL_TRIGGER, {0, -104, 114}, {{"enabled", "1"}}));
    return entities;
}
} // namespace democontent
