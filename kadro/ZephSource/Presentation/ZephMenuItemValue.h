#pragma once
// The common part of the in-game menu's sliders and value lists: a value from 0 to a
// maximum that the game's get function reads (and that may disable the line) and its
// set function applies at once. Enter steps it up with wrapping; the left and right
// keys, the numeric-pad and typed minus and plus step it down and up, wrapping as the
// kind says.

#include "ZephMenuItem.h"

#include <string>

class CZephMenuItemValue : public CZephMenuItem
{
public:
    // Writes the current value; may change the enabled flag, which holds the line's.
    using GetValueFunc = void (*)(int* a_Value, bool* a_Enabled, int a_MaxValue);
    // Applies a new value.
    using SetValueFunc = void (*)(int a_Value, int a_MaxValue);

    int GetValue() const { return m_Value; }
    int GetMaxValue() const { return m_MaxValue; }
    // Reads value and enabled flag from the get function; a value outside 0 to the
    // maximum fails "m_Value >= 0 && m_Value <= m_MaxValue".
    void RefreshValue();

protected:
    // Missing functions fail "m_GetValueFunc" and "m_SetValueFunc". The value is read by
    // the kind, once it has checked its maximum.
    CZephMenuItemValue(const std::string& a_Text, const std::string& a_HelpText, GetValueFunc a_GetValueFunc,
                       SetValueFunc a_SetValueFunc, int a_MaxValue, int a_SoundType);

    // Steps the value by the message: plays the item's sound, moves the value, applies
    // it and reads it back, also when it stays. False, and nothing done, for any other
    // message.
    bool StepValue(const MSG& a_Message, CZephMenuCursor& a_Cursor, bool a_WrapSideSteps);
    // Calls the set function and reads the value back.
    virtual void DoApplyValue(CZephMenuCursor& a_Cursor);

    // The kinds check the maximum and show the value as they draw.
    int m_MaxValue;
    int m_Value = 0;

private:
    GetValueFunc m_GetValueFunc;
    SetValueFunc m_SetValueFunc;
};
