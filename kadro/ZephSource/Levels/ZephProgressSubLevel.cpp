// The progress record of a sub level.

#include "WexFormat.h"
#include "ZephClock.h"
#include "ZephPlayerFile.h"
#include "ZephProgressSettings.h"

namespace
{
// Upper bound given to the TimePlayedSeconds setting. It is in seconds, while SetTimePlayed and
// GetTimePlayed deal in clock units of a thousandth of a second, so the bound equals 36000000 of
// those.
constexpr float MODULE_MAX_TIME_PLAYED_SECONDS = 36000.0f; // ten hours
constexpr float MODULE_DEFAULT_HEALTH = 100.0f;
constexpr float MODULE_MAX_HEALTH = 10000.0f;
} // namespace

// Binds each value to a key in the section a_Section of the player's ini file, so two records
// built with the same section name address the same keys. The float settings take their default
// first and then the lower and upper bound: health starts at 100 within 0 to 10000.
CZephSubLevelSettings::CZephSubLevelSettings(const std::string& a_Section)
    : m_Section(a_Section), m_Completed("Completed", a_Section, 0, ZephGetPlayerIniFileName()),
      m_SecretsFound("SecretsFound", a_Section, 0, ZephGetPlayerIniFileName()),
      m_EnemiesKilled("EnemiesKilled", a_Section, 0, ZephGetPlayerIniFileName()),
      m_TimePlayedSeconds("TimePlayedSeconds", a_Section, 0.0f, 0.0f, MODULE_MAX_TIME_PLAYED_SECONDS,
                          ZephGetPlayerIniFileName()),
      m_ShotsTotal("ShotsTotal", a_Section, 0, ZephGetPlayerIniFileName()),
      m_ShotsHit("ShotsHit", a_Section, 0, ZephGetPlayerIniFileName()),
      m_Health("Health", a_Section, MODULE_DEFAULT_HEALTH, 0.0f, MODULE_MAX_HEALTH,
               ZephGetPlayerIniFileName())
{
}

// Like the other setters, hands the setting its value as text. The flag becomes "1" or "0", which
// keeps it readable as an integer.
void CZephSubLevelSettings::SetCompleted(bool a_Completed)
{
    m_Completed.SetValue(WexFormat("%d", a_Completed ? 1 : 0));
}

void CZephSubLevelSettings::SetSecretsFound(int a_SecretsFound)
{
    m_SecretsFound.SetValue(WexFormat("%d", a_SecretsFound));
}

void CZephSubLevelSettings::SetEnemiesKilled(int a_EnemiesKilled)
{
    m_EnemiesKilled.SetValue(WexFormat("%d", a_EnemiesKilled));
}

// Converts clock time to seconds before storing it; GetTimePlayed turns it back. A time of 90500
// is stored as "90.500000".
void CZephSubLevelSettings::SetTimePlayed(int a_Time)
{
    m_TimePlayedSeconds.SetValue(WexFormat("%f", CZephClock::ToSeconds(a_Time)));
}

void CZephSubLevelSettings::SetShotsTotal(int a_ShotsTotal)
{
    m_ShotsTotal.SetValue(WexFormat("%d", a_ShotsTotal));
}

void CZephSubLevelSettings::SetShotsHit(int a_ShotsHit)
{
    m_ShotsHit.SetValue(WexFormat("%d", a_ShotsHit));
}

void CZephSubLevelSettings::SetHealth(float a_Health)
{
    m_Health.SetValue(WexFormat("%f", a_Health));
}

int CZephSubLevelSettings::GetTimePlayed() const
{
    // The factor is a double, so the product is formed in double precision before the cast drops
    // any fraction: 90.5 seconds give 90500.
    return static_cast<int>(m_TimePlayedSeconds.GetFloat() * 1000.0);
}

void CZephSubLevelSettings::DoFlush()
{
    m_Completed.WriteToIniFile();
    m_EnemiesKilled.WriteToIniFile();
    m_SecretsFound.WriteToIniFile();
    m_TimePlayedSeconds.WriteToIniFile();
    m_Health.WriteToIniFile();
}
