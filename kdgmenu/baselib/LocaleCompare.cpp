/*
 * Orders single-byte texts by fixed weights, with accents counting only as a tie-breaker.
 * CompareLocaleText first cuts the texts as the options ask, then compares copies without accents;
 * only when those copies are equal do the original texts decide. The weight and letter tables are
 * computed at compile time from the order table and the accent ranges. Each comparison answers -1,
 * 0 or 1.
 */
#include "LocaleCompare.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace
{
using WeightTable = std::array<uint32_t, 256>;

// The characters of the code page from the lowest weight to the highest.
constexpr uint8_t MODULE_CollationOrder[256] = {
    0x20, 0x9E, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x16, 0x1F, 0x15, 0x01, 0x80, 0x00, 0x8D, 0x8E,
    0x8F, 0x90, 0x9D, 0x1E, 0x0C, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x17, 0x0B, 0x81, 0x0D,
    0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x0A, 0x7F, 0xA0, 0x09, 0x21, 0xBB, 0xAB, 0x94, 0x93,
    0x22, 0x84, 0x23, 0x24, 0x25, 0x26, 0x82, 0x8B, 0x91, 0x92, 0x9B, 0x27, 0x28, 0x29, 0x2A, 0x2B,
    0x2C, 0x97, 0x96, 0xAD, 0x2D, 0x2E, 0x2F, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x5B, 0x5C,
    0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0x83, 0x85, 0x86, 0x87, 0x88, 0x89, 0x95, 0x98,
    0x99, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAC, 0xAE, 0xAF, 0xB0, 0xB1,
    0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xBA, 0xBC, 0xBD, 0xBE, 0xBF, 0xD7, 0xF7, 0x30, 0x31, 0xB9, 0x32,
    0xB2, 0xB3, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x61, 0x41, 0xC0, 0xE0, 0xC1, 0xE1, 0xE2,
    0xC2, 0xE4, 0xC4, 0xC3, 0xE3, 0xC5, 0xE5, 0xE6, 0xC6, 0x42, 0x62, 0x43, 0x63, 0xC7, 0xE7, 0x64,
    0x44, 0xD0, 0xF0, 0x45, 0x65, 0xC8, 0xE8, 0xE9, 0xC9, 0xEA, 0xCA, 0xEB, 0xCB, 0x46, 0x66, 0x47,
    0x67, 0x68, 0x48, 0x49, 0x69, 0xEC, 0xCC, 0xED, 0xCD, 0xEE, 0xCE, 0xCF, 0xEF, 0x4A, 0x6A, 0x4B,
    0x6B, 0x6C, 0x4C, 0x4D, 0x6D, 0x4E, 0x6E, 0xD1, 0xF1, 0x6F, 0x4F, 0xD2, 0xF2, 0xF3, 0xD3, 0xF4,
    0xD4, 0xF6, 0xD6, 0xD5, 0xF5, 0x8C, 0x9C, 0x50, 0x70, 0x51, 0x71, 0x72, 0x52, 0x73, 0x53, 0x9A,
    0x8A, 0xDF, 0x74, 0x54, 0x55, 0x75, 0xF9, 0xD9, 0xDA, 0xFA, 0xFB, 0xDB, 0xDC, 0xFC, 0x76, 0x56,
    0x77, 0x57, 0x58, 0x78, 0x59, 0x79, 0xFD, 0xDD, 0x9F, 0xFF, 0x5A, 0x7A, 0xDE, 0xFE, 0xF8, 0xD8,
};

// Inverts the order table: the byte at position 0 gets weight 1, the one at position 255 gets 256.
// Every byte must stand there exactly once; a missing one would keep weight 0, and a repeated one
// would take the weight of its last position.
constexpr WeightTable MakeCaseSensitiveWeights()
{
    WeightTable weights{};
    for (uint32_t rank = 0; rank < 256; ++rank)
    {
        weights[MODULE_CollationOrder[rank]] = rank + 1;
    }
    return weights;
}

// Lower-case letters, and e with an acute, circumflex or diaeresis, weigh as their
// upper-case letters.
constexpr WeightTable MakeCaseInsensitiveWeights()
{
    WeightTable weights = MakeCaseSensitiveWeights();
    for (int letter = 'a'; letter <= 'z'; ++letter)
    {
        weights[static_cast<size_t>(letter)] = weights[static_cast<size_t>(letter - 'a' + 'A')];
    }
    // The upper-case partner lies 0x20 lower, as 0xE9 - 0x20 = 0xC9. The other accented letters
    // keep separate weights for each case, so 0xE0 and 0xC0 still differ in this table.
    for (const size_t lower : {0xE9u, 0xEAu, 0xEBu})
    {
        weights[lower] = weights[lower - 0x20];
    }
    return weights;
}

constexpr WeightTable MODULE_CaseSensitiveWeights = MakeCaseSensitiveWeights();
constexpr WeightTable MODULE_CaseInsensitiveWeights = MakeCaseInsensitiveWeights();

// The plain letter of each accented letter; every other character maps to itself.
constexpr std::array<char, 256> MakeAccentFreeLetters()
{
    std::array<char, 256> letters{};
    // Starting from the identity leaves each character outside the ranges below unchanged.
    for (size_t code = 0; code < 256; ++code)
    {
        letters[code] = static_cast<char>(code);
    }
    const struct
    {
        uint8_t From;
        uint8_t To;
        char Letter;
    } ranges[] = {
        {0xC0, 0xC5, 'A'}, {0xC7, 0xC7, 'C'}, {0xC8, 0xCB, 'E'}, {0xCC, 0xCF, 'I'}, {0xD1, 0xD1, 'N'},
        {0xD2, 0xD6, 'O'}, {0xD8, 0xD8, 'O'}, {0xD9, 0xDC, 'U'}, {0xDD, 0xDD, 'Y'}, {0xE0, 0xE5, 'a'},
        {0xE7, 0xE7, 'c'}, {0xE8, 0xEB, 'e'}, {0xEC, 0xEF, 'i'}, {0xF1, 0xF1, 'n'}, {0xF2, 0xF6, 'o'},
        {0xF8, 0xF8, 'o'}, {0xF9, 0xFC, 'u'}, {0xFD, 0xFD, 'y'}, {0xFF, 0xFF, 'y'},
    };
    for (const auto& range : ranges)
    {
        // Both ends are included. The counter is wider than a byte because the last range ends at
        // 0xFF, which a byte counter could never pass.
        for (size_t code = range.From; code <= range.To; ++code)
        {
            letters[code] = range.Letter;
        }
    }
    return letters;
}

constexpr std::array<char, 256> MODULE_AccentFreeLetters = MakeAccentFreeLetters();

// Where char is signed, bytes from 0x80 up are negative; without this cast they would index far
// outside the tables.
uint8_t Code(char a_Char)
{
    return static_cast<uint8_t>(a_Char);
}

// The first position with different weights decides. If there is none, the shorter text comes
// first, so "ab" against "abc" gives -1.
int WeightedCompare(std::string_view a_Left, std::string_view a_Right, const WeightTable& a_Weights)
{
    const size_t common = std::min(a_Left.size(), a_Right.size());
    for (size_t i = 0; i < common; ++i)
    {
        const uint32_t left = a_Weights[Code(a_Left[i])];
        const uint32_t right = a_Weights[Code(a_Right[i])];
        if (left != right)
        {
            return left < right ? -1 : 1;
        }
    }
    return CompareInt(static_cast<int64_t>(a_Left.size()), static_cast<int64_t>(a_Right.size()));
}

bool EqualIgnoringAsciiCase(std::string_view a_Left, std::string_view a_Right)
{
    // Given both end iterators, std::equal answers false for texts of different length. Folding a
    // to z is enough for the accented letters too, as the caller has already reduced them to plain
    // ones.
    return std::equal(a_Left.begin(), a_Left.end(), a_Right.begin(), a_Right.end(),
                      [](char a_L, char a_R)
                      {
                          const auto upper = [](char a_C)
                          { return a_C >= 'a' && a_C <= 'z' ? static_cast<char>(a_C - 'a' + 'A') : a_C; };
                          return upper(a_L) == upper(a_R);
                      });
}
} // namespace

