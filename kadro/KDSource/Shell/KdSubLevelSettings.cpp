/*
 * Ties the hero's numbers of one sub level to keys of the player file. The constructor sets them
 * up with the hero tuning as defaults, and DoFlush writes them through the list from
 * GetHeroSettings. The totals come from a different file, the game settings, and are only read.
 */
#include "KdSubLevelSettings.h"

#include "KdGameType.h"
#include "KdHeroTuning.h"
#include "KdPlayerSection.h"

#include "WexTrace.h"
#include "ZephPlayerFile.h"

CKdSubLevelSettings::CKdSubLevelSettings(const std::string& a_SectionName)
    : CZephSubLevelSettings(a_SectionName), m_SectionName(a_SectionName),
      m_MaxHealth("MaxHealth", a_SectionName, KdGetHeroTuning().LimitMaxHealth, KD_MIN_HEALTH, KD_MAX_HEALTH,
                  ZephGetPlayerIniFileName()),
      m_Life("Life", a_SectionName, KdGetHeroTuning().InitialLifes, ZephGetPlayerIniFileName()),
      m_Score("Score", a_SectionName, KdGetHeroTuning().StartScore, ZephGetPlayerIniFileName()),
      m_MagicPotion("MagicPotion", a_SectionName, KdGetHeroTuning().InitialPotions,
                    ZephGetPlayerIniFileName()),
      m_MaxMagicPotion("MaxMagicPotion", a_SectionName, KdGetHeroTuning().LimitMaxPotions,
                       ZephGetPlayerIniFileName()),
      m_MirrorPart("MirrorPart", a_SectionName, KdGetHeroTuning().InitialParts, ZephGetPlayerIniFileName()),
      m_MaxMirrorPart("MaxMirrorPart", a_SectionName, KdGetHeroTuning().LimitMaxParts,
                      ZephGetPlayerIniFileName()),
      m_Skill("Skill", a_SectionName, 0, ZephGetPlayerIniFileName())
{
    // A local setting, because the framework's record keeps the health itself; this one only
    // fetches the starting value.
    const CWexFloatSetting health("Health", a_SectionName, KdGetHeroTuning().MaxHealth, KD_MIN_HEALTH,
                                  KD_MAX_HEALTH, ZephGetPlayerIniFileName());
    SetHealth(health.GetFloat());
}

void CKdSubLevelSettings::DoFlush()
{
    WEXTRACE_SCOPE();
    // Asked before the framework's part too, so outside the adventure not even the statistics are
    // written.
    if (KdReadGameType() != KD_GAME_TYPE_ADVENTURE)
        return;
    CZephSubLevelSettings::DoFlush();
    for (CWexSetting* setting : GetHeroSettings())
        setting->WriteToIniFile();
}

int CKdSubLevelSettings::ReadTotal(const char* a_Key) const
{
    return CWexSetting(a_Key, m_SectionName, 0, ZephGetGameIniFileName()).GetInt();
}

// Pointers to this object's own members, valid while it lives. A setting missing here would be
// read but not written by DoFlush.
std::array<CWexSetting*, 8> CKdSubLevelSettings::GetHeroSettings()
{
    return {&m_MaxHealth,      &m_Life,       &m_Score,         &m_MagicPotion,
            &m_MaxMagicPotion, &m_MirrorPart, &m_MaxMirrorPart, &m_Skill};
}
