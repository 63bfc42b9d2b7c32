// The demo's actor files.
#include "DemoContent.h"

#include "ActorFiles.h"
#include "ZephFileSystem.h"

namespace democontent
{
bool WriteActors()
{
    return WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName("Kadro.act"),
                         actorfiles::WriteActor(actorfiles::HeroActor()));
}
} // namespace democontent
