#pragma once
// The line break of a text printer: never placed or drawn, and so wide that it never
// fits on a line, which makes the drawing start a new one.

#include "ZephTextCharacter.h"

class CZephTextCharacterNewline : public CZephTextCharacter
{
public:
    CZephTextCharacterNewline() : CZephTextCharacter('\n') {}

    void Place(BitmapPointer, FontPointer, int, int) override {}
    void Render(CZephEngine&, BitmapPointer, float, float, int) override {}
    std::string GetText() const override { return "\\n"; }
    float GetWidth() const override;
    int GetPixelWidth(FontPointer a_Font) const override;
};
