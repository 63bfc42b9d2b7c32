#pragma once
// The in-game console: it claims its own input handle from the main window and keeps
// the lines printed on it, the trace among them, the oldest dropped first.

#include "WexObject.h"

#include <deque>
#include <string>

class CWexInputHandle;

class CZephConsole : public CWexObject
{
public:
    static constexpr size_t MAX_LINES = 200;

    // Creates the exclusive input handle "CZephConsole" when there is none yet.
    void Init();
    // Gives the handle back to the main window; nothing when there is none.
    void ReleaseInputHandle();
    bool HasInputHandle() const { return m_InputHandle != nullptr; }

    // One line; a trailing newline is not kept.
    void Print(const std::string& a_Text);
    const std::deque<std::string>& GetLines() const { return m_Lines; }

private:
    CWexInputHandle* m_InputHandle = nullptr;
    std::deque<std::string> m_Lines;
};
