/*
 * Draws the engine's polygons between GLIDE_BeginScene, which clears the buffers, and
 * GLIDE_EndScene, which shows the result. The polygon functions check the vertex count, convert
 * the vertices, fill in the coordinates of the texture units, bind the texture and then let Draw
 * set the render state and submit. World polygons may add a lightmap and a fog pass that reuse the
 * same converted vertices. The wireframe switch, updated once per scene, turns textured polygons
 * into outlines.
 */
#include "GRender.h"

#include "GDriver.h"
#include "GError.h"
#include "GFog.h"
#include "GRenderState.h"
#include "GTexMemory.h"
#include "GTHandle.h"
#include "GVertex.h"
#include "win32/Keyboard.h"

namespace
{
bool MODULE_Wireframe = false;
bool MODULE_WireframeKeyArmed = false;

bool IsKeyDown(int a_VirtualKey)
{
    // Bit 0x8000 means down now and bit 0x0001 pressed since the last call, so a quick tap between
    // two scenes still counts.
    return (static_cast<uint16_t>(GetAsyncKeyState(a_VirtualKey)) & 0x8001) != 0;
}

// Each press of F8 while Ctrl is held flips the wireframe view once.
void UpdateWireframeToggle()
{
    const bool control = IsKeyDown(VK_CONTROL);
    // Both keys are read before anything is decided, so the pressed bit of each is used up in
    // every scene.
    const bool f8 = IsKeyDown(VK_F8);
    // Flipping needs a scene that saw F8 released first, so holding the keys flips once. Pressing
    // F8 before Ctrl works as well, because the toggle stays armed until it flips.
    if (!f8)
    {
        MODULE_WireframeKeyArmed = true;
    }
    else if (control && MODULE_WireframeKeyArmed)
    {
        MODULE_Wireframe = !MODULE_Wireframe;
        MODULE_WireframeKeyArmed = false;
    }
}

bool IsDrawableCount(int32_t a_Count)
{
    // The upper limit protects the GVERTEX_MAX arrays that the callers keep on the stack.
    if (a_Count < 3 || a_Count > GVERTEX_MAX)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_Render: Polygon needs 3 to 64 vertices.");
        return false;
    }
    return true;
}

void Draw(GRenderMode a_Mode, uint32_t a_Flags, const GrVertex* a_Vertices, int a_Count)
{
    GRenderState_Set(a_Mode, a_Flags);
    grDrawPolygonVertexList(a_Count, a_Vertices);
}

// The wireframe view of a polygon; true.
kyDriver_Bool DrawOutline(const kyTLVertex* a_Vertices, int a_Count)
{
    GrVertex vertices[GVERTEX_MAX];
    GVertex_Convert(a_Vertices, a_Count, vertices);
    // Has to follow the conversion, which fills these same vertices.
    GVertex_SetWhite(vertices, a_Count);
    GRenderState_Set(GMODE_OUTLINE, 0);
    for (int i = 0; i < a_Count; ++i)
    {
        // The modulo closes the outline: with 4 vertices the last line runs from 3 back to 0.
        grDrawLine(&vertices[i], &vertices[(i + 1) % a_Count]);
    }
    ++GDriver_GetTable().NumRenderedPolys;
    return true;
}

void SetTextureCoordinates(GrVertex* a_Out, const kyTLVertex* a_Vertices, int a_Count, int a_Tmu,
                           const GTHandle& a_Texture, const kyDriver_TexInfo& a_TexInfo)
{
    for (int i = 0; i < a_Count; ++i)
    {
        GrTmuVertex& tmu = a_Out[i].tmuvtx[a_Tmu];
        // Glide takes texture coordinates already multiplied by 1/w. With U 128, DrawScaleU 2,
        // ShiftU 16, Scale 1 and oow 0.5, sow is 0.5 x (64 + 16) = 40. The draw scales must not be
        // zero.
        const float scale = a_Out[i].oow * a_Texture.Scale;
        tmu.sow = scale * (a_Vertices[i].U / a_TexInfo.DrawScaleU + a_TexInfo.ShiftU);
        tmu.tow = scale * (a_Vertices[i].V / a_TexInfo.DrawScaleV + a_TexInfo.ShiftV);
    }
}

