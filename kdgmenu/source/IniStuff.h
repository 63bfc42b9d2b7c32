#pragma once
// The INI file that refuses to read from a missing file or section and reports
// missing keys in the trace, and the data object that loads and saves itself
// through one.

#include "BaseData.h"

#include "vcl/IniFiles.h"

class TSafeIniFile : public vcl::TIniFile
{
public:
    using vcl::TIniFile::TIniFile;

    std::string ReadString(const std::string& a_Section, const std::string& a_Ident,
                           const std::string& a_Default) override;
    int32_t ReadInteger(const std::string& a_Section, const std::string& a_Ident, int32_t a_Default) override;

    // A missing file or section raises; a missing key is a trace error only.
    void CheckValue(const std::string& a_Section, const std::string& a_Ident);
};

class TIniObject : public TDataObject
{
public:
    void LoadFromFile(const std::string& a_Path);
    void SaveToFile(const std::string& a_Path);

protected:
    virtual void DoLoadFromFile(TSafeIniFile& a_File) = 0;
    virtual void DoSaveToFile(TSafeIniFile& a_File) = 0;
};
