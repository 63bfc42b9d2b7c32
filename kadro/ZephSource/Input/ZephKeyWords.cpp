/*
 * Answers numbered key texts through one replaceable function pointer, which starts at the English
 * table and is never null, so ZephGetKeyWord can call it unchecked.
 */
#include "ZephKeyWords.h"

#include "WexAssert.h"

#include <iterator>

namespace
{
// Numbers 62 to 73; "%s" takes the parameter.
constexpr const char* MODULE_EnglishKeyWords[] = {
    "Space", "Left%s", "Middle%s", "Right%s", "Up",     "Down",
    "Quote", "Plus",   "Comma",    "Minus",   "Period", "Mousebutton",
};
static_assert(std::size(MODULE_EnglishKeyWords) == ZEPH_LAST_KEY_WORD - ZEPH_FIRST_KEY_WORD + 1);

// Takes numbers 62 to 73; 64 is index 2, "Middle%s". The two characters of the placeholder give
// way to the parameter, and a word without one, such as "Up", ignores it.
std::string EnglishKeyWord(int a_Number, const std::string& a_Parameter)
{
    WEXASSERT(a_Number >= ZEPH_FIRST_KEY_WORD && a_Number <= ZEPH_LAST_KEY_WORD);
    std::string word = MODULE_EnglishKeyWords[a_Number - ZEPH_FIRST_KEY_WORD];
    if (const size_t placeholder = word.find("%s"); placeholder != std::string::npos)
        word.replace(placeholder, 2, a_Parameter);
    return word;
}

ZephKeyWordFunc MODULE_KeyWordFunc = EnglishKeyWord;
} // namespace

void ZephSetKeyWordFunction(ZephKeyWordFunc a_Func)
{
    MODULE_KeyWordFunc = a_Func ? a_Func : EnglishKeyWord;
}

std::string ZephGetKeyWord(int a_Number, const std::string& a_Parameter)
{
    return MODULE_KeyWordFunc(a_Number, a_Parameter);
}
