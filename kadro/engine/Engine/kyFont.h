#pragma once
// Engine fonts: text in a face of the system's fonts. The characters a caller adds are
// rendered once into glyph pages, 256 x 256 palettised bitmaps that live in the
// engine's bitmap list and so in the driver as decals; text is drawn glyph by glyph in
// any colour by giving a page's palette a ramp of that colour. Text can also be drawn
// into a bitmap.
//
// Every call that returns a flag or a handle logs its failures in the engine error log.

#include "Bitmap/kyBitmapTypes.h"
#include "Engine/kyRGBA.h"

#include <cstdint>

struct kyEngine;
struct kyFont;

constexpr int KY_FONT_MAX_FACE_NAME = 63;
constexpr int KY_FONT_PAGE_SIZE = 256;
// Flag of the draw calls: lines break between words rather than inside them.
constexpr uint32_t KY_FONT_WORDBREAK = 0x2;

// A font of the face name (cut to KY_FONT_MAX_FACE_NAME characters), the character
// height in pixels (1 to 32767) and the weight (0, the default, to 1000); antialiased
// fonts keep grey glyphs. It has no glyphs yet.
kyFont* kyFont_Create(kyEngine* a_Engine, const char* a_FaceName, int a_Size, int a_Weight, bool a_Antialias);
// The font made on the engine with exactly that face name (as cut by kyFont_Create),
// size, weight and antialiasing, newest first; null when there is none.
kyFont* kyFont_Find(kyEngine* a_Engine, const char* a_FaceName, int a_Size, int a_Weight, bool a_Antialias);
// Frees the font and clears the pointer; its pages stay in the engine's bitmap list.
bool kyFont_Destroy(kyFont** a_Font);
// Frees every font made on the engine (every font at all for null).
void kyFont_DestroyAll(kyEngine* a_Engine);

// Renders the characters a_First to a_Last into glyph pages; true (doing nothing) when
// a_Last is below a_First. A character that has its glyph already keeps it; one that
// cannot be rendered or placed keeps no glyph and makes the result false.
bool kyFont_AddCharacters(kyFont* a_Font, uint8_t a_First, uint8_t a_Last);

// Draws the text on the screen inside a frame: lines of the font's size from the
// rectangle's top, each taking the characters that fit between its left and right
// (with KY_FONT_WORDBREAK cut back to the last white space); glyphs are cut to a_Clip
// when given. Needs glyphs.
bool kyFont_DrawText(kyFont* a_Font, const char* a_Text, const kyRect* a_Rect, kyRGBA a_Color,
                     uint32_t a_Flags, const kyRect* a_Clip);
// Draws the text into a bitmap, laid out as on the screen; glyphs are cut to a_Clip and
// to the bitmap. A font without glyphs draws with the system's text drawing instead,
// replacing the whole of the bitmap's level 0.
bool kyFont_DrawTextToBitmap(kyFont* a_Font, const char* a_Text, const kyRect* a_Rect, kyRGBA a_Color,
                             uint32_t a_Flags, const kyRect* a_Clip, kyBitmap* a_Target);

// With glyphs the sum of the advances of the text's characters, else the system's text
// extent; 0 on failure.
int kyFont_GetStringPixelWidth(kyFont* a_Font, const char* a_Text);
// The height of the system's text extent; 0 on failure.
int kyFont_GetStringPixelHeight(kyFont* a_Font, const char* a_Text);
