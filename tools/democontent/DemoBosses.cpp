// The demo's two bosses of the dungeon: Ravi Vavuvo's figure with his throwing finger and
// his charge, Dungeon Max's figure and the three parts of his machine (the top with its
// two guns and its lid), and their settings files. Their voices and the frames of their
// bones, skulls and magma are registered files.
#include "DemoContent.h"

#include "ActorFiles.h"
#include "ZephFileSystem.h"

#include <string>
#include <utility>
#include <vector>

namespace democontent
{
namespace
{
// He moves on after a salvo now and then on Hard; health, sight, range and salvos are
// the difficulty tuning's.
const char BONE_BRUTUS_INI[] = "[Easy]\r\nSenseRange=150\r\n"
                               "\r\n[Normal]\r\nSenseRange=150\r\n"
                               "\r\n[Hard]\r\nSenseRange=150\r\nChanceToMoveAfterSalvo=0.3\r\n";
// He rises 40 units out of his machine for a look, and sees all round from it.
const char DUNGEON_MAX_INI[] =
    "[Easy]\r\nSenseRange=200\r\n"
    "ViewAngle=6.2831853\r\nMachineScale=1\r\nMinHeight=0\r\nMaxHeight=40\r\nRiseTime=2\r\nLookTime=4\r\n"
    "\r\n[Normal]\r\nSenseRange=200\r\n"
    "ViewAngle=6.2831853\r\nMachineScale=1\r\nMinHeight=0\r\nMaxHeight=40\r\nRiseTime=1.5\r\nLookTime=3\r\n"
    "\r\n[Hard]\r\nSenseRange=200\r\n"
    "ViewAngle=6.2831853\r\nMachineScale=1\r\nMinHeight=0\r\nMaxHeight=40\r\nRiseTime=1\r\nLookTime=2\r\n";

std::vector<unsigned char> Text(const char* a_Text, size_t a_Size)
{
    return std::vector<unsigned char>(a_Text, a_Text + a_Size - 1);
}
} // namespace

bool WriteBosses()
{
    const std::vector<std::string> guns = {"BONE07", "BONE13"};
    const std::pair<const char*, actorfiles::Actor> actors[] = {
        {"brutusb.act", actorfiles::EnemyActor(actorfiles::Figure::RaviVavuvo, "BRUTUS BIP01 R FINGER01",
                                               {"idle", "walkfw", "hit", "death", "shoot1", "charge"})},
        {"maxd.act", actorfiles::EnemyActorWithBones(actorfiles::Figure::DungeonMax, guns,
                                                     {"idle", "hit", "death", "teleport"})},
        {"Turtop.act", actorfiles::EnemyActorWithBones(actorfiles::Figure::MachineTop, guns,
                                                       {"shoot1", "litopen", "litclose"})},
        {"Turbot.act", actorfiles::EnemyActorWithBones(actorfiles::Figure::MachineBase, {}, {})},
        {"Brcrate.act", actorfiles::EnemyActorWithBones(actorfiles::Figure::Crate, {}, {})},
    };
    bool ok = true;
    for (const auto& [name, actor] : actors)
        ok = ok && WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName(name), actorfiles::WriteActor(actor));
    return ok &&
           WriteIfMissing(ZEPH_SETTINGS_FOLDER.GetFullFileName("BoneBrutus.ini"),
                          [] { return Text(BONE_BRUTUS_INI, sizeof(BONE_BRUTUS_INI)); }) &&
           WriteIfMissing(ZEPH_SETTINGS_FOLDER.GetFullFileName("DungeonMax.ini"),
                          [] { return Text(DUNGEON_MAX_INI, sizeof(DUNGEON_MAX_INI)); });
}
} // namespace democontent
