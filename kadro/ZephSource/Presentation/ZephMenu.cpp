// A menu of the in-game menus.
#include "ZephMenu.h"

#include "WexAssert.h"
#include "ZephMenuCursor.h"
#include "ZephMenuMessages.h"

#include "win32/Keyboard.h"

CZephMenu::CZephMenu(const std::string& a_Label, const std::string& a_HelpText, const std::string& a_Title,
                     int a_SoundType)
    : CZephMenuItem(a_Label, a_HelpText, a_SoundType), m_Title(a_Title)
{
}

void CZephMenu::AddItem(CZephMenuItem* a_Item)
{
    WEXASSERT(a_Item != nullptr);
    // A parent already set means another menu's unique_ptr owns the item, and a second owner would
    // delete it twice. The check therefore comes before this menu records itself and takes
    // ownership.
    WEXASSERT(a_Item->m_ParentMenu==0);
    a_Item->m_ParentMenu = this;
    m_Items.emplace_back(a_Item);
}

CZephMenuItem* CZephMenu::GetItem(int a_Index) const
{
    WEXASSERT(a_Index >= 0 && a_Index < GetItemCount());
    return m_Items[static_cast<size_t>(a_Index)].get();
}

bool CZephMenu::DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor)
{
    if (!ZephIsKeyDown(a_Message, VK_RETURN))
        return false;
    PlaySound();
    // The parent menu stays on the stack underneath, so closing this one returns to it.
    a_Cursor.PushMenu(this);
    return true;
}
