// The demo's placed actors: a tree and a crate that bursts into chunks and explosions,
// their actor files and settings, and their entities in Level1_1.
#include "DemoContent.h"

#include "ActorFiles.h"
#include "ZephFileSystem.h"

namespace democontent
{
namespace
{
// The crate: destroyable, bursting at the third of the hero's shots into three to six
// chunks and two weak explosions: it stands in sight of the start, and at the default
// share of damage its burst killed a hero who shot it from there.
const char CRATE_INI[] = "[Actor]\r\n"
                         "ActorDefName=Crate.act\r\n"
                         "ActorDestroyable=1\r\n"
                         "ActorMinDamage=2\r\n"
                         "ActorMaxDamage=2\r\n"
                         "ActorNrParticleTypes=1\r\n"
                         "\r\n"
                         "[Explosion]\r\n"
                         "ExplodeDamagePercentage=1\r\n"
                         "ExplodeNrExplosions=2\r\n"
                         "\r\n"
                         "[ParticleType1]\r\n"
                         "ActorDefName=Chunk.act\r\n"
                         "MinNr=3\r\n"
                         "MaxNr=6\r\n";
} // namespace

bool WritePlacedActors()
{
    const std::string sample = actorfiles::WriteActor(actorfiles::SampleActor());
    for (const char* name : {"tree.act", "Crate.act", "Chunk.act"})
        if (!WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName(name), sample))
            return false;
    return WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName("Crate.ini"), std::string(CRATE_INI));
}

std::vector<worldfiles::Entity> DemoPlacedActorEntities()
{
    return {
        worldfiles::Typedef("ZephAnyActor",
                            {{"origin", "point"},     {"name", "string"},     {"group", "string"},
                             {"actorname", "string"}, {"motion", "string"},   {"motionspeed", "float"},
                             {"scale", "float"},      {"rotationx", "float"}, {"rotationy", "float"},
                             {"rotationz", "float"},  {"unread48", "int"},    {"unread52", "int"},
                             {"unread56", "int"},     {"unread60", "int"},    {"unread64", "int"},
                             {"unread68", "int"},     {"placemode", "int"},   {"followmodel", "model"},
                             {"target", "int"},       {"bitmap", "string"},   {"alphabitmap", "string"},
                             {"usebitmap", "int"},    {"red", "float"},       {"green", "float"},
                             {"blue", "float"}}),
        {{"classname", "ZephAnyActor"},
         {"%Name%", "Tree1"},
         {"name", "Tree1"},
         {"origin", "-48 -128 40"},
         {"actorname", "tree.act"},
         {"scale", "1"}},
        // In sight of the start, placed onto the floor below it; a target of the hero's aim.
        {{"classname", "ZephAnyActor"},
         {"%Name%", "Crate1"},
         {"name", "Crate1"},
         {"origin", "48 -100 20"},
         {"actorname", "Crate.act"},
         {"placemode", "2"},
         {"target", "1"}},
    };
}
} // namespace democontent
