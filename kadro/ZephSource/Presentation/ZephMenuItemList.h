#pragma once
// Value lists of the in-game menu: one of a list of texts, shown in brackets in the
// value column. A plain list stops at its ends under the left and right keys; a
// selectable list wraps, and with select-on-Enter it is a command: the left and right
// keys browse (applying every value at once) and Enter chooses its action code and
// closes all menus. A browsed value shows only while the line stays selected.

#include "ZephMenuItemValue.h"

#include <string>
#include <vector>

class CZephMenuItemList : public CZephMenuItemValue
{
public:
    using ValueList = std::vector<std::string>;

    // An empty list fails "m_MaxValue >= 0"; then the value is read.
    CZephMenuItemList(const std::string& a_Text, const std::string& a_HelpText, GetValueFunc a_GetValueFunc,
                      SetValueFunc a_SetValueFunc, const ValueList& a_Values, int a_SoundType);

    bool DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor) override;
    void DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected, kyRGBA a_Colour,
                  kyRGBA a_SelectedColour, const BitmapPointer& a_Bitmap) override;

    const ValueList& GetValues() const { return m_Values; }
    bool GetWrap() const { return m_Wrap; }

protected:
    void SetWrap(bool a_Wrap) { m_Wrap = a_Wrap; }

private:
    ValueList m_Values;
    bool m_Wrap = false;
};

class CZephMenuItemSelectableList : public CZephMenuItemList
{
public:
    CZephMenuItemSelectableList(const std::string& a_Text, const std::string& a_HelpText,
                                GetValueFunc a_GetValueFunc, SetValueFunc a_SetValueFunc,
                                const ValueList& a_Values, int a_Action, int a_SoundType,
                                bool a_SelectOnEnter);

    bool DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor) override;
    // Unselected, a select-on-Enter line shows the value read at construction again.
    void DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected, kyRGBA a_Colour,
                  kyRGBA a_SelectedColour, const BitmapPointer& a_Bitmap) override;

    int GetAction() const { return m_Action; }
    bool GetSelectOnEnter() const { return m_SelectOnEnter; }
    int GetSavedValue() const { return m_SavedValue; }

private:
    int m_Action;
    bool m_SelectOnEnter;
    int m_SavedValue;
};
