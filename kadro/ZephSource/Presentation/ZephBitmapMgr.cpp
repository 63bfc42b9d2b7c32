/*
 * Makes bitmaps through CZephBitmap and keeps them in one list sorted by name. The get-or-add
 * operations look a name up first and turn to the matching add operation only when it is not
 * listed; the add operations pass their result through Insert. The list holds a counted reference
 * to each bitmap, which is why the shutdown check expects a use count of exactly 1.
 */
#include "ZephBitmapMgr.h"

#include "WexException.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephFileSystem.h"
#include "ZephLoadUpdater.h"
#include "ZephSortedListKeys.h"

namespace
{
// The get-or-add operations do not answer null.
CZephBitmapMgr::BitmapPointer AssertFound(CZephBitmapMgr::BitmapPointer a_Bitmap)
{
    const CZephBitmapMgr::BitmapPointer result = std::move(a_Bitmap);
    WEXASSERT(result.IsNotNull());
    return result;
}
} // namespace

CZephBitmapMgr::CZephBitmapMgr()
    : m_Bitmaps(ZephCompareRCNameNoCase<CZephBitmap>,
                [](const BitmapPointer& a_Bitmap) { return a_Bitmap->GetName(); })
{
}

CZephBitmapMgr::~CZephBitmapMgr()
{
    WEXTRACE_SCOPE();
    // A failed check is reported by the assertion handler; shutdown goes on.
    try
    {
        CheckNoneInUse();
    }
    catch (const CWexException&)
    {
    }
    m_Bitmaps.RemoveAll();
}

void CZephBitmapMgr::CheckNoneInUse()
{
    // Alpha channels first: a bitmap held only as another's alpha is not in use.
    for (const BitmapPointer& bitmap : m_Bitmaps)
        bitmap->SetAlphaBitmap(BitmapPointer());
    // A second loop, because a bitmap's count is right only when all alpha links are gone: one
    // that serves two others as alpha counts 3 before the first loop and 1 after it.
    for (int i = 0; i < m_Bitmaps.Count(); ++i)
        WEXASSERT_MSG(m_Bitmaps[ i ]->GetUseCount()==1,
                      WexFormat("bitmap %s is still in use(%d)", m_Bitmaps[i]->GetName().c_str(),
                                m_Bitmaps[i]->GetUseCount()));
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::Insert(const BitmapPointer& a_Bitmap)
{
    // A null must stay out of the list, whose key function calls GetName() on each entry.
    if (a_Bitmap.IsNotNull())
        m_Bitmaps.Add(a_Bitmap);
    return a_Bitmap;
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::AddBitmap(const std::string& a_Name, kyBitmap_Info a_Info,
                                                        bool a_WithAlpha)
{
    WEXTRACE_SCOPE();
    const std::string description = WexFormat("CZephBitmapMgr::AddBitmap( %s )", a_Name.c_str());
    // Lives until the function returns, so it spans the creation of the bitmap.
    CZephLoadUpdater step(description);
    WexTrace("%s", description.c_str());
    return Insert(CZephBitmap::Create(a_Name, a_Info, a_WithAlpha));
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::AddBitmapFromFile(const std::string& a_FileName)
{
    WEXTRACE_SCOPE();
    CZephLoadUpdater step(WexFormat("CZephBitmapMgr::AddBitmapFromFile( %s )", a_FileName.c_str()));
    return Insert(CZephBitmap::CreateFromFile(a_FileName));
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::AddBitmapFromFileName(const CZephBitmapFileName& a_FileName)
{
    WEXTRACE_SCOPE();
    return Insert(CZephBitmap::CreateFromFile(a_FileName));
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::FindBitmap(const std::string& a_Name) const
{
    bool exists = false;
    const int index = m_Bitmaps.FindIndex(a_Name, exists);
    // The index is used only if the name was found; otherwise the answer is a null pointer.
    return exists ? m_Bitmaps[index] : BitmapPointer();
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::FindBitmap(const CZephBitmapFileName& a_FileName) const
{
    return FindBitmap(std::string(a_FileName.GetName()));
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::GetOrAddBitmap(const std::string& a_Name, kyBitmap_Info a_Info,
                                                             bool a_WithAlpha)
{
    const BitmapPointer found = FindBitmap(a_Name);
    // A listed bitmap is returned as it is: a_Info and a_WithAlpha count only when a new one is
    // made, so its size may differ from the one asked for.
    return AssertFound(found.IsNotNull() ? found : AddBitmap(a_Name, a_Info, a_WithAlpha));
}

CZephBitmapMgr::BitmapPointer
CZephBitmapMgr::GetOrAddBitmapFromFileName(const CZephBitmapFileName& a_FileName)
{
    // The lookup goes by name alone, so equal names from different folders give the same bitmap,
    // the one listed first.
    const BitmapPointer found = FindBitmap(a_FileName);
    return AssertFound(found.IsNotNull() ? found : AddBitmapFromFileName(a_FileName));
}

CZephBitmapMgr::BitmapPointer CZephBitmapMgr::GetOrAddBitmapFromFile(const std::string& a_FileName)
{
    const BitmapPointer found = FindBitmap(a_FileName);
    return AssertFound(found.IsNotNull() ? found : AddBitmapFromFile(a_FileName));
}
