// The demo's bosses Jester Max, Mushroom Brutus and the witch: their actor files with
// the gun bones and motions they play, their settings files (where missing), and the
// class definition and entities of Jester Max's places. Their voices in the voices
// folder, the vanish swirl and the projectiles' frames are registered file names, which
// the registered files give.
#include "DemoContent.h"

#include "ActorFiles.h"
#include "ZephFileSystem.h"

#include <cstdio>

namespace democontent
{
namespace
{
struct SBossActor
{
    const char* m_File;
    actorfiles::Figure m_Figure;
    const char* m_GunBone;
    std::vector<std::string> m_Motions;
};

const SBossActor BOSS_ACTORS[] = {
    {"maxj.act",
     actorfiles::Figure::JesterMax,
     "MAX BIP01 R FINGER01",
     {"idle", "hit", "death", "shoot1", "teleport"}},
    {"brutusm.act",
     actorfiles::Figure::MushroomBrutus,
     "BRUTUS BIP01 R FINGER01",
     {"idle", "walkfw", "walkbw", "hit", "death", "shoot1"}},
    {"witch.act",
     actorfiles::Figure::Witch,
     "WITCHBIP01 R FINGER0",
     {"start", "idle", "walkfw", "hit", "death", "shoot1"}},
};

// How close Jester Max lets the hero come; the rest is the difficulty tuning's.
const struct
{
    const char* m_File;
    const char* m_Text;
} BOSS_SETTINGS[] = {
    {"JesterMax.ini", "[Easy]\r\nMinPlayerDistance=100\r\n"
                      "\r\n[Normal]\r\nMinPlayerDistance=100\r\n"
                      "\r\n[Hard]\r\nMinPlayerDistance=150\r\n"},
};
} // namespace

bool WriteJesterBrutusWitch()
{
    bool ok = true;
    for (const SBossActor& boss : BOSS_ACTORS)
        ok = ok && WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName(boss.m_File),
                                 actorfiles::WriteActor(
                                     actorfiles::EnemyActor(boss.m_Figure, boss.m_GunBone, boss.m_Motions)));
    for (const auto& settings : BOSS_SETTINGS)
    {
        const std::string text = settings.m_Text;
        ok = ok && WriteIfMissing(ZEPH_SETTINGS_FOLDER.GetFullFileName(settings.m_File),
                                  [&] { return std::vector<unsigned char>(text.begin(), text.end()); });
    }
    return ok;
}

worldfiles::Entity DemoJesterMaxPointTypedef()
{
    return worldfiles::Typedef("JesterMaxPoint", {{"origin", "point"}});
}

worldfiles::Entity DemoJesterMaxPoint(const std::string& a_Origin)
{
    return {{"classname", "JesterMaxPoint"}, {"origin", a_Origin}};
}
} // namespace democontent
