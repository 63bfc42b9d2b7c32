/*
 * Keeps the hero's numbers in plain members and moves them to and from the player file. Load reads
 * each number through a section reader and then copies the members into the bound settings; Save
 * copies the members into the same settings again and writes them out. Between the two, the Add
 * methods change only the members, so their results stay out of the settings until Save. The
 * whole-number counters share one helper, which picks the bound to test from the direction of the
 * change.
 */
#include "KdPlayerProperties.h"
#include "KdHeroTuning.h"
#include "KdPlayerSection.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephPlayerFile.h"
#include "ZephSubLevel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace
{
// The game type of the adventure; other types play single sub levels.
constexpr int MODULE_GAME_TYPE_ADVENTURE = 0;

// Health as the player file keeps it: cut toward zero, inside the int range. A hero
// with less than one point left is still alive and keeps one, so that the next sub
// level, which starts from this number, does not start with him dead.
int MODULE_WholeHealth(float a_Health)
{
    // NaN has to go first: it fails both comparisons below, would pass through the clamp
    // unchanged, and casting it to int is undefined.
    if (std::isnan(a_Health))
        return 0;
    // 0.4 becomes 1 here, while 57.9 goes on to become 57 and 0 stays 0.
    if (a_Health > 0.0f && a_Health < 1.0f)
        return 1;
    // The clamp works in double because float cannot hold INT_MAX: it would round up to
    // 2147483648, and casting that to int overflows.
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(a_Health)),
                                       static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// a_Value + a_Amount, held at a_Upper when a_Grows, else at a_Lower; the sum never
// leaves the int range.
int MODULE_AddCounter(int a_Value, int a_Amount, bool a_Grows, int a_Lower, int a_Upper)
{
    // Added in 64 bits, since two large ints would overflow before a bound could be applied.
    const int64_t sum = int64_t{a_Value} + a_Amount;
    // One bound is tested per call: 95 + 10 with an upper bound of 100 gives 100, and 3 - 5 with a
    // floor of 0 gives 0. A value already above the upper bound is pulled down to it by a gain,
    // while a loss merely subtracts.
    const int64_t bounded = a_Grows ? std::min<int64_t>(sum, a_Upper) : std::max<int64_t>(sum, a_Lower);
    return static_cast<int>(std::clamp<int64_t>(bounded, INT_MIN, INT_MAX));
}

std::string MODULE_Whole(int a_Value)
{
    return WexFormat("%d", a_Value);
}

// "GameType" of the player file's section "General".
int MODULE_ReadGameType(const std::string& a_PlayerIniFileName)
{
    return CWexSetting("GameType", "General", MODULE_GAME_TYPE_ADVENTURE, a_PlayerIniFileName).GetInt();
}

// "StandardSkill" of the sub level's section of the game settings file.
int MODULE_ReadStandardSkill(const CZephSubLevel& a_SubLevel)
{
    return CWexSetting("StandardSkill", a_SubLevel.GetName(), 0, ZephGetGameIniFileName()).GetInt();
}
} // namespace

CKdPlayerProperties::CKdPlayerProperties(CZephPlayer* a_Player)
    : CKdPlayerProperties(a_Player, KdGetHeroTuning(), ZephGetPlayerIniFileName())
{
}

// Health and its maximum both start from the tuning's MaxHealth, but the "Health" setting defaults
// to LimitMaxHealth, as the read in Load does. The file name is taken once, so Load and Save keep
// to the same file for the object's whole life.
CKdPlayerProperties::CKdPlayerProperties(CZephPlayer* a_Player, const SKdHeroTuning& a_Tuning,
                                         const std::string& a_PlayerIniFileName)
    : m_Player(a_Player), m_Health(a_Tuning.MaxHealth), m_MaxHealth(a_Tuning.MaxHealth),
      m_Lives(a_Tuning.InitialLifes), m_Score(a_Tuning.StartScore), m_TotalScore(a_Tuning.StartScore),
      m_MagicPotions(a_Tuning.InitialPotions), m_MaxPotions(a_Tuning.LimitMaxPotions),
      m_MirrorParts(a_Tuning.InitialParts), m_MaxMirrorParts(a_Tuning.LimitMaxParts),
      m_PlayerIniFileName(a_PlayerIniFileName),
      m_MaxHealthSetting("MaxHealth", KD_PLAYER_SECTION, a_Tuning.MaxHealth, KD_MIN_HEALTH, KD_MAX_HEALTH,
                         a_PlayerIniFileName),
      m_HealthSetting("Health", KD_PLAYER_SECTION, a_Tuning.LimitMaxHealth, KD_MIN_HEALTH, KD_MAX_HEALTH,
                      a_PlayerIniFileName),
      m_LifeSetting("Life", KD_PLAYER_SECTION, a_Tuning.InitialLifes, a_PlayerIniFileName),
      m_MagicPotionSetting("MagicPotion", KD_PLAYER_SECTION, a_Tuning.InitialPotions, a_PlayerIniFileName),
      m_MirrorPartSetting("MirrorPart", KD_PLAYER_SECTION, a_Tuning.InitialParts, a_PlayerIniFileName),
      m_SkillSetting("Skill", KD_PLAYER_SECTION, 0, a_PlayerIniFileName),
      m_ScoreSetting("Score", KD_PLAYER_SECTION, a_Tuning.StartScore, a_PlayerIniFileName),
      m_TotalScoreSetting("TotalScore", KD_PLAYER_SECTION, a_Tuning.StartScore, a_PlayerIniFileName)
{
}

