// Drawing one world face: its points (moved by the wave in a waving leaf) clipped to the
// frustum planes still active, or in the RGB lighting mode lit per vertex instead, then
// projected and handed to the driver. Sky faces show the sky instead, mirror faces first
// have their reflection drawn, and transparent faces are held back for the end of the view.
#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"
#include "Engine/kyEngineRecord.h"
#include "World/kyLight.h"
#include "World/kyMirror.h"
#include "World/kyRenderClip.h"
#include "World/kyRenderDeferred.h"
#include "World/kyRenderFaceInfo.h"
#include "World/kyRenderView.h"
#include "World/kySkyRender.h"
#include "World/kySurfaceTables.h"
#include "World/kyWorldRecord.h"

namespace
{
// A transparent face fainter than this is not drawn.
constexpr float MODULE_FaintestAlpha = 10.0f;
// The engine's waves: sixteen of them move the vertices of waving faces about this value.
constexpr int MODULE_WaveCount = 16;
constexpr int MODULE_WaveMiddle = 75;

void Wave(const kyEngine* a_Engine, int32_t a_Vertex, kyVec3d* a_Point)
{
    const int wave = kyEngine_GetWave(a_Engine, a_Vertex & (MODULE_WaveCount - 1)) - MODULE_WaveMiddle;
    a_Point->X += static_cast<float>(wave / 25);
    a_Point->Z += static_cast<float>(wave / 20);
}

// The face's points and texture vertices; false for a face too small or too large to draw.
bool LoadFace(const kyRender_View& a_View, const KBSP_Face& a_Face, const kySurface& a_Surface,
              kyRender_Polygon* a_Polygon)
{
    if (a_Face.NumVerts < 3 || !kyRender_BeginPolygon(a_Polygon, a_Face.NumVerts))
        return false;
    const kyBSP* data = a_View.World->BSP;
    const kySurface_TexVert* texVerts = a_View.Tables->Surfaces.TexVerts;
    const bool waves = (a_Surface.Flags & KY_SURFACE_WAVES) != 0;
    for (int i = 0; i < a_Face.NumVerts; ++i)
    {
        const int32_t vertex = data->VertIndex[a_Face.FirstVert + i];
        a_Polygon->Points()[i] = data->Verts[vertex];
        if (waves)
            Wave(a_View.Engine, vertex, &a_Polygon->Points()[i]);
        a_Polygon->Attributes()[i] = texVerts[a_Face.FirstVert + i];
    }
    return true;
}

// The face's colours lit by the world's dynamic lights, from the side the face looks to.
void LightVertices(const kyBSP* a_Data, const KBSP_Face& a_Face, kyRender_Polygon* a_Polygon)
{
    kyVec3d normal = a_Data->Planes[a_Face.PlaneNum].Normal;
    if (a_Face.PlaneSide)
        kyVec3d_Negate(&normal);
    kyClipAttributes lit[2 * KY_RENDER_MAX_POINTS];
    kyLight_LightVertices(&normal, a_Polygon->Points(), a_Polygon->Attributes(), lit, a_Polygon->Count);
    for (int i = 0; i < a_Polygon->Count; ++i)
        a_Polygon->Attributes()[i] = lit[i];
}

// The lightmap record for the driver, or false when the render flags leave the face out.
bool ChooseLightmap(const KBSP_TexInfo& a_Info, kySurface* a_Surface, kyDriver_LInfo** a_LInfo)
{
    *a_LInfo = kyRender_FaceLightmap(a_Info, a_Surface);
    if (kyEngine_TestRenderFlags(KY_RENDERFLAG_RGBLIGHTING))
        return true;
    return kyEngine_TestRenderFlags(*a_LInfo ? KY_RENDERFLAG_LIGHTMAPPED : KY_RENDERFLAG_UNLIT) != 0;
}
} // namespace

void kyRender_DrawFace(kyRender_Walk* a_Walk, int32_t a_Face, uint32_t a_Mask)
{
    const kyRender_View& view = *a_Walk->View;
    const kyBSP* data = view.World->BSP;
    const KBSP_Face& face = data->Faces[a_Face];
    const KBSP_TexInfo& info = data->TexInfo[face.TexInfo];
    kySurface& surface = view.Tables->Surfaces.Surfaces[a_Face];
    const bool mirror = (info.Flags & KBSP_TEXINFO_MIRROR) != 0;
    const bool transparent = (surface.Flags & KY_SURFACE_TRANSPARENT) && !mirror;
    if (transparent && info.Alpha < MODULE_FaintestAlpha)
        return;
    const bool rgbLighting = kyEngine_TestRenderFlags(KY_RENDERFLAG_RGBLIGHTING) != 0;
    const bool colours = rgbLighting || (info.Flags & KBSP_TEXINFO_VERTEX_LIGHTING);
    kyRender_Polygon polygon;
    if (!LoadFace(view, face, surface, &polygon))
        return;
    if (!rgbLighting &&
        !kyRender_Clip(&polygon, &a_Walk->Frustum, a_Mask,
                       (info.Flags & KBSP_TEXINFO_VERTEX_LIGHTING) ? kyFrustum_ClipToPlaneUVRGB
                                                                   : kyFrustum_ClipToPlaneUV))
        return;
    view.Tables->Bitmaps.Entries[info.Texture].VisFrame = view.World->RenderFrame;
    if (rgbLighting)
        LightVertices(data, face, &polygon);

    kyVec3d points[2 * KY_RENDER_MAX_POINTS];
    kyXForm3d_TransformArray(kyCamera_GetViewXForm(view.Camera), polygon.Points(), points, polygon.Count);
    if (info.Flags & KBSP_TEXINFO_SKY)
    {
        kySkyRender_DrawThrough(&view, points, polygon.Count);
        return;
    }
    kyTLVertex vertices[2 * KY_RENDER_MAX_POINTS];
    if (colours)
    {
        kyFrustum_ProjectUVRGB(points, polygon.Attributes(), vertices, polygon.Count, view.Camera);
    }
    else
    {
        kyFrustum_ProjectUV(points, polygon.Attributes(), vertices, polygon.Count, view.Camera);
        for (int i = 0; i < polygon.Count; ++i)
            vertices[i].R = vertices[i].G = vertices[i].B = 255.0f;
    }
    const bool reflects = mirror && kyRender_MirrorsEnabled();
    if (reflects && !rgbLighting && view.Depth == 0 &&
        !kyMirror_DrawView(a_Walk, a_Face, points, polygon.Count))
        return;
    ++view.Engine->Counters.PolysDrawn;
    if (transparent)
    {
        kyRenderDeferred_AddFace(view.Depth, a_Face, vertices, polygon.Count);
        return;
    }
    // A mirror lets its reflection show through.
    const uint32_t flags = reflects ? KY_RENDER_BLEND | KY_RENDER_HINT_LATE : 0;
    vertices[0].A = reflects ? info.Alpha : 255.0f;
    kyDriver_TexInfo texInfo;
    kyRender_SetUpFace(info, surface, &texInfo);
    kyDriver_LInfo* lightmap = nullptr;
    if (!ChooseLightmap(info, &surface, &lightmap))
        return;
    view.Driver->RenderWorldPoly(vertices, polygon.Count, kyRender_FaceTexture(view.Tables, info), &texInfo,
                                 lightmap, flags);
}
