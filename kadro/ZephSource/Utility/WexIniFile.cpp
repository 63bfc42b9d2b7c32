/*
 * Parses INI text into sections and settings, and keeps back the writes meant for the same file.
 * Parsing cuts the text into lines and hands each to the header or the setting parser, which share
 * the current section. StoreValue changes only this parsed copy, while AddPendingWrite queues a
 * write for the disk without touching the copy. WritePending empties that queue into a profile
 * batch, and EndBatch puts the writes back when an enclosing settings batch was dropped. Files own
 * their sections and sections their settings, with plain pointers leading back to the owner.
 */
#include "WexIniFile.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexFullPath.h"
#include "WexIniBatch.h"
#include "WexText.h"

#include "crt/Compare.h"
#include "win32/DebugOutput.h"
#include "win32/File.h"
#include "win32/Profile.h"
#include "win32/ProfileBatch.h"
#include "win32/ProfileText.h"
#include "win32/SettingsFile.h"

#include <cctype>
#include <utility>

namespace
{
// Lines are read as into a buffer of this many characters; a longer line is taken
// as several lines.
constexpr size_t MAX_LINE = 2046;

bool EndsName(char a_Char)
{
    return a_Char == '\r' || a_Char == '\n';
}

std::string TrimmedRight(std::string_view a_Text)
{
    std::string text(a_Text);
    WexTrimRight(text);
    return text;
}

} // namespace

CWexIniSetting::CWexIniSetting(std::string a_Name, std::string a_Value)
    : m_Name(std::move(a_Name)), m_Value(std::move(a_Value))
{
}

CWexIniSection::CWexIniSection(std::string a_Name) : m_Name(std::move(a_Name))
{
}

// Ownership passes in either way: a refused setting is destroyed on return, so a caller must not
// keep a pointer to it unless the result is true.
bool CWexIniSection::AddSetting(std::unique_ptr<CWexIniSetting> a_Setting)
{
    WEXASSERT(a_Setting != 0);
    WEXASSERT(!EmptyOrSpacesOnly(a_Setting->GetName()));
    WEXASSERT(a_Setting->m_Section==0);
    if (FindSetting(a_Setting->GetName()))
    {
        m_Error = WexFormat("Setting '%s' already exists in section '%s'", a_Setting->GetName().c_str(),
                            m_Name.c_str());
        return false;
    }
    a_Setting->m_Section = this;
    m_Settings.push_back(std::move(a_Setting));
    return true;
}

CWexIniSetting* CWexIniSection::FindSetting(const std::string& a_Name) const
{
    for (const auto& setting : m_Settings)
        if (crt::EqualNoCase(setting->GetName(), a_Name))
            return setting.get();
    return nullptr;
}

CWexIniFile::CWexIniFile(const std::string& a_FileName) : m_Name(WexGetFullPath(a_FileName))
{
}

// A refused section is destroyed with the argument, and the error is already recorded here, so a
// caller that adds its own leaves two entries.
bool CWexIniFile::AddSection(std::unique_ptr<CWexIniSection> a_Section)
{
    WEXASSERT(a_Section != 0);
    WEXASSERT(a_Section->m_File==0);
    if (FindSection(a_Section->GetName()))
    {
        AddError(WexFormat("Section '%s' already exists in file '%s'", a_Section->GetName().c_str(),
                           m_Name.c_str()));
        return false;
    }
    a_Section->m_File = this;
    m_Sections.push_back(std::move(a_Section));
    return true;
}

CWexIniSection* CWexIniFile::FindSection(const std::string& a_Name) const
{
    for (const auto& section : m_Sections)
        if (crt::EqualNoCase(section->GetName(), a_Name))
            return section.get();
    return nullptr;
}

void CWexIniFile::StoreValue(const std::string& a_Section, const std::string& a_Key,
                             const std::string& a_Value)
{
    CWexIniSection* section = FindSection(a_Section);
    if (!section)
    {
        auto added = std::make_unique<CWexIniSection>(a_Section);
        // The pointer stays good after the move because the list holds owning pointers, not the
        // sections themselves. The lookup above found no such name, so AddSection does not refuse
        // it as a duplicate.
        section = added.get();
        AddSection(std::move(added));
    }
    if (CWexIniSetting* setting = section->FindSetting(a_Key))
        setting->SetValue(a_Value);
    else
        section->AddSetting(std::make_unique<CWexIniSetting>(a_Key, a_Value));
}

