#pragma once
// The game: the state machine that the main loop hands one frame per pass. The
// framework creates it through the application's factory operation and deletes it at
// the shutdown; the game derives its own class. It holds the sub level being played.

#include "WexObject.h"
#include "WexRC.h"
#include "ZephSubLevel.h"

#include "Wex-Script"

#include <memory>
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

    // The script environment: the link table that level scripts link against, made
    // anew for each sub level that is loaded with its objects.
public:
    // Deletes the previous table with all it declared and declares the methods of the
    // game objects' script class in a new one.
    void CreateScriptEnv();
    // Asserts that the table was made.
    CWSLinkTable& GetScriptEnv();

private:
    std::unique_ptr<CWSLinkTable> m_ScriptEnv;
};
