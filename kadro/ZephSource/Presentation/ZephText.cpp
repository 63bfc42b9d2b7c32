/*
 * Finds a game text in two layers: the value in the language's text file, else the text built into
 * the program. The escapes are expanded last, so a text from the file may use them too. Named
 * texts go the same way without a built-in fallback. The language comes from the game, which must
 * be there.
 */
#include "ZephText.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexIniFile.h"
#include "WexSetting.h"
#include "ZephApplication.h"
#include "ZephGame.h"
#include "ZephKeyWords.h"
#include "ZephLanguage.h"

namespace
{
constexpr const char* TEXT_SECTION = "Text";

// The game's language; the game must exist.
int CurrentLanguage()
{
    WEXASSERT(CZephApplication::Instance()->GetGame());
    return CZephGame::GetLanguage();
}

void CheckLanguage(int a_Language)
{
    WEXASSERT_MSG(a_Language >= 0 && a_Language < ZEPH_NR_LANGUAGES,
                  WexFormat("Unknown language '%i'.", a_Language));
}

// The range check comes first because the default branch would answer for any number, a wrong one
// included.
std::string BuiltInText(int a_Number, int a_Language)
{
    CheckLanguage(a_Language);
    switch (a_Language)
    {
    case ZEPH_LANGUAGE_ENGLISH:
        return ZephGetEnglishText(a_Number);
    case ZEPH_LANGUAGE_DUTCH:
        return ZephGetDutchText(a_Number);
    default:
        return ZephGetDefaultText(a_Number);
    }
}

// The file's value of the key; the fallback when the key is missing or empty, which
// is then written into the file.
std::string ReadText(const std::string& a_Key, const std::string& a_Fallback, const std::string& a_FileName)
{
    const CWexSetting setting(a_Key, TEXT_SECTION, a_Fallback, a_FileName);
    return setting.GetValue().empty() ? a_Fallback : setting.GetValue();
}

std::string KeyWordText(int a_Number, const std::string& a_Parameter)
{
    return ZephGetText(a_Number, a_Parameter, false);
}
} // namespace

// Expanding may come back here for the text of the article, but then with an empty argument, which
// fetches no article, so that recursion ends after one level.
std::string ZephGetText(int a_Number, const std::string& a_Argument, bool a_Definite)
{
    const std::string key = ZephGetTextKey(a_Number);
    const std::string fallback = BuiltInText(a_Number, CurrentLanguage());
    return ZephExpandTextEscapes(ReadText(key, fallback, CZephGame::GetLanguageSetting()), a_Argument,
                                 a_Definite);
}

std::string ZephGetNamedText(const std::string& a_Name)
{
    const std::string key = TEXT_SECTION + a_Name;
    const int language = CurrentLanguage();
    CheckLanguage(language);
    // ReadText may write a missing key into the file, so the name is tested as a key before the
    // lookup; "Intro" gives the key "TextIntro".
    if (!WexIsWritableIniEntry(TEXT_SECTION, key, std::string()))
    {
        CZephApplication::ReportWarning(
            WexFormat("ZephGetNamedText(): '%s' cannot name a text", a_Name.c_str()));
        return std::string();
    }
    return ZephExpandTextEscapes(ReadText(key, std::string(), CZephGame::GetLanguageFileName(language)),
                                 std::string(), false);
}

void ZephReloadTexts()
{
    for (int number = ZEPH_FIRST_TEXT; number <= ZEPH_LAST_TEXT; ++number)
        ZephGetText(number, std::string(), false);
}

void ZephInstallTextKeyWords()
{
    ZephSetKeyWordFunction(KeyWordText);
}
