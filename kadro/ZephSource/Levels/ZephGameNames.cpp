// The names of levels and sub levels and their default world files.

#include "ZephGame.h"

#include "WexAssert.h"
#include "WexFormat.h"

#include <cctype>
#include <cstdio>

namespace
{
// Sub-sub levels 2 to 26 are the letters 'b' to 'z'.
constexpr int MODULE_LETTER_OFFSET = 96;

// Adds the offset to reach the character code: 2 becomes 98, 'b', and 26 becomes 122, 'z'. Number
// 1 is written without a letter, so callers handle it first.
char VariantLetter(int a_SubSubLevelNr)
{
    return static_cast<char>(a_SubSubLevelNr + MODULE_LETTER_OFFSET);
}
} // namespace

std::string CZephGame::GetLevelName(int a_LevelNr)
{
    WEXASSERT(a_LevelNr >= MIN_LEVEL_NR && a_LevelNr <= MAX_LEVEL_NR);
    return WexFormat("Level%d", a_LevelNr);
}

bool CZephGame::DecodeLevelName(const std::string& a_Name, int& a_LevelNr)
{
    // Reads the leading part and ignores what follows the number, so "Level12x" also gives 12.
    if (std::sscanf(a_Name.c_str(), "Level%d", &a_LevelNr) == 1)
        return true;
    a_LevelNr = -1;
    return false;
}

// Builds the name that DecodeSubLevelName reads back: 2, 3, 1 gives "SubLevel2_3" and 2, 3, 2
// gives "SubLevel2_3b".
std::string CZephGame::GetSubLevelName(int a_LevelNr, int a_SubLevelNr, int a_SubSubLevelNr)
{
    WEXASSERT(a_LevelNr >= MIN_LEVEL_NR && a_LevelNr <= MAX_LEVEL_NR);
    WEXASSERT(a_SubLevelNr >= MIN_SUB_LEVEL_NR && a_SubLevelNr <= MAX_SUB_LEVEL_NR);
    WEXASSERT(a_SubSubLevelNr >= MIN_SUB_SUB_LEVEL_NR && a_SubSubLevelNr <= MAX_SUB_SUB_LEVEL_NR);
    if (a_SubSubLevelNr == 1)
        return WexFormat("SubLevel%d_%d", a_LevelNr, a_SubLevelNr);
    const char letter = VariantLetter(a_SubSubLevelNr);
    WEXASSERT(letter >= 'b' && letter <= 'z');
    return WexFormat("SubLevel%d_%d%c", a_LevelNr, a_SubLevelNr, letter);
}

bool CZephGame::DecodeSubLevelName(const std::string& a_Name, int& a_LevelNr, int& a_SubLevelNr,
                                   int& a_SubSubLevelNr)
{
    WEXASSERT(!a_Name.empty());
    a_LevelNr = -1;
    a_SubLevelNr = -1;
    a_SubSubLevelNr = -1;
    // Parsed into locals first, so the caller's numbers stay at -1 unless the whole name is
    // accepted.
    int levelNr = -1;
    int subLevelNr = -1;
    if (std::sscanf(a_Name.c_str(), "SubLevel%d_%d", &levelNr, &subLevelNr) != 2)
        return false;
    // The last character alone decides the variant: "SubLevel2_3c" ends in 99, less 96 is 3, while
    // a closing digit means 1. The cast to unsigned char is needed because tolower is undefined
    // for negative values other than EOF.
    const int last = std::tolower(static_cast<unsigned char>(a_Name.back()));
    int subSubLevelNr = -1;
    if (std::isalpha(last))
    {
        // An 'a' is rejected, as variant 1 is spelled without a letter.
        WEXASSERT(last >= 'b' && last <= 'z');
        subSubLevelNr = last - MODULE_LETTER_OFFSET;
    }
    else if (std::isdigit(last))
        subSubLevelNr = 1;
    else
        return false;
    WEXASSERT(levelNr >= MIN_LEVEL_NR && levelNr <= MAX_LEVEL_NR);
    WEXASSERT(subLevelNr >= MIN_SUB_LEVEL_NR && subLevelNr <= MAX_SUB_LEVEL_NR);
    a_LevelNr = levelNr;
    a_SubLevelNr = subLevelNr;
    a_SubSubLevelNr = subSubLevelNr;
    return true;
}

// Uses the same variant rule as the sub level names, so 1, 2, 2 gives "Level1_2b.bsp". The numbers
// are not range checked here.
std::string CZephGame::GetWorldFileName(int a_LevelNr, int a_SubLevelNr, int a_SubSubLevelNr)
{
    if (a_SubSubLevelNr == 1)
        return WexFormat("Level%d_%d.bsp", a_LevelNr, a_SubLevelNr);
    return WexFormat("Level%d_%d%c.bsp", a_LevelNr, a_SubLevelNr, VariantLetter(a_SubSubLevelNr));
}