CKdPlayerProperties::~CKdPlayerProperties() = default;

void CKdPlayerProperties::Save(const SubLevelPointer& a_SubLevel)
{
    WEXASSERT(a_SubLevel.IsNotNull());
    // The settings still hold what the last Load or Save put there, so they must be refreshed
    // before they are written.
    StoreInSettings();
    for (CWexSetting* setting : GetBoundSettings())
        setting->WriteToIniFile();
}

void CKdPlayerProperties::Load(const SubLevelPointer& a_SubLevel)
{
    WEXASSERT(a_SubLevel.IsNotNull());
    const SKdHeroTuning& tuning = KdGetHeroTuning();
    const CKdPlayerSectionReader reader(m_PlayerIniFileName);
    m_MaxHealth = reader.ReadHealth("MaxHealth", tuning.MaxHealth);
    // Not cut to the maximum: the next heal does that.
    m_Health = reader.ReadHealth("Health", tuning.LimitMaxHealth);
    m_Lives = reader.ReadInt("Life", tuning.InitialLifes);
    m_Score = reader.ReadInt("Score", tuning.StartScore);
    m_MagicPotions = reader.ReadInt("MagicPotion", tuning.InitialPotions);
    m_MirrorParts = reader.ReadInt("MirrorPart", tuning.InitialParts);
    // Read but not bound to a setting: Save does not write this key, and the value serves as the
    // bound in AddMirrorParts.
    m_MaxMirrorParts = reader.ReadInt("MaxMirrorPart", tuning.LimitMaxParts);
    SetSkills(reader.ReadInt("Skill", 0));
    m_TotalScore = reader.ReadInt("TotalScore", tuning.StartScore);
    // Copied before the resets below, so the settings keep the potions, score and skills that were
    // read. The zeros and the standard skill replace them when Save next calls StoreInSettings.
    StoreInSettings();

    m_MagicPotions = 0;
    m_Score = 0;
    if (MODULE_ReadGameType(m_PlayerIniFileName) != MODULE_GAME_TYPE_ADVENTURE)
        SetSkills(MODULE_ReadStandardSkill(*a_SubLevel));
}

void CKdPlayerProperties::StoreInSettings()
{
    // The maximum keeps its fraction, the health does not: 120.5 is stored as "120.500000", a
    // health of 57.9 as "57".
    m_MaxHealthSetting.SetValue(WexFormat("%f", static_cast<double>(m_MaxHealth)));
    m_HealthSetting.SetValue(MODULE_Whole(MODULE_WholeHealth(m_Health)));
    m_LifeSetting.SetValue(MODULE_Whole(m_Lives));
    m_MagicPotionSetting.SetValue(MODULE_Whole(m_MagicPotions));
    m_MirrorPartSetting.SetValue(MODULE_Whole(m_MirrorParts));
    m_SkillSetting.SetValue(MODULE_Whole(GetSkills()));
    m_ScoreSetting.SetValue(MODULE_Whole(m_Score));
    m_TotalScoreSetting.SetValue(MODULE_Whole(m_TotalScore));
}

// A further saved number needs its setting listed here, filled in StoreInSettings and read in
// Load; otherwise it is lost between sub levels.
std::array<CWexSetting*, 8> CKdPlayerProperties::GetBoundSettings()
{
    return {&m_MaxHealthSetting,  &m_HealthSetting, &m_LifeSetting,  &m_MagicPotionSetting,
            &m_MirrorPartSetting, &m_SkillSetting,  &m_ScoreSetting, &m_TotalScoreSetting};
}

bool CKdPlayerProperties::AddHealth(float a_Amount, int, bool a_Force)
{
    // Zero counts as a heal, so it passes in god mode and still applies the maximum. With a
    // maximum of 100, 90 + 25 gives 100, and a loaded health of 150 drops to 100 even for an
    // amount of 0.
    if (a_Amount >= 0.0f)
    {
        m_Health = std::min(m_Health + a_Amount, m_MaxHealth);
        return true;
    }
    if (GetGodMode() && !a_Force)
        return false;
    m_Health = std::max(m_Health + a_Amount, 0.0f);
    return true;
}

