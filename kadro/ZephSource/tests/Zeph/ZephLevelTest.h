#pragma once
// The fixture of the level and progress tests: reads keys back from the player file and
// the game settings file of the temporary game folder, as a later run would find them.

#include "ZephTest.h"

#include <optional>
#include <string>

class ZephLevelTest : public CZephTest
{
protected:
    // The value of the key in the section, as the file on disk holds it; none when absent.
    std::optional<std::string> PlayerValue(const std::string& a_Section, const std::string& a_Key) const;
    std::optional<std::string> GameValue(const std::string& a_Section, const std::string& a_Key) const;

private:
    std::optional<std::string> FileValue(const std::string& a_File, const std::string& a_Section,
                                         const std::string& a_Key) const;
};
