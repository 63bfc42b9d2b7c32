#pragma once
// A menu of the in-game menus: a line that holds further lines, drawn as its label in
// the menu above it and opened with Enter, when its own lines and title show. It owns
// its items, submenus included, so that the whole tree goes with its root; the game
// owns the root.

#include "ZephMenuItem.h"

#include <memory>
#include <string>
#include <vector>

class CZephMenu : public CZephMenuItem
{
public:
    // The label is the line shown in the parent menu, the title tops the open menu.
    CZephMenu(const std::string& a_Label, const std::string& a_HelpText, const std::string& a_Title,
              int a_SoundType);

    // Takes the item over; an item of another menu fails "a_Item->m_ParentMenu==0".
    void AddItem(CZephMenuItem* a_Item);
    int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    // An index outside the menu fails "a_Index >= 0 && a_Index < GetItemCount()".
    CZephMenuItem* GetItem(int a_Index) const;
    const std::string& GetTitle() const { return m_Title; }

    // Enter plays the menu's sound and opens it on the cursor.
    bool DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor) override;

private:
    std::vector<std::unique_ptr<CZephMenuItem>> m_Items;
    std::string m_Title;
};
