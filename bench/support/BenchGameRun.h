#pragma once
// The game of the demo content started as a run starts it: the engine wrapper on the
// built Glide driver in 640 x 480 on a fresh headless host, the level structure of the
// settings file entered and the game in GS_GAME on its first sub level.

#include "TempGameFolder.h"

#include <string>

class CZephGame;
namespace host
{
class HeadlessHost;
}

class CBenchGameRun
{
public:
    // a_Settings is appended to the default settings file before the start.
    explicit CBenchGameRun(const std::string& a_Settings);
    CBenchGameRun(const CBenchGameRun&) = delete;
    CBenchGameRun& operator=(const CBenchGameRun&) = delete;

    // False when the driver or the demo content is not built, or the level has no player.
    bool IsReady() const { return m_Ready; }
    CZephGame& Game() const { return *m_Game; }
    int GetFrameCount() const;

private:
    testing_support::TempGameFolder m_Folder;
    host::HeadlessHost* m_Host = nullptr;
    CZephGame* m_Game = nullptr;
    bool m_Ready = false;
};
