#pragma once
// The languages of the game texts: the numbers, the codes the settings use, and the
// language text files in the settings folder. Every function reads the game settings
// file anew, so a changed "Language" changes the file that later lookups read; the
// language of the texts themselves is the game's (CZephGame::SetLanguage).

#include <string>

// 0 English, 1 Dutch, 2 German, 3 French, 4 Spanish, 5 Italian.
constexpr int ZEPH_LANGUAGE_ENGLISH = 0;
constexpr int ZEPH_LANGUAGE_DUTCH = 1;
constexpr int ZEPH_LANGUAGE_GERMAN = 2;
constexpr int ZEPH_NR_LANGUAGES = 6;

// "Language" of section "General" in the game settings file, default "DE".
std::string ZephGetLanguageSetting();
// The number of a settings code (any letter case); an unlisted code is reported as a
// warning and gives German.
int ZephGetLanguageNumber(const std::string& a_Code);
// The code in the text file's name; "DE" outside 0 to 5.
std::string ZephGetLanguageCode(int a_Number);
// ".\Settings\Language" + code + ".ini".
std::string ZephGetLanguageFileNameOf(int a_Number);
// The text file of the language that the settings name.
std::string ZephGetLanguageFileName();

// Tests: the game's language back to English.
void ZephResetLanguageForTests();
