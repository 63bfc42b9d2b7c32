#pragma once
// The parsed INI files of the run. A file is parsed at its first request and kept
// until DeleteInstance; changes that other programs make meanwhile are not seen.

#include "WexIniFile.h"
#include "WexObject.h"

#include <memory>
#include <string>
#include <vector>

class CWexIniFileSystem : public CWexObject
{
public:
    // Created on first use; again after DeleteInstance.
    static CWexIniFileSystem& GetInstance();
    static void DeleteInstance();

    // The parsed file of that name: names leading to the same full path, in any letter
    // case, give the same file.
    CWexIniFile& GetFile(const std::string& a_FileName);
    CWexIniFile* FindFile(const std::string& a_FileName) const;
    void AddFile(std::unique_ptr<CWexIniFile> a_IniFile);

    const std::string& GetName() const { return m_Name; }

private:
    CWexIniFileSystem() = default;

    static CWexIniFileSystem* m_Instance;

    std::vector<std::unique_ptr<CWexIniFile>> m_Files;
    std::string m_Name = "Default system";
};
