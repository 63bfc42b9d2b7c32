/*
 * Queues short texts and draws them with fixed-size glyphs cut from the engine's character-set
 * bitmap. kyEngine_Printf formats a text into the engine's Texts array; kyEngine_DrawQueuedText
 * later draws the entries in order and empties the queue, so a text has to be printed again for
 * each frame that shows it. The remaining functions store the statistics switch and turn the
 * driver's upload byte count into a percentage.
 */
#include "Engine/kyEngineInternal.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int MODULE_FormatBuffer = 1024;
constexpr int MODULE_GlyphAdvance = 8;
constexpr int MODULE_GlyphRight = 7;
constexpr int MODULE_GlyphBottom = 14;
constexpr uint32_t MODULE_BytesPerPercent = 20972; // 1 % of 2 MB

bool Queue(kyEngine* a_Engine, int a_X, int a_Y, const char* a_Text)
{
    // A text that is too long is refused whole, not cut, and a full queue refuses new entries
    // instead of overwriting old ones.
    if (std::strlen(a_Text) > static_cast<size_t>(KY_ENGINE_MAX_TEXT_LENGTH) ||
        a_Engine->NumTexts == KY_ENGINE_MAX_TEXTS)
        return false;
    kyEngine_Text& entry = a_Engine->Texts[a_Engine->NumTexts++];
    entry.X = a_X;
    entry.Y = a_Y;
    std::snprintf(entry.Text, sizeof(entry.Text), "%s", a_Text);
    return true;
}

// Draws every character it can; false when any of them failed (each failure is logged).
bool DrawText(kyEngine* a_Engine, const kyEngine_Text& a_Entry)
{
    bool drawn = true;
    for (int position = 0; a_Entry.Text[position]; ++position)
    {
        const auto code = static_cast<unsigned char>(a_Entry.Text[position]);
        if (code >= KY_ENGINE_GLYPHS)
            continue; // no glyph: a blank
        // An origin packs x into the high 16 bits and y into the low 16: 0x00080010 gives a glyph
        // from x 8 to 15 and y 16 to 30.
        const uint32_t origin = a_Engine->GlyphOrigins[code];
        const auto x = static_cast<int32_t>(origin >> 16);
        const auto y = static_cast<int32_t>(origin & 0xFFFF);
        const kyRect glyph = {x, x + MODULE_GlyphRight, y, y + MODULE_GlyphBottom};
        if (!kyEngine_DrawBitmap(a_Engine, a_Engine->CharSet, &glyph,
                                 a_Entry.X + MODULE_GlyphAdvance * position, a_Entry.Y))
            drawn = false;
    }
    return drawn;
}
} // namespace

bool kyEngine_Printf(kyEngine* a_Engine, int a_X, int a_Y, const char* a_Format, ...)
{
    char text[MODULE_FormatBuffer];
    va_list arguments;
    va_start(arguments, a_Format);
    std::vsnprintf(text, sizeof(text), a_Format, arguments);
    va_end(arguments);
    return Queue(a_Engine, a_X, a_Y, text);
}

bool kyEngine_DrawQueuedText(kyEngine* a_Engine)
{
    bool drawn = true;
    // DrawText stands to the left of && so that one failed text does not keep the later ones from
    // being drawn.
    for (int i = 0; i < a_Engine->NumTexts; ++i)
        drawn = DrawText(a_Engine, a_Engine->Texts[i]) && drawn;
    // The queue is emptied before the failure message goes in; otherwise a full queue would refuse
    // it and the old texts would be drawn again.
    a_Engine->NumTexts = 0;
    if (!drawn)
    {
        KY_ENGINE_ERROR("Could not draw font...");
        Queue(a_Engine, 10, 50, "Could not draw font...\n"); // shown next frame, in case the failure passes
    }
    return drawn;
}

bool kyEngine_ShowFrameStats(kyEngine* a_Engine, bool a_Show)
{
    a_Engine->ShowStats = a_Show;
    return true;
}

int kyEngine_GetTextureUploadPercent(kyEngine* a_Engine)
{
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    if (!driver || !driver->GetTextureUploadBytes)
        return 0;
    // The division rounds down: 1,048,576 bytes give 49.
    return static_cast<int>(driver->GetTextureUploadBytes() / MODULE_BytesPerPercent);
}
