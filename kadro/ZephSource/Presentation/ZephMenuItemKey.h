#pragma once
// A read-only line of the in-game menu that shows the keys bound to one input action,
// in a column of its own right of the label. The bindings are changed in the menu
// program, never here, so the line cannot be selected. The input object is the
// application's; the line only reads it.

#include "ZephMenuItem.h"

#include <string>

class CZephInput;

class CZephMenuItemKey : public CZephMenuItem
{
public:
    // A null input fails "m_Input != 0".
    CZephMenuItemKey(const std::string& a_Text, const std::string& a_HelpText, CZephInput* a_Input,
                     const std::string& a_ActionName);

    // The label must end left of the key column: one that runs past it fails "x<=keyXPos".
    void DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected, kyRGBA a_Colour,
                  kyRGBA a_SelectedColour, const BitmapPointer& a_Bitmap) override;

    const std::string& GetActionName() const { return m_ActionName; }

private:
    CZephInput* m_Input;
    std::string m_ActionName;
};
