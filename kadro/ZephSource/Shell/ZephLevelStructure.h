#pragma once
// The level structure of the game settings file: levels numbered from 1, each with its
// sub levels, each sub level with its variants (sub-sub levels), every one playing its
// own world file; and the sub level that the run starts with, as the section "Run"
// names it. A world file named for the run replaces that start by the one sub level of
// the ad-hoc level.

#include "WexRC.h"
#include "ZephGame.h"
#include "ZephLevel.h"
#include "ZephSubLevel.h"

#include <string>
#include <vector>

constexpr const char* ZEPH_AD_HOC_LEVEL_NAME = "ad-hoc level";
constexpr const char* ZEPH_AD_HOC_SUB_LEVEL_NAME = "ad-hoc sublevel";

// The game clock's speed while that sub level is current: ClockSpeed of its section,
// 1.0 by default, limited to 0 ... 1000.
float ZephGetSubLevelClockSpeed(const std::string& a_SubLevelName);

class CZephLevelStructure
{
public:
    using LevelPointer = CWexRCPointer<CZephLevel>;
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    // Reads the structure and the start sub level. A missing key is written back with its
    // default; a count, start number or world-file name that is not one is reported as a
    // data error and its default used. When the current player's General/GameType is 1
    // the start level is marked as the quick-play level.
    CZephLevelStructure();
    CZephLevelStructure(const CZephLevelStructure&) = delete;
    CZephLevelStructure& operator=(const CZephLevelStructure&) = delete;

    // The ad-hoc level (made on first use) with its one sub level, which plays that world
    // file, becomes the start.
    void StartWithWorldFile(const std::string& a_WorldFileName);
    // Fails "currentLevel.IsNotNull()" or "currentSubLevel.IsNotNull()" when the start
    // names nothing.
    void CheckStart() const;

    // In the order of their numbers; the ad-hoc level last.
    const std::vector<LevelPointer>& GetLevels() const { return m_Levels; }
    // Null when the start names nothing.
    const LevelPointer& GetStartLevel() const { return m_StartLevel; }
    const SubLevelPointer& GetStartSubLevel() const { return m_StartSubLevel; }

private:
    struct SStart
    {
        int LevelNr;
        int SubLevelNr;
        int SubSubLevelNr;
    };

    void ReadLevel(int a_LevelNr, const SStart& a_Start);
    SubLevelPointer ReadSubLevel(int a_LevelNr, int a_SubLevelNr, int a_SubSubLevelNr);
    LevelPointer FindLevel(const std::string& a_Name) const;

    // Declared first: the sub levels' last references go with their levels.
    std::vector<LevelPointer> m_Levels;
    LevelPointer m_StartLevel;
    SubLevelPointer m_StartSubLevel;
};
