// Making the world bitmaps from the textures of a world file, and finding them.
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyPalette.h"
#include "crt/Compare.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyPixelFormat.h"
#include "Engine/kyRam.h"
#include "World/kyBSPRecord.h"
#include "World/kySurfaceTables.h"
#include "World/kyWorld.h"
#include "World/kyWorldBitmap.h"
#include "World/kyWorldRecord.h"

#include <cstring>

namespace
{
constexpr int MODULE_MipLevels = 4;
constexpr uint32_t MODULE_ColorKey = 255;
// Fills the unused top byte of an XRGB entry, so each colour also reads as fully opaque.
constexpr uint32_t MODULE_OpaqueAlpha = 0xFF000000;

bool LogError(int a_Line, const char* a_Text)
{
    kyErrorLog_Add(-1, "", "World\\WBitmap", a_Line, a_Text, nullptr);
    return false;
}

// Copies row by row because the bitmap's rows may be longer than the texture's, while the file's
// pixels lie packed. With width 60 and stride 64, the target moves on 64 bytes per row and the
// source 60.
bool CopyPixels(const kyBSP* a_Data, const KBSP_Texture& a_Texture, kyBitmap* a_Bitmap)
{
    kyBitmap* view = nullptr;
    if (!kyBitmap_LockForWrite(a_Bitmap, &view, 0, 0))
        return false;
    kyBitmap_Info info{};
    kyBitmap_GetInfo(view, &info, nullptr);
    auto* row = static_cast<uint8_t*>(kyBitmap_GetBits(view));
    const uint8_t* source = a_Data->TexData + a_Texture.Offset;
    const auto width = static_cast<size_t>(a_Texture.Width);
    for (int32_t y = 0; y < a_Texture.Height; ++y, row += info.Stride, source += width)
        std::memcpy(row, source, width);
    // The result of the unlock is the result of the copy, so a failed unlock also fails
    // CreateBitmap.
    return kyBitmap_UnLock(view);
}

bool SetPalette(const KBSP_Palette& a_Colors, kyBitmap* a_Bitmap)
{
    kyPalette* palette = kyPalette_Create(KY_PIXELFORMAT_32BIT_XRGB, KBSP_PALETTE_ENTRIES);
    if (!palette)
        return false;
    uint32_t entries[KBSP_PALETTE_ENTRIES];
    for (int i = 0; i < KBSP_PALETTE_ENTRIES; ++i)
    {
        const uint8_t* rgb = a_Colors.RGB[i];
        // Packs red, green and blue from the highest colour byte down: the bytes 16, 32 and 48
        // give 0xFF102030.
        entries[i] = MODULE_OpaqueAlpha | uint32_t{rgb[0]} << 16 | uint32_t{rgb[1]} << 8 | rgb[2];
    }
    const bool set = kyPalette_SetData(palette, entries, KY_PIXELFORMAT_32BIT_XRGB, KBSP_PALETTE_ENTRIES) &&
                     kyBitmap_SetPalette(a_Bitmap, palette);
    // Runs whether or not the two calls above succeeded, so a failure does not leak the palette
    // made here.
    kyPalette_Destroy(&palette);
    return set;
}

// Some face whose texture info is transparent shows the texture.
bool UsedTransparent(const kyBSP* a_Data, int32_t a_Texture)
{
    // Transparency belongs to the texture info and not to the texture, so the faces must be
    // searched. One transparent face is enough to key the texture for all its faces. The search
    // runs once per texture, so its cost grows with textures times faces.
    for (int32_t i = 0; i < a_Data->NumFaces; ++i)
    {
        const KBSP_TexInfo& info = a_Data->TexInfo[a_Data->Faces[i].TexInfo];
        if (info.Texture == a_Texture && (info.Flags & KBSP_TEXINFO_TRANSPARENT))
            return true;
    }
    return false;
}

kyBitmap* CreateBitmap(const kyBSP* a_Data, int32_t a_Texture)
{
    const KBSP_Texture& texture = a_Data->Textures[a_Texture];
    const bool single = texture.Flags & KBSP_TEXTURE_SINGLE_LEVEL;
    kyBitmap* bitmap = kyBitmap_CreateFromInfo(texture.Width, texture.Height, single ? 1 : MODULE_MipLevels,
                                               KY_PIXELFORMAT_8BIT_PAL);
    if (!bitmap)
        return nullptr;
    const uint32_t driverFlags =
        single ? KY_DRIVER_PF_3DTEXTURE : KY_DRIVER_PF_3DTEXTURE | KY_DRIVER_PF_PREFERRED;
    const bool keyed = UsedTransparent(a_Data, a_Texture);
    // The steps run in order and stop at the first failure. The return below counts on
    // kyBitmap_Destroy to null the pointer it is given, because the caller tells failure by a null
    // bitmap.
    if (!kyBitmap_SetDriverFlags(bitmap, driverFlags) || !CopyPixels(a_Data, texture, bitmap) ||
        !SetPalette(a_Data->Palettes[texture.PaletteIndex], bitmap) ||
        !kyBitmap_SetColorKey(bitmap, keyed, keyed ? MODULE_ColorKey : 0, false))
        kyBitmap_Destroy(&bitmap);
    return bitmap;
}

// Null while the world has no tables yet; the callers below treat that as an empty set.
kyWorldBitmap_Set* SetOf(kyWorld* a_World)
{
    kyWorld_Tables* tables = kyWorld_GetTables(a_World);
    return tables ? &tables->Bitmaps : nullptr;
}
} // namespace

