/*
 * Keeps a level's sub levels in a list sorted by name and takes them down again. Lookups by name
 * go through the sorted list, while those by world file scan it from front to back, since it isn't
 * ordered by that. The name is the sort key, so it must not change while a sub level is in the
 * list.
 */
#include "ZephLevel.h"

#include "WexCompare.h"
#include "WexFormat.h"
#include "WexTrace.h"
#include "ZephSortedListKeys.h"

CZephLevel::CZephLevel(const std::string& a_Name)
    : m_Name(a_Name), m_SubLevels(ZephCompareRCName<CZephSubLevel>,
                                  [](const SubLevelPointer& a_SubLevel) { return a_SubLevel->GetName(); }),
      m_LevelSettings(a_Name)
{
    WEXTRACE_SCOPE();
}

CZephLevel::~CZephLevel()
{
    WEXTRACE_SCOPE();
    RemoveSubLevels();
}

void CZephLevel::RemoveSubLevels()
{
    for (int i = 0; i < m_SubLevels.Count(); ++i)
    {
        // A reference, not a copy: a copy would raise the use count above the 1 asserted below,
        // and clearing it would leave the list's entry as it was.
        SubLevelPointer& subLevel = m_SubLevels[i];
        if (subLevel.IsNull())
            continue;
        subLevel->Exit();
        WEXASSERT_MSG(m_SubLevels[ i ]->GetUseCount()==1,
                      WexFormat("sublevel %s is still in use", subLevel->GetName().c_str()));
        // The list's reference is the last one: letting it go deletes the sub level.
        subLevel = SubLevelPointer();
    }
    // The entries go only after the loop, so that the count and the indices hold while it runs.
    m_SubLevels.RemoveAll();
}

void CZephLevel::AddSubLevel(SubLevelPointer a_SubLevel)
{
    // Checked first, as the next line already reads the name through the pointer.
    WEXASSERT(a_SubLevel != 0);
    WEXASSERT(FindSubLevelByName( a_SubLevel->GetName() )== 0);
    m_SubLevels.Add(a_SubLevel);
}

CZephLevel::SubLevelPointer CZephLevel::GetSubLevel(int a_Index) const
{
    WEXASSERT((a_Index >= 0) && (a_Index<m_SubLevels.Count()));
    WEXASSERT(m_SubLevels[ a_Index ].IsNotNull());
    return m_SubLevels[a_Index];
}

int CZephLevel::GetSubLevelIndex(const std::string& a_Name) const
{
    bool found = false;
    const int index = m_SubLevels.FindIndex(a_Name, found);
    // The index counts only when the name was found.
    return found ? index : -1;
}

CZephLevel::SubLevelPointer CZephLevel::FindSubLevelByName(const std::string& a_Name) const
{
    const int index = GetSubLevelIndex(a_Name);
    return index < 0 ? SubLevelPointer() : m_SubLevels[index];
}

CZephLevel::SubLevelPointer CZephLevel::FindSubLevelByWorldFile(const std::string& a_FileName) const
{
    // With "cave.bsp" as the world file of sub levels 1 and 3, "CAVE.BSP" gives 3 here, while
    // "cave" finds nothing and gives 1 in the second search.
    SubLevelPointer result = FindSubLevelByWorldFileName(a_FileName, true);
    if (result.IsNull())
        result = FindSubLevelByWorldFileName(a_FileName + ".BSP", false);
    return result;
}

CZephLevel::SubLevelPointer CZephLevel::FindSubLevelByWorldFileName(const std::string& a_FileName,
                                                                    bool a_TakeLast) const
{
    SubLevelPointer result;
    for (int i = 0; i < GetSubLevelCount(); ++i)
    {
        SubLevelPointer subLevel = GetSubLevel(i);
        if (WexCompareNoCase(subLevel->GetWorldFileName(), a_FileName) != CR_EQUAL)
            continue;
        result = subLevel;
        if (!a_TakeLast)
            break;
    }
    return result;
}
