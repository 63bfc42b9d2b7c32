#pragma once
// The Dutch words that messages are assembled from, and the letter case that object
// captions take inside a sentence.

#include <cstdint>
#include <string>

// The grammatical gender of a caption.
enum TWexGender : uint8_t
{
    gMasculine,
    gFeminine,
    gNeuter,
    gPlural
};

std::string GetDefiniteArticle(TWexGender a_Gender);
std::string GetRelavitePronoun(TWexGender a_Gender);
std::string GetNumeralOneString(TWexGender a_Gender);

// a_Text in the case that the locale's case rule selects (lower case).
std::string LocaleCase(const std::string& a_Text);
// a_Text in the case a_Rule names: "CS_LOWERCASE" or "CS_FIRST_UPPERCASE".
std::string ApplyLocaleCase(const std::string& a_Text, const std::string& a_Rule);
