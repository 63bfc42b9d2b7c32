// The hero's shot on the demo's scale: its hand is a small step above the floor, so the
// shot leaves faster and falls less than the game's own numbers would have it, and flies
// across a room before it explodes. The game writes every other key it misses.
#include "DemoContent.h"

#include <array>
#include <string>

namespace democontent
{
namespace
{
constexpr char KD_SHOT_SECTION[] = "[KdShot]\r\n"
                                   "InitialSpeed=300\r\n"
                                   "SpeedIncreasePerSecond=400\r\n"
                                   "Gravity=0.25\r\n";
} // namespace

bool WriteWeaponSettings()
{
    bool ok = true;
    for (const char* difficulty : std::array{"Easy", "Normal", "Hard"})
        ok &= WriteIfMissing(std::string(".\\Settings\\Projectile") + difficulty + ".ini",
                             [] {
                                 return std::vector<unsigned char>(
                                     KD_SHOT_SECTION, KD_SHOT_SECTION + sizeof(KD_SHOT_SECTION) - 1);
                             });
    return ok;
}
} // namespace democontent
