/*
 * Builds a sub level's world from its file on entry and takes it down on leaving or destruction. A
 * null world pointer means that no world is loaded. Bitmaps can join only while the world exists,
 * and they leave before it is freed.
 */
#include "ZephSubLevel.h"

#include "WexFileSystem.h"
#include "WexFormat.h"
#include "WexLog.h"

#include "Engine/kyVFile.h"
#include "World/kyWorld.h"

CZephSubLevel::CZephSubLevel(std::string a_Name) : m_Name(std::move(a_Name))
{
}

CZephSubLevel::~CZephSubLevel()
{
    Leave();
}

bool CZephSubLevel::Enter(bool a_Load)
{
    // True does not prove that a world exists: with a_Load false nothing is loaded.
    if (!a_Load || m_KyrrexWorld)
        return true;
    kyVFile* file = WexOpenFileByPath(m_WorldFileName);
    if (file == nullptr)
        return false;
    m_KyrrexWorld = kyWorld_Create(file);
    // Closed before the result is checked, so that failure releases the file too.
    kyVFile_Close(file);
    if (m_KyrrexWorld == nullptr)
    {
        WexLogError(__FILE__, __LINE__,
                    WexFormat("Cannot create the world of sub level %s from '%s'", m_Name.c_str(),
                              m_WorldFileName.c_str()));
        return false;
    }
    return true;
}

void CZephSubLevel::Leave()
{
    for (const CWexRCPointer<CZephBitmap>& bitmap : m_Bitmaps)
    {
        kyWorld_RemoveBitmap(m_KyrrexWorld, bitmap->GetKyrrexBitmap());
        bitmap->RemoveFromWorld();
    }
    m_Bitmaps.clear();
    if (m_KyrrexWorld)
        kyWorld_Free(m_KyrrexWorld);
    // Together with the emptied list this makes a second Leave, such as the destructor's, do
    // nothing.
    m_KyrrexWorld = nullptr;
}

void CZephSubLevel::AddBitmap(const CWexRCPointer<CZephBitmap>& a_Bitmap)
{
    kyWorld_AddBitmap(GetKyrrexWorld(), a_Bitmap->GetKyrrexBitmap());
    a_Bitmap->AddToWorld();
    m_Bitmaps.push_back(a_Bitmap);
}

kyWorld* CZephSubLevel::GetKyrrexWorld() const
{
    WEXASSERT(m_KyrrexWorld);
    return m_KyrrexWorld;
}
