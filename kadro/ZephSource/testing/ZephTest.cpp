/*
 * Puts the framework's global state back around a test and reads back settings that the code under
 * test wrote. SetUp resets that state before the base fixture sets up, then adds the settings
 * folder; TearDown resets it again before the base fixture tears down. ReadValue has SectionLines
 * cut one section out of a file's text and searches those lines for the key.
 */
#include "ZephTest.h"

#include "WexFileSystem.h"
#include "ZephBuiltinNames.h"
#include "ZephClock.h"
#include "ZephCrashGuard.h"
#include "ZephDriverSelect.h"
#include "ZephFileSystem.h"
#include "ZephGlobalSetting.h"
#include "ZephInputActions.h"
#include "ZephKeyWords.h"
#include "ZephLanguage.h"
#include "ZephLineOfSight.h"
#include "ZephPlayerDamage.h"
#include "ZephPlayerFile.h"
#include "ZephWayPointSettings.h"
#include "ZephWayPointSystem.h"

#include "win32/Dialog.h"

#include <filesystem>
#include <sstream>

void ZephResetGlobalStateForTests()
{
    CZephGlobalSetting::DeleteAll();
    ZephResetPlayerNumberForTests();
    ZephResetLanguageForTests();
    ZephResetFontNamesForTests();
    ZephResetGameClockForTests();
    CZephInputActions::ResetKeyNamesForTests();
    ZephSetKeyWordFunction(nullptr);
    ZephResetCrashGuardForTests();
    ZephResetDriverTableForTests();
    ResetDialogsForTests();
    CZephWayPointSettings::ResetForTests();
    ZephResetLinkTestBoxForTests();
    CZephWayPointSystem::ResetProgressTraceForTests();
    ZephResetResourceFoldersForTests();
    ZephResetDeathVoiceForTests();
}

void CZephTest::SetUp()
{
    ZephResetGlobalStateForTests();
    CWexTest::SetUp();
    std::filesystem::create_directories(m_Game.HostPath("Settings"));
    // As the game sets it: the resource folders lie in the game folder.
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
}

void CZephTest::TearDown()
{
    ZephResetGlobalStateForTests();
    CWexTest::TearDown();
}

std::optional<std::string> CZephTest::ReadValue(const char* a_File, const std::string& a_Section,
                                                const std::string& a_Key) const
{
    // The equals sign is part of the comparison: for the key "Font", the line "FontSize=3" is
    // passed over and "Font=a" gives "a". The first match wins. A missing file counts as empty
    // text and gives none, while "Font=" gives an empty string.
    for (const std::string& line : SectionLines(m_Game.ReadFile(a_File).value_or(""), a_Section))
        if (line.compare(0, a_Key.size() + 1, a_Key + "=") == 0)
            return line.substr(a_Key.size() + 1);
    return std::nullopt;
}

std::vector<std::string> CZephTest::SectionLines(const std::string& a_Text, const std::string& a_Section)
{
    std::vector<std::string> lines;
    std::istringstream stream(a_Text);
    bool inSection = false;
    for (std::string line; std::getline(stream, line);)
    {
        // std::getline takes off only the line feed; with the carriage return left on, a header
        // would not equal the section's name in brackets.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Every line that starts with a bracket ends the section before it. A section whose header
        // occurs twice yields the lines of both places.
        if (!line.empty() && line.front() == '[')
            inSection = line == "[" + a_Section + "]";
        else if (inSection && !line.empty())
            lines.push_back(line);
    }
    return lines;
}
