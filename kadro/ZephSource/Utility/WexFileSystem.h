#pragma once
// File and folder names: the game program names its data files through objects. A
// CWexFolderName is a folder on disk or a packed file system stored in one file; a
// CWexFileName is a file inside one. Every file name registers itself with the one
// CWexFileSystem while it lives, which also opens named files through the engine's
// virtual files.

#include "WexList.h"
#include "WexObject.h"

#include "Engine/kyVFile.h"

#include <string>
#include <utility>

class CWexFileName;
class CWexKyrrexFile;

class CWexFileSystem
{
public:
    // The one file system, made on first use.
    static CWexFileSystem* GetInstance();

    // Called by the CWexFileName constructor only.
    void AddFileName(CWexFileName* a_FileName);
    // Called by the CWexFileName destructor only: the name leaves the list, the others
    // keep their order. Nothing to do without a file system.
    static void RemoveFileName(const CWexFileName* a_FileName);
    int GetFileNameCount() const { return m_FileNames.Count(); }
    CWexFileName* GetFileName(int a_Index) const { return m_FileNames[a_Index]; }

    // The engine file of a_FileName opened with the engine's open flags, or null after a
    // report. The file systems it opens stay open until the next call.
    kyVFile* OpenFile(const CWexFileName& a_FileName, unsigned a_Flags);
    // Puts the file OpenFile opens into a_File (closing what it held); whether it is open.
    bool OpenKyrrexFile(const CWexFileName& a_FileName, CWexKyrrexFile& a_File, unsigned a_Flags);

    // The folder that relative folder paths are based on; "c:" at first.
    const std::string& GetBaseFolder() const { return m_BaseFolder; }
    void SetBaseFolder(const std::string& a_BaseFolder) { m_BaseFolder = a_BaseFolder; }

    // While locked, no file name may be added. Nothing in the program locks it yet.
    void SetListLocked(bool a_Locked) { m_ListLocked = a_Locked; }

    // Tests: closes the open systems and sets the base folder and the lock back; the file
    // names listed so far (the program's own among them) are set aside, so that a test
    // starts with none, and stay set aside while they live.
    static void ResetForTests();
    // Tests: lists the names set aside again, ahead of those made since, as the program
    // lists its own names before any other (whole runs of the game program).
    static void ListSetAsideFileNamesForTests();

private:
    CWexFileSystem() = default;
    void CloseSystems();

    std::string m_BaseFolder = "c:";
    // Without a_FileName, the others in their order; whether it was in a_List.
    static bool Remove(CWexList<CWexFileName*>& a_List, const CWexFileName* a_FileName);

    CWexList<CWexFileName*> m_FileNames;
    CWexList<CWexFileName*> m_SetAsideForTests;
    bool m_ListLocked = false;
    kyVFile* m_FolderSystem = nullptr;
    kyVFile* m_PackedSystem = nullptr;

    static CWexFileSystem* m_Instance;
    static bool m_Created;
};

class CWexFolderName : public CWexObject
{
public:
    // Folder kinds.
    static constexpr int FOLDER = 1; // a folder on disk
    static constexpr int PACKED = 3; // a packed file system in the file at the path

    CWexFolderName(int a_Type, std::string a_Path);

    int GetType() const { return m_Type; }
    const std::string& GetPath() const { return m_Path; }
    // A path that begins with a backslash or holds a colon is used as declared; any other
    // is the base folder, a backslash and the path.
    std::string GetFullPath() const;
    std::string GetFullFileName(const std::string& a_Name) const;

protected:
    // Folders whose path is a setting take it once the settings can be read.
    void SetPath(std::string a_Path) { m_Path = std::move(a_Path); }

private:
    std::string m_Path;
    int m_Type;
};

class CWexFileName : public CWexObject
{
public:
    CWexFileName(CWexFolderName& a_Folder, std::string a_Name);
    ~CWexFileName() override;

    const char* GetName() const { return m_Name.c_str(); }
    // The folder may only be used once its own constructor has run.
    CWexFolderName& GetFolder() const;

private:
    std::string m_Name;
    CWexFolderName& m_Folder;
};

// One engine file opened by a path, closed when this object goes.
class CWexKyrrexFile : public CWexObject
{
public:
    CWexKyrrexFile() = default;
    CWexKyrrexFile(const CWexKyrrexFile&) = delete;
    CWexKyrrexFile& operator=(const CWexKyrrexFile&) = delete;
    ~CWexKyrrexFile() override;

    // Opens a_Path for reading with WexOpenFileByPath; whether it is open.
    bool Open(const std::string& a_Path);
    // Closes the file when one is open; true.
    bool Close();
    kyVFile* GetFile() const;
    bool IsOpen() const { return m_File != nullptr; }

private:
    friend class CWexFileSystem;

    kyVFile* m_File = nullptr;
    std::string m_Name;
};

// One file opened for reading by its path, without any folder object; null after a report.
kyVFile* WexOpenFileByPath(const std::string& a_Path);
