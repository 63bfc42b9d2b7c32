// A read-only line of the in-game menu with the keys of one input action.
#include "ZephMenuItemKey.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephInput.h"
#include "ZephMenuLayout.h"
#include "ZephMenuSound.h"

CZephMenuItemKey::CZephMenuItemKey(const std::string& a_Text, const std::string& a_HelpText,
                                   CZephInput* a_Input, const std::string& a_ActionName)
    : CZephMenuItem(a_Text, a_HelpText, ZEPH_MENU_SOUND_NONE), m_Input(a_Input), m_ActionName(a_ActionName)
{
    WEXASSERT(m_Input != 0);
    SetEnabled(false);
}

// The base draws the label and moves a_Y on to the next line, so the top is saved first and the
// key names are printed at that saved height, beside the label.
void CZephMenuItemKey::DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected,
                                kyRGBA a_Colour, kyRGBA a_SelectedColour, const BitmapPointer& a_Bitmap)
{
    // Asked again at each draw, so a binding changed in the input object shows without rebuilding
    // the line.
    const std::string keys = m_Input->GetActionKeyText(m_ActionName);
    const float top = a_Y;
    CZephMenuItem::DoRender(a_X, a_Y, a_Font, a_Selected, a_Colour, a_SelectedColour, a_Bitmap);
    const float x = a_X;
    const float keyXPos = ZEPH_MENU_KEY_X_POS;
    WEXASSERT_MSG(x<=keyXPos, WexFormat("x (=%.3f) > keyXPos (=%.3f) ==> Text '%s' too long.", x, keyXPos,
                                        GetText().c_str()));
    a_Font->PrintTextOutlined(keys, keyXPos, top, a_Colour, false);
    // Set from the key column and not added to the label's end, so a_X is the right edge of the
    // key names.
    a_X = keyXPos + a_Font->GetTextWidth(keys);
}
