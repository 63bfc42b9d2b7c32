#pragma once
// The parsed INI files of the run. A file is parsed at its first request and kept
// until DeleteInstance; changes that other programs make meanwhile are not seen.
// Writes kept back in the files go to disk at DeleteInstance at the latest.

#include "WexIniFile.h"
#include "WexObject.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CWexIniFileSystem : public CWexObject
{
public:
    // Created on first use; again after DeleteInstance.
    static CWexIniFileSystem& GetInstance();
    // Writes what the files keep back first.
    static void DeleteInstance();

    // The parsed file of that name: names leading to the same full path, in any letter
    // case, give the same file.
    CWexIniFile& GetFile(const std::string& a_FileName);
    CWexIniFile* FindFile(const std::string& a_FileName) const;
    void AddFile(std::unique_ptr<CWexIniFile> a_IniFile);

    // Each file with writes kept back replaced once, in the order of first request.
    void WritePending();
    // The end of the outermost settings batch, for each file (CWexIniFile::EndBatch).
    static void EndBatch(bool a_Committed);

    const std::string& GetName() const { return m_Name; }

private:
    friend class CWexIniDeferredDefaults;

    CWexIniFileSystem() = default;

    static CWexIniFileSystem* m_Instance;

    std::vector<std::unique_ptr<CWexIniFile>> m_Files;
    // The file each name asked for has led to: a setting asks for its file at every
    // read and write, and a full path is not made for nothing. Files are never removed.
    mutable std::unordered_map<std::string, CWexIniFile*> m_FoundByName;
    std::string m_Name = "Default system";
};

// While one lives, the values that settings write for keys their files lack or hold
// unreadable (the defaults and repairs found on reading) are kept back in the parsed
// files; when one ends, each file so changed is replaced once. A value set on purpose
// is still written at once, with what its file keeps back.
class CWexIniDeferredDefaults
{
public:
    CWexIniDeferredDefaults();
    ~CWexIniDeferredDefaults();
    CWexIniDeferredDefaults(const CWexIniDeferredDefaults&) = delete;
    CWexIniDeferredDefaults& operator=(const CWexIniDeferredDefaults&) = delete;

    static bool IsActive();
};
