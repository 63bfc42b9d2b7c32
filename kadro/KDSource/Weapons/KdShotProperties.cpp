/*
 * Fills the projectile kinds' records from one section of a settings file. Each Load returns at
 * once when its record is already loaded, so the file and section of the first call decide the
 * numbers until a reset. The enemy records take their defaults from constants in the calls, the
 * hero's from the values already in the record.
 */
#include "KdShotProperties.h"

#include "WexSetting.h"

namespace
{
// The key's value, its default written back when the file lacks it.
float Read(const char* a_Key, const std::string& a_Section, float a_Default, const std::string& a_FileName)
{
    return CWexSetting(a_Key, a_Section, a_Default, a_FileName).GetFloat();
}

// An integer setting kept as a float.
float ReadInt(const char* a_Key, const std::string& a_Section, int a_Default, const std::string& a_FileName)
{
    return static_cast<float>(CWexSetting(a_Key, a_Section, a_Default, a_FileName).GetInt());
}
} // namespace

void CKdShotProperties::Load(const std::string& a_FileName, const std::string& a_Section)
{
    if (m_Loaded)
        return;
    // These constants repeat the member initialisers in the header, so a changed default has to be
    // changed in both places.
    m_Damage = Read("Damage", a_Section, 5.0f, a_FileName);
    m_Gravity = Read("Gravity", a_Section, 5.0f, a_FileName);
    m_MaximumLifeTime = Read("MaximumLifeTimeInSeconds", a_Section, 5.0f, a_FileName);
    m_MinimumLifeTime = Read("MinimumLifeTimeInSeconds", a_Section, 5.0f, a_FileName);
    m_InitialSpeed = Read("InitialSpeed", a_Section, 250.0f, a_FileName);
    m_Size = Read("Size", a_Section, 0.8f, a_FileName);
    m_Loaded = true;
}

void CKdMushroomProperties::Load(const std::string& a_FileName, const std::string& a_Section)
{
    // The base's own guard would not stop the trail keys below from being read again on each call.
    if (m_Loaded)
        return;
    // Sets m_Loaded as well, so the trail part needs no flag of its own.
    CKdShotProperties::Load(a_FileName, a_Section);
    m_TrailDamage = Read("TrailDamage", a_Section, 5.0f, a_FileName);
    m_TrailRed = ReadInt("TrailRed", a_Section, 255, a_FileName);
    m_TrailGreen = ReadInt("TrailGreen", a_Section, 255, a_FileName);
    m_TrailBlue = ReadInt("TrailBlue", a_Section, 255, a_FileName);
    m_TrailAlpha = ReadInt("TrailAlpha", a_Section, 255, a_FileName);
    m_TrailFadeTime = Read("TrailFadeTime", a_Section, 0.35f, a_FileName);
}

void SKdShotSettings::Load(const std::string& a_FileName, const std::string& a_Section)
{
    if (m_Loaded)
        return;
    // The member is both default and target, which lets one Load serve three classes: a missing
    // ExplosionRadius gives 4 for the plain shot and 75 for the other two.
    m_Damage = Read("Damage", a_Section, m_Damage, a_FileName);
    m_ExplosionRadius = Read("ExplosionRadius", a_Section, m_ExplosionRadius, a_FileName);
    m_Gravity = Read("Gravity", a_Section, m_Gravity, a_FileName);
    m_MaximumLifeTime = Read("MaximumLifeTimeInSeconds", a_Section, m_MaximumLifeTime, a_FileName);
    m_MaximumSpeed = Read("MaximumSpeed", a_Section, m_MaximumSpeed, a_FileName);
    m_MinimumLifeTime = Read("MinimumLifeTimeInSeconds", a_Section, m_MinimumLifeTime, a_FileName);
    m_RechargeTime = Read("RechargeTime", a_Section, m_RechargeTime, a_FileName);
    m_SpeedIncreasePerSecond =
        Read("SpeedIncreasePerSecond", a_Section, m_SpeedIncreasePerSecond, a_FileName);
    m_InitialSpeed = Read("InitialSpeed", a_Section, m_InitialSpeed, a_FileName);
    m_Loaded = true;
}
