/*
 * Keeps the engine's bitmaps, its worlds' bitmaps and the face lightmaps in step with the driver.
 * Adding or removing a bitmap only raises TexturesChanged; kyEngine_PrepareFrame sees that flag,
 * or a changed world, and then releases the whole driver state and attaches it again. Texture
 * creation relies on the formats that kyEngine_ChooseTextureFormats stored per kind, so that
 * choice has to come first. Release and attach both walk the FrameWorlds array.
 */
#include "Bitmap/kyBitmap.h"
#include "Bitmap/kyBitmapList.h"
#include "Engine/kyEngineInternal.h"
#include "Engine/kyPixelFormat.h"
#include "World/kyLight.h"
#include "World/kySurface.h"
#include "World/kyWorld.h"

#include <array>

namespace
{
constexpr int MODULE_MaxFormats = 100;
constexpr int MODULE_PaletteEntries = 256;

// Indexed by kyEngine_TextureKind, so the order here must follow that enumeration.
constexpr std::array<uint32_t, KY_TEXTUREKIND_COUNT> MODULE_KindFlags = {
    KY_DRIVER_PF_LIGHTMAP, KY_DRIVER_PF_PALETTE, KY_DRIVER_PF_ALPHAMAP};

struct FormatList
{
    kyDriver_PixelFormat Records[MODULE_MaxFormats];
    int Count;
};

// Enumeration callback; a_Context is the FormatList to fill. Returning false at the limit leaves
// the list as it is, so a further call cannot write past the array.
kyDriver_Bool CollectFormat(const kyDriver_PixelFormat* a_Format, void* a_Context)
{
    auto* list = static_cast<FormatList*>(a_Context);
    if (list->Count == MODULE_MaxFormats)
        return false;
    list->Records[list->Count++] = *a_Format;
    return true;
}

// The first record whose flags are exactly the wanted ones, else the first with any of
// them; none of the engine's own kinds needs alpha.
kyEngine_TextureFormat ChooseFormat(const FormatList& a_List, uint32_t a_Flags)
{
    // Exact matches get a pass of their own so that an earlier partial match cannot win: for
    // wanted flags 0x4, records with 0x6 and then 0x4 yield the second.
    for (int i = 0; i < a_List.Count; ++i)
        if (a_List.Records[i].Flags == a_Flags)
            return {true, a_List.Records[i]};
    for (int i = 0; i < a_List.Count; ++i)
        if (a_List.Records[i].Flags & a_Flags)
            return {true, a_List.Records[i]};
    return {false, {}};
}

// Destroys a texture with the palette and alpha textures linked to it; a driver may
// leave either query out.
void DestroyTexture(kyDriverTable* a_Driver, kyDriver_THandle a_Handle)
{
    // The linked handles are asked for while the texture still exists; once it is destroyed there
    // is no handle left to query them through.
    for (const auto query : {a_Driver->THandle_GetPalette, a_Driver->THandle_GetAlpha})
    {
        const kyDriver_THandle linked = query ? query(a_Handle) : nullptr;
        if (linked)
            a_Driver->THandle_Destroy(linked);
    }
    a_Driver->THandle_Destroy(a_Handle);
}

// A bare driver texture of one of the engine's kinds; null when the kind is missing.
kyDriver_THandle CreateHandle(kyEngine* a_Engine, kyEngine_TextureKind a_Kind, int a_Width, int a_Height,
                              int a_Mips)
{
    const kyEngine_TextureFormat& kind = a_Engine->TextureFormats[a_Kind];
    if (!kind.Available)
        return nullptr;
    return kyEngine_GetDriver(a_Engine)->THandle_Create(a_Width, a_Height, a_Mips, &kind.Format);
}

// Creates a part (palette or alpha handle) and links it to the texture; false, with the
// part destroyed again, when either fails.
bool AddPart(kyDriverTable* a_Driver, kyDriver_THandle a_Texture, kyDriver_THandle a_Part,
             kyDriver_Bool (*a_Link)(kyDriver_THandle, kyDriver_THandle))
{
    // A link function the driver leaves out counts as a failure. The part is then destroyed here
    // because it was never linked, so DestroyTexture could not find it through the texture.
    if (a_Part && a_Link && a_Link(a_Texture, a_Part))
        return true;
    if (a_Part)
        a_Driver->THandle_Destroy(a_Part);
    return false;
}

// A lightmap texture for every face that keeps one and has none yet.
bool CreateFaceLightmaps(kyEngine* a_Engine, kyWorld* a_World)
{
    // Faces that already have a handle are skipped, so a repeated call only fills gaps. On failure
    // the lightmaps made so far stay on their surfaces, where DestroyFaceLightmaps finds them.
    int count = 0;
    kySurface* surfaces = kyWorld_GetSurfaces(a_World, &count);
    for (int i = 0; i < count; ++i)
    {
        kyDriver_LInfo& lightmap = surfaces[i].LInfo;
        if (lightmap.Face < 0 || lightmap.Face >= count || !(surfaces[i].Flags & KY_SURFACE_LIGHTMAP) ||
            lightmap.THandle)
            continue;
        // The setup call comes before Width and Height are read for the texture size.
        kyLight_SetupLightmap(&lightmap, nullptr);
        lightmap.THandle =
            kyEngine_CreateTexture(a_Engine, KY_TEXTUREKIND_LIGHTMAP, lightmap.Width, lightmap.Height, 1);
        if (!lightmap.THandle)
        {
            KY_ENGINE_ERROR("Could not create a face lightmap");
            return false;
        }
    }
    return true;
}

// Goes by the handle alone, not by the surface flags, so a lightmap is destroyed even if its face
// no longer asks for one. Clearing the handle is what lets CreateFaceLightmaps make a new one.
void DestroyFaceLightmaps(kyDriverTable* a_Driver, kyWorld* a_World)
{
    int count = 0;
    kySurface* surfaces = kyWorld_GetSurfaces(a_World, &count);
    for (int i = 0; i < count; ++i)
    {
        kyDriver_LInfo& lightmap = surfaces[i].LInfo;
        if (lightmap.THandle)
            DestroyTexture(a_Driver, lightmap.THandle);
        lightmap.THandle = nullptr;
    }
}

bool AnyWorldChanged(const kyEngine* a_Engine)
{
    for (int i = 0; i < a_Engine->NumFrameWorlds; ++i)
        if (kyWorld_GetBitmapsChanged(a_Engine->FrameWorlds[i]))
            return true;
    return false;
}
} // namespace

