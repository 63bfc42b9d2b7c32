// Value lists of the in-game menu.
#include "ZephMenuItemList.h"

#include "WexAssert.h"
#include "ZephMenuCursor.h"
#include "ZephMenuLayout.h"
#include "ZephMenuMessages.h"
#include "ZephMenuSound.h"

#include "win32/Keyboard.h"

CZephMenuItemList::CZephMenuItemList(const std::string& a_Text, const std::string& a_HelpText,
                                     GetValueFunc a_GetValueFunc, SetValueFunc a_SetValueFunc,
                                     const ValueList& a_Values, int a_SoundType)
    : CZephMenuItemValue(a_Text, a_HelpText, a_GetValueFunc, a_SetValueFunc,
                         static_cast<int>(a_Values.size()) - 1, a_SoundType),
      m_Values(a_Values)
{
    // The maximum is the last index, not the count: four texts give 3, and an empty list gives -1,
    // which fails here.
    WEXASSERT(m_MaxValue >= 0);
    // Must stay in this constructor: the selectable list copies m_Value into m_SavedValue as soon
    // as this base is built.
    RefreshValue();
}

bool CZephMenuItemList::DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor)
{
    // The wrap flag matters to the side steps only, since Enter wraps regardless. In a plain list
    // of three at index 2, a step right stays at 2 while Enter goes to 0.
    return StepValue(a_Message, a_Cursor, m_Wrap);
}

void CZephMenuItemList::DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected,
                                 kyRGBA a_Colour, kyRGBA a_SelectedColour, const BitmapPointer& a_Bitmap)
{
    const float top = a_Y;
    CZephMenuItem::DoRender(a_X, a_Y, a_Font, a_Selected, a_Colour, a_SelectedColour, a_Bitmap);
    // The index has no check of its own here; it relies on the range 0 to m_MaxValue that
    // RefreshValue asserts and StepValue keeps.
    const std::string value = "[ " + m_Values[static_cast<size_t>(m_Value)] + " ]";
    a_Font->PrintTextOutlined(value, ZEPH_MENU_LIST_VALUE_X, top, a_Selected ? a_SelectedColour : a_Colour,
                              false);
    a_X += a_Font->GetTextWidth(value);
}

CZephMenuItemSelectableList::CZephMenuItemSelectableList(const std::string& a_Text,
                                                         const std::string& a_HelpText,
                                                         GetValueFunc a_GetValueFunc,
                                                         SetValueFunc a_SetValueFunc,
                                                         const ValueList& a_Values, int a_Action,
                                                         int a_SoundType, bool a_SelectOnEnter)
    : CZephMenuItemList(a_Text, a_HelpText, a_GetValueFunc, a_SetValueFunc, a_Values, a_SoundType),
      m_Action(a_Action), m_SelectOnEnter(a_SelectOnEnter), m_SavedValue(m_Value)
{
    SetWrap(true);
}

bool CZephMenuItemSelectableList::DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor)
{
    // Without select-on-Enter, Enter falls through to the list and steps the value like any other
    // step.
    if (!m_SelectOnEnter || !ZephIsKeyDown(a_Message, VK_RETURN))
        return CZephMenuItemList::DoHandleKey(a_Message, a_Cursor);
    // No value is applied here, because each side step has already called the set function. Enter
    // only hands over the action code, and does so before the menus close.
    a_Cursor.SetAction(m_Action);
    ZephPlayMenuSound(ZEPH_MENU_SOUND_CLOSE);
    a_Cursor.CloseAllMenus();
    return true;
}

void CZephMenuItemSelectableList::DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected,
                                           kyRGBA a_Colour, kyRGBA a_SelectedColour,
                                           const BitmapPointer& a_Bitmap)
{
    // Has to come before the list draws. Only the shown index goes back; the set function is not
    // called. With a saved value of 1, browsing to 3 and leaving the line shows 1 again, and the
    // next step right applies 2.
    if (!a_Selected && m_SelectOnEnter)
        m_Value = m_SavedValue;
    CZephMenuItemList::DoRender(a_X, a_Y, a_Font, a_Selected, a_Colour, a_SelectedColour, a_Bitmap);
}
