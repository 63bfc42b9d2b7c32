/*
 * Looks up the platform's captions in a table of English and Dutch. Text reads the language
 * setting from the settings file at every call, so a change to it shows at the next caption, at
 * the cost of a read each time.
 */
#include "win32/SystemWords.h"

#include "win32/SettingsFile.h"

#include "crt/Compare.h"

#include <sstream>
#include <string>

namespace
{
using win32::words::Word;

struct Words
{
    Word Id;
    const char* English;
    const char* Dutch;
};

constexpr Words MODULE_Words[] = {
    {Word::Ok, "OK", "OK"},
    {Word::Cancel, "Cancel", "Annuleren"},
    {Word::Abort, "Abort", "Afbreken"},
    {Word::Retry, "Retry", "Opnieuw"},
    {Word::Ignore, "Ignore", "Negeren"},
    {Word::Yes, "Yes", "Ja"},
    {Word::No, "No", "Nee"},
    {Word::Close, "Close", "Sluiten"},
    {Word::Open, "Open", "Openen"},
    {Word::LookIn, "Look in:", "Zoeken in:"},
    {Word::FileName, "File name:", "Bestandsnaam:"},
    {Word::FilesOfType, "Files of type:", "Bestandstypen:"},
};

std::string Trimmed(const std::string& a_Text)
{
    // The carriage return is included because getline removes only the line feed of a CRLF line.
    const size_t first = a_Text.find_first_not_of(" \t\r");
    const size_t last = a_Text.find_last_not_of(" \t\r");
    return first == std::string::npos ? std::string() : a_Text.substr(first, last - first + 1);
}

// [General] Language of the game folder's settings; empty when there is none.
std::string GameLanguage()
{
    const std::optional<std::string> text = win32::ReadSettingsFile(".\\Settings\\GAME.INI");
    if (!text)
        return {};
    std::istringstream lines(*text);
    bool inGeneral = false;
    for (std::string line; std::getline(lines, line);)
    {
        line = Trimmed(line);
        if (!line.empty() && line.front() == '[')
        {
            const size_t end = line.find(']');
            // For [General] end is 8, so the 7 characters between the brackets are compared. A
            // header without a closing bracket leaves the section.
            inGeneral =
                end != std::string::npos && crt::EqualNoCase(Trimmed(line.substr(1, end - 1)), "General");
            continue;
        }
        const size_t equals = line.find('=');
        // The first Language line inside the section wins, and its value may itself contain an
        // equals sign, since only the first one splits the line.
        if (inGeneral && equals != std::string::npos &&
            crt::EqualNoCase(Trimmed(line.substr(0, equals)), "Language"))
            return Trimmed(line.substr(equals + 1));
    }
    return {};
}
} // namespace

namespace win32::words
{
const char* Text(Word a_Word)
{
    const bool dutch = crt::EqualNoCase(GameLanguage(), "NL");
    for (const Words& words : MODULE_Words)
        if (words.Id == a_Word)
            return dutch ? words.Dutch : words.English;
    return "";
}
} // namespace win32::words
