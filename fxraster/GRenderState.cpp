/*
 * Translates a render mode and flag bits into Glide calls and remembers what was last sent, so
 * that repeated requests cost nothing. GRenderState_Set is the entry: it compares the masked flags
 * and the mode with the stored ones and passes differences to SetFlags and SetMode, which picks
 * one setup routine per mode. The combine choices have their own cache and survive a change of
 * mode. The caches hold only while Glide's state matches them, so code that changes that state
 * elsewhere has to call the forget, invalidate or reset functions.
 */
#include "GRenderState.h"

#include "Engine/kyDriver.h"
#include "GFog.h"
#include "GTexMemory.h"

namespace
{
// Other bits in a caller's flags are masked off with this, so they can neither cause a state
// change nor end up in MODULE_Flags.
constexpr uint32_t MODULE_StateFlags = KY_RENDER_NO_ZTEST | KY_RENDER_NO_ZWRITE | KY_RENDER_CLAMP_UV;
// No combine function has this value, so the first request after a reset is sent whatever it is.
constexpr int MODULE_Unsent = -1;

GRenderMode MODULE_Mode = GMODE_NONE;
// Zero stands for depth compare GEQUAL, depth writes on and wrapped coordinates.
uint32_t MODULE_Flags = 0;
int MODULE_ColorCombine = MODULE_Unsent;
int MODULE_TexCombine[GLIDE_NUM_TMU] = {MODULE_Unsent, MODULE_Unsent};

// The XOR leaves just the bits that differ, and each costs one Glide call. Going from NO_ZTEST to
// NO_ZTEST | CLAMP_UV, for example, sends the clamp mode alone.
void SetFlags(uint32_t a_Flags)
{
    const uint32_t changed = a_Flags ^ MODULE_Flags;
    if (changed & KY_RENDER_NO_ZTEST)
    {
        // GEQUAL lets an equal depth pass, which a second pass over the same polygon relies on.
        grDepthBufferFunction((a_Flags & KY_RENDER_NO_ZTEST) ? GR_CMP_ALWAYS : GR_CMP_GEQUAL);
    }
    if (changed & KY_RENDER_NO_ZWRITE)
    {
        grDepthMask((a_Flags & KY_RENDER_NO_ZWRITE) ? FXFALSE : FXTRUE);
    }
    if (changed & KY_RENDER_CLAMP_UV)
    {
        const GrTextureClampMode_t clamp =
            (a_Flags & KY_RENDER_CLAMP_UV) ? GR_TEXTURECLAMP_CLAMP : GR_TEXTURECLAMP_WRAP;
        grTexClampMode(GTexMemory_TextureTmu(), clamp, clamp);
    }
    MODULE_Flags = a_Flags;
}

// With fog off the mode's fog setting is not sent at all, so switching fog on later needs
// GRenderState_InvalidateMode before the next draw.
void FogWhenOn(GrFogMode_t a_Mode)
{
    if (GFog_IsEnabled())
    {
        grFogMode(a_Mode);
    }
}

bool HasTwoTmus()
{
    return GTexMemory_NumTmus() >= 2;
}

// Texture × iterated colour from the texture unit's decal, nearest mip-map.
void SetTexturedWorld(GrAlphaBlendFnc_t a_Source, GrAlphaBlendFnc_t a_Destination,
                      GrAlphaBlendFnc_t a_AlphaSource, GrAlphaBlendFnc_t a_AlphaDestination,
                      GrFogMode_t a_Fog)
{
    const int tmu = GTexMemory_TextureTmu();
    GRenderState_SetColorCombine(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
    GRenderState_SetTexCombine(tmu, GR_TEXTURECOMBINE_DECAL);
    grTexMipMapMode(tmu, GR_MIPMAP_NEAREST, FXFALSE);
    grAlphaBlendFunction(a_Source, a_Destination, a_AlphaSource, a_AlphaDestination);
    FogWhenOn(a_Fog);
}

// The colour comes from the vertices alone. The texture units are still given constant outputs, so
// nothing from an earlier textured mode feeds into the polygon.
void SetGouraud()
{
    GRenderState_SetColorCombine(GR_COLORCOMBINE_ITRGB);
    GRenderState_SetTexCombine(GTexMemory_TextureTmu(), GR_TEXTURECOMBINE_ONE);
    if (HasTwoTmus())
    {
        GRenderState_SetTexCombine(GTexMemory_LightmapTmu(), GR_TEXTURECOMBINE_ZERO);
    }
    grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_ONE, GR_BLEND_ONE);
    FogWhenOn(GR_FOG_WITH_TABLE);
}

// With two units, the lightmap unit passes its texel on and the texture unit multiplies it by its
// own, so texture and light are drawn in one pass. With one unit, this is the second pass over a
// polygon drawn in GMODE_WORLD_FIRSTPASS.
void SetLightmapPass()
{
    const int textureTmu = GTexMemory_TextureTmu();
    const int lightmapTmu = GTexMemory_LightmapTmu();
    grTexMipMapMode(lightmapTmu, GR_MIPMAP_DISABLE, FXFALSE);
    GRenderState_SetColorCombine(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
    if (HasTwoTmus())
    {
        grAlphaBlendFunction(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_SRC_COLOR,
                             GR_BLEND_SRC_COLOR);
        FogWhenOn(GR_FOG_WITH_TABLE);
        GRenderState_SetTexCombine(textureTmu, GR_TEXTURECOMBINE_MULTIPLY);
        GRenderState_SetTexCombine(lightmapTmu, GR_TEXTURECOMBINE_DECAL);
        grTexMipMapMode(textureTmu, GR_MIPMAP_NEAREST, FXFALSE);
        return;
    }
    // One unit: the lightmap multiplies what the first pass left in the frame buffer.
    GRenderState_SetTexCombine(textureTmu, GR_TEXTURECOMBINE_DECAL);
    // The first pass used ADD2, which leaves out the fog colour, and MULT2 here outputs only the
    // fog's share, while the frame buffer is scaled by the unfogged lightmap colour. Texture 0.8,
    // light 0.5, fog 0.25 of white: the first pass leaves 0.6, this one gives 0.25 + 0.6 × 0.5 =
    // 0.55, the same as fogging 0.4 once.
    if (GFog_IsEnabled())
    {
        grFogMode(GR_FOG_WITH_TABLE | GR_FOG_MULT2);
        grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_PREFOG_COLOR, GR_BLEND_ONE, GR_BLEND_ZERO);
    }
    else
    {
        grAlphaBlendFunction(GR_BLEND_DST_COLOR, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO);
    }
    grTexClampMode(textureTmu, GR_TEXTURECLAMP_CLAMP, GR_TEXTURECLAMP_CLAMP);
    // The clamp call above bypassed SetFlags, so the bit is recorded here. Without it, a later
    // request for wrapping would look unchanged and the texture unit would stay clamped.
    MODULE_Flags |= KY_RENDER_CLAMP_UV;
}

// Adds the fog map to what is already in the frame buffer: 0.4 there plus 0.3 from the map gives
// 0.7. With two units, the texture unit just hands through the lightmap unit's texel. Table fog is
// turned off because it would add the fog colour once more.
void SetFogMapPass()
{
    const int textureTmu = GTexMemory_TextureTmu();
    const int lightmapTmu = GTexMemory_LightmapTmu();
    grTexMipMapMode(lightmapTmu, GR_MIPMAP_DISABLE, FXFALSE);
    GRenderState_SetColorCombine(GR_COLORCOMBINE_TEXTURE_TIMES_ITRGB);
    if (HasTwoTmus())
    {
        GRenderState_SetTexCombine(textureTmu, GR_TEXTURECOMBINE_OTHER);
        GRenderState_SetTexCombine(lightmapTmu, GR_TEXTURECOMBINE_DECAL);
        grTexMipMapMode(textureTmu, GR_MIPMAP_NEAREST, FXFALSE);
    }
    else
    {
        GRenderState_SetTexCombine(textureTmu, GR_TEXTURECOMBINE_DECAL);
    }
    FogWhenOn(GR_FOG_DISABLE);
    grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_ONE, GR_BLEND_ONE, GR_BLEND_ONE);
}