bool kyWorldBitmap_BuildSet(const kyBSP* a_Data, kyWorldBitmap_Set* a_Set)
{
    // The old contents go first, so a_Set must hold a valid set or be zeroed on entry: its count
    // and entries are read here.
    kyWorldBitmap_FreeSet(a_Set);
    if (a_Data->NumTextures == 0)
        return true;
    // The cleared memory matters twice: it ends the names copied below, and it leaves a null
    // bitmap in each entry the loop does not reach.
    a_Set->Entries = static_cast<kyWorldBitmap*>(
        kyRam_AllocateClear(static_cast<size_t>(a_Data->NumTextures) * sizeof(kyWorldBitmap)));
    if (!a_Set->Entries)
        return LogError(__LINE__, "kyWorldBitmap_BuildSet: out of memory");
    // Set before the loop so that kyWorldBitmap_FreeSet can release a partly built set. If entry 5
    // fails, entries 0 to 4 hold bitmaps, the rest hold null, and the set stays with the caller to
    // free.
    a_Set->Count = a_Data->NumTextures;
    for (int32_t i = 0; i < a_Set->Count; ++i)
    {
        kyWorldBitmap& entry = a_Set->Entries[i];
        // Copies at most 63 characters, so the last byte stays zero even for a name that fills the
        // field.
        std::strncpy(entry.Name, a_Data->Textures[i].Name, sizeof(entry.Name) - 1);
        entry.VisFrame = -1; // not drawn before the first render
        entry.Bitmap = CreateBitmap(a_Data, i);
        if (!entry.Bitmap)
            return LogError(__LINE__, "kyWorldBitmap_BuildSet: could not make a texture's bitmap");
    }
    return true;
}

void kyWorldBitmap_FreeSet(kyWorldBitmap_Set* a_Set)
{
    for (int32_t i = 0; i < a_Set->Count; ++i)
        kyBitmap_Destroy(&a_Set->Entries[i].Bitmap);
    kyRam_Free(a_Set->Entries);
    *a_Set = kyWorldBitmap_Set{};
}

bool kyWorld_AddWorldBitmaps(kyWorld* a_World)
{
    const kyWorldBitmap_Set* set = SetOf(a_World);
    // A world without tables adds nothing and still succeeds. On a failure the bitmaps added
    // before it stay in the list.
    for (int32_t i = 0; set && i < set->Count; ++i)
        if (!kyWorld_AddBitmap(a_World, set->Entries[i].Bitmap))
            return false;
    return true;
}

kyWorldBitmap* kyWorld_GetWorldBitmaps(kyWorld* a_World, int* a_Count)
{
    // The entries returned are the set's own array, so the pointer is stale once the set is freed
    // or rebuilt.
    kyWorldBitmap_Set* set = SetOf(a_World);
    *a_Count = set ? set->Count : 0;
    return set ? set->Entries : nullptr;
}

kyBitmap* kyWorld_GetBitmapByName(kyWorld* a_World, const char* a_Name)
{
    int count = 0;
    kyWorldBitmap* entries = kyWorld_GetWorldBitmaps(a_World, &count);
    // A null name ends the loop before the first comparison, and the answer is null.
    for (int i = 0; a_Name && i < count; ++i)
        if (crt::stricmp(entries[i].Name, a_Name) == 0)
            return entries[i].Bitmap;
    return nullptr;
}

bool kyWorld_IsBitmapVisible(kyWorld* a_World, const kyBitmap* a_Bitmap)
{
    int count = 0;
    const kyWorldBitmap* entries = kyWorld_GetWorldBitmaps(a_World, &count);
    // Marks need no clearing between frames, because kyWorld_Render raises RenderFrame. A bitmap
    // marked in frame 7 counts as visible during frame 7 and no longer in frame 8, unless it is
    // marked again. A bitmap outside the set is never visible.
    for (int i = 0; i < count; ++i)
        if (entries[i].Bitmap == a_Bitmap)
            return entries[i].VisFrame == a_World->RenderFrame;
    return false;
}
