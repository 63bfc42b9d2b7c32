/*
 * Reads a key straight from the text of a settings file on disk, past the game's own parsed
 * settings, so a test sees only what was really saved.
 */
#include "ZephLevelTest.h"

#include "WexCompare.h"

#include <sstream>

std::optional<std::string> ZephLevelTest::PlayerValue(const std::string& a_Section,
                                                      const std::string& a_Key) const
{
    return FileValue("Settings/Player1.ini", a_Section, a_Key);
}

std::optional<std::string> ZephLevelTest::GameValue(const std::string& a_Section,
                                                    const std::string& a_Key) const
{
    return FileValue("Settings/GAME.INI", a_Section, a_Key);
}

std::optional<std::string> ZephLevelTest::FileValue(const std::string& a_File, const std::string& a_Section,
                                                    const std::string& a_Key) const
{
    // A missing file reads as empty text and so gives no value.
    std::istringstream text(m_Game.ReadFile(a_File).value_or(""));
    std::string line;
    bool inSection = false;
    while (std::getline(text, line))
    {
        // getline removes only the line feed of a CRLF pair.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('['))
        {
            inSection = WexCompareNoCase(line, "[" + a_Section + "]") == CR_EQUAL;
            continue;
        }
        // Splits at the first '=', so a value may contain more of them. The first matching key
        // wins.
        const size_t equals = line.find('=');
        if (inSection && equals != std::string::npos &&
            WexCompareNoCase(line.substr(0, equals), a_Key) == CR_EQUAL)
            return line.substr(equals + 1);
    }
    return std::nullopt;
}
