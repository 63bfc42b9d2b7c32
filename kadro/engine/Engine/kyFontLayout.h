#pragma once
// Lines of text in a rectangle, as both draw calls lay them out.

#include "Engine/kyFontRecord.h"

#include <functional>

// Where one glyph of the text goes: the glyph and the screen or bitmap position of its
// top-left corner.
struct kyFont_Placed
{
    const kyFont_Glyph* Glyph;
    int32_t X;
    int32_t Y;
};

// Calls a_Place for every character with a glyph, in order, going on after a call that
// fails; false when any did. Leading white space of a line is skipped; a line takes at
// least one character.
bool kyFont_LayOut(const kyFont& a_Font, const char* a_Text, const kyRect& a_Rect, uint32_t a_Flags,
                   const std::function<bool(const kyFont_Placed&)>& a_Place);
