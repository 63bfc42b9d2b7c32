#include "vcl/IniFiles.h"

#include "crt/Compare.h"
#include "win32/File.h"
#include "win32/Profile.h"
#include "win32/ProfileText.h"

#include <charconv>
#include <string_view>

namespace vcl
{
namespace
{
constexpr std::string_view BLANKS = " \t\r\n";

std::string_view Trim(std::string_view a_Text)
{
    const size_t first = a_Text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos)
        return {};
    const size_t last = a_Text.find_last_not_of(BLANKS);
    return a_Text.substr(first, last - first + 1);
}

std::optional<std::string> ReadWholeFile(const std::string& a_FileName)
{
    const HANDLE file =
        CreateFileA(a_FileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

// One key line of the file: its section, key and value.
struct Entry
{
    std::string_view Section;
    std::string_view Key;
    std::string_view Value;
};

// Calls a_Visit for every key line in file order, as the profile writer sees them:
// a header is "[" name "]" after leading white space; a key line has "=" and does
// not start with ";" or "[".
template <typename Visit> void ForEachEntry(std::string_view a_Text, Visit a_Visit)
{
    std::string_view section;
    bool inSection = false;
    a_Text = win32::SkipByteOrderMark(a_Text);
    while (!a_Text.empty())
    {
        const size_t end = a_Text.find('\n');
        std::string_view line = a_Text.substr(0, end);
        a_Text.remove_prefix(end == std::string_view::npos ? a_Text.size() : end + 1);
        line = Trim(line);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[')
        {
            const size_t close = line.find(']');
            inSection = close != std::string_view::npos;
            if (inSection)
                section = Trim(line.substr(1, close - 1));
            continue;
        }
        const size_t equals = line.find('=');
        if (inSection && equals != std::string_view::npos)
        {
            if (!a_Visit(Entry{section, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))}))
                return;
        }
    }
}

std::optional<int32_t> ParseInteger(std::string_view a_Text)
{
    if (!a_Text.empty() && a_Text.front() == '+')
        a_Text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, error] = std::from_chars(a_Text.data(), a_Text.data() + a_Text.size(), value);
    if (a_Text.empty() || error != std::errc() || end != a_Text.data() + a_Text.size())
        return std::nullopt;
    return value;
}
} // namespace

std::optional<std::string> TIniFile::FindValue(const std::string& a_Section, const std::string& a_Ident) const
{
    const std::optional<std::string> text = ReadWholeFile(m_FileName);
    if (!text)
        return std::nullopt;
    std::optional<std::string> value;
    ForEachEntry(*text,
                 [&](const Entry& a_Entry)
                 {
                     if (crt::EqualNoCase(a_Entry.Section, a_Section) &&
                         crt::EqualNoCase(a_Entry.Key, a_Ident))
                         value = std::string(a_Entry.Value);
                     return !value;
                 });
    return value;
}

std::string TIniFile::ReadString(const std::string& a_Section, const std::string& a_Ident,
                                 const std::string& a_Default)
{
    return FindValue(a_Section, a_Ident).value_or(a_Default);
}

int32_t TIniFile::ReadInteger(const std::string& a_Section, const std::string& a_Ident, int32_t a_Default)
{
    const std::string text = FindValue(a_Section, a_Ident).value_or("");
    return ParseInteger(text).value_or(a_Default);
}

bool TIniFile::ReadBool(const std::string& a_Section, const std::string& a_Ident, bool a_Default)
{
    return ReadInteger(a_Section, a_Ident, a_Default ? 1 : 0) != 0;
}

double TIniFile::ReadFloat(const std::string& a_Section, const std::string& a_Ident, double a_Default)
{
    const std::optional<std::string> text = FindValue(a_Section, a_Ident);
    if (!text || text->empty())
        return a_Default;
    double value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : a_Default;
}

void TIniFile::WriteString(const std::string& a_Section, const std::string& a_Ident,
                           const std::string& a_Value)
{
    if (!WritePrivateProfileStringA(a_Section.c_str(), a_Ident.c_str(), a_Value.c_str(), m_FileName.c_str()))
        throw EIniFileException(Format("Unable to write to %s", m_FileName.c_str()));
}

void TIniFile::WriteInteger(const std::string& a_Section, const std::string& a_Ident, int32_t a_Value)
{
    WriteString(a_Section, a_Ident, std::to_string(a_Value));
}

void TIniFile::WriteBool(const std::string& a_Section, const std::string& a_Ident, bool a_Value)
{
    WriteString(a_Section, a_Ident, a_Value ? "1" : "0");
}

void TIniFile::WriteFloat(const std::string& a_Section, const std::string& a_Ident, double a_Value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), a_Value);
    WriteString(a_Section, a_Ident, error == std::errc() ? std::string(buffer, end) : std::string("0"));
}

bool TIniFile::FileExists() const
{
    const DWORD attributes = GetFileAttributesA(m_FileName.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool TIniFile::SectionExists(const std::string& a_Section) const
{
    return !ReadSection(a_Section).empty();
}

bool TIniFile::ValueExists(const std::string& a_Section, const std::string& a_Ident) const
{
    return FindValue(a_Section, a_Ident).has_value();
}

std::vector<std::string> TIniFile::ReadSection(const std::string& a_Section) const
{
    std::vector<std::string> keys;
    if (const std::optional<std::string> text = ReadWholeFile(m_FileName))
    {
        ForEachEntry(*text,
                     [&](const Entry& a_Entry)
                     {
                         if (crt::EqualNoCase(a_Entry.Section, a_Section))
                             keys.emplace_back(a_Entry.Key);
                         return true;
                     });
    }
    return keys;
}
} // namespace vcl
