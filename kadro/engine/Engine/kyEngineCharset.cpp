/*
 * Builds the engine's built-in debug font from a palettised BMP compiled into the program. The
 * image is read through a memory-backed file, given a colour key and 2D-texture flag, and added to
 * the engine's bitmap list. A table then holds each glyph's origin. Loading needs the bitmap list
 * to exist already, and freeing must come before that list is destroyed.
 */
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Engine/kyEngineInternal.h"
#include "Engine/kyVFile.h"

namespace
{
// An 8-bit palettised BMP file of 1024 x 14: glyph c at x = 8 c.
const uint8_t MODULE_CharSetFile[] = {
#include "Engine/kyEngineCharset.inc"
};

constexpr int MODULE_GlyphWidth = 8;
constexpr int MODULE_GlyphHeight = 14;
constexpr int MODULE_CharSetWidth = 1024;

kyBitmap* LoadFromMemory()
{
    kyVFileMemoryBlock block = {const_cast<uint8_t*>(MODULE_CharSetFile), sizeof(MODULE_CharSetFile)};
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    if (!file)
        return nullptr;
    kyBitmap* bitmap = kyBitmap_CreateFromFile(file);
    kyVFile_Close(file);
    return bitmap;
}
} // namespace

bool kyEngine_LoadCharSet(kyEngine* a_Engine)
{
    kyBitmap* bitmap = LoadFromMemory();
    if (!bitmap || !kyBitmap_SetColorKey(bitmap, true, 0, false) ||
        !kyBitmap_SetDriverFlags(bitmap, KY_DRIVER_PF_2DTEXTURE))
    {
        kyBitmap_Destroy(&bitmap);
        KY_ENGINE_ERROR("kyEngine_Create: could not load the character set");
        return false;
    }
    a_Engine->CharSet = bitmap;
    kyBitmapList_Add(a_Engine->Bitmaps, bitmap);

    uint32_t x = 0;
    uint32_t y = 0;
    for (uint32_t& origin : a_Engine->GlyphOrigins)
    {
        // Packed as x high, y low: glyph 65 starts at x = 520, so its entry is 0x02080000. All 128
        // glyphs fit the first row.
        origin = x << 16 | y;
        x += MODULE_GlyphWidth;
        if (x + MODULE_GlyphWidth > MODULE_CharSetWidth)
        {
            x = 0;
            y += MODULE_GlyphHeight;
        }
    }
    return true;
}

void kyEngine_FreeCharSet(kyEngine* a_Engine)
{
    if (!a_Engine->CharSet)
        return;
    kyBitmapList_Remove(a_Engine->Bitmaps, a_Engine->CharSet);
    kyBitmap_Destroy(&a_Engine->CharSet);
}
