#pragma once
// CZephPauseScreen: what the pause screen and the retry question show and read: game
// text 45 centred in the game's large font over the game's black bitmap, ended by the
// pause action or Escape. The states that show it own one each; the application's game
// owns the font and the bitmap.

#include <string>

class CZephPauseScreen
{
public:
    // Text 45, centred with the game's large font; asserts the game and the font.
    void InitText();
    // Takes every pending window message; true when one of them pressed the pause
    // action or Escape. A close request raises CZephQuitException.
    bool HandleInput();
    // Inside a frame: the game's black bitmap over the whole screen, when there is one in
    // a world.
    void RenderBitmap() const;
    // Inside a frame: the text in opaque white outlined in black, when there is a font.
    void RenderText() const;

    const std::string& GetText() const { return m_Text; }
    float GetTextX() const { return m_TextX; }
    float GetTextY() const { return m_TextY; }

private:
    float m_TextX = 0.0f;
    float m_TextY = 0.0f;
    std::string m_Text;
};
