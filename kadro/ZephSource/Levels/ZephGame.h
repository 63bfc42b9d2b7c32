#pragma once
// The game: the state machine that the main loop hands one frame per pass. The
// framework creates it through the application's factory operation and deletes it at
// the shutdown; the game derives its own class. It holds the sub level being played.

#include "WexObject.h"
#include "WexRC.h"
#include "ZephSubLevel.h"

#include <utility>

class CZephGame : public CWexObject
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    // Null until a sub level is entered.
    const SubLevelPointer& GetCurrentSubLevel() const { return m_CurrentSubLevel; }
    void SetCurrentSubLevel(SubLevelPointer a_SubLevel) { m_CurrentSubLevel = std::move(a_SubLevel); }

private:
    SubLevelPointer m_CurrentSubLevel;
};
