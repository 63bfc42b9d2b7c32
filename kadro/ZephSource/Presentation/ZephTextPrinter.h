#pragma once
// The text printer: draws texts without printing through the font every frame. Each
// character it needs is rendered once into the alpha channel of its own glyph sheet, a
// 256 x 256 bitmap in the text colour; a text is laid out once into a list of its
// characters, word-wrapped into an area of the screen, and that list is drawn glyph by
// glyph every frame. The printer owns its characters; laid-out lists must not outlive it.

#include "WexList.h"
#include "WexObject.h"
#include "WexSortedList.h"
#include "ZephBitmap.h"
#include "ZephFont.h"
#include "ZephTextCharacter.h"

#include "Engine/kyRGBA.h"

#include <set>
#include <string>

class CZephEngine;

class CZephTextPrinter : public CWexObject
{
public:
    using CharacterList = CWexList<CZephTextCharacter*>;

    // a_Size is a fraction of the screen height; the spacings are fractions of the
    // screen's width and height. Without fonts (DebugSkipFonts) the printer has an
    // empty sheet and adds no characters.
    CZephTextPrinter(const std::string& a_FontName, float a_Size, float a_CharacterSpacing,
                     float a_LineSpacing, bool a_Antialiased);
    ~CZephTextPrinter() override;
    CZephTextPrinter(const CZephTextPrinter&) = delete;
    CZephTextPrinter& operator=(const CZephTextPrinter&) = delete;

    // Erases the placed glyphs; their characters stay listed and are not placed again.
    void SetTextColor(const kyRGBA& a_Color);
    // The characters between the two codes, either way round, read as signed.
    void AddCharacters(char a_First, char a_Last);
    // Lays the text out into a_Result, word-wrapped into the area (fractions of the
    // screen); a text that does not fit is cut after its last whole word, with a warning.
    // A character that was not added is laid out as the space and reported once; without
    // the space and the newline the result stays empty.
    void PrintTextToScreen(const std::string& a_Text, float a_Left, float a_Right, float a_Top,
                           float a_Bottom, CharacterList& a_Result) const;
    // Draws a laid-out text inside a frame; the bottom edge is not consulted.
    void PrintCharacters(CZephEngine& a_Engine, const CharacterList& a_Characters, float a_Left,
                         float a_Right, float a_Top, float a_Bottom, int a_Alpha) const;

    const CZephBitmap::BitmapPointer& GetCharactersBitmap() const { return m_CharactersBitmapHandle; }
    const CZephFont::FontPointer& GetFont() const { return m_FontHandle; }
    int GetCharacterCount() const { return m_Characters.Count(); }

private:
    // Null when the character was not added.
    CZephTextCharacter* FindCharacter(char a_Character) const;
    // The character, or a_Blank for one that was not added, reported the first time.
    CZephTextCharacter* GetCharacter(char a_Character, CZephTextCharacter* a_Blank) const;
    // True the first time for that code.
    bool FirstReportOf(int a_Code) const;

    CWexSortedList<CZephTextCharacter*, int> m_Characters;
    CZephBitmap::BitmapPointer m_CharactersBitmapHandle;
    CZephFont::FontPointer m_FontHandle;
    int m_CursorX = 0;
    int m_CursorY = 0;
    float m_CharacterSpacing;
    float m_LineSpacing;
    // Codes reported as missing; language files and scripts are outside data.
    mutable std::set<int> m_ReportedCodes;
};

// The size, a fraction of the screen height, in pixels of a screen 240 to 480 high.
int ZephFontSizeToPixels(float a_Size);
// A square sheet of 2 to the power a_Size pixels (at most 8) from the bitmap manager,
// added to the current sub level's world so that it can be drawn.
CZephBitmap::BitmapPointer ZephCreateCharactersBitmap(const std::string& a_Name, int a_Size,
                                                      bool a_WithAlpha);
