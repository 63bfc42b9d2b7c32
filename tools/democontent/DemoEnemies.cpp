// The demo's enemies: the actor files of the plant (its ponytail gun bone and its motions),
// the zombie, the spiders, the skeleton, the knight and the gargoyle, the gargoyle's blast
// bitmap.
#include "DemoContent.h"

#include "ActorFiles.h"
#include "ZephFileSystem.h"

namespace democontent
{
namespace
{
// The same plant on every difficulty, a little slower to shoot on the easy one.
// The spiders', the skeleton's and the statues' bodies: the bone each kind shoots or
// strikes from and the motions it plays.
struct SKindActor
{
    const char* m_File;
    actorfiles::Figure m_Figure;
    const char* m_Bone;
    std::vector<std::string> m_Motions;
};

const SKindActor KIND_ACTORS[] = {
    {"spiderg.act",
     actorfiles::Figure::SpiderGreen,
     "BIP01 HEAD",
     {"idle", "walkfw", "hit", "death", "shoot1"}},
    {"spidery.act",
     actorfiles::Figure::SpiderYellow,
     "BIP01 HEAD",
     {"idle", "walkfw", "hit", "death", "shoot1"}},
    {"spiderr.act",
     actorfiles::Figure::SpiderRed,
     "BIP01 HEAD",
     {"idle", "walkfw", "hit", "death", "shoot1"}},
    {"skeleton.act",
     actorfiles::Figure::Skeleton,
     "SKELET BIP01 L FINGER1",
     {"start", "idle", "walkbw", "hit", "death", "shoot1"}},
    {"knight.act", actorfiles::Figure::StoneKnight, "BONE01", {"start", "idle", "hit", "shoot1"}},
    {"gargoyle.act",
     actorfiles::Figure::Gargoyle,
     "BIP01 HEAD",
     {"idle0", "idle1", "static", "hit", "shoot1"}},
};

bool WriteKindActors()
{
    bool ok = true;
    for (const SKindActor& kind : KIND_ACTORS)
        ok = ok && WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName(kind.m_File),
                                 actorfiles::WriteActor(
                                     actorfiles::EnemyActor(kind.m_Figure, kind.m_Bone, kind.m_Motions)));
    return ok;
}
} // namespace

bool WriteEnemies()
{
    const actorfiles::Actor plant =
        actorfiles::EnemyActor(actorfiles::Figure::Plant, "FEP BIP01 PONYTAIL22",
                               {"idle0", "idle1", "idle2", "idle3", "hit", "death", "shoot1"});
    const actorfiles::Actor zombie = actorfiles::EnemyActor(actorfiles::Figure::Zombie, "Head",
                                                            {"start", "idle", "walkfw", "hit", "death"});
    return WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName("plant.act"), actorfiles::WriteActor(plant)) &&
           WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName("zombie.act"), actorfiles::WriteActor(zombie)) &&
           WriteKindActors() &&
           // The gargoyle's fire breath.
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("kaboom.bmp"),
                          [] { return DemoBitmap("kaboom.bmp"); }) &&
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("kaboom_a.bmp"), DemoSpriteAlpha) &&
           // The trail of the enemies' death smoke.
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("strail.bmp"),
                          [] { return DemoBitmap("strail.bmp"); }) &&
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("strail_a.bmp"), DemoSpriteAlpha);
}

worldfiles::Entity DemoStandingEnemyTypedef()
{
    return worldfiles::Typedef("StandingEnemy", {{"origin", "point"},
                                                 {"name", "string"},
                                                 {"group", "string"},
                                                 {"direction", "float"},
                                                 {"enabled", "int"},
                                                 {"scale", "float"},
                                                 {"type", "int"}});
}

worldfiles::Entity DemoMovingEnemyTypedef()
{
    return worldfiles::Typedef("MovingEnemy", {{"origin", "point"},
                                               {"name", "string"},
                                               {"group", "string"},
                                               {"startpoint", "RirizivPathPoint"},
                                               {"walkout", "int"},
                                               {"direction", "float"},
                                               {"enabled", "int"},
                                               {"scale", "float"},
                                               {"type", "int"},
                                               {"subtype", "int"}});
}
} // namespace democontent
