#pragma once
// The parts that the adventure's levels are made of: a furnished demo room, and the
// volumes, items and enemies that each level places in it.

#include "DemoContent.h"

#include <string>
#include <vector>

namespace democontent
{
// One level as it is written: the blocks after the room's lift (models 2 on), the
// entities, and the exits' volumes among the blocks.
struct SDemoLevel
{
    std::vector<worldfiles::Block> Blocks;
    std::vector<worldfiles::Entity> Entities;
    std::vector<worldfiles::Block> Exits;
};

// The adventure's room: long along z, from the wall at the high end, far enough behind the
// hero's start for the camera that stands behind and above him, to the exit by the far wall.
const worldfiles::Vec3 ADVENTURE_ROOM_MINS = {-128, -128, -320};
const worldfiles::Vec3 ADVENTURE_ROOM_MAXS = {128, 128, 240};

// The demo room with the player on the floor at a_PlayerOrigin, the furniture of
// DemoFurnitureEntities (models 2 on), the save place and the teleporter with the triggers
// that the level script hears, and a_MorePoints. The teleporter takes the hero to the floor
// in the middle of the room, before the far part, unless a_TeleporterEnd says where.
const worldfiles::Vec3 DEMO_TELEPORTER_END = {0, -128, -60};
SDemoLevel DemoFurnishedLevel(const char* a_PlayerOrigin,
                              const std::vector<worldfiles::PathPoint>& a_MorePoints,
                              const worldfiles::Vec3& a_TeleporterEnd = DEMO_TELEPORTER_END);
// The way points "Floor1" to "Floor6" a little above the floor across the far part of the
// room, each linked to its neighbours: the walking enemies' round.
std::vector<worldfiles::PathPoint> DemoFloorPoints();
// The way points "Path1" to "Path4": a square across the far part of the room, the flying
// enemies' round.
std::vector<worldfiles::PathPoint> DemoFlyingPoints();
// Adds a_Block as the level's next model; answers its model number.
int AddModel(SDemoLevel& a_Level, const worldfiles::Block& a_Block);
// A volume (the next model, unseen) of the trigger class a_Class ("Trigger",
// "CameraTrigger") with a_Values after its name, model and origin.
void AddVolume(SDemoLevel& a_Level, const std::string& a_Class, const std::string& a_Name,
               const worldfiles::Vec3& a_Mins, const worldfiles::Vec3& a_Maxs,
               const std::vector<std::pair<std::string, std::string>>& a_Values);
// The level's end: a trigger volume whose entering asks for the next sub level. It must
// span the room across at its far wall (see WriteDemoLevel).
void AddExit(SDemoLevel& a_Level, const worldfiles::Vec3& a_Mins, const worldfiles::Vec3& a_Maxs);
// A pick-up item of the item class a_Class ("ItemCoin", "ItemHart", ...); a_Size 0 for
// the classes without sizes.
void AddItem(SDemoLevel& a_Level, const std::string& a_Class, const std::string& a_Name,
             const worldfiles::Vec3& a_Origin, int a_Size = 0);
// A "MovingEnemy" of a_Type and a_SubType that starts on a_Start, looking along a_Direction.
void AddMovingEnemy(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::PathPoint& a_Start,
                    int a_Type, int a_SubType, float a_Direction = 0.0f);
// A "StandingEnemy" of a_Type at a_Origin.
void AddStandingEnemy(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Origin,
                      int a_Type, float a_Direction);
// The room with the lift and the level's blocks, the textured room of DemoAnimatedRoom
// when a_Animated, with the entities, each class declared once, written to a_FileName.
// False, and nothing written, when the level has no exit or one that does not span the
// room at its far wall: the hero must pass the whole level before he leaves it.
bool WriteDemoLevel(const std::string& a_FileName, const SDemoLevel& a_Level, bool a_Animated);
} // namespace democontent
