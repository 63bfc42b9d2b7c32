// The actor files of the bats, ghosts, frog and guardian, with the bones their shots leave
// from and the motions they play, the ghosts' shared translucent picture, and the actor
// settings of the bodies that the game preloads at every sub level.
#include "DemoContent.h"

#include "ActorFiles.h"
#include "BmpWriter.h"
#include "ZephFileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace democontent
{
namespace
{
constexpr int GHOST_PICTURE_SIZE = 32;

struct SEnemyKind
{
    const char* m_Actor;
    actorfiles::Figure m_Figure;
    const char* m_Bone; // the gun bone of shooters, the head of touchers
    std::vector<std::string> m_Motions;
};

const std::vector<std::string> BAT_MOTIONS = {"start", "idle2", "walkfw", "hit", "death", "shoot1"};
const std::vector<std::string> GHOST_MOTIONS = {"start", "idle", "walkfw", "hit", "death", "shoot1"};
const std::vector<std::string> WALKER_MOTIONS = {"start", "idle", "walkfw", "hit", "death"};

const SEnemyKind KINDS[] = {
    {"batg.act", actorfiles::Figure::BatGreen, "BIP01 R HAND", BAT_MOTIONS},
    {"baty.act", actorfiles::Figure::BatYellow, "BIP01 R HAND", BAT_MOTIONS},
    {"batr.act", actorfiles::Figure::BatRed, "BIP01 R HAND", BAT_MOTIONS},
    {"ghostg.act",
     actorfiles::Figure::GhostGreen,
     "GHOST COM BIP01 HEAD",
     {"start", "idle", "walkfw", "hit", "death"}},
    {"ghosty.act", actorfiles::Figure::GhostYellow, "GHOST COM BIP01 R HAND", GHOST_MOTIONS},
    {"ghostr.act", actorfiles::Figure::GhostRed, "GHOST COM BIP01 R HAND", GHOST_MOTIONS},
    {"frog.act",
     actorfiles::Figure::Frog,
     "FROG COM BIP01 PONYTAIL1",
     {"start", "idle", "walkfw", "hit", "death", "shoot1"}},
    {"guardian.act", actorfiles::Figure::Guardian, "Head", WALKER_MOTIONS},
};

// The game preloads these bodies at every sub level; their actor settings must ask for it.
const char* const PRELOADED_ACTORS[] = {"spiderg", "spidery", "spiderr", "batg",  "baty",
                                        "batr",    "ghostg",  "ghosty",  "ghostr"};
const char PRELOADED_ACTOR_INI[] = "[Actor]\r\nActorPreload=1\r\n";

// A pale veil, nearly opaque in its middle and fading to its rim, so that the tier's tint
// reads from afar; its alpha twin the fall-off.
std::vector<unsigned char> GhostPicture(bool a_Alpha)
{
    bmp::Image image;
    image.Width = image.Height = GHOST_PICTURE_SIZE;
    const float middle = (GHOST_PICTURE_SIZE - 1) * 0.5f;
    for (int y = 0; y < GHOST_PICTURE_SIZE; ++y)
        for (int x = 0; x < GHOST_PICTURE_SIZE; ++x)
        {
            const float distance = std::hypot(static_cast<float>(x) - middle, static_cast<float>(y) - middle);
            const float light = std::clamp(1.0f - distance / middle, 0.0f, 1.0f);
            const auto level =
                static_cast<uint8_t>(a_Alpha ? 110.0f + 130.0f * light : 190.0f + 65.0f * light);
            image.Pixels.insert(image.Pixels.end(), 3, level);
        }
    return bmp::Write(image);
}
} // namespace

bool WriteEnemyKinds()
{
    for (const SEnemyKind& kind : KINDS)
        if (!WriteGameFile(
                ZEPH_ACTORS_FOLDER.GetFullFileName(kind.m_Actor),
                actorfiles::WriteActor(actorfiles::EnemyActor(kind.m_Figure, kind.m_Bone, kind.m_Motions))))
            return false;
    for (const char* actor : PRELOADED_ACTORS)
        if (!WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName(std::string(actor) + ".ini"),
                           std::string(PRELOADED_ACTOR_INI)))
            return false;
    return WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("transghost.bmp"),
                          [] { return GhostPicture(false); }) &&
           WriteIfMissing(ZEPH_BITMAPS_FOLDER.GetFullFileName("transghost_a.bmp"),
                          [] { return GhostPicture(true); });
}
} // namespace democontent
