// The demo's tuning per difficulty: the shots of "Settings\Projectile<difficulty>.ini" and
// the sections "Easy", "Normal" and "Hard" of every enemy kind's settings file. Normal is
// made for a careful first-time player: an enemy shot or touch takes a tenth of the hero's
// health, shots fly slowly enough to step aside, and enemies see the hero from a little
// over half the room, so that none of them sees him in the near part, where he starts and
// comes back after a death. Easy halves the harm, and shortens sight and fire (an enemy
// fires no farther than it sees); Hard doubles the harm and sharpens both. The keys are set
// in the files as they are, so that what the game or the other writers put there stays.
#include "DemoContent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>

namespace democontent
{
namespace
{
enum EDifficulty
{
    EASY,
    NORMAL,
    HARD,
    NR_DIFFICULTIES
};
constexpr std::array<const char*, NR_DIFFICULTIES> DIFFICULTIES = {"Easy", "Normal", "Hard"};

// How the numbers of Normal change on the other difficulties.
constexpr std::array<float, NR_DIFFICULTIES> HARM = {0.5f, 1.0f, 2.0f};
constexpr std::array<float, NR_DIFFICULTIES> SIGHT = {0.8f, 1.0f, 1.2f};
constexpr std::array<float, NR_DIFFICULTIES> WAIT = {1.5f, 1.0f, 0.6f};
constexpr std::array<float, NR_DIFFICULTIES> HEALTH = {0.6f, 1.0f, 1.5f};
constexpr std::array<float, NR_DIFFICULTIES> PACE = {0.8f, 1.0f, 1.2f};

// An enemy kind's numbers on Normal.
struct SKind
{
    const char* m_SettingsName;
    int m_Health; // hits of the hero's plain shot on Normal
    int m_PlayerScore;
    float m_VisualRange;
    float m_AttackRange;
    int m_ShotsPerSalvo;
    float m_WaitBetweenShots; // seconds
    float m_Speed;
};

// Touchers come close to strike; shooters keep their distance.
constexpr SKind KINDS[] = {
    {"bat1", 1, 50, 200, 40, 1, 2.5f, 60},          {"bat2", 1, 75, 220, 160, 1, 2.5f, 60},
    {"bat3", 2, 100, 240, 180, 2, 2.0f, 70},        {"ghost1", 1, 50, 200, 40, 1, 2.5f, 50},
    {"ghost2", 2, 75, 220, 160, 1, 2.5f, 50},       {"ghost3", 2, 100, 240, 180, 2, 2.0f, 55},
    {"spider1", 1, 50, 180, 40, 1, 2.5f, 50},       {"spider2", 2, 75, 180, 40, 1, 2.5f, 55},
    {"spider3", 2, 100, 220, 160, 1, 2.5f, 55},     {"zombie", 2, 75, 200, 40, 1, 2.5f, 40},
    {"guardian", 3, 100, 200, 40, 1, 2.5f, 45},     {"frog", 2, 75, 200, 150, 1, 2.5f, 45},
    {"Skeleton", 2, 100, 200, 150, 1, 2.5f, 45},    {"plant", 3, 50, 220, 180, 1, 3.0f, 0},
    {"gargoyle", 3, 100, 220, 180, 1, 2.5f, 0},     {"knight", 3, 100, 200, 60, 1, 2.5f, 0},
    {"BoneBrutus", 6, 1000, 220, 200, 2, 1.5f, 50}, {"DungeonMax", 5, 1500, 220, 200, 2, 2.0f, 0},
    {"JesterMax", 5, 1500, 220, 200, 2, 2.0f, 50},  {"MushroomBrutus", 6, 1000, 220, 200, 2, 2.0f, 50},
    {"witch", 5, 1000, 220, 200, 1, 2.5f, 50},
};

// The enemies' shots, each a section of the projectile files, with the size of its
// picture; the enemy shot keeps the size it is fired with. The frog's poison shares the
// plant's goo pictures and flies smaller.
struct SEnemyShot
{
    const char* m_Section;
    float m_Size;
};
constexpr float FIRED_SIZE = 0;
constexpr SEnemyShot ENEMY_SHOTS[] = {
    {"KdBone", 1.0f},       {"KdEnemyShot", FIRED_SIZE}, {"KdGoo", 0.9f},
    {"KdJesterBall", 1.0f}, {"KdMagma", 1.2f},           {"KdMushRoom", 1.0f},
    {"KdPoison", 0.55f},    {"KdSkull", 1.1f},           {"KdMagicBall", 0.9f}};
// A tenth of the hero's health on Normal, slow enough to step aside.
constexpr float ENEMY_SHOT_DAMAGE = 1.0f;
constexpr float ENEMY_SHOT_SPEED = 150.0f;
// The hero's shots: their sections and their damage on Normal; the enemies' health counts
// in these hits. The hero's hand is a small step above the floor, so his shots leave fast
// and fall little, and fly across the room before they burst.
struct SHeroShot
{
    const char* m_Section;
    float m_Damage;
};
constexpr SHeroShot HERO_SHOTS[] = {{"KdShot", 1.0f}, {"KdPowerShot", 2.0f}, {"KdSuperShot", 3.0f}};
// The hero's shots hit harder on Easy.
constexpr std::array<float, NR_DIFFICULTIES> HERO_DAMAGE = {2.0f, 1.0f, 1.0f};

// An enemy fires no farther than it sees.
float AttackRange(const SKind& a_Kind, size_t a_Difficulty)
{
    return std::min(a_Kind.m_AttackRange, a_Kind.m_VisualRange * SIGHT[a_Difficulty]);
}

const SKind& KindNamed(std::string_view a_SettingsName)
{
    return *std::find_if(std::begin(KINDS), std::end(KINDS),
                         [a_SettingsName](const SKind& a_Kind)
                         { return a_SettingsName == a_Kind.m_SettingsName; });
}

std::string Number(float a_Value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(a_Value));
    return text;
}

bool Set(const std::string& a_File, const char* a_Section, const char* a_Key, float a_Value)
{
    return WriteIniValue(a_File, a_Section, a_Key, Number(a_Value));
}

bool WriteKind(const SKind& a_Kind)
{
    const std::string file = std::string(".\\Settings\\") + a_Kind.m_SettingsName + ".ini";
    bool ok = true;
    for (int d = 0; d < NR_DIFFICULTIES; ++d)
    {
        const char* section = DIFFICULTIES[static_cast<size_t>(d)];
        const auto at = static_cast<size_t>(d);
        ok = ok &&
             Set(file, section, "Health", std::max(1.0f, std::round(float(a_Kind.m_Health) * HEALTH[at]))) &&
             Set(file, section, "PlayerScore", float(a_Kind.m_PlayerScore)) &&
             Set(file, section, "VisualRange", a_Kind.m_VisualRange * SIGHT[at]) &&
             Set(file, section, "AttackRange", AttackRange(a_Kind, at)) &&
             Set(file, section, "Damage", HARM[at]) &&
             Set(file, section, "AverageShotsPerSalvo",
                 float(std::max(1, a_Kind.m_ShotsPerSalvo + (d == EASY   ? -1
                                                             : d == HARD ? 1
                                                                         : 0)))) &&
             Set(file, section, "WaitTimeBetweenShots", a_Kind.m_WaitBetweenShots * WAIT[at]) &&
             Set(file, section, "WaitTimeAfterSalvo", 2.0f * a_Kind.m_WaitBetweenShots * WAIT[at]);
        if (a_Kind.m_Speed > 0)
            ok = ok && Set(file, section, "Speed", a_Kind.m_Speed * PACE[at]);
    }
    return ok;
}

bool WriteProjectiles(int a_Difficulty)
{
    const auto at = static_cast<size_t>(a_Difficulty);
    const std::string file = std::string(".\\Settings\\Projectile") + DIFFICULTIES[at] + ".ini";
    bool ok = true;
    for (const SEnemyShot& shot : ENEMY_SHOTS)
    {
        ok = ok && Set(file, shot.m_Section, "Damage", ENEMY_SHOT_DAMAGE * HARM[at]) &&
             Set(file, shot.m_Section, "InitialSpeed", ENEMY_SHOT_SPEED * PACE[at]) &&
             Set(file, shot.m_Section, "Gravity", 0.25f);
        if (shot.m_Size != FIRED_SIZE)
            ok = ok && Set(file, shot.m_Section, "Size", shot.m_Size);
    }
    ok = ok && Set(file, "KdMushRoom", "TrailDamage", ENEMY_SHOT_DAMAGE * HARM[at]);
    // Dungeon Max fights without end once roused and his machine fires without seeing the
    // hero: its magma flies no farther than he attacks, so that from his place on the floor's
    // round it does not reach the near part, where the hero starts and comes back.
    const float magmaLife = AttackRange(KindNamed("DungeonMax"), at) / (ENEMY_SHOT_SPEED * PACE[at]);
    ok = ok && Set(file, "KdMagma", "MinimumLifeTimeInSeconds", magmaLife) &&
         Set(file, "KdMagma", "MaximumLifeTimeInSeconds", magmaLife);
    for (const SHeroShot& shot : HERO_SHOTS)
        ok = ok && Set(file, shot.m_Section, "Damage", shot.m_Damage * HERO_DAMAGE[at]) &&
             Set(file, shot.m_Section, "InitialSpeed", 300.0f) &&
             Set(file, shot.m_Section, "SpeedIncreasePerSecond", 400.0f) &&
             Set(file, shot.m_Section, "Gravity", 0.25f);
    return ok;
}
} // namespace

bool WriteDifficultySettings()
{
    bool ok = true;
    for (int difficulty = 0; difficulty < NR_DIFFICULTIES; ++difficulty)
        ok = ok && WriteProjectiles(difficulty);
    for (const SKind& kind : KINDS)
        ok = ok && WriteKind(kind);
    return ok;
}
} // namespace democontent
