/*
 * Hands out one parsed object per INI file and gets the writes those objects keep back to disk.
 * GetFile asks FindFile, which tries the remembered spelling and then the full path, and creates a
 * file only when both miss. Deferral scopes share one depth counter, and the end of each scope
 * flushes the files of the instance, if there is one.
 */
#include "WexIniFileSystem.h"

#include "WexAssert.h"
#include "WexFullPath.h"
#include "WexText.h"

#include "crt/Compare.h"

CWexIniFileSystem* CWexIniFileSystem::m_Instance = nullptr;

namespace
{
int MODULE_DeferralDepth = 0;
}

CWexIniFileSystem& CWexIniFileSystem::GetInstance()
{
    if (!m_Instance)
        m_Instance = new CWexIniFileSystem();
    return *m_Instance;
}

void CWexIniFileSystem::DeleteInstance()
{
    if (!m_Instance)
        return;
    // Done while m_Instance is still set: a failure report that requests a file then reaches this
    // object instead of creating a second one.
    m_Instance->WritePending();
    delete m_Instance;
    m_Instance = nullptr;
}

CWexIniFile& CWexIniFileSystem::GetFile(const std::string& a_FileName)
{
    if (CWexIniFile* file = FindFile(a_FileName))
        return *file;
    auto file = std::make_unique<CWexIniFile>(a_FileName);
    CWexIniFile& added = *file;
    // Listed before it is parsed, so that a request for the file during parsing can find it. The
    // reference stays good because only the pointer moves.
    AddFile(std::move(file));
    added.Parse();
    return added;
}

CWexIniFile* CWexIniFileSystem::FindFile(const std::string& a_FileName) const
{
    if (const auto found = m_FoundByName.find(a_FileName); found != m_FoundByName.end())
        return found->second;
    const std::string fullPath = WexGetFullPath(a_FileName);
    for (const auto& file : m_Files)
        if (crt::EqualNoCase(file->GetName(), fullPath))
        {
            m_FoundByName.emplace(a_FileName, file.get());
            return file.get();
        }
    // A miss is not remembered, since the file may be added later.
    return nullptr;
}

void CWexIniFileSystem::AddFile(std::unique_ptr<CWexIniFile> a_IniFile)
{
    WEXASSERT(a_IniFile != 0);
    WEXASSERT(!EmptyOrSpacesOnly(a_IniFile->GetName()));
    WEXASSERT(a_IniFile->m_System==0);
    a_IniFile->m_System = this;
    m_Files.push_back(std::move(a_IniFile));
}

void CWexIniFileSystem::WritePending()
{
    // By index: a failure report may request a file not parsed yet.
    for (size_t i = 0; i < m_Files.size(); ++i)
        m_Files[i]->WritePending();
}

void CWexIniFileSystem::EndBatch(bool a_Committed)
{
    if (!m_Instance)
        return;
    for (size_t i = 0; i < m_Instance->m_Files.size(); ++i)
        m_Instance->m_Files[i]->EndBatch(a_Committed);
}

CWexIniDeferredDefaults::CWexIniDeferredDefaults()
{
    ++MODULE_DeferralDepth;
}

CWexIniDeferredDefaults::~CWexIniDeferredDefaults()
{
    // Lowered first, so that IsActive is already false while the outermost scope's writes go out.
    --MODULE_DeferralDepth;
    if (CWexIniFileSystem::m_Instance)
        CWexIniFileSystem::m_Instance->WritePending();
}

bool CWexIniDeferredDefaults::IsActive()
{
    return MODULE_DeferralDepth > 0;
}