void CWexIniFile::AddPendingWrite(const std::string& a_FileName, const std::string& a_Section,
                                  const std::string& a_Key, const std::string& a_Value)
{
    // The first write of a round fixes the file name for the whole round; names passed with later
    // writes are not looked at.
    if (m_PendingWrites.empty())
        m_WriteName = a_FileName;
    for (SPendingWrite& write : m_PendingWrites)
        if (crt::EqualNoCase(write.m_Section, a_Section) && crt::EqualNoCase(write.m_Key, a_Key))
        {
            // Replaced in place, so the key keeps its position in the queue.
            write.m_Value = a_Value;
            return;
        }
    m_PendingWrites.push_back({a_Section, a_Key, a_Value});
}

void CWexIniFile::WritePending()
{
    // Taken first: a failure report may read and write settings of this very file.
    const std::vector<SPendingWrite> writes = std::exchange(m_PendingWrites, {});
    if (writes.empty())
        return;
    // Copies stay here until the outcome of the batch is known, since the queue itself is already
    // empty.
    if (CWexIniBatch::IsOpen())
        m_BatchedWrites.insert(m_BatchedWrites.end(), writes.begin(), writes.end());
    win32::ProfileBatch batch;
    bool edited = true;
    // The call stands left of the && so that each write is tried even after one has failed, while
    // a single failure keeps the flag false.
    for (const SPendingWrite& write : writes)
        edited = WritePrivateProfileStringA(write.m_Section.c_str(), write.m_Key.c_str(),
                                            write.m_Value.c_str(), m_WriteName.c_str()) != FALSE &&
                 edited;
    // Commit comes first in the condition so that it runs even when an edit failed; the writes
    // that succeeded still go out.
    if (!batch.Commit() || !edited)
        WexReportIniWriteFailure(m_WriteName);
}

void CWexIniFile::EndBatch(bool a_Committed)
{
    // Emptied whatever the outcome, so that nothing carries over into the next batch.
    std::vector<SPendingWrite> batched = std::exchange(m_BatchedWrites, {});
    if (a_Committed || batched.empty())
        return;
    // Older than what was kept back since, so a later write of a key still wins.
    const std::vector<SPendingWrite> newer = std::exchange(m_PendingWrites, std::move(batched));
    // With A=1 and B=2 from the batch and A=3 queued since, the queue ends as A=3, B=2.
    for (const SPendingWrite& write : newer)
        AddPendingWrite(m_WriteName, write.m_Section, write.m_Key, write.m_Value);
    WritePending();
}

void CWexIniFile::Parse()
{
    const std::optional<std::string> contents = win32::ReadSettingsFile(m_Name);
    if (contents)
        ParseContents(*contents);
    else if (GetLastError() == ERROR_FILE_TOO_LARGE)
    {
        // The logs' own settings may live in this file: the error goes to the debugger.
        AddError(WexFormat("File too large '%s'", m_Name.c_str()));
        OutputDebugStringA((m_Errors.back() + "\n").c_str());
    }
    else
        AddError(WexFormat("File not found '%s'", m_Name.c_str()));
}

void CWexIniFile::ParseContents(std::string_view a_Contents)
{
    a_Contents = win32::SkipByteOrderMark(a_Contents);
    // Stays null until the first good header, which is how ParseSetting recognises a setting
    // without a section.
    CWexIniSection* current = nullptr;
    int lineNumber = 0;
    size_t start = 0;
    while (start < a_Contents.size())
    {
        // As a line buffer takes it: up to and with the newline, at most MAX_LINE characters.
        size_t length = 0;
        while (length < MAX_LINE && start + length < a_Contents.size() && a_Contents[start + length] != '\n')
            ++length;
        // A line of 3000 characters is taken as 2046 and then 954, each with its own line number,
        // so later numbers in error messages run ahead. A line of exactly 2046 leaves its newline
        // behind as an extra empty line.
        const bool hasNewline = length < MAX_LINE && start + length < a_Contents.size();
        std::string_view line = a_Contents.substr(start, length);
        start += length + (hasNewline ? 1 : 0);
        // A zero byte ends the line's text.
        line = line.substr(0, line.find('\0'));
        ParseLine(line, ++lineNumber, current);
    }
}

