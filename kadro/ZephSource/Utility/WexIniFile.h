#pragma once
// The parsed copy of an INI file, as the program's own parser reads it: sections of
// settings in file order. Names compare without regard to letter case and keep the
// case in which they were first read. Syntax errors are recorded and never stop the
// parse.

#include "WexObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CWexIniFile;
class CWexIniFileSystem;
class CWexIniSection;

class CWexIniSetting
{
public:
    CWexIniSetting(std::string a_Name, std::string a_Value);

    const std::string& GetName() const { return m_Name; }
    const std::string& GetValue() const { return m_Value; }
    void SetValue(const std::string& a_Value) { m_Value = a_Value; }
    CWexIniSection* GetSection() const { return m_Section; }

private:
    friend class CWexIniSection;

    CWexIniSection* m_Section = nullptr;
    std::string m_Name;
    std::string m_Value;
};

class CWexIniSection
{
public:
    explicit CWexIniSection(std::string a_Name);

    // Refuses a setting whose name is present: records the reason in GetError().
    bool AddSetting(std::unique_ptr<CWexIniSetting> a_Setting);
    CWexIniSetting* FindSetting(const std::string& a_Name) const;

    const std::string& GetName() const { return m_Name; }
    const std::string& GetError() const { return m_Error; }
    CWexIniFile* GetFile() const { return m_File; }
    const std::vector<std::unique_ptr<CWexIniSetting>>& GetSettings() const { return m_Settings; }

private:
    friend class CWexIniFile;

    CWexIniFile* m_File = nullptr;
    std::string m_Name;
    std::vector<std::unique_ptr<CWexIniSetting>> m_Settings;
    std::string m_Error;
};

class CWexIniFile : public CWexObject
{
public:
    // The name is kept as its full path.
    explicit CWexIniFile(const std::string& a_FileName);

    // Reads the file; a file that cannot be opened records "File not found '%s'".
    void Parse();
    // Parses the text of a file.
    void ParseContents(std::string_view a_Contents);

    // Refuses a section whose name is present and records the reason.
    bool AddSection(std::unique_ptr<CWexIniSection> a_Section);
    CWexIniSection* FindSection(const std::string& a_Name) const;

    // Puts a written value into the parsed copy, adding its section and key when missing,
    // so that a later read in the run finds it.
    void StoreValue(const std::string& a_Section, const std::string& a_Key, const std::string& a_Value);

    // A write kept back for the next WritePending; a later write of the same key
    // replaces it. a_FileName is the name the settings use for the file.
    void AddPendingWrite(const std::string& a_FileName, const std::string& a_Section,
                         const std::string& a_Key, const std::string& a_Value);
    bool HasPendingWrites() const { return !m_PendingWrites.empty(); }
    // Writes the kept writes as one replacement of the file; a failure is reported as a
    // failed settings write and drops them. While a settings batch is open they go into
    // it, and the file holds them until the batch ends.
    void WritePending();
    // At the end of the outermost batch: the kept writes it took are done with when it
    // committed; when it was dropped they are kept back again and written at once.
    void EndBatch(bool a_Committed);

    const std::string& GetName() const { return m_Name; }
    const std::vector<std::unique_ptr<CWexIniSection>>& GetSections() const { return m_Sections; }
    const std::vector<std::string>& GetErrors() const { return m_Errors; }
    CWexIniFileSystem* GetSystem() const { return m_System; }

private:
    friend class CWexIniFileSystem;

    void ParseLine(std::string_view a_Line, int a_LineNumber, CWexIniSection*& a_Current);
    void ParseSectionHeader(std::string_view a_Line, int a_LineNumber, CWexIniSection*& a_Current);
    void ParseSetting(std::string_view a_Line, int a_LineNumber, CWexIniSection* a_Current);
    void AddError(std::string a_Error) { m_Errors.push_back(std::move(a_Error)); }

    struct SPendingWrite
    {
        std::string m_Section;
        std::string m_Key;
        std::string m_Value;
    };

    CWexIniFileSystem* m_System = nullptr;
    std::string m_Name;
    std::vector<std::unique_ptr<CWexIniSection>> m_Sections;
    std::vector<std::string> m_Errors;
    std::string m_WriteName;
    std::vector<SPendingWrite> m_PendingWrites;
    std::vector<SPendingWrite> m_BatchedWrites;
};

// Whether a profile write keeps the file's shape: no CR or LF anywhere, no "]" in the
// section name and no "=" in the key, and neither of them empty.
bool WexIsWritableIniEntry(const std::string& a_Section, const std::string& a_Key,
                           const std::string& a_Value);
