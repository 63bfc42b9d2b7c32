// The common part of the in-game menu's sliders and value lists.
#include "ZephMenuItemValue.h"

#include "WexAssert.h"
#include "ZephMenuMessages.h"

#include "win32/Keyboard.h"

namespace
{
bool IsStepDown(const MSG& a_Message)
{
    const int key = ZephGetKeyDownCode(a_Message);
    // The key code is 0 for a character message and the character is 0 for a key message, so only
    // one side of the test can match a given message.
    return key == VK_LEFT || key == VK_SUBTRACT || key == VK_NUMPAD4 || ZephGetCharCode(a_Message) == '-';
}

bool IsStepUp(const MSG& a_Message)
{
    const int key = ZephGetKeyDownCode(a_Message);
    return key == VK_RIGHT || key == VK_ADD || key == VK_NUMPAD6 || ZephGetCharCode(a_Message) == '+';
}
} // namespace

CZephMenuItemValue::CZephMenuItemValue(const std::string& a_Text, const std::string& a_HelpText,
                                       GetValueFunc a_GetValueFunc, SetValueFunc a_SetValueFunc,
                                       int a_MaxValue, int a_SoundType)
    : CZephMenuItem(a_Text, a_HelpText, a_SoundType), m_MaxValue(a_MaxValue), m_GetValueFunc(a_GetValueFunc),
      m_SetValueFunc(a_SetValueFunc)
{
    WEXASSERT(m_GetValueFunc);
    WEXASSERT(m_SetValueFunc);
}

void CZephMenuItemValue::RefreshValue()
{
    // Passed in with the line's present state, so a get function that leaves it alone changes
    // nothing.
    bool enabled = IsEnabled();
    m_GetValueFunc(&m_Value, &enabled, m_MaxValue);
    SetEnabled(enabled);
    WEXASSERT(m_Value >= 0 && m_Value <= m_MaxValue);
}

bool CZephMenuItemValue::StepValue(const MSG& a_Message, CZephMenuCursor& a_Cursor, bool a_WrapSideSteps)
{
    int step = 0;
    bool wrap = a_WrapSideSteps;
    // Enter is tested first and sets wrap itself, whatever the caller asked for.
    if (ZephIsKeyDown(a_Message, VK_RETURN))
    {
        step = 1;
        wrap = true;
    }
    else if (IsStepDown(a_Message))
        step = -1;
    else if (IsStepUp(a_Message))
        step = 1;
    else
        return false;

    PlaySound();
    // The value may leave its range by one here and is brought back below. With a maximum of 3, a
    // step up from 3 gives 4, which becomes 0 with wrapping and 3 without.
    m_Value += step;
    if (m_Value < 0)
        m_Value = wrap ? m_MaxValue : 0;
    else if (m_Value > m_MaxValue)
        m_Value = wrap ? 0 : m_MaxValue;
    // Virtual, so that the slider can put its wait frames around the set function.
    DoApplyValue(a_Cursor);
    return true;
}

void CZephMenuItemValue::DoApplyValue(CZephMenuCursor& /*a_Cursor*/)
{
    m_SetValueFunc(m_Value, m_MaxValue);
    // Read back so that the line shows what the game really took, and follows a change of the
    // enabled flag.
    RefreshValue();
}