int CompareInt(int64_t a_Left, int64_t a_Right)
{
    // Comparing instead of subtracting cannot overflow at the ends of the range.
    return a_Left < a_Right ? -1 : (a_Left > a_Right ? 1 : 0);
}

int CompareFloat(double a_Left, double a_Right)
{
    // With a NaN on either side both tests are false, so the answer is 0.
    return a_Left < a_Right ? -1 : (a_Left > a_Right ? 1 : 0);
}

void StripAccents(std::string& a_Text)
{
    for (char& c : a_Text)
    {
        // One byte replaces one byte, so the length of the text does not change.
        c = MODULE_AccentFreeLetters[Code(c)];
    }
}

int CompareLocaleText(std::string_view a_Left, std::string_view a_Right, uint8_t a_Options)
{
    // Only one cut applies, and CLT_CUT_LONGER wins over CLT_CUT_LEFT, which wins over
    // CLT_CUT_RIGHT.
    if ((a_Options & CLT_CUT_LONGER) != 0)
    {
        const size_t shorter = std::min(a_Left.size(), a_Right.size());
        a_Left = a_Left.substr(0, shorter);
        a_Right = a_Right.substr(0, shorter);
    }
    else if ((a_Options & CLT_CUT_LEFT) != 0)
    {
        // A count beyond the end is clamped, so a shorter left text stays whole: "abcd" against
        // "abc" gives 0, but "ab" against "abc" still gives -1.
        a_Left = a_Left.substr(0, a_Right.size());
    }
    else if ((a_Options & CLT_CUT_RIGHT) != 0)
    {
        a_Right = a_Right.substr(0, a_Left.size());
    }
    const bool caseSensitive = (a_Options & CLT_CASE_SENSITIVE) != 0;
    const WeightTable& weights = caseSensitive ? MODULE_CaseSensitiveWeights : MODULE_CaseInsensitiveWeights;
    // The accents are stripped from copies because the original texts are needed again for the
    // tie-break.
    std::string left(a_Left);
    std::string right(a_Right);
    StripAccents(left);
    StripAccents(right);
    const bool differ = caseSensitive ? left != right : !EqualIgnoringAsciiCase(left, right);
    // Byte 0xE9 followed by "a" sorts before "eb", because the stripped "ea" and "eb" already
    // differ. Byte 0xE9 alone against "e" is a tie once stripped, so the original weights decide
    // and give 1.
    return differ ? WeightedCompare(left, right, weights) : WeightedCompare(a_Left, a_Right, weights);
}

int CompareLocaleOrder(std::string_view a_Left, std::string_view a_Right)
{
    // Zero options mean no cut and no case distinction: "ABC" and "abc" compare as 0.
    return CompareLocaleText(a_Left, a_Right, 0);
}
