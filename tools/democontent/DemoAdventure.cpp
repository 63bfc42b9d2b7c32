// The adventure: Level1_1 to Level1_5, each the furnished demo room with its enemies,
// items, a teleporter and an exit trigger. The hero starts on the floor by the wall at
// the high z end, looking along -z; the exits lie on short ways from the start (along -x
// in Level1_1, whose way along -z leads into the ooze pool, along -z in the others), and
// the enemies keep to the far half of the room or fly about the lift.
#include "DemoAdventure.h"

namespace democontent
{
namespace
{
using worldfiles::PathPoint;
using worldfiles::Vec3;

// "MovingEnemy" types and subtypes of the kinds.
constexpr int SPIDER = 1;
constexpr int BAT = 2;
constexpr int GHOST = 3;
constexpr int ZOMBIE = 4;
constexpr int FROG = 5;
constexpr int SKELETON = 6;
constexpr int MUSHROOM_BRUTUS = 7;
constexpr int RAVI_VAVUVO = 8;
constexpr int WITCH = 9;
constexpr int GUARDIAN = 10;
constexpr int TOUCHER = 1;
constexpr int SHOOTER = 2;
constexpr int STRONG_SHOOTER = 3;
// "StandingEnemy" types.
constexpr int PLANT = 1;
constexpr int STONE_KNIGHT = 2;
constexpr int GARGOYLE = 3;
constexpr int JESTER_MAX = 4;
constexpr int DUNGEON_MAX = 5;
// Enemies look along +z, toward the hero's start.
constexpr float TOWARD_START = 3.0f;

const char* const START = "0 -128 112";
// The room's floor.
constexpr float FLOOR_Y = -128.0f;

// A pad on the floor across the way along -z from the start, before the ooze pool; low,
// so that it hides nothing of the room.
const Vec3 EXIT_MINS = {-64, -128, 72};
const Vec3 EXIT_MAXS = {96, -112, 96};

// The flying square about the lift.
PathPoint Flying(int a_Number)
{
    const float x = a_Number == 1 || a_Number == 4 ? -96.0f : 96.0f;
    const float y = a_Number <= 2 ? -96.0f : 96.0f;
    worldfiles::PathPoint point;
    point.Name = "Path" + std::to_string(a_Number);
    point.Origin = {x, y, 8};
    return point;
}

PathPoint Floor(int a_Number)
{
    return DemoFloorPoints()[static_cast<size_t>(a_Number - 1)];
}

// The floor itself below a floor point, where the standing enemies stand.
Vec3 OnFloorAt(int a_Number)
{
    const Vec3 point = Floor(a_Number).Origin;
    return {point.X, FLOOR_Y, point.Z};
}

// The opening level: the cut scene's script and timer, a bat about the lift; its exit
// in the corner left of the start.
bool WriteLevel1_1()
{
    SDemoLevel level = DemoFurnishedLevel(START, {});
    for (worldfiles::Entity& entity : DemoScriptEntities())
        level.Entities.push_back(std::move(entity));
    AddMovingEnemy(level, "Bat1", Flying(1), BAT, TOUCHER);
    AddTeleporter(level, "Poort", {96, -128, 48});
    AddExit(level, {-128, -128, 96}, {-72, -112, 128});
    return WriteDemoLevel(".\\Levels\\Level1_1.bsp", level, false);
}

// The animated room: a plant guards a corner, a zombie and a shooting bat go round the lift.
bool WriteLevel1_2()
{
    SDemoLevel level = DemoFurnishedLevel("48 -128 112", {});
    for (worldfiles::Entity& entity : DemoEnemyEntities())
        level.Entities.push_back(std::move(entity));
    AddMovingEnemy(level, "Bat1", Flying(1), BAT, SHOOTER);
    AddItem(level, "ItemHart", "Hart1", {-96, -128, 100});
    AddTeleporter(level, "Poort", {96, -128, 48});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_2.bsp", level, true);
}

// The ghosts' level: the first tier starts a little ahead of the hero, beyond the exit, low
// and off to the side, in the view of the camera behind the hero and its first target, on a
// way into the round about the lift, where the other two tiers and a bat fly; the spiders'
// three tiers hang at the ceiling above every other point of the floor's round.
bool WriteLevel1_3()
{
    std::vector<PathPoint> points = DemoFloorPoints();
    points.push_back({"GhostStart", {60, -104, 56}, 0, 0, {"Path1", "Path2"}});
    SDemoLevel level = DemoFurnishedLevel(START, points);
    // The spiders of tiers 1 and 2 touch, those of tier 3 shoot.
    for (int tier = 1; tier <= 3; ++tier)
        AddMovingEnemy(level, "Spider" + std::to_string(tier), Floor(2 * tier - 1), SPIDER, tier);
    AddMovingEnemy(level, "Bat1", Flying(1), BAT, TOUCHER);
    AddMovingEnemy(level, "Ghost1", points.back(), GHOST, TOUCHER, TOWARD_START);
    AddMovingEnemy(level, "Ghost2", Flying(3), GHOST, SHOOTER, TOWARD_START);
    AddMovingEnemy(level, "Ghost3", Flying(4), GHOST, STRONG_SHOOTER, TOWARD_START);
    AddItem(level, "ItemLife", "Life1", {-96, -128, 100});
    AddTeleporter(level, "Poort", {96, -128, 48});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_3.bsp", level, false);
}

// The walkers' level: a zombie, a frog and a guardian walk the floor's round, a strong
// bat flies; between them a skeleton lies in the ground and the stone knight and the
// gargoyle stand as statues.
bool WriteLevel1_4()
{
    SDemoLevel level = DemoFurnishedLevel(START, DemoFloorPoints());
    AddMovingEnemy(level, "Zombie1", Floor(1), ZOMBIE, 0, TOWARD_START);
    AddMovingEnemy(level, "Skeleton1", Floor(2), SKELETON, 0, TOWARD_START);
    AddMovingEnemy(level, "Frog1", Floor(3), FROG, 0, TOWARD_START);
    AddStandingEnemy(level, "Knight1", OnFloorAt(4), STONE_KNIGHT, TOWARD_START);
    AddMovingEnemy(level, "Guardian1", Floor(5), GUARDIAN, 0, TOWARD_START);
    AddStandingEnemy(level, "Gargoyle1", OnFloorAt(6), GARGOYLE, TOWARD_START);
    AddMovingEnemy(level, "Bat1", Flying(1), BAT, STRONG_SHOOTER);
    AddItem(level, "ItemPotion", "Potion1", {-96, -128, 100});
    AddTeleporter(level, "Poort", {96, -128, 48});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_4.bsp", level, false);
}

// The last level: a plant and a ghost guard the boss room, the far half of the room with
// the floor's round, where Mushroom Brutus, Ravi Vavuvo and the witch wait, Dungeon Max
// stands in his machine and Jester Max jumps between his place and two more.
bool WriteLevel1_5()
{
    SDemoLevel level = DemoFurnishedLevel(START, DemoFloorPoints());
    AddMovingEnemy(level, "MushroomBrutus1", Floor(1), MUSHROOM_BRUTUS, 0, TOWARD_START);
    AddMovingEnemy(level, "RaviVavuvo1", Floor(2), RAVI_VAVUVO, 0, TOWARD_START);
    AddStandingEnemy(level, "DungeonMax1", OnFloorAt(4), DUNGEON_MAX, TOWARD_START);
    AddMovingEnemy(level, "Witch1", Floor(5), WITCH, 0, TOWARD_START);
    AddStandingEnemy(level, "JesterMax1", OnFloorAt(6), JESTER_MAX, TOWARD_START);
    level.Entities.push_back(DemoJesterMaxPointTypedef());
    level.Entities.push_back(DemoJesterMaxPoint("-60 -128 48"));
    level.Entities.push_back(DemoJesterMaxPoint("60 -128 48"));
    AddStandingEnemy(level, "Plant1", {96, -128, 8}, PLANT, TOWARD_START);
    AddMovingEnemy(level, "Ghost1", Flying(1), GHOST, SHOOTER, TOWARD_START);
    AddItem(level, "ItemMirror", "Mirror1", {-96, -128, 100});
    AddTeleporter(level, "Poort", {96, -128, 48});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_5.bsp", level, false);
}
} // namespace

bool WriteLevel()
{
    return WriteLevel1_1() && WriteLevel1_2() && WriteLevel1_3() && WriteLevel1_4() && WriteLevel1_5();
}
} // namespace democontent
