/*
 * Converts text between code page 1252 and UTF-8 and raises 1252 text to upper case. Both
 * directions work one character at a time through a code point: CharacterOf and AppendUtf8 lead to
 * UTF-8, DecodeUtf8 and ByteOf lead back. The two paths share one table for the bytes 0x80 to
 * 0x9F; the other bytes equal their code points. Upper-casing works on the bytes directly and
 * keeps the length of the text.
 */
#include "crt/CodePage.h"

#include <array>
#include <cstdint>

namespace
{
// The characters of the bytes 0x80 to 0x9F.
constexpr std::array<char32_t, 32> MODULE_HighControlRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char32_t CharacterOf(uint8_t a_Byte)
{
    // Byte 0x80 takes entry 0, the euro sign 0x20AC, while 0xE9 lies outside the row and is its
    // own code point.
    return a_Byte >= 0x80 && a_Byte < 0xA0 ? MODULE_HighControlRow[a_Byte - 0x80] : a_Byte;
}

char ByteOf(char32_t a_Character)
{
    // The characters 0x80 to 0x9F are left out here, so they count only if the table holds them:
    // 0x81 is found below, 0x80 ends as "?".
    if (a_Character < 0x80 || (a_Character >= 0xA0 && a_Character <= 0xFF))
    {
        return static_cast<char>(a_Character);
    }
    for (size_t i = 0; i < MODULE_HighControlRow.size(); ++i)
    {
        if (MODULE_HighControlRow[i] == a_Character)
        {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Three bytes are the longest form written, enough for the table's largest value, 0x2122. The euro
// sign 0x20AC gives E2 82 AC.
void AppendUtf8(std::string& a_Out, char32_t a_Character)
{
    if (a_Character < 0x80)
    {
        a_Out += static_cast<char>(a_Character);
    }
    else if (a_Character < 0x800)
    {
        a_Out += static_cast<char>(0xC0 | (a_Character >> 6));
        a_Out += static_cast<char>(0x80 | (a_Character & 0x3F));
    }
    else
    {
        a_Out += static_cast<char>(0xE0 | (a_Character >> 12));
        a_Out += static_cast<char>(0x80 | ((a_Character >> 6) & 0x3F));
        a_Out += static_cast<char>(0x80 | (a_Character & 0x3F));
    }
}

// The character at a_Pos and its length in bytes; 0 for a malformed sequence (length 1).
char32_t DecodeUtf8(std::string_view a_Text, size_t a_Pos, size_t& a_Length)
{
    const auto lead = static_cast<uint8_t>(a_Text[a_Pos]);
    // Set before any check, so that a malformed sequence moves the caller on by one byte.
    a_Length = 1;
    size_t extra = 0;
    char32_t character = 0;
    if (lead < 0x80)
    {
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        character = lead & 0x1F;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        character = lead & 0x0F;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        character = lead & 0x07;
    }
    else
    {
        return 0;
    }
    // The last continuation byte must lie inside the text: a C3 at the very end needs one more
    // byte and is refused.
    if (a_Pos + extra >= a_Text.size())
    {
        return 0;
    }
    for (size_t i = 1; i <= extra; ++i)
    {
        const auto next = static_cast<uint8_t>(a_Text[a_Pos + i]);
        if ((next & 0xC0) != 0x80)
        {
            return 0;
        }
        character = (character << 6) | (next & 0x3F);
    }
    // Indexed by the count of continuation bytes, this refuses overlong forms: C0 AF decodes to
    // 0x2F, below the 0x80 that two bytes must reach.
    constexpr char32_t smallestOfLength[] = {0, 0x80, 0x800, 0x10000};
    if (character < smallestOfLength[extra] || character > 0x10FFFF)
    {
        return 0;
    }
    a_Length = extra + 1;
    return character;
}

char UpperOf(char a_Char)
{
    const auto code = static_cast<uint8_t>(a_Char);
    // Lower and upper case lie 0x20 apart, so 0xE9 becomes 0xC9. 0xF7 is the division sign and
    // must stay.
    if ((code >= 'a' && code <= 'z') || (code >= 0xE0 && code <= 0xFE && code != 0xF7))
    {
        return static_cast<char>(code - 0x20);
    }
    switch (code)
    {
    case 0x9A: // š
    case 0x9C: // œ
    case 0x9E: // ž
        return static_cast<char>(code - 0x10);
    case 0xFF: // ÿ
        // Subtracting 0x20 would give 0xDF, which is ß.
        return static_cast<char>(0x9F);
    default:
        return a_Char;
    }
}
} // namespace

namespace crt
{
std::string Cp1252ToUtf8(std::string_view a_Text)
{
    std::string out;
    out.reserve(a_Text.size());
    for (const char c : a_Text)
    {
        AppendUtf8(out, CharacterOf(static_cast<uint8_t>(c)));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view a_Text)
{
    std::string out;
    out.reserve(a_Text.size());
    for (size_t pos = 0; pos < a_Text.size();)
    {
        size_t length = 0;
        const char32_t character = DecodeUtf8(a_Text, pos, length);
        // DecodeUtf8 gives 0 both for a malformed sequence and for a real zero byte; the look at
        // the source byte tells them apart, so zero bytes survive.
        out += character == 0 && a_Text[pos] != '\0' ? '?' : ByteOf(character);
        pos += length;
    }
    return out;
}

std::string AnsiUpperCase(std::string_view a_Text)
{
    std::string out(a_Text);
    for (char& c : out)
    {
        c = UpperOf(c);
    }
    return out;
}
} // namespace crt
