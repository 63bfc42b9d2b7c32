/*
 * Opens files through engine file systems, either in a plain folder or in a packed file, and keeps
 * a list of the declared file names. Each CWexFileName enters itself in the list when made and
 * leaves it when destroyed. OpenFile turns a name and its folder into a path, opens the system or
 * systems needed and then the file in them. The last systems opened are shared state: they stay
 * open until the next OpenFile or a reset closes them.
 */
#include "WexFileSystem.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexFullPath.h"
#include "WexLog.h"

#include "crt/Path.h"

CWexFileSystem* CWexFileSystem::m_Instance = nullptr;
bool CWexFileSystem::m_Created = false;

// Made at first use, because file names that are static objects may ask for it before main runs.
// m_Created catches an attempt to make a second one.
CWexFileSystem* CWexFileSystem::GetInstance()
{
    if (!m_Instance)
    {
        WEXASSERT(!m_Created);
        m_Instance = new CWexFileSystem();
        WEXASSERT(m_Instance);
        m_Created = true;
    }
    return m_Instance;
}

void CWexFileSystem::ResetForTests()
{
    if (!m_Instance)
        return;
    m_Instance->CloseSystems();
    m_Instance->m_BaseFolder = "c:";
    m_Instance->m_ListLocked = false;
    // The names belong to objects that still exist, so they are moved aside and not forgotten;
    // RemoveFileName looks for them there too.
    for (CWexFileName* name : m_Instance->m_FileNames)
        m_Instance->m_SetAsideForTests.Add(name);
    m_Instance->m_FileNames = CWexList<CWexFileName*>();
}

void CWexFileSystem::ListSetAsideFileNamesForTests()
{
    CWexFileSystem* fileSystem = GetInstance();
    // The names set aside come first and those added since follow, which keeps the order in which
    // they were made.
    CWexList<CWexFileName*> names = std::move(fileSystem->m_SetAsideForTests);
    fileSystem->m_SetAsideForTests = CWexList<CWexFileName*>();
    for (CWexFileName* name : fileSystem->m_FileNames)
        names.Add(name);
    fileSystem->m_FileNames = std::move(names);
}

void CWexFileSystem::AddFileName(CWexFileName* a_FileName)
{
    WEXASSERT_MSG(! m_ListLocked,
                  WexFormat("Cannot add filename %s after locking the list of filenames", a_FileName->GetName()));
    m_FileNames.Add(a_FileName);
}

void CWexFileSystem::RemoveFileName(const CWexFileName* a_FileName)
{
    // Tests the pointer and does not call GetInstance, so destroying a name never makes the file
    // system.
    if (m_Instance && !Remove(m_Instance->m_FileNames, a_FileName))
        Remove(m_Instance->m_SetAsideForTests, a_FileName);
}

bool CWexFileSystem::Remove(CWexList<CWexFileName*>& a_List, const CWexFileName* a_FileName)
{
    // Names mostly go in the reverse order of their making: look from the end.
    for (int i = a_List.Count() - 1; i >= 0; --i)
        if (a_List[i] == a_FileName)
        {
            // Moves the later names down one place so that their order stays. Removing B from A B
            // C D gives A C D D, and then the last entry is dropped.
            for (int next = i + 1; next < a_List.Count(); ++next)
                a_List[next - 1] = a_List[next];
            a_List.RemoveAt(a_List.Count() - 1);
            return true;
        }
    return false;
}

void CWexFileSystem::CloseSystems()
{
    // The packed system was opened inside the folder system, so it is closed first.
    kyVFile_Close(m_PackedSystem);
    kyVFile_Close(m_FolderSystem);
    m_PackedSystem = nullptr;
    m_FolderSystem = nullptr;
}

kyVFile* CWexFileSystem::OpenFile(const CWexFileName& a_FileName, unsigned a_Flags)
{
    CloseSystems();
    const CWexFolderName& folder = a_FileName.GetFolder();
    const bool onDisk = folder.GetType() == CWexFolderName::FOLDER;
    const std::string fullFileName = folder.GetFullFileName(a_FileName.GetName());
    const std::string fullPath = folder.GetFullPath();

    // A plain folder is opened with the folder flag. For a packed one the path names a file, which
    // is opened without the flag here and as a folder in the next step.
    m_FolderSystem = kyVFile_OpenSystem(nullptr, KYFS_PLAIN, fullPath.c_str(), nullptr,
                                        onDisk ? a_Flags | KYFS_FOLDER : a_Flags);
    if (!m_FolderSystem)
    {
        // Reading names the folder as declared; writing names the file.
        const std::string named = a_Flags == KYFS_READONLY ? folder.GetPath() : fullFileName;
        WexLogError(__FILE__, __LINE__, WexFormat("Cannot open folder %s", named.c_str()));
        return nullptr;
    }
    kyVFile* system = m_FolderSystem;
    if (folder.GetType() == CWexFolderName::PACKED)
    {
        m_PackedSystem =
            kyVFile_OpenSystem(m_FolderSystem, KYFS_PACKED, nullptr, nullptr, a_Flags | KYFS_FOLDER);
        if (!m_PackedSystem)
        {
            WexLogError(__FILE__, __LINE__,
                        WexFormat("Cannot open virtual Kyrrex file %s", fullFileName.c_str()));
            // Without the packed system the folder system is of no use, so it is closed at once
            // and the pointer cleared against a second close.
            kyVFile_Close(m_FolderSystem);
            m_FolderSystem = nullptr;
            return nullptr;
        }
        system = m_PackedSystem;
    }
    kyVFile* file = kyVFile_Open(system, a_FileName.GetName(), a_Flags);
    if (!file)
        WexLogError(__FILE__, __LINE__,
                    WexFormat("Cannot open Kyrrex file %s in Kyrrex folder %s", a_FileName.GetName(),
                              fullPath.c_str()));
    return file;
}

