// The demo's enemies: the plant's actor file (its ponytail gun bone and its motions), its
// settings file, and the plant that guards a corner of "Level1_2".
#include "DemoContent.h"

#include "ActorFiles.h"
#include "ZephFileSystem.h"

namespace democontent
{
namespace
{
// The same plant on every difficulty, a little slower to shoot on the easy one.
const char PLANT_INI[] = "[Easy]\r\nHealth=3\r\nPlayerScore=50\r\nWaitTimeAfterSalvo=3\r\n"
                         "\r\n[Normal]\r\nHealth=5\r\nPlayerScore=50\r\n"
                         "\r\n[Hard]\r\nHealth=8\r\nPlayerScore=50\r\nWaitTimeAfterSalvo=1.5\r\n";
} // namespace

bool WriteEnemies()
{
    const actorfiles::Actor plant = actorfiles::EnemyActor(
        "FEP BIP01 PONYTAIL22", {"idle0", "idle1", "idle2", "idle3", "hit", "death", "shoot1"});
    return WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName("plant.act"), actorfiles::WriteActor(plant)) &&
           WriteIfMissing(
               ZEPH_SETTINGS_FOLDER.GetFullFileName("plant.ini"),
               [] { return std::vector<unsigned char>(PLANT_INI, PLANT_INI + sizeof(PLANT_INI) - 1); });
}

std::vector<worldfiles::Entity> DemoEnemyEntities()
{
    return {
        worldfiles::Typedef("StandingEnemy", {{"origin", "point"},
                                              {"name", "string"},
                                              {"group", "string"},
                                              {"direction", "float"},
                                              {"enabled", "int"},
                                              {"scale", "float"},
                                              {"type", "int"}}),
        // In the far corner, looking along the room toward the hero's start.
        {{"classname", "StandingEnemy"},
         {"%Name%", "Plant1"},
         {"name", "Plant1"},
         {"origin", "-96 -128 16"},
         {"direction", "3"},
         {"enabled", "1"},
         {"scale", "1"},
         {"type", "1"}},
    };
}
} // namespace democontent