// Lightmap texels are centred: the origin lies half a texel (8 units) before MinU, MinV.
void SetLightmapCoordinates(GrVertex* a_Out, const kyTLVertex* a_Vertices, int a_Count, int a_Tmu,
                            const GTHandle& a_Lightmap, const kyDriver_LInfo& a_LInfo)
{
    // With MinU 32 the origin is 24, so a vertex at U 32 lands at 8, the middle of the first
    // texel.
    const float originU = static_cast<float>(a_LInfo.MinU - 8);
    const float originV = static_cast<float>(a_LInfo.MinV - 8);
    for (int i = 0; i < a_Count; ++i)
    {
        GrTmuVertex& tmu = a_Out[i].tmuvtx[a_Tmu];
        const float scale = a_Out[i].oow * a_Lightmap.Scale;
        tmu.sow = scale * (a_Vertices[i].U - originU);
        tmu.tow = scale * (a_Vertices[i].V - originV);
    }
}

// The lightmap pass, and the fog-map pass when the face has fog texels.
bool DrawLightmapPasses(GrVertex* a_Out, const kyTLVertex* a_Vertices, int a_Count, GTHandle& a_Lightmap,
                        kyDriver_LInfo& a_LInfo, uint32_t a_Flags)
{
    kyDriver_Bool dynamic = false;
    // Runs before the coordinates and the bind, because the callback can change a_LInfo and the
    // dynamic flag that both steps read.
    if (kyDriver_SetupLightmapCallback setup = GDriver_GetTable().SetupLightmap)
    {
        setup(&a_LInfo, &dynamic);
    }
    SetLightmapCoordinates(a_Out, a_Vertices, a_Count, GTexMemory_LightmapTmu(), a_Lightmap, a_LInfo);
    if (!GTHandle_BindLightmap(&a_Lightmap, &a_LInfo, dynamic))
    {
        return false;
    }
    GTHandle_SourceLightmap(&a_Lightmap);
    Draw(GMODE_LIGHTMAP, a_Flags, a_Out, a_Count);

    // Tested after the callback, which may have filled in the texels. The fog pass overwrites the
    // slot of the light texels, so it must come after the light pass has been drawn.
    if (a_LInfo.RGBLight[1])
    {
        if (!GTHandle_DownloadLightTexels(&a_Lightmap, &a_LInfo, a_LInfo.RGBLight[1]))
        {
            return false;
        }
        // The slot now holds fog: the light texels go down again at the next use.
        a_Lightmap.State |= GTHANDLE_DIRTY;
        GTHandle_SourceLightmap(&a_Lightmap);
        Draw(GMODE_FOGMAP, a_Flags, a_Out, a_Count);
    }
    return true;
}
} // namespace

kyDriver_Bool GLIDE_BeginScene(kyDriver_Bool a_Clear, kyDriver_Bool, const RECT*)
{
    // Cleared in place, since the table's CacheInfo pointer refers to this same object.
    GTexMemory_CacheInfo() = {};
    UpdateWireframeToggle();
    if (!GTHandle_CheckTextures())
    {
        return false;
    }
    // Colour is cleared on request, and also in wireframe, where lines would leave the previous
    // picture showing between them. The mask affects only colour, so depth is cleared either way.
    grColorMask((a_Clear || MODULE_Wireframe) ? FXTRUE : FXFALSE, FXFALSE);
    grBufferClear(GFog_IsEnabled() ? GFog_GetColorValue() : 0, 0, 0);
    // Without this, a scene begun without a colour clear would draw nothing visible.
    grColorMask(FXTRUE, FXTRUE);
    GDriver_GetTable().NumRenderedPolys = 0;
    GTexMemory_BeginFrame();
    return true;
}

kyDriver_Bool GLIDE_EndScene()
{
    // Depth writes must be on again before the next scene, because grBufferClear leaves the depth
    // alone while they are masked.
    grDepthMask(FXTRUE);
    grDepthBufferFunction(GR_CMP_GEQUAL);
    // The depth settings above bypassed the render state, so it must not skip setting them next
    // time.
    GRenderState_ForgetDepthFlags();
    // The interval of 1 ties the swap to the vertical retrace.
    grBufferSwap(1);
    return true;
}

kyDriver_Bool GLIDE_BeginWorld()
{
    GDriver_GetTable().WorldCount1 = 0;
    GDriver_GetTable().WorldCount2 = 0;
    return true;
}

kyDriver_Bool GLIDE_EndWorld()
{
    return GLIDE_BeginWorld();
}

kyDriver_Bool GLIDE_BeginMeshes()
{
    return true;
}

kyDriver_Bool GLIDE_EndMeshes()
{
    return true;
}

kyDriver_Bool GLIDE_BeginModels()
{
    return true;
}

