// The demo room's entities, which every level of the adventure starts from, and the
// settings that name the levels.
#include "DemoContent.h"

#include "PathPoints.h"
#include "WorldFiles.h"

namespace democontent
{
namespace
{
using worldfiles::Entity;

// A square of way points about the room's lift, the flying enemies' round.
std::vector<worldfiles::PathPoint> PathPoints()
{
    return {{"Path1", {-96, -96, 8}, 0, 0, {"Path2", "Path4"}},
            {"Path2", {96, -96, 8}, 0, 0, {"Path1", "Path3"}},
            {"Path3", {96, 96, 8}, 0, 0, {"Path2", "Path4"}},
            {"Path4", {-96, 96, 8}, 0, 0, {"Path3", "Path1"}}};
}

void Append(std::vector<Entity>& a_To, std::vector<Entity> a_Entities)
{
    for (Entity& entity : a_Entities)
        a_To.push_back(std::move(entity));
}
} // namespace

std::vector<Entity> DemoRoomEntities(const char* a_PlayerOrigin,
                                     const std::vector<worldfiles::PathPoint>& a_MorePoints)
{
    std::vector<Entity> entities = {
        {{"classname", "worldspawn"}},
        worldfiles::Typedef(
            "PlayerStart",
            {{"origin", "point"}, {"spawnflags", "int"}, {"angle", "float"}, {"Version1011", "int"}}),
        worldfiles::WorldTypedef(),
        {{"classname", "PlayerStart"},
         {"origin", a_PlayerOrigin},
         {"spawnflags", "0"},
         {"angle", "0"},
         {"Version1011", "1011"}},
        {{"classname", "World"}, {"origin", "0 0 64"}, {"name", "World"}},
    };
    std::vector<worldfiles::PathPoint> points = PathPoints();
    for (const std::vector<worldfiles::PathPoint>& more : {DemoDoorPathPoints(), a_MorePoints})
        points.insert(points.end(), more.begin(), more.end());
    Append(entities, worldfiles::PathPointEntities(points, 1));
    return entities;
}

std::vector<Entity> DemoFurnitureEntities()
{
    std::vector<Entity> entities = DemoModelEntities();
    for (std::vector<Entity> (*part)() :
         {EffectEntities, EffectObjectEntities, DemoPlacedActorEntities, DemoItemEntities, DemoShowEntities})
        Append(entities, part());
    return entities;
}

bool WriteSettings()
{
    static const char GAME_INI[] = "[General]\r\n"
                                   "NrLevels=1\r\n"
                                   "Language=NL\r\n"
                                   "\r\n"
                                   "[Level1]\r\n"
                                   "NrSubLevels=5\r\n"
                                   "\r\n"
                                   "[Run]\r\n"
                                   "PlayerNumber=1\r\n"
                                   "StartLevelNumber=1\r\n"
                                   "StartSubLevelNumber=1\r\n"
                                   "StartSubSubLevelNumber=1\r\n"
                                   "\r\n"
                                   "[Player]\r\n"
                                   "DetectionRange=400\r\n";
    return WriteGameFile(".\\Settings\\GAME.INI", std::string(GAME_INI));
}
} // namespace democontent
