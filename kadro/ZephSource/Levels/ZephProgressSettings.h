#pragma once
// The progress records of a level and of a sub level in the current player's file, one
// section each, named after the level or sub level. The menu program reads these keys
// between runs. None of their settings writes on change: a value reaches the file when
// the record writes it or when the record dies with the value pending.

#include "WexFloatSetting.h"
#include "WexList.h"
#include "WexObject.h"
#include "WexSetting.h"
#include "WexSortedList.h"

#include <memory>
#include <string>

class CZephLevelSettings : public CWexObject
{
public:
    static constexpr int NR_KEY_ITEM_FLAGS = 5;

    // Reads the level's key-item names from its section of the game settings file; two
    // names equal without regard to case fail "! exist".
    explicit CZephLevelSettings(const std::string& a_Section);
    // Writes the last-played time, then every pending value.
    ~CZephLevelSettings() override;
    CZephLevelSettings(const CZephLevelSettings&) = delete;
    CZephLevelSettings& operator=(const CZephLevelSettings&) = delete;

    // Both write the key at once.
    void SetCompleted(bool a_Completed);
    void SetCurrentSubLevel(const std::string& a_SubLevelName);
    // The local date and time now; written when the record dies.
    void SetLastPlayedDateTime();

    const std::string& GetSection() const { return m_Section; }

private:
    std::string m_Section;
    CWexSetting m_Completed;
    CWexSetting m_CurrentSubLevel;
    CWexSetting m_LastPlayedDateTime;
    CWexSortedList<std::string> m_KeyItemNames;
    CWexList<std::unique_ptr<CWexSetting>> m_HasKeyItem;
};

class CZephSubLevelSettings : public CWexObject
{
public:
    explicit CZephSubLevelSettings(const std::string& a_Section);
    CZephSubLevelSettings(const CZephSubLevelSettings&) = delete;
    CZephSubLevelSettings& operator=(const CZephSubLevelSettings&) = delete;

    // None of the setters writes the file.
    void SetCompleted(bool a_Completed);
    void SetSecretsFound(int a_SecretsFound);
    void SetEnemiesKilled(int a_EnemiesKilled);
    // Game milliseconds, stored as seconds; ZEPHTIME_NONE fails.
    void SetTimePlayed(int a_Time);
    void SetShotsTotal(int a_ShotsTotal);
    void SetShotsHit(int a_ShotsHit);
    void SetHealth(float a_Health);

    bool GetCompleted() const { return m_Completed.GetInt() != 0; }
    int GetSecretsFound() const { return m_SecretsFound.GetInt(); }
    // Game milliseconds.
    int GetTimePlayed() const;

    // Writes Completed, EnemiesKilled, SecretsFound, TimePlayedSeconds and Health at
    // once; the shot counts wait for the record's end.
    virtual void DoFlush();

    const std::string& GetSection() const { return m_Section; }

private:
    std::string m_Section;
    CWexSetting m_Completed;
    CWexSetting m_SecretsFound;
    CWexSetting m_EnemiesKilled;
    CWexFloatSetting m_TimePlayedSeconds;
    CWexSetting m_ShotsTotal;
    CWexSetting m_ShotsHit;
    CWexFloatSetting m_Health;
};
