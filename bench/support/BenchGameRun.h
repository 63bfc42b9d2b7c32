#pragma once
// The game of the demo content started as a run starts it: the engine wrapper on the
// built Glide driver in 640 x 480 on a fresh headless host, the level structure of the
// settings file entered (the loading state and the first load of the start sub level)
// and the game in GS_GAME on that sub level.

#include "TempGameFolder.h"

#include <string>

class CZephGame;
namespace host
{
class HeadlessHost;
}

// Main-thread CPU and wall milliseconds of one stretch of a run.
struct SBenchTimes
{
    double CpuMs = 0.0;
    double WallMs = 0.0;
};

class CBenchGameRun
{
public:
    // a_Settings is appended to the default settings file before the start; the run
    // starts on sub level a_StartSubLevelNr of level 1, as a resumed game does.
    explicit CBenchGameRun(const std::string& a_Settings, int a_StartSubLevelNr = 1);
    CBenchGameRun(const CBenchGameRun&) = delete;
    CBenchGameRun& operator=(const CBenchGameRun&) = delete;

    // False when the driver or the demo content is not built, or the level has no player.
    bool IsReady() const { return m_Ready; }
    CZephGame& Game() const { return *m_Game; }
    int GetFrameCount() const;
    // The entry of the level structure: the loading state with its fades and the
    // first load of the start sub level in this process.
    const SBenchTimes& GetFirstLoadTimes() const { return m_FirstLoad; }

private:
    testing_support::TempGameFolder m_Folder;
    host::HeadlessHost* m_Host = nullptr;
    CZephGame* m_Game = nullptr;
    SBenchTimes m_FirstLoad;
    bool m_Ready = false;
};

// The thread CPU and the monotonic clock now, in milliseconds.
SBenchTimes BenchTimesNow();
