#include "KdHeroTuning.h"

#include "WexFloatSetting.h"
#include "ZephPlayerFile.h"

#include <optional>

namespace
{
std::optional<SKdHeroTuning> MODULE_HeroTuning;

class CTuningReader
{
public:
    CTuningReader() : m_IniFileName(ZephGetGameIniFileName()) {}

    void Read(const char* a_Key, int& a_Value) const
    {
        a_Value = CWexSetting(a_Key, KD_PLAYER_SECTION, a_Value, m_IniFileName).GetInt();
    }

    void Read(const char* a_Key, float& a_Value) const
    {
        a_Value =
            CWexFloatSetting(a_Key, KD_PLAYER_SECTION, a_Value, KD_MIN_HEALTH, KD_MAX_HEALTH, m_IniFileName)
                .GetFloat();
    }

private:
    std::string m_IniFileName;
};

SKdHeroTuning MODULE_ReadHeroTuning()
{
    const CTuningReader reader;
    SKdHeroTuning tuning;
    reader.Read("MaxHealth", tuning.MaxHealth);
    reader.Read("LimitMaxHealth", tuning.LimitMaxHealth);
    reader.Read("InitialLifes", tuning.InitialLifes);
    reader.Read("LimitMaxLifes", tuning.LimitMaxLifes);
    reader.Read("StartScore", tuning.StartScore);
    reader.Read("LimitMaxScore", tuning.LimitMaxScore);
    reader.Read("StartSecrets", tuning.StartSecrets);
    reader.Read("LimitMaxSecrets", tuning.LimitMaxSecrets);
    reader.Read("InitialPotions", tuning.InitialPotions);
    reader.Read("LimitMaxPotions", tuning.LimitMaxPotions);
    reader.Read("InitialParts", tuning.InitialParts);
    reader.Read("LimitMaxParts", tuning.LimitMaxParts);
    reader.Read("LimitMoneyBags", tuning.LimitMoneyBags);
    reader.Read("ReqPotionShot", tuning.ReqPotionShot);
    reader.Read("ReqPotionPowerShot", tuning.ReqPotionPowerShot);
    reader.Read("ReqPotionSuperShot", tuning.ReqPotionSuperShot);
    reader.Read("ReqPotionSuperJump", tuning.ReqPotionSuperJump);
    reader.Read("ReqPotionPowerMove", tuning.ReqPotionPowerMove);
    return tuning;
}
} // namespace

const SKdHeroTuning& KdGetHeroTuning()
{
    if (!MODULE_HeroTuning)
        MODULE_HeroTuning = MODULE_ReadHeroTuning();
    return *MODULE_HeroTuning;
}

void KdResetHeroTuningForTests()
{
    MODULE_HeroTuning.reset();
}
