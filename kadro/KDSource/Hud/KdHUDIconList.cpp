/*
 * Turns one settings file into icon definitions and placed icons at construction, then swaps the
 * strip bitmaps as the HUD moves between sub levels. Definitions are read first because each icon
 * is matched to one by name and keeps a pointer to it, so the definition vector must not grow or
 * move afterwards. The bitmaps sit in the definitions rather than in the icons, which is how a
 * swap reaches the icons without touching them.
 */
#include "KdHUDIconList.h"
#include "KdIniReader.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "ZephBitmapMgr.h"
#include "ZephEngine.h"
#include "ZephSubLevel.h"

#include <climits>
#include <utility>

namespace
{
// Bounds of the numbers of the file; a value outside is clamped with a data error.
constexpr int MODULE_MaxDefinitions = 1024;
// Also bounds the cell counts TotalPerLine and Total, not just positions and sizes.
constexpr int MODULE_MaxPixels = 4096;
} // namespace

CKdHUDIconList::CKdHUDIconList(std::string a_FileName) : m_FileName(std::move(a_FileName))
{
    LoadDefinitions();
    LoadIcons();
}

void CKdHUDIconList::LoadDefinitions()
{
    const CKdIniReader list(m_FileName, "IconList");
    const int count = list.ReadInt("Count", 0, 0, MODULE_MaxDefinitions);
    // Reserved up front: the icons keep pointers into the list.
    m_Definitions.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        // Each key "ico0" to "ico(count - 1)" names the section holding that definition. A blank
        // key is skipped, not taken as the end: with Count 3 and a blank "ico1", "ico0" and "ico2"
        // are kept.
        const std::string name = list.ReadText(WexFormat("ico%d", i), "");
        if (name.empty())
            continue;
        const CKdIniReader section(m_FileName, name);
        CKdHudIconDef def;
        def.m_Name = name;
        def.m_BitMapName = section.ReadText("BitMap", "");
        def.m_AlphaBitMapName = section.ReadText("AlphaBitMap", "");
        def.m_BaseX = section.ReadInt("BaseX", 0, 0, MODULE_MaxPixels);
        def.m_BaseY = section.ReadInt("BaseY", 0, 0, MODULE_MaxPixels);
        def.m_SizeX = section.ReadInt("SizeX", 0, 0, MODULE_MaxPixels);
        def.m_SizeY = section.ReadInt("SizeY", 0, 0, MODULE_MaxPixels);
        def.m_TotalPerLine = section.ReadInt("TotalPerLine", 0, 0, MODULE_MaxPixels);
        def.m_Total = section.ReadInt("Total", 0, 0, MODULE_MaxPixels);
        // Left unclamped, since clamping could turn an unknown kind into a known one;
        // KdCreateHudIcon answers an unknown kind with null.
        def.m_Type = section.ReadInt("Type", 0, INT_MIN, INT_MAX);
        m_Definitions.push_back(std::move(def));
    }
}

void CKdHUDIconList::LoadIcons()
{
    for (int i = 0; i < MAX_ICONS; ++i)
    {
        const CKdIniReader section(m_FileName, WexFormat("Icon%d", i));
        const std::string name = section.ReadText("Name", "");
        const std::string iconName = section.ReadText("Icon", "");
        // The first section without a name or an icon ends the list: if "Icon2" is blank, "Icon3"
        // is not read. A disabled icon is merely passed over, so it must keep both texts for the
        // later ones to be reached.
        if (name.empty() || iconName.empty())
            return;
        if (section.ReadInt("Disable", 0, INT_MIN, INT_MAX) != 0)
            continue;
        const int x = WexToInt(section.ReadFloat("X", 0.0f, 0.0f, 640.0f));
        const int y = WexToInt(section.ReadFloat("Y", 0.0f, 0.0f, 480.0f));
        const CKdHudIconDef* def = FindDefinition(iconName);
        if (def == nullptr)
            continue;
        // The factory hands over ownership, which the list takes here; an unknown kind gives null
        // and leaves no icon.
        if (CKdHudIconInstance* icon = KdCreateHudIcon(name, def, x, y))
            m_Icons.emplace_back(icon);
    }
}

CKdHudIconInstance* CKdHUDIconList::FindIcon(const std::string& a_Name) const
{
    for (const std::unique_ptr<CKdHudIconInstance>& icon : m_Icons)
        if (WexCompareNoCase(icon->GetName(), a_Name) == CR_EQUAL)
            return icon.get();
    return nullptr;
}

const CKdHudIconDef* CKdHUDIconList::FindDefinition(const std::string& a_Name) const
{
    for (const CKdHudIconDef& def : m_Definitions)
        if (WexCompareNoCase(def.m_Name, a_Name) == CR_EQUAL)
            return &def;
    WexLogError(__FILE__, __LINE__, WexFormat("Unknown icon name [%s]", a_Name.c_str()));
    WEXASSERT(false);
    return nullptr;
}

void CKdHUDIconList::OnSubLevelChange(const CWexRCPointer<CZephSubLevel>& a_Old,
                                      const CWexRCPointer<CZephSubLevel>& a_New)
{
    // Done even when there is no new sub level, so that leaving lets go of the strips.
    if (a_Old.IsNotNull())
        for (CKdHudIconDef& def : m_Definitions)
            def.m_Bitmap = CWexRCPointer<CZephBitmap>();
    if (a_New.IsNull())
        return;
    // The engine draws only bitmaps of the world, so each strip joins the sub level too.
    CZephBitmapMgr* bitmapMgr = CZephEngine::Instance()->GetBitmapMgr();
    for (CKdHudIconDef& def : m_Definitions)
    {
        if (def.m_BitMapName.empty())
        {
            def.m_Bitmap = CWexRCPointer<CZephBitmap>();
            continue;
        }
        const CWexRCPointer<CZephBitmap> alpha = bitmapMgr->GetOrAddBitmapFromFile(def.m_AlphaBitMapName);
        def.m_Bitmap = bitmapMgr->GetOrAddBitmapFromFile(def.m_BitMapName);
        def.m_Bitmap->SetAlphaBitmap(alpha);
        // A strip that is already in the sub level, such as one shared by two definitions, is not
        // added again.
        if (!a_New->GetBitmapHasBeenAdded(def.m_Bitmap))
        {
            const bool result = a_New->AddBitmap(def.m_Bitmap);
            WEXASSERT(result);
        }
    }
}
