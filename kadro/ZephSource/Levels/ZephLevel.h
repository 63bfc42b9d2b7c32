#pragma once
// CZephLevel: one level of the game's structure: a named, counted container of its sub
// levels, kept sorted by name byte for byte, and the level's progress record. The level
// is the only owner that deletes sub levels by force, when it dies with the game.

#include "WexRC.h"
#include "WexSortedList.h"
#include "ZephProgressSettings.h"
#include "ZephSubLevel.h"

#include <string>

class CZephLevel : public CWexRC
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    explicit CZephLevel(const std::string& a_Name);
    ~CZephLevel() override;
    CZephLevel(const CZephLevel&) = delete;
    CZephLevel& operator=(const CZephLevel&) = delete;

    const std::string& GetName() const { return m_Name; }

    // A null sub level or a second one of the same name fails.
    void AddSubLevel(SubLevelPointer a_SubLevel);
    int GetSubLevelCount() const { return m_SubLevels.Count(); }
    // In the sorted order.
    SubLevelPointer GetSubLevel(int a_Index) const;
    // -1 when there is none of that name; letter case counts.
    int GetSubLevelIndex(const std::string& a_Name) const;
    // Null when there is none of that name; letter case counts.
    SubLevelPointer FindSubLevelByName(const std::string& a_Name) const;
    // Without regard to case; the last match of the name, else the first match of the
    // name with ".BSP" appended; null when neither matches.
    SubLevelPointer FindSubLevelByWorldFile(const std::string& a_FileName) const;

    // Leaves every sub level and deletes it, asserting that the level holds its last
    // reference; the level is empty afterwards. The owner calls it before letting the
    // level go, so that a sub level still in use fails its assertion outside the
    // destructor, which calls it again.
    void RemoveSubLevels();

    CZephLevelSettings& GetLevelSettings() { return m_LevelSettings; }
    bool GetIsLastLevelOfRun() const { return m_IsLastLevelOfRun; }
    void SetIsLastLevelOfRun(bool a_IsLastLevelOfRun) { m_IsLastLevelOfRun = a_IsLastLevelOfRun; }

private:
    SubLevelPointer FindSubLevelByWorldFileName(const std::string& a_FileName, bool a_TakeLast) const;

    std::string m_Name;
    CWexSortedList<SubLevelPointer, std::string> m_SubLevels;
    CZephLevelSettings m_LevelSettings;
    bool m_IsLastLevelOfRun = false;
};
