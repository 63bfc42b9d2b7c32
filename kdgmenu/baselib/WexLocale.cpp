/*
 * Looks up Dutch sentence words by grammatical gender and changes the letter case of captions. The
 * three word functions share one table, whose rows are picked directly by the gender's number.
 * LocaleCase passes a fixed rule name to ApplyLocaleCase, which also accepts a rule from its
 * caller.
 */
#include "WexLocale.h"

#include "WexString.h"

#include "vcl/SysUtils.h"

#include <algorithm>
#include <iterator>

namespace
{
constexpr const char* RS_LOCALE_CASE = "CS_LOWERCASE";

struct GenderWords
{
    const char* DefiniteArticle;
    const char* RelativePronoun;
    const char* NumeralOne;
};

// The rows follow the order of TWexGender, so a new or moved gender needs the same change here. In
// the escaped words the "n" ends the hex escape; a letter from a to f in that place would be read
// as part of it.
constexpr GenderWords MODULE_Words[] = {
    {"de", "die", "\xE9\xE9n"},
    {"de", "die", "\xE9\xE9n"},
    {"het", "dat", "\xE9\xE9n"},
    {"de", "die", "\xE9\xE9n object"},
};

bool IsKnown(TWexGender a_Gender)
{
    // The table's size is the limit, so an added row is accepted without a change here.
    return a_Gender < std::size(MODULE_Words);
}
} // namespace

std::string GetDefiniteArticle(TWexGender a_Gender)
{
    VCL_ASSERT(IsKnown(a_Gender), "GetDefiniteArticle Unhandled case-part");
    return MODULE_Words[a_Gender].DefiniteArticle;
}

std::string GetRelavitePronoun(TWexGender a_Gender)
{
    VCL_ASSERT(IsKnown(a_Gender), "GetRelavitePronoun Unhandled case-part");
    return MODULE_Words[a_Gender].RelativePronoun;
}

std::string GetNumeralOneString(TWexGender a_Gender)
{
    VCL_ASSERT(IsKnown(a_Gender), "GetNumeralOneString Unhandled case-part");
    return MODULE_Words[a_Gender].NumeralOne;
}

std::string LocaleCase(const std::string& a_Text)
{
    return ApplyLocaleCase(a_Text, RS_LOCALE_CASE);
}

std::string ApplyLocaleCase(const std::string& a_Text, const std::string& a_Rule)
{
    if (a_Rule == "CS_LOWERCASE")
    {
        std::string lower = a_Text;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](char a_Char) {
                           // Only A to Z are changed, whatever the C locale: "Klant" becomes
                           // "klant", while accented capitals keep their bytes.
                           return a_Char >= 'A' && a_Char <= 'Z' ? static_cast<char>(a_Char - 'A' + 'a')
                                                                 : a_Char;
                       });
        return lower;
    }
    // Rule names are matched exactly, including case; what is not CS_LOWERCASE must be
    // CS_FIRST_UPPERCASE.
    VCL_ASSERT(a_Rule == "CS_FIRST_UPPERCASE",
               vcl::Format("LocaleCase: Unknown case \"%s\": RS_LOCALE_CASE must be CS_LOWERCASE or "
                           "CS_FIRST_UPPERCASE.",
                           a_Rule.c_str()));
    return FirstUpperRestLower(a_Text);
}
