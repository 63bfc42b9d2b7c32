/*
 * Turns the map of keys into the store's text and back. Reading goes line by line: a header
 * selects the key, and the lines after it are decoded into that key's values. Writing walks the
 * maps in order. Escape and Unescape, like NumberBytes and BytesNumber, must remain inverses of
 * each other, or a saved store would not read back the same. Both maps are indexed by lower-case
 * names, while the spelling as written travels in Path and Name.
 */
#include "win32/RegistryText.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace win32::registry
{
// Works on ASCII alone and does not depend on the locale, so a name gives the same index in every
// run; bytes above 127 stay as they are.
std::string LowerName(std::string a_Text)
{
    for (char& c : a_Text)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return a_Text;
}

// The key path with "/" as "\", without empty components.
std::string CleanKeyPath(const std::string& a_Path)
{
    std::string clean;
    std::string part;
    auto flush = [&]()
    {
        if (!part.empty())
        {
            // The separator goes in only between two non-empty parts, so "\A//B\" becomes "A\B".
            clean += (clean.empty() ? "" : "\\") + part;
            part.clear();
        }
    };
    for (const char c : a_Path)
    {
        if (c == '\\' || c == '/')
        {
            flush();
        }
        else
        {
            part += c;
        }
    }
    // The last part has no separator after it to trigger this.
    flush();
    return clean;
}

namespace
{
// Texts in the file: "\" escapes itself, line breaks, tabs and "=" / "]" markers.
std::string Escape(const std::string& a_Text)
{
    std::string out;
    for (const char c : a_Text)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '=':
            // "=" and "]" turn into letters, so neither occurs raw in escaped text, and the first
            // "=" of a written line is the one between name and value.
            out += "\\e";
            break;
        case ']':
            out += "\\b";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Unescape(const std::string& a_Text)
{
    std::string out;
    for (size_t i = 0; i < a_Text.size(); ++i)
    {
        // A backslash at the very end has nothing to escape and is kept.
        if (a_Text[i] != '\\' || i + 1 == a_Text.size())
        {
            out += a_Text[i];
            continue;
        }
        switch (a_Text[++i])
        {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'e':
            out += '=';
            break;
        case 'b':
            out += ']';
            break;
        default:
            // Handles the doubled backslash, and lets an unknown escape stand for its own second
            // character.
            out += a_Text[i];
        }
    }
    return out;
}

// Escaped text up to the first unescaped a_Stop; npos when there is none.
size_t FindUnescaped(const std::string& a_Line, char a_Stop, size_t a_From)
{
    for (size_t i = a_From; i < a_Line.size(); ++i)
    {
        if (a_Line[i] == '\\')
        {
            // Steps over the escaped character, whatever it is: in "a\=b=c" the search for "="
            // passes index 2 and returns 4.
            ++i;
        }
        else if (a_Line[i] == a_Stop)
        {
            return i;
        }
    }
    return std::string::npos;
}

// Lowest byte first on any machine: 0x12345678 becomes 78 56 34 12.
std::string NumberBytes(uint32_t a_Number)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
    {
        bytes[static_cast<size_t>(i)] = static_cast<char>((a_Number >> (8 * i)) & 0xFF);
    }
    return bytes;
}

uint32_t BytesNumber(const std::string& a_Bytes)
{
    uint32_t number = 0;
    for (size_t i = 0; i < 4 && i < a_Bytes.size(); ++i)
    {
        // The step through uint8_t matters where char is signed: a byte of 0xFF would otherwise
        // widen to all ones and overwrite the higher bytes. Missing bytes count as zero.
        number |= static_cast<uint32_t>(static_cast<uint8_t>(a_Bytes[i])) << (8 * i);
    }
    return number;
}

// One "name=dword:n" or "name=sz:text" line into the key; damaged lines are skipped.
void ParseValue(StoredKey& a_Key, const std::string& a_Line)
{
    const size_t equals = FindUnescaped(a_Line, '=', 0);
    if (equals == std::string::npos)
    {
        return;
    }
    StoredValue value;
    value.Name = Unescape(a_Line.substr(0, equals));
    const std::string rest = a_Line.substr(equals + 1);
    if (rest.rfind("dword:", 0) == 0)
    {
        char* end = nullptr;
        const unsigned long number = std::strtoul(rest.c_str() + 6, &end, 16);
        // Rejects a number without digits, one with text after it, and one beyond 32 bits, which
        // strtoul can return where unsigned long is wider.
        if (end == rest.c_str() + 6 || *end != '\0' || number > 0xFFFFFFFFUL)
        {
            return;
        }
        value.Type = REG_DWORD;
        value.Data = NumberBytes(static_cast<uint32_t>(number));
    }
    else if (rest.rfind("sz:", 0) == 0)
    {
        value.Type = REG_SZ;
        value.Data = Unescape(rest.substr(3));
    }
    else
    {
        return;
    }
    // When names differ only in case, the later line replaces the earlier one.
    a_Key.Values[LowerName(value.Name)] = value;
}

} // namespace

StoredKeys ParseStoreText(std::string_view a_Text)
{
    StoredKeys keys;
    // Null until the first header, so value lines before it are dropped. Adding keys to the map
    // does not move the entry this points to.
    StoredKey* key = nullptr;
    size_t at = 0;
    while (at < a_Text.size())
    {
        // A last line without a line break gives npos, which is cut to the text's length; at then
        // passes the end and the loop stops.
        const size_t end = std::min(a_Text.find('\n', at), a_Text.size());
        std::string line(a_Text.substr(at, end - at));
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
        {
            const std::string path = CleanKeyPath(Unescape(line.substr(1, line.size() - 2)));
            // A header that appears twice leads to the same key, so its values are merged, and the
            // later spelling of the path stays.
            key = &keys[LowerName(path)];
            key->Path = path;
        }
        else if (key != nullptr)
        {
            ParseValue(*key, line);
        }
    }
    return keys;
}

std::string StoreText(const StoredKeys& a_Keys)
{
    std::string text;
    for (const auto& [lower, key] : a_Keys)
    {
        text += "[" + Escape(key.Path) + "]\n";
        for (const auto& [name, value] : key.Values)
        {
            char number[16];
            // Computed for strings too, though only a REG_DWORD line uses it. Eight digits and the
            // ending zero fit the buffer.
            std::snprintf(number, sizeof(number), "%08x", BytesNumber(value.Data));
            text += Escape(value.Name) + "=" +
                    (value.Type == REG_DWORD ? std::string("dword:") + number : "sz:" + Escape(value.Data)) +
                    "\n";
        }
    }
    return text;
}
} // namespace win32::registry
