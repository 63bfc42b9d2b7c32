#pragma once
// The fixture of the framework's tests: the utility library's fixture (temporary game
// folder, throwing assertion handler, reset global state) with the framework's own
// global state reset before and after every test as well, and a game folder that has
// its settings folder, with the resource folders in it as the game sets them, and
// readers of the settings files that the code under test writes.

#include "WexTest.h"

#include <optional>
#include <string>
#include <vector>

// The game clock (back on the system's timer), the global settings and the player
// number.
void ZephResetGlobalStateForTests();

class CZephTest : public CWexTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The value of a key in a settings file of the game folder, none when missing.
    std::optional<std::string> ReadValue(const char* a_File, const std::string& a_Section,
                                         const std::string& a_Key) const;
    // The lines of a section of a settings text, header and line ends left out.
    static std::vector<std::string> SectionLines(const std::string& a_Text, const std::string& a_Section);
};