// Builds the bare texture first, then the parts its format asks for: a 256 x 1 palette for
// paletted formats and an alpha texture of the same size and mip count where the format needs a
// separate handle. The result is a finished texture or null, never one that lacks a part.
kyDriver_THandle kyEngine_CreateTexture(kyEngine* a_Engine, kyEngine_TextureKind a_Kind, int a_Width,
                                        int a_Height, int a_Mips)
{
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    kyDriver_THandle texture = CreateHandle(a_Engine, a_Kind, a_Width, a_Height, a_Mips);
    if (!texture)
        return nullptr;
    const kyDriver_PixelFormat& format = a_Engine->TextureFormats[a_Kind].Format;
    // The && chain stops at the first part that fails, so no alpha texture is created after a
    // failed palette. DestroyTexture below then also takes a palette that was already linked,
    // where the driver can be queried for it.
    const bool complete =
        (!kyPixelFormat_IsPaletted(format.PixelFormat) ||
         AddPart(driver, texture, CreateHandle(a_Engine, KY_TEXTUREKIND_PALETTE, MODULE_PaletteEntries, 1, 1),
                 driver->THandle_SetPalette)) &&
        (!(format.Flags & KY_DRIVER_PF_NEEDS_ALPHA_HANDLE) ||
         AddPart(driver, texture, CreateHandle(a_Engine, KY_TEXTUREKIND_ALPHAMAP, a_Width, a_Height, a_Mips),
                 driver->THandle_SetAlpha));
    if (!complete)
    {
        DestroyTexture(driver, texture);
        return nullptr;
    }
    return texture;
}

void kyEngine_ChooseTextureFormats(kyEngine* a_Engine)
{
    // The list starts empty, so with a driver that cannot enumerate formats each kind ends up
    // unavailable and CreateHandle returns null for it.
    FormatList list{};
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    if (driver->EnumPixelFormats)
        driver->EnumPixelFormats(CollectFormat, &list);
    for (int kind = 0; kind < KY_TEXTUREKIND_COUNT; ++kind)
        a_Engine->TextureFormats[kind] = ChooseFormat(list, MODULE_KindFlags[kind]);
}

