/*
 * Reads the item numbers once, on first request, and keeps them in an optional that is empty until
 * then. One helper reads a single key and another a row of three sizes; MODULE_ReadAll combines
 * them into the structure that is handed out.
 */
#include "KdItemSettings.h"

#include "WexSetting.h"
#include "ZephItem.h"

#include <optional>

namespace
{
std::optional<SKdItemSettings> MODULE_Settings;

int MODULE_Read(const char* a_Section, const char* a_Key, int a_Default)
{
    return CWexSetting(a_Key, a_Section, a_Default, ZephGetItemsIniFileName()).GetInt();
}

KdSizeTable MODULE_ReadSizes(const char* a_Section, const char* const (&a_Keys)[3],
                             const KdSizeTable& a_Defaults)
{
    // Filled as a separate table, so a caller may pass as defaults the very field it then assigns
    // the result to, as MODULE_ReadAll does.
    KdSizeTable values{};
    for (size_t size = 0; size < values.size(); ++size)
        values[size] = MODULE_Read(a_Section, a_Keys[size], a_Defaults[size]);
    return values;
}

SKdItemSettings MODULE_ReadAll()
{
    constexpr const char* SCORE_KEYS[3] = {"SScore", "MScore", "LScore"};
    constexpr const char* HEALTH_KEYS[3] = {"Small", "Medium", "Large"};
    // The size tables take their defaults from the structure's initialisers, while the flags and
    // single scores are given 0 here. With no "Medium" key, m_MedikitHealth[1] stays 25.
    SKdItemSettings s;
    s.m_CoinRespawns = MODULE_Read("Coin", "HasRespawn", 0) != 0;
    s.m_CoinScores = MODULE_ReadSizes("Coin", SCORE_KEYS, s.m_CoinScores);
    s.m_HartRespawns = MODULE_Read("HartContainer", "HasRespawn", 0) != 0;
    s.m_MedikitHealth = MODULE_ReadSizes("Medikit", HEALTH_KEYS, s.m_MedikitHealth);
    s.m_MedikitRespawns = MODULE_Read("MediKit", "HasRespawn", 0) != 0;
    s.m_MedikitScores = MODULE_ReadSizes("MediKit", SCORE_KEYS, s.m_MedikitScores);
    s.m_LifeRespawns = MODULE_Read("Life", "HasRespawn", 0) != 0;
    s.m_LifeScore = MODULE_Read("Life", "Score", 0);
    s.m_MirrorRespawns = MODULE_Read("Mirror", "HasRespawn", 0) != 0;
    s.m_MirrorScore = MODULE_Read("Mirror", "Score", 0);
    s.m_PotionRespawns = MODULE_Read("Potion", "HasRespawn", 0) != 0;
    s.m_PotionScore = MODULE_Read("Potion", "Score", 0);
    return s;
}
} // namespace

const SKdItemSettings& KdGetItemSettings()
{
    if (!MODULE_Settings)
    {
        // The framework's section heads the file.
        CZephItem::ReadSettings();
        MODULE_Settings = MODULE_ReadAll();
    }
    return *MODULE_Settings;
}

void KdResetItemSettingsForTests()
{
    // Ends the life of the stored settings; references taken before this call must not be used
    // again.
    MODULE_Settings.reset();
}
