// A slider line of the in-game menu.
#include "ZephMenuItemSlider.h"

#include "WexAssert.h"
#include "ZephEngine.h"
#include "ZephMenuCursor.h"
#include "ZephMenuLayout.h"

CZephMenuItemSlider::CZephMenuItemSlider(const std::string& a_Text, const std::string& a_HelpText,
                                         GetValueFunc a_GetValueFunc, SetValueFunc a_SetValueFunc,
                                         int a_MaxValue, int a_SoundType)
    : CZephMenuItemValue(a_Text, a_HelpText, a_GetValueFunc, a_SetValueFunc, a_MaxValue, a_SoundType)
{
    // Checked before the first read, because the get function is handed this maximum.
    WEXASSERT(m_MaxValue >= MIN_MAX_VALUE && m_MaxValue <= MAX_MAX_VALUE);
    RefreshValue();
}

bool CZephMenuItemSlider::DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor)
{
    return StepValue(a_Message, a_Cursor, false);
}

// StepValue calls this after it has moved m_Value, so the frame run before the set function
// already has the knob at its new place.
void CZephMenuItemSlider::DoApplyValue(CZephMenuCursor& a_Cursor)
{
    if (!m_WaitWhileSetting)
    {
        CZephMenuItemValue::DoApplyValue(a_Cursor);
        return;
    }
    // The flag must be set before the frame runs, or the wait text would not be on the screen
    // while the set function is busy.
    a_Cursor.SetWaiting(true);
    a_Cursor.RunFrame();
    CZephMenuItemValue::DoApplyValue(a_Cursor);
    a_Cursor.SetWaiting(false);
    // A second frame takes the wait text away and shows the value as it was read back.
    a_Cursor.RunFrame();
}

void CZephMenuItemSlider::DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected,
                                   kyRGBA a_Colour, kyRGBA a_SelectedColour, const BitmapPointer& a_Bitmap)
{
    const float lineTop = a_Y;
    CZephMenuItem::DoRender(a_X, a_Y, a_Font, a_Selected, a_Colour, a_SelectedColour, a_Bitmap);
    if (a_Bitmap.IsNull())
        return;
    const float lineHeight = a_Y - lineTop;
    // Centres the height of the bar in the line; the knob starts at this top and the bar 4/480
    // lower. In a line of 24/480, top is 8/480 down, the bar covers 12 to 20 and the knob 8 to 23,
    // so their middles nearly meet.
    const float top = lineTop + (lineHeight - ZEPH_MENU_SLIDER_BAR_HEIGHT) * 0.5f;
    const float barTop = top + ZEPH_MENU_SLIDER_BAR_OFFSET;
    const kyRect barSource = ZephMenuSliderBarSource(a_Selected, IsEnabled());
    CZephEngine& engine = *CZephEngine::Instance();
    engine.DrawBitmap(a_Bitmap, ZEPH_MENU_SLIDER_LEFT, ZEPH_MENU_SLIDER_RIGHT, barTop,
                      barTop + ZEPH_MENU_SLIDER_BAR_HEIGHT, &barSource, 255.0f);
    const float knobLeft = ZephMenuSliderKnobLeft(m_Value, m_MaxValue);
    const kyRect knobSource = ZephMenuSliderKnobSource(a_Selected, IsEnabled());
    // Drawn after the bar, so that the knob lies on top of it.
    engine.DrawBitmap(a_Bitmap, knobLeft, knobLeft + ZEPH_MENU_SLIDER_KNOB_WIDTH, top,
                      top + ZEPH_MENU_SLIDER_KNOB_HEIGHT, &knobSource, 255.0f);
}
