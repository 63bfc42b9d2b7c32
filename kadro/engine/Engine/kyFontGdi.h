#pragma once
// The system font behind an engine font, made as every one is (character height -Size,
// the font's weight, ANSI, TrueType only) and selected into the desktop window's device
// context for as long as the object lives.

#include "win32/Gdi.h"

struct kyFont;

class kyFont_GdiFont
{
public:
    explicit kyFont_GdiFont(const kyFont& a_Font);
    ~kyFont_GdiFont();
    kyFont_GdiFont(const kyFont_GdiFont&) = delete;
    kyFont_GdiFont& operator=(const kyFont_GdiFont&) = delete;

    // False (logged) when the font or the context could not be made.
    bool IsValid() const { return m_Previous != nullptr; }
    HDC Context() const { return m_Context; }
    HFONT Font() const { return m_Font; }

private:
    HWND m_Window = nullptr;
    HDC m_Context = nullptr;
    HFONT m_Font = nullptr;
    HGDIOBJ m_Previous = nullptr;
};
