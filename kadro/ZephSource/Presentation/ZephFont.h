#pragma once
// A counted handle on one engine font made from an installed font face, with the
// characters the game's texts use. It measures and prints text: on the screen inside a
// frame (positions and sizes as fractions of the screen, so that a call looks the same
// in every display mode), with a dark outline, onto world textures and into bitmaps and
// their alpha channels. The engine frees its fonts itself.
//
// The switches of section "Debug": DebugFont traces, DebugFontNoAntialias forces aliased
// glyphs, DebugSkipFonts forbids making fonts, DebugSkipHighASCIIValues replaces the
// letters above ASCII before measuring and printing.

#include "WexRC.h"

#include "Bitmap/kyBitmapTypes.h"
#include "Engine/kyRGBA.h"

#include <string>

struct kyFont;
class CZephTextureAnimationBackup;

class CZephFont : public CWexRC
{
public:
    using FontPointer = CWexRCPointer<CZephFont>;

    // The face used when a requested one is not installed.
    static constexpr const char* FALLBACK_FONT_NAME = "Times New Roman";

    // The font must not be null.
    CZephFont(const std::string& a_FontName, kyFont* a_Font);
    ~CZephFont() override;
    CZephFont(const CZephFont&) = delete;
    CZephFont& operator=(const CZephFont&) = delete;

    // Whether a font family of that face name is installed; letter case is ignored.
    static bool FontExists(const std::string& a_FontName);
    // An engine font of an installed face; a_Size is the character height in pixels,
    // a_Weight the font weight (0 the default). Handles of one face, size, weight and
    // antialiasing share the engine's font and the characters added to it.
    static FontPointer Create(const std::string& a_FontName, int a_Size, int a_Weight, bool a_Antialiased);
    // The way the game makes its fonts: the fallback face when the face is not installed
    // (logged), with the printable ASCII characters and, unless switched off, the seven
    // Western European letters the texts use.
    static FontPointer CreateAlways(const std::string& a_FontName, int a_Size, int a_Weight,
                                    bool a_Antialiased);

    const std::string& GetName() const { return m_Name; }
    kyFont* GetKyrrexFont() const;

    // The text's width and height as fractions of the screen's width and height.
    float GetTextWidth(const std::string& a_Text) const;
    float GetTextHeight(const std::string& a_Text) const;

    // Renders the characters a_First to a_Last into the font.
    bool AddCharacters(unsigned char a_First, unsigned char a_Last);

    // Screen printing, only inside a frame. PrintText draws the text as given into the
    // pixel rectangle; the others take the top left corner as fractions of the screen.
    bool PrintText(const char* a_Text, kyRect a_Rect, kyRGBA a_Color);
    bool PrintTextRelative(const std::string& a_Text, float a_X, float a_Y, kyRGBA a_Color);
    // With an outline of opaque black, one pixel or a 240th of the screen height thick.
    bool PrintTextOutlined(const std::string& a_Text, float a_X, float a_Y, kyRGBA a_Color, bool a_Thick);

    // Into a pixel rectangle of the bitmap, clipped to it.
    bool DrawTextToBitmap(const std::string& a_Text, kyBitmap* a_Bitmap, kyRect a_Rect, kyRGBA a_Color);
    // In white into the bitmap's alpha channel, which is attached again afterwards.
    bool DrawTextToAlpha(const std::string& a_Text, kyBitmap* a_Bitmap, kyRect a_Rect);
    // White text onto a world texture, shifted left and up by (a_X, a_Y) pixels so that
    // it scrolls; clipped to the texture when asked. With a backup the texture is
    // restored from it first.
    bool PrintTextOnTexture(kyBitmap* a_TextureBitmap, const std::string& a_Text, int a_X, int a_Y,
                            bool a_Clip, CZephTextureAnimationBackup* a_Backup);

private:
    kyFont* m_KyrrexFont;
    std::string m_Name;
};

// A copy of the text with character 248 as "o" and every other character from 128 up
// as ".".
std::string ZephReplaceHighASCII(const std::string& a_Text);
