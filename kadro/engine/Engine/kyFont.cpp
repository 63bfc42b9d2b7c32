// Fonts: creation, destruction and measuring.
#include "Engine/kyFont.h"

#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyFontGdi.h"
#include "Engine/kyFontRecord.h"
#include "Engine/kyRam.h"
#include "win32/GdiText.h"

#include <cstring>

namespace
{
// Size is kept as an int16_t, whose largest value this is, so the cast in kyFont_Create loses
// nothing.
constexpr int kMaximumSize = 32767;
constexpr int kMaximumWeight = 1000;

// Every live font, newest first.
kyFont* MODULE_Fonts = nullptr;

// Walks the links rather than the fonts, so removing the first font needs no special case. A font
// that is not in the list leaves it unchanged.
void Unlink(kyFont* a_Font)
{
    for (kyFont** link = &MODULE_Fonts; *link; link = &(*link)->NextFont)
    {
        if (*link == a_Font)
        {
            *link = a_Font->NextFont;
            return;
        }
    }
}

// Frees the pages, takes the font off the list and frees it last, since Unlink still reads its
// NextFont.
void FreeFont(kyFont* a_Font)
{
    while (kyFont_Page* page = a_Font->Pages)
    {
        // The next page is taken over before this one is freed.
        a_Font->Pages = page->Next;
        kyBitmap_Destroy(&page->Bitmap);
        kyPalette_Destroy(&page->Palette);
        kyRam_Free(page);
    }
    Unlink(a_Font);
    kyRam_Free(a_Font);
}

// The text's extent in the system font; false (logged) when it cannot be measured.
bool SystemExtent(const kyFont& a_Font, const char* a_Text, SIZE* a_Size)
{
    const kyFont_GdiFont font(a_Font);
    if (!font.IsValid())
        return false;
    if (!GetTextExtentPoint32A(font.Context(), a_Text, static_cast<int>(std::strlen(a_Text)), a_Size))
    {
        KY_FONT_ERROR("kyFont: GetTextExtentPoint32A failed");
        return false;
    }
    return true;
}
} // namespace

// Lines logged through here carry KY_SOURCE_FONT as their source, whichever file the call stands
// in.
void kyFont_LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", KY_SOURCE_FONT, a_Line, a_Text, nullptr);
}

kyFont* kyFont_Create(kyEngine* a_Engine, const char* a_FaceName, int a_Size, int a_Weight, bool a_Antialias)
{
    if (!a_Engine || !a_FaceName || a_Size <= 0 || a_Size > kMaximumSize || a_Weight < 0 ||
        a_Weight > kMaximumWeight)
    {
        KY_FONT_ERROR("kyFont_Create: bad engine, face name, size or weight");
        return nullptr;
    }
    auto* font = static_cast<kyFont*>(kyRam_AllocateClear(sizeof(kyFont)));
    if (!font)
    {
        KY_FONT_ERROR("kyFont_Create: out of memory");
        return nullptr;
    }
    // Copies no terminator; the cleared memory behind the name provides it, so FaceName must be
    // longer than KY_FONT_MAX_FACE_NAME bytes.
    std::memcpy(font->FaceName, a_FaceName, strnlen(a_FaceName, KY_FONT_MAX_FACE_NAME));
    font->Size = static_cast<int16_t>(a_Size);
    font->Weight = static_cast<int16_t>(a_Weight);
    font->Engine = a_Engine;
    font->Antialias = a_Antialias;
    // The font joins the list before the system font is tried, so that FreeFont can undo a
    // half-made font just like a finished one.
    font->NextFont = MODULE_Fonts;
    MODULE_Fonts = font;
    // Builds a temporary system font just to learn whether these settings work; it is gone again
    // after the condition.
    if (!kyFont_GdiFont(*font).IsValid())
    {
        FreeFont(font);
        return nullptr;
    }
    return font;
}

kyFont* kyFont_Find(kyEngine* a_Engine, const char* a_FaceName, int a_Size, int a_Weight, bool a_Antialias)
{
    if (!a_FaceName)
        return nullptr;
    // Names are compared over the first 63 characters, so a 70-character name finds the font that
    // was stored under its cut form.
    for (kyFont* font = MODULE_Fonts; font; font = font->NextFont)
        if (font->Engine == a_Engine && font->Size == a_Size && font->Weight == a_Weight &&
            font->Antialias == a_Antialias &&
            std::strncmp(font->FaceName, a_FaceName, KY_FONT_MAX_FACE_NAME) == 0)
            return font;
    return nullptr;
}

bool kyFont_Destroy(kyFont** a_Font)
{
    if (!a_Font || !*a_Font)
    {
        KY_FONT_ERROR("kyFont_Destroy: no font");
        return false;
    }
    FreeFont(*a_Font);
    *a_Font = nullptr;
    return true;
}

void kyFont_DestroyAll(kyEngine* a_Engine)
{
    // After FreeFont the link is not moved on: Unlink has already written the following font into
    // it, and advancing would skip that one.
    for (kyFont** link = &MODULE_Fonts; *link;)
    {
        kyFont* font = *link;
        if (a_Engine && font->Engine != a_Engine)
            link = &font->NextFont;
        else
            FreeFont(font);
    }
}

int kyFont_GetStringPixelWidth(kyFont* a_Font, const char* a_Text)
{
    if (!a_Font || !a_Text)
    {
        KY_FONT_ERROR("kyFont_GetStringPixelWidth: no font or text");
        return 0;
    }
    if (kyFont_HasGlyphs(a_Font))
    {
        int width = 0;
        for (const char* character = a_Text; *character; ++character)
        {
            // The cast keeps characters above 127 from becoming negative indexes. One without a
            // glyph page adds nothing: advances of 7 and 5 around such a character make 12.
            const kyFont_Glyph& glyph = a_Font->Glyphs[static_cast<unsigned char>(*character)];
            width += glyph.Page ? glyph.Advance : 0;
        }
        return width;
    }
    SIZE extent{};
    return SystemExtent(*a_Font, a_Text, &extent) ? extent.cx : 0;
}

int kyFont_GetStringPixelHeight(kyFont* a_Font, const char* a_Text)
{
    if (!a_Font || !a_Text)
    {
        KY_FONT_ERROR("kyFont_GetStringPixelHeight: no font or text");
        return 0;
    }
    // The height comes from the system font even when the font has glyphs, unlike the width.
    SIZE extent{};
    return SystemExtent(*a_Font, a_Text, &extent) ? extent.cy : 0;
}