kyDriver_Bool GLIDE_RenderGouraudPoly(const kyTLVertex* a_Vertices, int32_t a_Count, uint32_t a_Flags)
{
    if (!IsDrawableCount(a_Count))
    {
        return false;
    }
    GrVertex vertices[GVERTEX_MAX];
    GVertex_Convert(a_Vertices, a_Count, vertices);
    Draw(GMODE_GOURAUD, a_Flags, vertices, a_Count);
    ++GDriver_GetTable().NumRenderedPolys;
    return true;
}

// With two units, a lit polygon is drawn in a single pass that combines texture and lightmap. With
// one unit, the texture is drawn first and the lightmap follows as a second pass. A null a_LInfo
// means an unlit polygon, which needs only the texture pass.
kyDriver_Bool GLIDE_RenderWorldPoly(const kyTLVertex* a_Vertices, int32_t a_Count, kyDriver_THandle a_Texture,
                                    const kyDriver_TexInfo* a_TexInfo, kyDriver_LInfo* a_LInfo,
                                    uint32_t a_Flags)
{
    if (!IsDrawableCount(a_Count))
    {
        return false;
    }
    if (MODULE_Wireframe)
    {
        // Comes before the handles are looked up, so the wireframe view does not depend on
        // textures.
        return DrawOutline(a_Vertices, a_Count);
    }
    GTHandle* texture = GTHandle_FromDriver(a_Texture);
    GTHandle* lightmap = a_LInfo ? GTHandle_FromDriver(a_LInfo->THandle) : nullptr;
    if (!texture || (a_LInfo && !lightmap))
    {
        return false;
    }
    if (lightmap && lightmap->Kind != GTHandleKind::Lightmap)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RenderWorldPoly: Not a lightmap.");
        return false;
    }
    if (!a_TexInfo)
    {
        GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE_RenderWorldPoly: No texture info.");
        return false;
    }
    // Counted here, once per polygon, however many passes follow.
    ++GDriver_GetTable().NumRenderedPolys;
    GrVertex vertices[GVERTEX_MAX];
    GVertex_Convert(a_Vertices, a_Count, vertices);
    SetTextureCoordinates(vertices, a_Vertices, a_Count, GTexMemory_TextureTmu(), *texture, *a_TexInfo);
    if (!GTHandle_Bind(texture))
    {
        return false;
    }
    if (GTexMemory_NumTmus() < 2 || !a_LInfo)
    {
        // The blend flag takes precedence over the lightmap when the mode is chosen.
        const GRenderMode mode = (a_Flags & KY_RENDER_BLEND) ? GMODE_WORLD_ALPHA
                                 : a_LInfo                   ? GMODE_WORLD_FIRSTPASS
                                                             : GMODE_WORLD;
        Draw(mode, a_Flags, vertices, a_Count);
        if (!a_LInfo)
        {
            return true;
        }
    }
    return DrawLightmapPasses(vertices, a_Vertices, a_Count, *lightmap, *a_LInfo, a_Flags);
}

kyDriver_Bool GLIDE_RenderMiscTexturePoly(const kyTLVertex* a_Vertices, int32_t a_Count,
                                          kyDriver_THandle a_Texture, uint32_t a_Flags)
{
    if (!IsDrawableCount(a_Count))
    {
        return false;
    }
    if (MODULE_Wireframe)
    {
        return DrawOutline(a_Vertices, a_Count);
    }
    GTHandle* texture = GTHandle_FromDriver(a_Texture);
    if (!texture)
    {
        return false;
    }
    GrVertex vertices[GVERTEX_MAX];
    GVertex_Convert(a_Vertices, a_Count, vertices);
    // U and V are fractions of the texture here, unlike in world polygons: U 0.5 with Width 64 and
    // Scale 4 gives 128 before the 1/w factor.
    const float scaleU = texture->Scale * static_cast<float>(texture->Width);
    const float scaleV = texture->Scale * static_cast<float>(texture->Height);
    const int tmu = GTexMemory_TextureTmu();
    for (int i = 0; i < a_Count; ++i)
    {
        vertices[i].tmuvtx[tmu].sow = vertices[i].oow * a_Vertices[i].U * scaleU;
        vertices[i].tmuvtx[tmu].tow = vertices[i].oow * a_Vertices[i].V * scaleV;
    }
    if (!GTHandle_Bind(texture))
    {
        return false;
    }
    Draw(GMODE_TEXTURED, a_Flags, vertices, a_Count);
    return true;
}

bool GRender_IsWireframe()
{
    return MODULE_Wireframe;
}

void GRender_ResetForTests()
{
    MODULE_Wireframe = false;
    MODULE_WireframeKeyArmed = false;
}
