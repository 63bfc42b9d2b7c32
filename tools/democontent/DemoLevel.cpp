// The demo level and the settings that name it.
#include "DemoContent.h"

#include "PathPoints.h"
#include "WorldFiles.h"

namespace democontent
{
namespace
{
using worldfiles::Entity;

// A walking graph around the room's lift, a little above the floor.
std::vector<worldfiles::PathPoint> PathPoints()
{
    return {{"Path1", {-96, -96, 8}, 0, 0, {"Path2", "Path4"}},
            {"Path2", {96, -96, 8}, 0, 0, {"Path1", "Path3"}},
            {"Path3", {96, 96, 8}, 0, 0, {"Path2", "Path4"}},
            {"Path4", {-96, 96, 8}, 0, 0, {"Path3", "Path1"}}};
}

// The room's entities with the player starting on the floor at a_PlayerOrigin.
std::vector<Entity> LevelEntities(const char* a_PlayerOrigin)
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
    for (Entity& entity : worldfiles::PathPointEntities(PathPoints(), 1))
        entities.push_back(std::move(entity));
    for (Entity& entity : EffectObjectEntities())
        entities.push_back(std::move(entity));
    return entities;
}

bool WriteBoxRoom(const std::string& a_Name, const char* a_PlayerOrigin)
{
    worldfiles::World world = worldfiles::BoxRoom();
    world.EntData = worldfiles::WriteEntities(LevelEntities(a_PlayerOrigin));
    return WriteGameFile(a_Name, worldfiles::WriteWorld(world));
}
} // namespace

bool WriteLevel()
{
    // On the floor by the wall at the high z end, looking along -z across the room.
    return WriteBoxRoom(".\\Levels\\Level1_1.bsp", "0 -128 112") &&
           WriteBoxRoom(".\\Levels\\Level1_2.bsp", "48 -128 112");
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
                                   "StartSubSubLevelNumber=1\r\n";
    return WriteGameFile(".\\Settings\\GAME.INI", std::string(GAME_INI));
}
} // namespace democontent
