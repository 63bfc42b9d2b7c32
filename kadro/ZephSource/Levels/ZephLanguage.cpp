/*
 * Turns a language from one form into another: the settings hold a code, the table index is the
 * number, and the text file's name carries a second code. The file name comes out of a chain from
 * setting to number to code, so "DE" gives 2 and a name ending in "LanguageGE.ini". The current
 * language is kept apart from this chain: SetLanguage changes it, and the settings lookups neither
 * read nor set it.
 */
#include "ZephLanguage.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "ZephApplication.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephPlayerFile.h"
#include "ZephText.h"

#include <iterator>

namespace
{
struct SLanguageCodes
{
    const char* m_SettingCode;
    const char* m_FileCode;
};

// By language number.
constexpr SLanguageCodes MODULE_LanguageCodes[] = {
    {"EN", "EN"}, {"NL", "NL"}, {"DE", "GE"}, {"FR", "FR"}, {"ES", "ES"}, {"IT", "IT"},
};
// Both lookups below take ZEPH_NR_LANGUAGES as the table's length, so a table of another length
// must not build.
static_assert(std::size(MODULE_LanguageCodes) == ZEPH_NR_LANGUAGES);

// The language of the game texts.
int MODULE_CurrentLanguage = ZEPH_LANGUAGE_ENGLISH;
} // namespace

int CZephGame::SetLanguage(int a_Language)
{
    MODULE_CurrentLanguage = a_Language;
    // The number is stored first, so GetLanguage already gives the new one during the reload.
    ZephReloadTexts();
    return a_Language;
}

int CZephGame::GetLanguage()
{
    return MODULE_CurrentLanguage;
}

std::string CZephGame::GetMenuText(int a_Number, bool a_WithDots)
{
    const std::string text = ZephGetText(a_Number, std::string(), false);
    return a_WithDots ? text + "..." : text;
}

void ZephResetLanguageForTests()
{
    MODULE_CurrentLanguage = ZEPH_LANGUAGE_ENGLISH;
}

std::string ZephGetLanguageSetting()
{
    return CWexSetting("Language", "General", "DE", ZephGetGameIniFileName()).GetValue();
}

int ZephGetLanguageNumber(const std::string& a_Code)
{
    for (int number = 0; number < ZEPH_NR_LANGUAGES; ++number)
        if (WexCompareNoCase(a_Code, MODULE_LanguageCodes[number].m_SettingCode) == CR_EQUAL)
            return number;
    // The fallback keeps the result a valid table index.
    CZephApplication::ReportWarning(WexFormat(
        "Unknown language '%s' (known: NL, EN, DE, FR, ES and IT); German is used", a_Code.c_str()));
    return ZEPH_LANGUAGE_GERMAN;
}

std::string ZephGetLanguageCode(int a_Number)
{
    if (a_Number < 0 || a_Number >= ZEPH_NR_LANGUAGES)
        return "DE";
    return MODULE_LanguageCodes[a_Number].m_FileCode;
}

std::string ZephGetLanguageFileNameOf(int a_Number)
{
    return ZEPH_SETTINGS_FOLDER.GetPath() + "\\Language" + ZephGetLanguageCode(a_Number) + ".ini";
}

std::string ZephGetLanguageFileName()
{
    return ZephGetLanguageFileNameOf(ZephGetLanguageNumber(ZephGetLanguageSetting()));
}
