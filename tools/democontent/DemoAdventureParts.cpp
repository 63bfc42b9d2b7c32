// The parts that the adventure's levels are made of: the furnished room with its save
// place and teleporter, the walkers' and fliers' way points, the volumes, items and enemies.
#include "DemoAdventure.h"
#include "DemoLevelObjects.h"
#include "DemoRoomLooks.h"

#include "EffectEntities.h"
#include "ModelEntities.h"
#include "PathPoints.h"

#include <algorithm>
#include <cstdio>

namespace democontent
{
namespace
{
using worldfiles::Entity;
using worldfiles::Vec3;

// World model 1 is the room's own lift.
constexpr int FIRST_BLOCK_MODEL = 2;
// Eight units above the floor at -128.
constexpr float FLOOR_POINT_Y = -120.0f;
constexpr float FLOOR_POINT_Z = -180.0f;
// With the spacing of 40 in DemoFloorPoints, six points run from x -100 to 100, inside walls at
// -128 and 128. More points would need a smaller step.
constexpr int NR_FLOOR_POINTS = 6;
// The flying square's plane across the room.
constexpr float FLYING_Z = -200.0f;
// The teleporter on the floor right of the start.
const Vec3 TELEPORTER = {96, -128, 48};
// How far an exit may reach from the far wall toward the hero's start.
constexpr float EXIT_DEPTH = 32.0f;

// From wall to wall across the room, and from the far wall no further than EXIT_DEPTH.
bool SpansTheFarWall(const worldfiles::Block& a_Exit)
{
    // One unit of slack is left at the walls. For the adventure's room this asks for x from -127
    // or less to 127 or more, and z from -319 or less to at most -288. Height is not checked, so a
    // low strip passes although the hero might jump it.
    return a_Exit.Mins.X <= ADVENTURE_ROOM_MINS.X + 1 && a_Exit.Maxs.X >= ADVENTURE_ROOM_MAXS.X - 1 &&
           a_Exit.Mins.Z <= ADVENTURE_ROOM_MINS.Z + 1 && a_Exit.Maxs.Z <= ADVENTURE_ROOM_MINS.Z + EXIT_DEPTH;
}

// Three numbers with spaces between, the form of an "origin" value. std::to_string writes six
// decimals, so 96 becomes "96.000000".
std::string Text(const Vec3& a_Point)
{
    return std::to_string(a_Point.X) + " " + std::to_string(a_Point.Y) + " " + std::to_string(a_Point.Z);
}

std::string Text(float a_Value)
{
    return std::to_string(a_Value);
}

// Keeps the order of a_Entities, so a declaration that comes before its entity stays before it.
void Append(std::vector<Entity>& a_To, const std::vector<Entity>& a_Entities)
{
    a_To.insert(a_To.end(), a_Entities.begin(), a_Entities.end());
}

// Names the type of each key a TeleporterFX may carry. It has room for four emitters, of which
// AddTeleporter fills two.
Entity TeleporterTypedef()
{
    return worldfiles::Typedef("TeleporterFX", {{"origin", "point"},
                                                {"name", "string"},
                                                {"group", "string"},
                                                {"enabled", "int"},
                                                {"radiustime", "float"},
                                                {"unread1", "int"},
                                                {"unread2", "int"},
                                                {"emitter1", "TargetPoint"},
                                                {"emitter2", "TargetPoint"},
                                                {"emitter3", "TargetPoint"},
                                                {"emitter4", "TargetPoint"}});
}

// A teleporter at a_Origin on the floor with two emitter points beside it; a pad of the
// teleporter's name followed by "Pad" around it; its end point a_Name + "Einde" at a_End.
void AddTeleporter(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Origin, const Vec3& a_End)
{
    a_Level.Entities.push_back(worldfiles::TargetPointTypedef());
    Entity teleporter = {{"classname", "TeleporterFX"}, {"%Name%", a_Name}, {"name", a_Name},
                         {"origin", Text(a_Origin)},    {"enabled", "1"},   {"radiustime", "2"}};
    // The emitters stand 20 units to either side: for x 96 at 76 and 116. The name given to each
    // point must equal the value under "emitter1" or "emitter2", as the link is by name only.
    for (int side = 0; side < 2; ++side)
    {
        const std::string emitter = a_Name + "Emitter" + std::to_string(side + 1);
        const Vec3 at = {a_Origin.X + (side == 0 ? -20.0f : 20.0f), a_Origin.Y, a_Origin.Z};
        a_Level.Entities.push_back({{"classname", "TargetPoint"}, {"%Name%", emitter}, {"origin", Text(at)}});
        teleporter.emplace_back("emitter" + std::to_string(side + 1), emitter);
    }
    a_Level.Entities.push_back(TeleporterTypedef());
    a_Level.Entities.push_back(teleporter);
    // The pad reaches 16 units to each side and 32 up, so the emitters stand just outside it. This
    // also adds a block and so takes a model number.
    AddVolume(a_Level, "Trigger", a_Name + "Pad", {a_Origin.X - 16, a_Origin.Y, a_Origin.Z - 16},
              {a_Origin.X + 16, a_Origin.Y + 32, a_Origin.Z + 16}, {{"enabled", "1"}});
    AddEndPoint(a_Level, a_Name + "Einde", a_End);
}
} // namespace

// Puts the furniture's blocks first, since its entities count on models 2 on; the teleporter's pad
// and what the caller adds later take the numbers after them. Adding a volume before
// DemoModelBlocks would make the furniture point at the wrong models.
SDemoLevel DemoFurnishedLevel(const char* a_PlayerOrigin,
                              const std::vector<worldfiles::PathPoint>& a_MorePoints,
                              const Vec3& a_TeleporterEnd)
{
    SDemoLevel level;
    // This assignment replaces the whole list, so it has to come before anything that calls
    // AddModel.
    level.Blocks = DemoModelBlocks();
    level.Entities = DemoRoomEntities(a_PlayerOrigin, a_MorePoints);
    Append(level.Entities, DemoFurnitureEntities());
    Append(level.Entities, DemoScriptEntities());
    AddEndPoint(level, DEMO_SAVE_PLACE, DemoSavePlace());
    AddOozeRipples(level, "OozeRipples", {72, -122, -120});
    AddTeleporter(level, "Poort", TELEPORTER, a_TeleporterEnd);
    return level;
}

// Builds a chain, not a ring: Floor1 links only to Floor2 and Floor6 only to Floor5, while the
// four between link both ways.
std::vector<worldfiles::PathPoint> DemoFloorPoints()
{
    std::vector<worldfiles::PathPoint> points;
    // Turns an index from 0 into a name from 1. Points and links both use it, so the names cannot
    // drift apart.
    const auto name = [](int a_Index) { return "Floor" + std::to_string(a_Index + 1); };
    for (int i = 0; i < NR_FLOOR_POINTS; ++i)
    {
        worldfiles::PathPoint point;
        point.Name = name(i);
        // The points lie 40 apart on one line across the room: i = 0 gives x -100, i = 5 gives
        // 100.
        point.Origin = {-100.0f + 40.0f * static_cast<float>(i), FLOOR_POINT_Y, FLOOR_POINT_Z};
        if (i > 0)
            point.Links.push_back(name(i - 1));
        if (i + 1 < NR_FLOOR_POINTS)
            point.Links.push_back(name(i + 1));
        points.push_back(point);
    }
    return points;
}

// A closed ring standing upright at one z: each corner links to the two beside it, and each link
// exists in both directions.
std::vector<worldfiles::PathPoint> DemoFlyingPoints()
{
    return {{"Path1", {-96, -96, FLYING_Z}, 0, 0, {"Path2", "Path4"}},
            {"Path2", {96, -96, FLYING_Z}, 0, 0, {"Path1", "Path3"}},
            {"Path3", {96, 96, FLYING_Z}, 0, 0, {"Path2", "Path4"}},
            {"Path4", {-96, 96, FLYING_Z}, 0, 0, {"Path3", "Path1"}}};
}

// The number follows from the block's place: the first block is model 2, so a sixth gets 2 + 6 - 1
// = 7. Entities keep these numbers as values, so blocks may only be added at the end, never
// removed or moved.
int AddModel(SDemoLevel& a_Level, const worldfiles::Block& a_Block)
{
    a_Level.Blocks.push_back(a_Block);
    return FIRST_BLOCK_MODEL + static_cast<int>(a_Level.Blocks.size()) - 1;
}

void AddVolume(SDemoLevel& a_Level, const std::string& a_Class, const std::string& a_Name, const Vec3& a_Mins,
               const Vec3& a_Maxs, const std::vector<std::pair<std::string, std::string>>& a_Values)
{
    // BlockFaces::None leaves the volume without drawn faces, and the trigger contents take the
    // place of the default ones.
    const int model =
        AddModel(a_Level, {a_Mins, a_Maxs, "", DEMO_TRIGGER_CONTENTS, worldfiles::BlockFaces::None});
    // The entity's origin is the middle of the box: the exit from (-127, -128, -319) to (127, -96,
    // -288) gets (0, -112, -303.5).
    const Vec3 centre = {(a_Mins.X + a_Maxs.X) / 2, (a_Mins.Y + a_Maxs.Y) / 2, (a_Mins.Z + a_Maxs.Z) / 2};
    // Added again with every volume; WriteDemoLevel passes the list of a plain room through
    // DeclaredOnce.
    Append(a_Level.Entities, worldfiles::ModelTypedefs());
    Append(a_Level.Entities, worldfiles::ModelEntities(a_Class, a_Name, model, centre, a_Values));
}

void AddExit(SDemoLevel& a_Level, const Vec3& a_Mins, const Vec3& a_Maxs)
{
    AddVolume(a_Level, "Trigger", "Exit", a_Mins, a_Maxs, {{"sublevel", "next"}, {"enabled", "1"}});
    // Copies the block that AddVolume has just added, so nothing may be added between the two
    // lines. The copy serves the check in WriteDemoLevel; the volume itself is written from
    // Blocks.
    a_Level.Exits.push_back(a_Level.Blocks.back());
}

// Unlike the enemies, an item brings no declaration of its class along.
void AddItem(SDemoLevel& a_Level, const std::string& a_Class, const std::string& a_Name, const Vec3& a_Origin,
             int a_Size)
{
    Entity item = {{"classname", a_Class}, {"%Name%", a_Name}, {"name", a_Name}, {"origin", Text(a_Origin)}};
    // For size 0 the key is left out altogether rather than written as "0".
    if (a_Size > 0)
        item.emplace_back("size", std::to_string(a_Size));
    a_Level.Entities.push_back(item);
}

// Takes the origin from the way point and refers to the point by name. The point itself is not
// added here, so the level's entities must hold it already or get it elsewhere.
void AddMovingEnemy(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::PathPoint& a_Start,
                    int a_Type, int a_SubType, float a_Direction)
{
    a_Level.Entities.push_back(DemoMovingEnemyTypedef());
    a_Level.Entities.push_back({{"classname", "MovingEnemy"},
                                {"%Name%", a_Name},
                                {"name", a_Name},
                                {"origin", Text(a_Start.Origin)},
                                {"startpoint", a_Start.Name},
                                {"direction", Text(a_Direction)},
                                {"enabled", "1"},
                                {"scale", "1"},
                                {"type", std::to_string(a_Type)},
                                {"subtype", std::to_string(a_SubType)}});
}

// Has no start point and no subtype: the enemy stays tied to a_Origin, which the caller puts on
// the floor itself.
void AddStandingEnemy(SDemoLevel& a_Level, const std::string& a_Name, const Vec3& a_Origin, int a_Type,
                      float a_Direction)
{
    a_Level.Entities.push_back(DemoStandingEnemyTypedef());
    a_Level.Entities.push_back({{"classname", "StandingEnemy"},
                                {"%Name%", a_Name},
                                {"name", a_Name},
                                {"origin", Text(a_Origin)},
                                {"direction", Text(a_Direction)},
                                {"enabled", "1"},
                                {"scale", "1"},
                                {"type", std::to_string(a_Type)}});
}

bool WriteDemoLevel(const std::string& a_FileName, const SDemoLevel& a_Level, bool a_Animated)
{
    // Comes before any building, so a refused level leaves no file. The test for an empty list is
    // needed because all_of answers true when there is nothing to check.
    if (a_Level.Exits.empty() || !std::all_of(a_Level.Exits.begin(), a_Level.Exits.end(), SpansTheFarWall))
    {
        std::fprintf(stderr, "democontent: %s needs an exit across the room at its far wall\n",
                     a_FileName.c_str());
        return false;
    }
    // The lift has to be the first block: it becomes model 1, and the level's blocks follow from
    // model 2, as AddModel has counted them.
    std::vector<worldfiles::Block> blocks = {
        {{-32, -32, 0}, {32, 32, 16}, worldfiles::BoxRoom().Motions.front().Bytes}};
    blocks.insert(blocks.end(), a_Level.Blocks.begin(), a_Level.Blocks.end());
    // The animated room takes the entities along while it is built; the plain room gets only
    // blocks and bounds, so its entity text is set in the next step.
    worldfiles::World world = a_Animated
                                  ? DemoAnimatedRoom(blocks, a_Level.Entities)
                                  : worldfiles::BoxRoomWith(blocks, ADVENTURE_ROOM_MINS, ADVENTURE_ROOM_MAXS);
    if (!a_Animated)
        world.EntData = worldfiles::WriteEntities(worldfiles::DeclaredOnce(a_Level.Entities));
    // The look is found by the file's name; a level without one is written undressed. Dressing
    // changes the finished world, so it stands between the building and the writing.
    if (const std::optional<SRoomLook> look = RoomLookOf(a_FileName))
        DressRoom(world, a_Level.Entities, *look);
    return WriteGameFile(a_FileName, worldfiles::WriteWorld(world));
}
} // namespace democontent
