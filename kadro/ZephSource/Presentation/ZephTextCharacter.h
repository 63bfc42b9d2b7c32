#pragma once
// One character of a text printer: the character and its rectangle on the printer's
// glyph sheet. It is drawn into the sheet once, when placed, and from the sheet onto the
// screen every frame. The printer owns its characters.

#include "WexObject.h"
#include "WexRC.h"

#include "Bitmap/kyBitmapTypes.h"

#include <string>

class CZephBitmap;
class CZephEngine;
class CZephFont;

class CZephTextCharacter : public CWexObject
{
public:
    using BitmapPointer = CWexRCPointer<CZephBitmap>;
    using FontPointer = CWexRCPointer<CZephFont>;

    explicit CZephTextCharacter(char a_Character) : m_Character(a_Character) {}

    char GetCharacter() const { return m_Character; }
    // In pixels of the sheet; all 0 until placed.
    const kyRect& GetRect() const { return m_Rect; }

    // Takes the rectangle the font measures at (a_X, a_Y) of the sheet and draws the
    // character into the sheet's alpha channel there.
    virtual void Place(BitmapPointer a_Sheet, FontPointer a_Font, int a_X, int a_Y);
    // Draws its glyph from the sheet at (a_X, a_Y), fractions of the screen, 2 pixels
    // wider and 5 taller than its measured box.
    virtual void Render(CZephEngine& a_Engine, BitmapPointer a_Sheet, float a_X, float a_Y, int a_Alpha);
    virtual std::string GetText() const { return std::string(1, m_Character); }
    // Fractions of the screen's width and height.
    virtual float GetWidth() const;
    virtual float GetHeight() const;
    // As the font measures the text, in whole pixels of the screen.
    virtual int GetPixelWidth(FontPointer a_Font) const;
    virtual int GetPixelHeight(FontPointer a_Font) const;

private:
    char m_Character;
    kyRect m_Rect{0, 0, 0, 0};
};
