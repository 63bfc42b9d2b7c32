#pragma once
// CKdHUDIconList: the icon system of one settings file ("HudIcon.INI"): the icon
// definitions of section "IconList" in file order and up to sixteen placed icons of the
// sections "Icon0" to "Icon15", which the list owns. Definition bitmaps are held only
// while the HUD is in a sub level. An icon naming an unknown definition is fatal.

#include "KdHudIcon.h"
#include "KdHudIconDef.h"

#include "WexRC.h"

#include <memory>
#include <string>
#include <vector>

class CZephSubLevel;

class CKdHUDIconList
{
public:
    static constexpr int MAX_ICONS = 16;

    // Reads the definitions, then the icons.
    explicit CKdHUDIconList(std::string a_FileName);
    CKdHUDIconList(const CKdHUDIconList&) = delete;
    CKdHUDIconList& operator=(const CKdHUDIconList&) = delete;

    // The first icon of that name, letter case aside; null when none.
    CKdHudIconInstance* FindIcon(const std::string& a_Name) const;
    // The first definition of that name, letter case aside; an unknown name is written to
    // the error log ("Unknown icon name [%s]") and fails "false".
    const CKdHudIconDef* FindDefinition(const std::string& a_Name) const;
    // Drops the bitmaps for the old sub level, takes them (with their alpha twins) for
    // the new one.
    void OnSubLevelChange(const CWexRCPointer<CZephSubLevel>& a_Old,
                          const CWexRCPointer<CZephSubLevel>& a_New);

    const std::string& GetFileName() const { return m_FileName; }
    const std::vector<CKdHudIconDef>& GetDefinitions() const { return m_Definitions; }
    int GetIconCount() const { return static_cast<int>(m_Icons.size()); }

private:
    void LoadDefinitions();
    void LoadIcons();

    std::string m_FileName;
    std::vector<CKdHudIconDef> m_Definitions;
    std::vector<std::unique_ptr<CKdHudIconInstance>> m_Icons;
};
