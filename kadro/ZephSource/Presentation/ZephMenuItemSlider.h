#pragma once
// A slider line of the in-game menu: a value from 0 to a maximum of 2 to 10, drawn as
// a bar with a knob cut from the first menu bitmap right of the label. The left and
// right keys stop at the ends; Enter past the top starts again at 0. A slow setting
// (the game's brightness) can make the menu show its wait text while it is applied.

#include "ZephMenuItemValue.h"

#include <string>

class CZephMenuItemSlider : public CZephMenuItemValue
{
public:
    static constexpr int MIN_MAX_VALUE = 2;
    static constexpr int MAX_MAX_VALUE = 10;

    // A maximum outside 2 to 10 fails "m_MaxValue >= MIN_MAX_VALUE && m_MaxValue <=
    // MAX_MAX_VALUE"; then the value is read.
    CZephMenuItemSlider(const std::string& a_Text, const std::string& a_HelpText, GetValueFunc a_GetValueFunc,
                        SetValueFunc a_SetValueFunc, int a_MaxValue, int a_SoundType);

    bool DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor) override;
    // Bar and knob are drawn only when a bitmap is given; x stays after the label.
    void DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected, kyRGBA a_Colour,
                  kyRGBA a_SelectedColour, const BitmapPointer& a_Bitmap) override;

    // While set, the cursor waits around the set function and the menu is drawn once
    // before and once after it.
    void SetWaitWhileSetting(bool a_Wait) { m_WaitWhileSetting = a_Wait; }
    bool GetWaitWhileSetting() const { return m_WaitWhileSetting; }

protected:
    void DoApplyValue(CZephMenuCursor& a_Cursor) override;

private:
    bool m_WaitWhileSetting = false;
};
