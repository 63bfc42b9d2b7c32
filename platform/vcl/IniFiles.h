#pragma once
// The INI file object of the component layer: named values in sections of a text
// file of the game folder. Reads look at the file as it is now; every write goes to
// the file at once (a new file renamed into place). Sections and keys match without
// regard to case; values are taken without white space at their ends.

#include "vcl/SysUtils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vcl
{
// A write the file refused (a name or value it cannot hold, or a file that cannot be
// written): "Unable to write to <file>".
class EIniFileException : public Exception
{
public:
    using Exception::Exception;
};

class TIniFile : public TObject
{
public:
    // A name without a folder lies in the Windows directory, which the first write makes
    // when it is missing.
    explicit TIniFile(const std::string& a_FileName);

    // The name as given, with the Windows directory in front of a bare one.
    const std::string& FileName() const { return m_FileName; }

    virtual std::string ReadString(const std::string& a_Section, const std::string& a_Ident,
                                   const std::string& a_Default);
    // Decimal text with an optional sign; anything else gives the default.
    virtual int32_t ReadInteger(const std::string& a_Section, const std::string& a_Ident, int32_t a_Default);
    // Read as an integer; any value other than 0 is true.
    bool ReadBool(const std::string& a_Section, const std::string& a_Ident, bool a_Default);
    // A decimal number; anything else gives the default.
    double ReadFloat(const std::string& a_Section, const std::string& a_Ident, double a_Default);

    void WriteString(const std::string& a_Section, const std::string& a_Ident, const std::string& a_Value);
    void WriteInteger(const std::string& a_Section, const std::string& a_Ident, int32_t a_Value);
    // "1" or "0".
    void WriteBool(const std::string& a_Section, const std::string& a_Ident, bool a_Value);
    // The shortest decimal form that reads back as the same value ("1" for 1.0).
    void WriteFloat(const std::string& a_Section, const std::string& a_Ident, double a_Value);

    bool FileExists() const;
    // A section exists when it holds at least one key.
    bool SectionExists(const std::string& a_Section) const;
    bool ValueExists(const std::string& a_Section, const std::string& a_Ident) const;
    // The keys of a section in file order.
    std::vector<std::string> ReadSection(const std::string& a_Section) const;

private:
    std::optional<std::string> FindValue(const std::string& a_Section, const std::string& a_Ident) const;

    std::string m_FileName;
    bool m_InWindowsDirectory = false;
};
} // namespace vcl
