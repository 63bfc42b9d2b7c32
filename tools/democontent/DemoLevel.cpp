// The demo room's entities, which every level of the adventure starts from, the settings
// that name the levels and the totals of each.
#include "DemoAdventure.h"

#include "PathPoints.h"
#include "WorldFiles.h"

namespace democontent
{
namespace
{
using worldfiles::Entity;

// Takes its list by value so that the entities can be moved out of it: a caller that hands over a
// function's result, as the calls below do, copies no strings.
void Append(std::vector<Entity>& a_To, std::vector<Entity> a_Entities)
{
    for (Entity& entity : a_Entities)
        a_To.push_back(std::move(entity));
}
} // namespace

// The worldspawn entity comes first, each class definition written out here stands before the
// entity that uses it, and the path points close the list. a_PlayerOrigin is already text, three
// numbers with spaces between them.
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
         // A clock direction: 12 o'clock, down the room along -z.
         {"angle", "0"},
         {"Version1011", "1011"}},
        {{"classname", "World"}, {"origin", "0 0 64"}, {"name", "World"}},
    };
    // The flying points, the door's two points and the level's own are gathered in one list first,
    // so that a single PathPointEntities call turns them all into entities.
    std::vector<worldfiles::PathPoint> points = DemoFlyingPoints();
    for (const std::vector<worldfiles::PathPoint>& more : {DemoDoorPathPoints(), a_MorePoints})
        points.insert(points.end(), more.begin(), more.end());
    Append(entities, worldfiles::PathPointEntities(points, 1));
    return entities;
}

std::vector<Entity> DemoFurnitureEntities()
{
    std::vector<Entity> entities = DemoModelEntities();
    // Each part is a function without arguments that returns its entities, so a further part only
    // needs its name in this list. They are added in the order listed, after the world models.
    for (std::vector<Entity> (*part)() :
         {EffectEntities, EffectObjectEntities, DemoPlacedActorEntities, DemoItemEntities, DemoShowEntities})
        Append(entities, part());
    return entities;
}

// Call this before WriteSubLevelTotals, which adds its values to the same GAME.INI key by key.
// NrSubLevels=5 goes with the five rows of totals there; change both together.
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
                                   "DetectionRange=400\r\n"
                                   "OozeDamagePerSecond=1.5\r\n";
    return WriteGameFile(".\\Settings\\GAME.INI", std::string(GAME_INI));
}

bool WriteSubLevelTotals()
{
    // Of each sub level: its enemies, its money bags (the one by the start and the vault's),
    // its magic potions and its secrets (the vault); a missing key counts 0.
    struct STotals
    {
        // The rows below are filled by position, so this order has to stay.
        int m_Enemies, m_MoneyBags, m_Potions, m_Secrets;
    };
    // Typed in by hand, not counted from the entities: a level that gains an enemy or a bag needs
    // its row changed too.
    constexpr STotals TOTALS[] = {{1, 2, 0, 1}, {3, 2, 0, 1}, {7, 2, 0, 1}, {7, 2, 1, 1}, {7, 2, 0, 1}};
    bool ok = true;
    // Sub levels count from 1 and rows from 0: number 4 reads TOTALS[3] and writes NrPotions=1 in
    // section SubLevel1_4. After a failed write, ok keeps the later ones from being tried.
    for (int number = 1; number <= 5; ++number)
    {
        const STotals& totals = TOTALS[number - 1];
        const std::string section = "SubLevel1_" + std::to_string(number);
        for (const auto& [key, value] :
             {std::pair{"NrEnemies", totals.m_Enemies}, std::pair{"NrMoneyBags", totals.m_MoneyBags},
              std::pair{"NrPotions", totals.m_Potions}, std::pair{"NrSecrets", totals.m_Secrets}})
            if (value != 0)
                ok = ok && WriteIniValue(".\\Settings\\GAME.INI", section, key, std::to_string(value));
    }
    return ok;
}
} // namespace democontent