// Stores the value first and lets a heal of zero cut it to the maximum. God mode plays no part, as
// that branch is not reached.
void CKdPlayerProperties::SetHealth(float a_Health)
{
    m_Health = a_Health;
    AddHealth(0.0f, 0, false);
}

bool CKdPlayerProperties::AddMaxHealth(float a_Amount)
{
    if (a_Amount < 0.0f)
        return false;
    // RestoreHealth or a heal has to follow if the hero is to gain from the raised maximum.
    m_MaxHealth = std::min(m_MaxHealth + a_Amount, KdGetHeroTuning().LimitMaxHealth);
    return true;
}

bool CKdPlayerProperties::AddLives(int a_Amount)
{
    // The floor is INT_MIN rather than 0, so that the sum can go negative and show that the lives
    // ran out.
    m_Lives = MODULE_AddCounter(m_Lives, a_Amount, a_Amount > 0, INT_MIN, KdGetHeroTuning().LimitMaxLifes);
    // Zero lives still count as in play: a loss of one takes 1 to 0 and returns true, the next one
    // returns false.
    if (a_Amount > 0 || m_Lives >= 0)
        return true;
    // A larger loss ends at the same mark: 2 - 5 gives -3, which becomes -1, so a later gain of
    // one life brings the hero back to 0.
    m_Lives = -1;
    return false;
}

bool CKdPlayerProperties::AddScore(int a_Amount)
{
    // An amount of 0 takes the loss branch here, so it leaves a score above the limit as it is.
    m_Score = MODULE_AddCounter(m_Score, a_Amount, a_Amount > 0, 0, KdGetHeroTuning().LimitMaxScore);
    return true;
}

bool CKdPlayerProperties::AddTotalScore(int a_Amount)
{
    m_TotalScore =
        MODULE_AddCounter(m_TotalScore, a_Amount, a_Amount > 0, 0, KdGetHeroTuning().LimitMaxScore);
    return true;
}

bool CKdPlayerProperties::AddMoneyBags(int a_Amount)
{
    m_MoneyBags = MODULE_AddCounter(m_MoneyBags, a_Amount, a_Amount > 0, 0, KdGetHeroTuning().LimitMoneyBags);
    return true;
}

bool CKdPlayerProperties::AddEnemiesKilled(int a_Amount)
{
    m_EnemiesKilled = MODULE_AddCounter(m_EnemiesKilled, a_Amount, a_Amount > 0, 0, INT_MAX);
    return false;
}

bool CKdPlayerProperties::AddMagicPotions(int a_Amount)
{
    // Unlike the score, an amount of 0 counts as a gain and cuts the potions to the bound.
    // m_MaxPotions is not consulted.
    m_MagicPotions = MODULE_AddCounter(m_MagicPotions, a_Amount, a_Amount >= 0, 0, MAX_MAGIC_POTIONS);
    return true;
}

bool CKdPlayerProperties::AddMirrorParts(int a_Amount)
{
    m_MirrorParts = MODULE_AddCounter(m_MirrorParts, a_Amount, a_Amount >= 0, 0, m_MaxMirrorParts);
    return true;
}

void CKdPlayerProperties::SetMaxPotions(int a_Amount)
{
    // The limit is applied last, after a negative amount was raised to 0.
    m_MaxPotions = std::min(std::max(a_Amount, 0), KdGetHeroTuning().LimitMaxPotions);
}

bool CKdPlayerProperties::HasPotionsForSkillBit(int a_SkillBit) const
{
    const SKdHeroTuning& tuning = KdGetHeroTuning();
    // Stays in force for 0 or for several bits combined, since each case matches one exact value.
    // Gains stop at MAX_MAGIC_POTIONS, 100, so they cannot reach 999.
    int required = UNKNOWN_SKILL_POTIONS;
    switch (a_SkillBit)
    {
    case SKILL_SHOT:
        required = tuning.ReqPotionShot;
        break;
    case SKILL_POWER_SHOT:
        required = tuning.ReqPotionPowerShot;
        break;
    case SKILL_SUPER_SHOT:
        required = tuning.ReqPotionSuperShot;
        break;
    case SKILL_SUPER_JUMP:
        required = tuning.ReqPotionSuperJump;
        break;
    case SKILL_POWER_MOVE:
        required = tuning.ReqPotionPowerMove;
        break;
    default:
        break;
    }
    return m_MagicPotions >= required;
}

// Kept in memory only: neither Save nor Load touches the save point, the money bags or the enemies
// killed.
void CKdPlayerProperties::SetSavePoint(const kyVec3d& a_Position, float a_Facing)
{
    m_SavePointPosition = a_Position;
    m_SavePointAngle = a_Facing;
}
