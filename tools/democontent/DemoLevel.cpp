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

// The room's entities with the player starting on the floor at a_PlayerOrigin, with
// the world models, their door path points and the effect objects when asked.
std::vector<Entity> LevelEntities(const char* a_PlayerOrigin, bool a_WithModels)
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
    if (a_WithModels)
        for (const worldfiles::PathPoint& point : DemoDoorPathPoints())
            points.push_back(point);
    for (Entity& entity : worldfiles::PathPointEntities(points, 1))
        entities.push_back(std::move(entity));
    if (a_WithModels)
    {
        for (Entity& entity : DemoModelEntities())
            entities.push_back(std::move(entity));
        for (Entity& entity : EffectEntities())
            entities.push_back(std::move(entity));
        for (Entity& entity : EffectObjectEntities())
            entities.push_back(std::move(entity));
        for (Entity& entity : DemoPlacedActorEntities())
            entities.push_back(std::move(entity));
        for (Entity& entity : DemoItemEntities())
            entities.push_back(std::move(entity));
        for (Entity& entity : DemoScriptEntities())
            entities.push_back(std::move(entity));
        for (Entity& entity : DemoShowEntities())
            entities.push_back(std::move(entity));
    }
    return entities;
}

bool WriteRoom(const std::string& a_Name, worldfiles::World a_World, const char* a_PlayerOrigin,
               bool a_WithModels)
{
    a_World.EntData = worldfiles::WriteEntities(LevelEntities(a_PlayerOrigin, a_WithModels));
    return WriteGameFile(a_Name, worldfiles::WriteWorld(a_World));
}
} // namespace

bool WriteLevel()
{
    // On the floor by the wall at the high z end, looking along -z across the room. The
    // room's own lift stays model 1, with its motion; Level1_1 adds the world models and the
    // effects.
    std::vector<worldfiles::Block> blocks = {
        {{-32, -32, 0}, {32, 32, 16}, worldfiles::BoxRoom().Motions.front().Bytes}};
    for (const worldfiles::Block& block : DemoModelBlocks())
        blocks.push_back(block);
    std::vector<Entity> second = LevelEntities("48 -128 112", false);
    for (Entity& entity : DemoEnemyEntities())
        second.push_back(std::move(entity));
    return WriteRoom(".\\Levels\\Level1_1.bsp", worldfiles::BoxRoomWith(blocks), "0 -128 112", true) &&
           WriteGameFile(".\\Levels\\Level1_2.bsp",
                         worldfiles::WriteWorld(DemoAnimatedRoom(std::move(second))));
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
