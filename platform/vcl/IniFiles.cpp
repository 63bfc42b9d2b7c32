#include "vcl/IniFiles.h"

#include "vcl/IniFileBatch.h"

#include "crt/Compare.h"
#include "win32/DebugOutput.h"
#include "win32/File.h"
#include "win32/FileNames.h"
#include "win32/Profile.h"
#include "win32/ProfileBatch.h"
#include "win32/ProfileText.h"
#include "win32/SettingsFile.h"
#include "win32/WindowsDirectory.h"

#include <charconv>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <time.h>
#include <unordered_map>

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
            a_Visit(Entry{section, Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))});
    }
}

// What tells one version of a file from the next; none for a file that is not there.
struct TFileStamp
{
    dev_t Device = 0;
    ino_t Node = 0;
    off_t Size = 0;
    // The last change, in nanoseconds of the wall clock.
    int64_t Changed = 0;

    bool operator==(const TFileStamp&) const = default;
};

int64_t Nanoseconds(const timespec& a_Time)
{
    return int64_t{a_Time.tv_sec} * 1000000000 + a_Time.tv_nsec;
}

// File times tick coarsely: two changes this close give the same stamp.
constexpr int64_t MODULE_StampResolution = 1000000000;

std::optional<TFileStamp> StampOf(const std::filesystem::path& a_Path)
{
    struct stat status = {};
    if (::stat(a_Path.c_str(), &status) != 0)
        return std::nullopt;
    return TFileStamp{status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim)};
}

std::string Lower(std::string_view a_Text)
{
    std::string lower(a_Text);
    for (char& character : lower)
        if (character >= 'A' && character <= 'Z')
            character = static_cast<char>(character - 'A' + 'a');
    return lower;
}

// Section and key as one lookup name; neither holds a line end.
std::string LookupName(std::string_view a_Section, std::string_view a_Key)
{
    return Lower(a_Section) + '\n' + Lower(a_Key);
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
// The key lines of one file in file order, as parsed from the version of the file that
// the stamp tells; a key's first line is the one that counts.
struct TParsed
{
    std::optional<TFileStamp> Stamp;
    int64_t ParsedAt = 0;
    std::vector<std::pair<std::string, std::string>> SectionKeys;
    std::unordered_map<std::string, std::string> Values;
};

// The files parsed so far, by full path; a changed file is parsed again.
constexpr size_t MAXIMUM_PARSED_FILES = 32;
std::unordered_map<std::string, std::shared_ptr<const TParsed>> MODULE_Parsed;

std::shared_ptr<const TParsed> Parse(const std::string& a_FileName, const std::optional<TFileStamp>& a_Stamp)
{
    auto parsed = std::make_shared<TParsed>();
    parsed->Stamp = a_Stamp;
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    parsed->ParsedAt = Nanoseconds(now);
    const std::optional<std::string> text = win32::ReadSettingsFile(a_FileName);
    if (!text && GetLastError() == ERROR_FILE_TOO_LARGE)
        OutputDebugStringA(("INI file too large, not read: " + a_FileName + "\n").c_str());
    if (text)
        ForEachEntry(*text,
                     [&](const Entry& a_Entry)
                     {
                         parsed->SectionKeys.emplace_back(a_Entry.Section, a_Entry.Key);
                         parsed->Values.emplace(LookupName(a_Entry.Section, a_Entry.Key), a_Entry.Value);
                     });
    return parsed;
}

// The file as it is now, parsed once per version.
std::shared_ptr<const TParsed> Parsed(const std::string& a_FileName)
{
    const std::optional<std::filesystem::path> path = win32::ResolveFileName(a_FileName.c_str());
    if (!path)
        return Parse(a_FileName, std::nullopt);
    // A file with writes of an open batch is read as the batch holds it, and not kept.
    if (win32::FindBatchedProfile(*path))
        return Parse(a_FileName, std::nullopt);
    const std::optional<TFileStamp> stamp = StampOf(*path);
    const auto known = MODULE_Parsed.find(path->string());
    // A parse made soon after the change may have missed a second change of the same stamp.
    if (stamp && known != MODULE_Parsed.end() && known->second->Stamp == stamp &&
        stamp->Changed + MODULE_StampResolution < known->second->ParsedAt)
        return known->second;
    if (MODULE_Parsed.size() >= MAXIMUM_PARSED_FILES)
        MODULE_Parsed.clear();
    std::shared_ptr<const TParsed> parsed = Parse(a_FileName, stamp);
    MODULE_Parsed[path->string()] = parsed;
    return parsed;
}
} // namespace

std::optional<std::string> TIniFile::FindValue(const std::string& a_Section, const std::string& a_Ident) const
{
    const std::shared_ptr<const TParsed> parsed = Parsed(m_FileName);
    const auto found = parsed->Values.find(LookupName(a_Section, a_Ident));
    if (found == parsed->Values.end())
        return std::nullopt;
    return found->second;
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

TIniFile::TIniFile(const std::string& a_FileName)
    : m_FileName(a_FileName),
      m_InWindowsDirectory(!a_FileName.empty() && a_FileName.find_first_of("\\/:") == std::string::npos)
{
    if (!m_InWindowsDirectory)
        return;
    char folder[MAX_PATH];
    const UINT length = GetWindowsDirectoryA(folder, sizeof(folder));
    m_FileName = std::string(folder, length) + "\\" + a_FileName;
}

void TIniFile::WriteString(const std::string& a_Section, const std::string& a_Ident,
                           const std::string& a_Value)
{
    if (m_InWindowsDirectory)
        CreateDirectoryA(m_FileName.substr(0, m_FileName.find_last_of('\\')).c_str(), nullptr);
    if (!WritePrivateProfileStringA(a_Section.c_str(), a_Ident.c_str(), a_Value.c_str(), m_FileName.c_str()))
        throw EIniFileException(Format("Unable to write to %s", m_FileName.c_str()));
}

void TIniFileBatch::Commit()
{
    if (!m_Batch.Commit())
        throw EIniFileException(Format("Unable to write to %s", m_Batch.GetFailedFile().c_str()));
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
    for (const auto& [section, key] : Parsed(m_FileName)->SectionKeys)
        if (crt::EqualNoCase(section, a_Section))
            keys.push_back(key);
    return keys;
}
} // namespace vcl