// The two constants supply depth and alpha for frame buffer writes whose pixel format carries
// none. Chroma keying drops the pixels of the key colour.
void SetDecal()
{
    grLfbConstantDepth(0xFFFF);
    grLfbConstantAlpha(255);
    grChromakeyMode(GR_CHROMAKEY_ENABLE);
    grAlphaBlendFunction(GR_BLEND_ONE, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO);
}

void SetMode(GRenderMode a_Mode)
{
    // Only the decal mode turns chroma keying on, so it is undone on leaving that mode; otherwise
    // textured polygons would lose their key-coloured pixels too.
    if (MODULE_Mode == GMODE_DECAL)
    {
        grChromakeyMode(GR_CHROMAKEY_DISABLE);
    }
    switch (a_Mode)
    {
    case GMODE_TEXTURED:
        SetTexturedWorld(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_SRC_ALPHA,
                         GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_FOG_WITH_TABLE);
        break;
    case GMODE_GOURAUD:
    case GMODE_OUTLINE:
        SetGouraud();
        break;
    case GMODE_WORLD_ALPHA:
        SetTexturedWorld(GR_BLEND_SRC_ALPHA, GR_BLEND_ONE_MINUS_SRC_ALPHA, GR_BLEND_SRC_COLOR,
                         GR_BLEND_SRC_COLOR, GR_FOG_WITH_TABLE);
        break;
    case GMODE_WORLD:
        SetTexturedWorld(GR_BLEND_ONE, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO, GR_FOG_WITH_TABLE);
        break;
    case GMODE_WORLD_FIRSTPASS:
        SetTexturedWorld(GR_BLEND_ONE, GR_BLEND_ZERO, GR_BLEND_ONE, GR_BLEND_ZERO,
                         GR_FOG_WITH_TABLE | GR_FOG_ADD2);
        break;
    case GMODE_LIGHTMAP:
        SetLightmapPass();
        break;
    case GMODE_FOGMAP:
        SetFogMapPass();
        break;
    case GMODE_DECAL:
        SetDecal();
        break;
    case GMODE_NONE:
        break;
    }
    MODULE_Mode = a_Mode;
}
} // namespace