bool CWexFileSystem::OpenKyrrexFile(const CWexFileName& a_FileName, CWexKyrrexFile& a_File, unsigned a_Flags)
{
    // The old file is closed before OpenFile closes the systems it may have come from.
    a_File.Close();
    a_File.m_File = OpenFile(a_FileName, a_Flags);
    a_File.m_Name = a_FileName.GetName();
    return a_File.IsOpen();
}

CWexFolderName::CWexFolderName(int a_Type, std::string a_Path) : m_Path(std::move(a_Path)), m_Type(a_Type)
{
}

// A path that starts with a backslash or holds a colon is taken as complete. Others go below the
// base folder: with base "c:", "data" becomes "c:\data", while "d:\data" stays as it is.
std::string CWexFolderName::GetFullPath() const
{
    if (m_Path.starts_with('\\') || m_Path.find(':') != std::string::npos)
        return m_Path;
    return CWexFileSystem::GetInstance()->GetBaseFolder() + "\\" + m_Path;
}

std::string CWexFolderName::GetFullFileName(const std::string& a_Name) const
{
    return GetFullPath() + "\\" + a_Name;
}

CWexFileName::CWexFileName(CWexFolderName& a_Folder, std::string a_Name)
    : m_Name(std::move(a_Name)), m_Folder(a_Folder)
{
    // Fails once the list is locked, so names have to be declared before that.
    CWexFileSystem::GetInstance()->AddFileName(this);
}

CWexFileName::~CWexFileName()
{
    CWexFileSystem::RemoveFileName(this);
}

CWexFolderName& CWexFileName::GetFolder() const
{
    // The constructor only binds the reference, so a static name may be made before its static
    // folder. The folder must be constructed by the time it is used.
    WEXASSERT(m_Folder.IsConstructed());
    return m_Folder;
}

CWexKyrrexFile::~CWexKyrrexFile()
{
    Close();
}

bool CWexKyrrexFile::Open(const std::string& a_Path)
{
    // A file already open has to be closed by the caller first; OpenKyrrexFile closes it itself.
    WEXASSERT(! IsOpen());
    m_Name = a_Path;
    m_File = WexOpenFileByPath(a_Path);
    return IsOpen();
}

bool CWexKyrrexFile::Close()
{
    if (m_File && !kyVFile_Close(m_File))
        WexLogError(__FILE__, __LINE__, WexFormat("kyVFile_Close( %s ) fails", m_Name.c_str()));
    // Cleared even when the close failed, so the destructor does not try again. A failure is
    // logged, and the result is true either way.
    m_File = nullptr;
    return true;
}

kyVFile* CWexKyrrexFile::GetFile() const
{
    WEXASSERT(m_File);
    return m_File;
}

kyVFile* WexOpenFileByPath(const std::string& a_Path)
{
    // For "c:\data\a.wav" the folder becomes "c:\data", without its last backslash, and the file
    // "a.wav".
    const crt::PathParts parts = crt::splitpath(WexGetFullPath(a_Path));
    std::string folder = parts.Drive + parts.Folder;
    if (folder.ends_with('\\'))
        folder.pop_back();
    const std::string file = parts.Name + parts.Extension;

    kyVFile* system =
        kyVFile_OpenSystem(nullptr, KYFS_PLAIN, folder.c_str(), nullptr, KYFS_READONLY | KYFS_FOLDER);
    if (!system)
    {
        WexLogError(__FILE__, __LINE__, WexFormat("Cannot open Kyrrex folder %s", folder.c_str()));
        return nullptr;
    }
    // A file opened in a plain system stays usable when the system is closed.
    kyVFile* opened = kyVFile_Open(system, file.c_str(), KYFS_READONLY);
    // Closed whether or not the file opened, so the caller has only the returned file to close.
    kyVFile_Close(system);
    if (!opened)
        WexLogError(
            __FILE__, __LINE__,
            WexFormat("Cannot open Kyrrex file %s in Kyrrex folder %s", file.c_str(), folder.c_str()));
    return opened;
}