// Without a driver the world is left untouched and the call counts as a success. Otherwise the
// lightmaps go even when the bitmaps could not be detached; the result reports the bitmaps only.
bool kyEngine_DetachWorld(kyEngine* a_Engine, kyWorld* a_World)
{
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    if (!driver)
        return true;
    const bool detached = kyWorld_DetachBitmaps(a_World);
    DestroyFaceLightmaps(driver, a_World);
    return detached;
}

// Carries on after a failure so that as much as possible is released, and remembers it for the
// result. Bitmaps and lightmaps are let go before the driver's reset, while their handles are
// still the driver's current ones.
bool kyEngine_ReleaseDriverState(kyEngine* a_Engine)
{
    bool released = kyBitmapList_DetachDriver(a_Engine->Bitmaps);
    if (!released)
        KY_ENGINE_ERROR("Could not detach the engine's bitmaps");
    for (int i = 0; i < a_Engine->NumFrameWorlds; ++i)
        released = kyEngine_DetachWorld(a_Engine, a_Engine->FrameWorlds[i]) && released;
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    if (driver->Reset && !driver->Reset())
    {
        KY_ENGINE_ERROR("The driver's reset failed");
        released = false;
    }
    // The fog is passed on after the reset, and stands first in the && so that it is passed even
    // when an earlier step failed.
    return kyEngine_PassFog(a_Engine) && released;
}

// Stops at the first failure and leaves what is already attached in place. kyEngine_PrepareFrame
// keeps its change flags raised in that case, so the next frame releases everything and tries
// again.
bool kyEngine_AttachDriverState(kyEngine* a_Engine)
{
    kyDriverTable* driver = kyEngine_GetDriver(a_Engine);
    if (!kyBitmapList_AttachToDriver(a_Engine->Bitmaps, driver, a_Engine->BitmapGamma))
    {
        KY_ENGINE_ERROR("Could not attach the engine's bitmaps");
        return false;
    }
    for (int i = 0; i < a_Engine->NumFrameWorlds; ++i)
    {
        kyWorld* world = a_Engine->FrameWorlds[i];
        if (!kyWorld_AttachBitmapsToDriver(world, driver, a_Engine->BitmapGamma) ||
            !CreateFaceLightmaps(a_Engine, world))
            return false;
    }
    return true;
}

bool kyEngine_PrepareFrame(kyEngine* a_Engine)
{
    if (!a_Engine->TexturesChanged && !AnyWorldChanged(a_Engine))
        return true;
    if (!kyEngine_ReleaseDriverState(a_Engine) || !kyEngine_AttachDriverState(a_Engine))
        return false;
    // The flags are cleared only once both steps have succeeded; clearing them earlier would let
    // the next frame go ahead with a half-attached state.
    for (int i = 0; i < a_Engine->NumFrameWorlds; ++i)
        kyWorld_SetBitmapsChanged(a_Engine->FrameWorlds[i], false);
    a_Engine->TexturesChanged = false;
    return true;
}

bool kyEngine_AddBitmap(kyEngine* a_Engine, kyBitmap* a_Bitmap)
{
    if (!a_Bitmap || !kyBitmap_SetDriverFlags(a_Bitmap, KY_DRIVER_PF_2DTEXTURE))
    {
        KY_ENGINE_ERROR("kyEngine_AddBitmap: no bitmap");
        return false;
    }
    // The bitmap is only listed here, with its driver flags already set; the raised flag makes the
    // next kyEngine_PrepareFrame attach it.
    kyBitmapList_Add(a_Engine->Bitmaps, a_Bitmap);
    a_Engine->TexturesChanged = true;
    return true;
}

bool kyEngine_RemoveBitmap(kyEngine* a_Engine, kyBitmap* a_Bitmap)
{
    const int uses = kyBitmapList_GetUses(a_Engine->Bitmaps, a_Bitmap);
    if (uses == 0)
    {
        KY_ENGINE_ERROR("kyEngine_RemoveBitmap: the bitmap is not in the engine's list");
        return false;
    }
    kyBitmapList_Remove(a_Engine->Bitmaps, a_Bitmap);
    // The use count tells whether the removal worked: going from 2 to 1 is a success, while an
    // unchanged count means the bitmap is still held.
    if (kyBitmapList_GetUses(a_Engine->Bitmaps, a_Bitmap) == uses)
    {
        KY_ENGINE_ERROR("kyEngine_RemoveBitmap: could not detach the bitmap");
        return false;
    }
    a_Engine->TexturesChanged = true;
    return true;
}
