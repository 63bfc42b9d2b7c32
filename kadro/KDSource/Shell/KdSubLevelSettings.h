#pragma once
// CKdSubLevelSettings: the game's progress record of a sub level. To the framework's
// statistics it adds the hero's numbers of the sub level, in the same section of the
// player file, and writes both back only in the adventure. It also answers the sub
// level's fixed totals from its section of the game settings file, read anew at each
// call. The game makes one per sub level, which owns it.

#include "WexFloatSetting.h"
#include "WexSetting.h"
#include "ZephProgressSettings.h"

#include <array>
#include <string>

class CKdSubLevelSettings : public CZephSubLevelSettings
{
public:
    // The framework's record, then the hero's eight numbers with the hero tuning values
    // as defaults, then "Health" (default the tuning "MaxHealth") into the record.
    explicit CKdSubLevelSettings(const std::string& a_SectionName);

    // In the adventure the framework's keys, then the eight numbers; in any other game
    // type nothing.
    void DoFlush() override;

    // The sub level's totals: keys of its section in the game settings file, default 0.
    int GetNrSecrets() const { return ReadTotal("NrSecrets"); }
    int GetNrEnemies() const { return ReadTotal("NrEnemies"); }
    int GetNrMoneyBags() const { return ReadTotal("NrMoneyBags"); }
    int GetStandardSkill() const { return ReadTotal("StandardSkill"); }
    int GetNrPotions() const { return ReadTotal("NrPotions"); }

    const std::string& GetSectionName() const { return m_SectionName; }

private:
    int ReadTotal(const char* a_Key) const;
    // In the order they are written.
    std::array<CWexSetting*, 8> GetHeroSettings();

    std::string m_SectionName;
    CWexFloatSetting m_MaxHealth;
    CWexSetting m_Life;
    CWexSetting m_Score;
    CWexSetting m_MagicPotion;
    CWexSetting m_MaxMagicPotion;
    CWexSetting m_MirrorPart;
    CWexSetting m_MaxMirrorPart;
    CWexSetting m_Skill;
};
