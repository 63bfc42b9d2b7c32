// The adventure: Level1_1 to Level1_5, each the long demo room. The hero starts on the
// floor toward the high z end, looking along -z, with room behind him for his camera to
// stand there rather than search a spot beside him; he starts in the near part of the room
// with the furniture (the doors, the elevator to a ledge with the button, the save point
// and the teleporter); the enemies keep to the far part, out of sight of the start, and
// the exit lies beyond them by the far wall.
#include "DemoAdventure.h"
#include "DemoLevelObjects.h"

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
// Where the teleporter takes the hero in the levels whose far part is guarded: past the
// floor's round, before the exit.
const Vec3 PAST_THE_ROUND = {0, -128, -230};
// The room's floor.
constexpr float FLOOR_Y = -128.0f;

// A strip of floor across the room by the far wall.
const Vec3 EXIT_MINS = {-127, -128, -319};
const Vec3 EXIT_MAXS = {127, -96, -288};

// The flying square in the far part of the room.
PathPoint Flying(int a_Number)
{
    return DemoFlyingPoints()[static_cast<size_t>(a_Number - 1)];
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

// The opening level: the cut scene, a bat far off, a lamp over the save point, a block
// that slides to and fro, the dripping in the ooze corner; its exit by the far wall.
bool WriteLevel1_1()
{
    SDemoLevel level = DemoFurnishedLevel(START, {});
    AddMovingEnemy(level, "Bat1", Flying(1), BAT, TOUCHER);
    AddDynamicLight(level, "Lamp1", {-60, -40, 60});
    AddSlidingBlock(level, "Slider1", {-112, -128, -120}, {-80, -96, -88});
    AddSound(level, "Druppels", {80, -100, -40});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_1.bsp", level, false);
}

// The animated room in the rain: a plant guards a corner, a zombie walks the floor's round,
// a shooting bat flies; lightning strikes from the ceiling down to the floor in the far
// part, in sight of the teleporter's end point.
bool WriteLevel1_2()
{
    SDemoLevel level = DemoFurnishedLevel("48 -128 112", DemoFloorPoints());
    AddStandingEnemy(level, "Plant1", {-96, -128, -200}, PLANT, TOWARD_START);
    AddMovingEnemy(level, "Zombie1", Floor(5), ZOMBIE, 0, TOWARD_START);
    AddMovingEnemy(level, "Bat1", Flying(1), BAT, SHOOTER);
    AddItem(level, "ItemHart", "Hart1", {-96, FLOOR_Y, 100});
    AddRain(level, "Regen");
    AddBolt(level, "Bliksem", {-64, 126, -200}, {-56, -126, -216});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_2.bsp", level, true);
}

// The ghosts' and spiders' level: a laser across the room wakes a fairy; the first ghost
// waits on a way into the flying square, where the other two tiers and a bat fly; the
// spiders' three tiers hang at the ceiling above every other point of the floor's round.
// A camera high in a corner watches the hero in the far left corner.
bool WriteLevel1_3()
{
    std::vector<PathPoint> points = DemoFloorPoints();
    points.push_back({"GhostStart", {60, -104, -130}, 0, 0, {"Path1", "Path2"}});
    SDemoLevel level = DemoFurnishedLevel(START, points, PAST_THE_ROUND);
    // The spiders of tiers 1 and 2 touch, those of tier 3 shoot.
    for (int tier = 1; tier <= 3; ++tier)
        AddMovingEnemy(level, "Spider" + std::to_string(tier), Floor(2 * tier - 1), SPIDER, tier);
    AddMovingEnemy(level, "Bat1", Flying(1), BAT, TOUCHER);
    AddMovingEnemy(level, "Ghost1", points.back(), GHOST, TOUCHER, TOWARD_START);
    AddMovingEnemy(level, "Ghost2", Flying(3), GHOST, SHOOTER, TOWARD_START);
    AddMovingEnemy(level, "Ghost3", Flying(4), GHOST, STRONG_SHOOTER, TOWARD_START);
    AddItem(level, "ItemLife", "Life1", {-96, FLOOR_Y, 100});
    AddTripLaser(level, "Laser1", {-127, -116, -40}, {127, -116, -40});
    AddFairy(level, "Fee1", {{0, -80, -30}, {-80, -40, -120}, {80, 0, -200}, {0, 40, -280}});
    AddWatchingCamera(level, "Toezicht", {-128, -128, -280}, {-64, 0, -200}, {-110, 100, -110});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_3.bsp", level, false);
}

// The walkers' level in the fog: a zombie, a frog and a guardian walk the floor's round,
// a strong bat flies; between them a skeleton lies in the ground and the stone knight and
// the gargoyle stand as statues. A flash flares where the far part begins.
bool WriteLevel1_4()
{
    SDemoLevel level = DemoFurnishedLevel(START, DemoFloorPoints(), PAST_THE_ROUND);
    AddMovingEnemy(level, "Zombie1", Floor(1), ZOMBIE, 0, TOWARD_START);
    AddMovingEnemy(level, "Skeleton1", Floor(2), SKELETON, 0, TOWARD_START);
    AddMovingEnemy(level, "Frog1", Floor(3), FROG, 0, TOWARD_START);
    AddStandingEnemy(level, "Knight1", OnFloorAt(4), STONE_KNIGHT, TOWARD_START);
    AddMovingEnemy(level, "Guardian1", Floor(5), GUARDIAN, 0, TOWARD_START);
    AddStandingEnemy(level, "Gargoyle1", OnFloorAt(6), GARGOYLE, TOWARD_START);
    AddMovingEnemy(level, "Bat1", Flying(1), BAT, STRONG_SHOOTER);
    AddItem(level, "ItemPotion", "Potion1", {-96, FLOOR_Y, 100});
    AddFog(level, "Mist");
    AddFlash(level, "Flits", {0, -100, -60}, {-128, -128, -80}, {128, -64, -60});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_4.bsp", level, false);
}

// A stone pillar, a solid block from a_Mins to a_Maxs.
void AddPillar(SDemoLevel& a_Level, const Vec3& a_Mins, const Vec3& a_Maxs)
{
    AddModel(a_Level, {a_Mins, a_Maxs, ""});
}

// The last level: a plant and a ghost guard the boss room, the far part of the room with
// the floor's round, where Mushroom Brutus, Ravi Vavuvo and the witch wait, Dungeon Max
// stands in his machine and Jester Max jumps between his place and two more. He fights
// without seeing the hero, so each of his places has a pillar in front of it that stands
// in his line of fire to the start and the save place; the way down the middle of the
// room and beside the ooze stays open.
bool WriteLevel1_5()
{
    SDemoLevel level = DemoFurnishedLevel(START, DemoFloorPoints(), PAST_THE_ROUND);
    AddMovingEnemy(level, "MushroomBrutus1", Floor(1), MUSHROOM_BRUTUS, 0, TOWARD_START);
    AddMovingEnemy(level, "RaviVavuvo1", Floor(2), RAVI_VAVUVO, 0, TOWARD_START);
    AddStandingEnemy(level, "DungeonMax1", OnFloorAt(4), DUNGEON_MAX, TOWARD_START);
    AddMovingEnemy(level, "Witch1", Floor(5), WITCH, 0, TOWARD_START);
    AddStandingEnemy(level, "JesterMax1", OnFloorAt(6), JESTER_MAX, TOWARD_START);
    level.Entities.push_back(DemoJesterMaxPointTypedef());
    level.Entities.push_back(DemoJesterMaxPoint("-100 -128 -240"));
    level.Entities.push_back(DemoJesterMaxPoint("100 -128 -240"));
    AddPillar(level, {76, FLOOR_Y, -160}, {116, 0, -152});
    AddPillar(level, {-120, FLOOR_Y, -222}, {-80, 0, -214});
    AddPillar(level, {80, FLOOR_Y, -222}, {120, 0, -214});
    AddStandingEnemy(level, "Plant1", {-96, -128, -170}, PLANT, TOWARD_START);
    AddMovingEnemy(level, "Ghost1", Flying(1), GHOST, SHOOTER, TOWARD_START);
    AddItem(level, "ItemMirror", "Mirror1", {-96, FLOOR_Y, 100});
    AddExit(level, EXIT_MINS, EXIT_MAXS);
    return WriteDemoLevel(".\\Levels\\Level1_5.bsp", level, false);
}
} // namespace

bool WriteLevel()
{
    return WriteLevel1_1() && WriteLevel1_2() && WriteLevel1_3() && WriteLevel1_4() && WriteLevel1_5();
}
} // namespace democontent
