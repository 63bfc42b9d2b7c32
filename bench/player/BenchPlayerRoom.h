#pragma once
// The box room of the benchmarks in an engine wrapper started on the built Glide driver,
// with one framework player in it: the lift block (model 1) placed at an offset and the
// player standing at a point, after one frame call. The room owns the sub level, which
// owns the player. The engine starts once per process, so a program makes one room.

#include "TempGameFolder.h"
#include "WexMainWindow.h"
#include "ZephPlayer.h"
#include "ZephSubLevel.h"

#include "WorldFiles.h"

class CBenchPlayer;

class CPlayerRoom
{
public:
    // a_World is written as the room's world file; the lift's transform becomes the
    // offset; the player's eye is at a_PlayerAt.
    CPlayerRoom(const worldfiles::World& a_World, const kyVec3d& a_LiftOffset, const kyVec3d& a_PlayerAt);
    CPlayerRoom(const CPlayerRoom&) = delete;
    CPlayerRoom& operator=(const CPlayerRoom&) = delete;

    // False when the driver is not built or the engine did not start.
    bool IsReady() const { return m_Ready; }
    CZephPlayer& Player() const;
    const CWexRCPointer<CZephSubLevel>& SubLevel() const { return m_SubLevel; }

private:
    testing_support::TempGameFolder m_Game;
    CWexMainWindow* m_Window = nullptr;
    CWexRCPointer<CZephSubLevel> m_SubLevel;
    CBenchPlayer* m_Player = nullptr;
    bool m_Ready = false;
};
