#pragma once
// The level structure of the game settings file: levels numbered from 1, each with its
// sub levels, each sub level with its variants (sub-sub levels), every one playing its
// own world file; and the sub level that the run starts with, as the section "Run"
// names it. The levels are made into the game, which owns them. A world file named for
// the run replaces that start by the one sub level of the game's ad-hoc level.

#include "WexRC.h"
#include "ZephGame.h"
#include "ZephLevel.h"
#include "ZephSubLevel.h"

#include <string>

// The game clock's speed while that sub level is current: ClockSpeed of its section,
// 1.0 by default, limited to 0 ... 1000.
float ZephGetSubLevelClockSpeed(const std::string& a_SubLevelName);

class CZephLevelStructure
{
public:
    using LevelPointer = CWexRCPointer<CZephLevel>;
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    // Reads the structure into the game and finds the start sub level. A missing key is
    // written back with its default; a count, start number or world-file name that is not
    // one is reported as a data error and its default used. When the current player's
    // General/GameType is 1 the start level is marked as the quick-play level.
    explicit CZephLevelStructure(CZephGame& a_Game);
    CZephLevelStructure(const CZephLevelStructure&) = delete;
    CZephLevelStructure& operator=(const CZephLevelStructure&) = delete;

    // The game's ad-hoc level with its one sub level, which plays that world file,
    // becomes the start.
    void StartWithWorldFile(const std::string& a_WorldFileName);
    // Fails "currentLevel.IsNotNull()" or "currentSubLevel.IsNotNull()" when the start
    // names nothing.
    void CheckStart() const;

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

    CZephGame& m_Game;
    LevelPointer m_StartLevel;
    SubLevelPointer m_StartSubLevel;
};