void CWexIniFile::ParseLine(std::string_view a_Line, int a_LineNumber, CWexIniSection*& a_Current)
{
    size_t first = 0;
    while (first < a_Line.size() && WexIsSpace(a_Line[first]))
        ++first;
    if (first == a_Line.size() || a_Line[first] == ';')
        return;
    const std::string_view line = a_Line.substr(first);
    // A line starting with anything but a bracket or a letter, such as a digit, is skipped without
    // an error. The cast is needed because isalpha is undefined for negative char values.
    if (line[0] == '[')
        ParseSectionHeader(line, a_LineNumber, a_Current);
    else if (std::isalpha(static_cast<unsigned char>(line[0])))
        ParseSetting(line, a_LineNumber, a_Current);
}

// Text after the closing bracket is ignored, and only the right side of the name is trimmed:
// "[Sound ] x" gives "Sound". After a syntax error the current section stays as it was, so the
// settings that follow go into the previous one.
void CWexIniFile::ParseSectionHeader(std::string_view a_Line, int a_LineNumber, CWexIniSection*& a_Current)
{
    size_t end = 1;
    while (end < a_Line.size() && a_Line[end] != ']' && !EndsName(a_Line[end]))
        ++end;
    if (end == a_Line.size() || a_Line[end] != ']')
    {
        AddError(WexFormat("Syntax error at line %d; expected ']'", a_LineNumber));
        return;
    }
    const std::string name = TrimmedRight(a_Line.substr(1, end - 1));
    if (name.empty())
    {
        AddError(WexFormat("Syntax error at line %d; empty section name", a_LineNumber));
        return;
    }
    auto section = std::make_unique<CWexIniSection>(name);
    CWexIniSection* added = section.get();
    if (AddSection(std::move(section)))
    {
        a_Current = added;
        return;
    }
    AddError(WexFormat("Syntax error at line %d; duplicate section", a_LineNumber));
    // The lines after a repeated header belong to the section of that name.
    a_Current = FindSection(name);
}

// Splits at the first equals sign, and a semicolon further on does not start a comment: "Volume =
// 80 ; loud" gives the name "Volume" and the value "80 ; loud". Nothing after the sign gives an
// empty value.
void CWexIniFile::ParseSetting(std::string_view a_Line, int a_LineNumber, CWexIniSection* a_Current)
{
    if (!a_Current)
    {
        AddError(WexFormat("Syntax error at line %d; setting without section", a_LineNumber));
        return;
    }
    size_t equals = 0;
    while (equals < a_Line.size() && a_Line[equals] != '=' && !EndsName(a_Line[equals]))
        ++equals;
    if (equals == a_Line.size() || a_Line[equals] != '=')
    {
        AddError(WexFormat("Syntax error at line %d; expected '='", a_LineNumber));
        return;
    }
    size_t valueStart = equals + 1;
    while (valueStart < a_Line.size() && WexIsSpace(a_Line[valueStart]))
        ++valueStart;
    size_t valueEnd = valueStart;
    while (valueEnd < a_Line.size() && !EndsName(a_Line[valueEnd]))
        ++valueEnd;
    // The name cannot be blank, as AddSetting asserts, because ParseLine only passes lines that
    // begin with a letter.
    auto setting =
        std::make_unique<CWexIniSetting>(TrimmedRight(a_Line.substr(0, equals)),
                                         TrimmedRight(a_Line.substr(valueStart, valueEnd - valueStart)));
    // For a repeated name the first value stands and the later line is only reported.
    if (!a_Current->AddSetting(std::move(setting)))
        AddError(WexFormat("Syntax error at line %d; %s", a_LineNumber, a_Current->GetError().c_str()));
}

bool WexIsWritableIniEntry(const std::string& a_Section, const std::string& a_Key, const std::string& a_Value)
{
    const auto hasLineBreak = [](const std::string& a_Text)
    { return a_Text.find_first_of("\r\n") != a_Text.npos; };
    // These limits mirror the parser: key "a=b" with value "1" would read back as key "a" with
    // value "b=1", and a bracket would end the section name early. An equals sign in the value is
    // harmless, since only the first one splits.
    return !a_Section.empty() && !a_Key.empty() && !hasLineBreak(a_Section) && !hasLineBreak(a_Key) &&
           !hasLineBreak(a_Value) && a_Section.find(']') == a_Section.npos && a_Key.find('=') == a_Key.npos;
}
