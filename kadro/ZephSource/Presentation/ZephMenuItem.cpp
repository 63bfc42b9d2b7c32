// One line of an in-game menu, the line that cannot be selected and the command.
#include "ZephMenuItem.h"

#include "ZephMenuCursor.h"
#include "ZephMenuLayout.h"
#include "ZephMenuMessages.h"
#include "ZephMenuSound.h"

#include "win32/Keyboard.h"

CZephMenuItem::CZephMenuItem(const std::string& a_Text, const std::string& a_HelpText, int a_SoundType)
    : m_Text(a_Text), m_HelpText(a_HelpText), m_SoundType(a_SoundType)
{
}

bool CZephMenuItem::DoHandleKey(const MSG& /*a_Message*/, CZephMenuCursor& /*a_Cursor*/)
{
    return false;
}

void CZephMenuItem::DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected,
                             kyRGBA a_Colour, kyRGBA a_SelectedColour, const BitmapPointer& /*a_Bitmap*/)
{
    // The text is printed before the pen moves. The line height comes from a fixed measuring text
    // instead of the label, so lines in the same font are evenly spaced whatever they say.
    a_Font->PrintTextOutlined(m_Text, a_X, a_Y, a_Selected ? a_SelectedColour : a_Colour, false);
    a_Y += a_Font->GetTextHeight(ZEPH_MENU_MEASURE_TEXT);
    a_X += a_Font->GetTextWidth(m_Text);
}

void CZephMenuItem::PlaySound() const
{
    ZephPlayMenuSound(m_SoundType);
}

CZephMenuItemDummy::CZephMenuItemDummy(const std::string& a_Text, const std::string& a_HelpText)
    : CZephMenuItem(a_Text, a_HelpText, ZEPH_MENU_SOUND_NONE)
{
    // MoveSelection passes over disabled lines, which is what keeps the cursor off this one.
    SetEnabled(false);
}

CZephMenuItemSelectable::CZephMenuItemSelectable(const std::string& a_Text, const std::string& a_HelpText,
                                                 int a_Action, int a_SoundType, bool a_CloseAll)
    : CZephMenuItem(a_Text, a_HelpText, a_SoundType), m_Action(a_Action), m_CloseAll(a_CloseAll)
{
}

bool CZephMenuItemSelectable::DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor)
{
    if (!ZephIsKeyDown(a_Message, VK_RETURN))
        return false;
    // The cursor keeps the code apart from its stack, so GetMenuCode still answers it after the
    // menus are closed.
    a_Cursor.SetAction(m_Action);
    PlaySound();
    // The stack holds plain pointers and the menus own their items, so closing them does not
    // destroy this item while it runs. PopMenu uncovers the menu beneath, if there is one.
    if (m_CloseAll)
        a_Cursor.CloseAllMenus();
    else
        a_Cursor.PopMenu();
    return true;
}