// The flags have to come before the mode: the one-unit lightmap pass sets clamping itself, and
// applying the flags afterwards would undo it.
void GRenderState_Set(GRenderMode a_Mode, uint32_t a_Flags)
{
    const uint32_t flags = a_Flags & MODULE_StateFlags;
    if (flags != MODULE_Flags)
    {
        SetFlags(flags);
    }
    if (a_Mode != MODULE_Mode)
    {
        SetMode(a_Mode);
    }
}

// Sends nothing to Glide, so the depth function and mask must already be back at their defaults.
// The clamp bit stays, since it still describes the texture unit.
void GRenderState_ForgetDepthFlags()
{
    MODULE_Flags &= ~(KY_RENDER_NO_ZTEST | KY_RENDER_NO_ZWRITE);
}

// Chroma keying is switched off here because SetMode can no longer tell, once the mode is
// GMODE_NONE, that a decal came before. The combine cache is kept, so the next draw repeats only
// the other calls.
void GRenderState_InvalidateMode()
{
    if (MODULE_Mode == GMODE_DECAL)
    {
        grChromakeyMode(GR_CHROMAKEY_DISABLE);
    }
    MODULE_Mode = GMODE_NONE;
}

// Changes only the caches. As flags 0 means default depth and wrapping, Glide must be in that
// state when this is called.
void GRenderState_Reset()
{
    MODULE_Mode = GMODE_NONE;
    MODULE_Flags = 0;
    MODULE_ColorCombine = MODULE_Unsent;
    for (int& combine : MODULE_TexCombine)
    {
        combine = MODULE_Unsent;
    }
}

void GRenderState_SetColorCombine(GrColorCombineFnc_t a_Function)
{
    if (MODULE_ColorCombine != a_Function)
    {
        guColorCombineFunction(a_Function);
        MODULE_ColorCombine = a_Function;
    }
}

// a_Tmu indexes the cache unchecked and must be below GLIDE_NUM_TMU.
void GRenderState_SetTexCombine(int a_Tmu, GrTextureCombineFnc_t a_Function)
{
    if (MODULE_TexCombine[a_Tmu] != a_Function)
    {
        guTexCombineFunction(a_Tmu, a_Function);
        MODULE_TexCombine[a_Tmu] = a_Function;
    }
}

GRenderMode GRenderState_GetMode()
{
    return MODULE_Mode;
}

uint32_t GRenderState_GetFlags()
{
    return MODULE_Flags;
}
