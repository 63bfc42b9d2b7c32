/*
 * Shows the sky in two clipping steps. Once per view, kySkyRender_SetUp clips the textured squares
 * of the box to the view's frustum and keeps them in camera space. Each world face with the sky
 * flag then has kySkyRender_DrawThrough clip the kept squares to a frustum made from its own
 * points and draw what is left. The set therefore has to be filled before the world is walked.
 */
#include "World/kySkyRender.h"

#include "Bitmap/kyBitmap.h"
#include "Camera/kyCamera.h"
#include "Engine/kyQuaternion.h"
#include "World/kyRenderClip.h"
#include "World/kyRenderView.h"
#include "World/kySurfaceTables.h"
#include "World/kyWorldRecord.h"

namespace
{
constexpr float E = KY_SKY_EXTENT;

// The corners of the six squares, each seen from inside the box.
constexpr kyVec3d MODULE_Corners[KBSP_SKY_FACES][4] = {
    {{-E, E, E}, {E, E, E}, {E, E, -E}, {-E, E, -E}},
    {{-E, -E, -E}, {E, -E, -E}, {E, -E, E}, {-E, -E, E}},
    {{-E, E, E}, {-E, E, -E}, {-E, -E, -E}, {-E, -E, E}},
    {{E, E, -E}, {E, E, E}, {E, -E, E}, {E, -E, -E}},
    {{-E, E, -E}, {E, E, -E}, {E, -E, -E}, {-E, -E, -E}},
    {{E, E, E}, {-E, E, E}, {-E, -E, E}, {E, -E, E}},
};

// Render flags of sky polygons: a sky texture drawn once across a square is clamped.
constexpr uint32_t MODULE_SkyFlags = 0x2;

// The sky's turn: the negated angle about its axis, made a unit vector so that the turn
// stays a rotation whatever the file's axis length.
void SkyRotation(const kyWorld_Sky& a_Sky, kyXForm3d* a_Rotation)
{
    // A copy, so the world's own axis keeps its length.
    kyVec3d axis = a_Sky.Axis;
    kyVec3d_Normalize(&axis);
    kyQuaternion turn;
    kyQuaternion_SetFromAxisAngle(&turn, &axis, -a_Sky.Angle);
    kyQuaternion_ToMatrix(&turn, a_Rotation);
}

// A negative index marks a square without a texture; one textured square is enough to go on.
bool HasTexture(const kyWorld_Sky& a_Sky)
{
    for (const int32_t texture : a_Sky.Textures)
        if (texture >= 0)
            return true;
    return false;
}

// Keeps one square of the box clipped to a_Frustum, rotated into camera space.
void KeepFace(int a_Face, float a_Scale, const kyFrustum* a_Frustum, const kyCamera* a_Camera,
              kySkyRender_Set* a_Set)
{
    // In the corner order of MODULE_Corners. A scale of 3 runs the coordinates from 0 to 3 along
    // each edge; the colours stay 0 because DrawThrough sets them after projecting.
    const kyClipAttributes corners[4] = {{0, 0, 0, 0, 0, 0},
                                         {a_Scale, 0, 0, 0, 0, 0},
                                         {a_Scale, a_Scale, 0, 0, 0, 0},
                                         {0, a_Scale, 0, 0, 0, 0}};
    kyRender_Polygon square;
    kyRender_BeginPolygon(&square, 4);
    for (int i = 0; i < 4; ++i)
    {
        square.Points()[i] = MODULE_Corners[a_Face][i];
        square.Attributes()[i] = corners[i];
    }
    // A square clipped away, or with more points than a kept face can hold, is dropped before it
    // takes a slot.
    if (!kyRender_Clip(&square, a_Frustum, kyRender_AllPlanes(a_Frustum->NumPlanes),
                       kyFrustum_ClipToPlaneUV) ||
        square.Count > KY_SKY_MAX_POINTS)
        return;
    // Slots are filled without gaps, so Face has to record the square: if only squares 1 and 4
    // survive, they sit in slots 0 and 1.
    kySkyRender_Face& kept = a_Set->Faces[a_Set->Count++];
    kept.Face = a_Face;
    kept.Count = square.Count;
    for (int i = 0; i < square.Count; ++i)
    {
        // The camera is still turned by the sky's angle here, so its view transform carries the
        // turn. Rotation alone is enough for a box centred on the viewer.
        kyXForm3d_Rotate(kyCamera_GetViewXForm(a_Camera), &square.Points()[i], &kept.Points[i]);
        kept.Attributes[i] = square.Attributes()[i];
    }
}
} // namespace

void kySkyRender_SetUp(kyWorld* a_World, kyCamera* a_Camera, const kyFrustum* a_Frustum,
                       kySkyRender_Set* a_Set)
{
    a_Set->Count = 0;
    const kyWorld_Sky& sky = a_World->Sky;
    if (!HasTexture(sky))
        return;
    // Copied by value, because the camera's transform is replaced below and has to be put back at
    // the end.
    const kyXForm3d placement = *kyCamera_GetWorldXForm(a_Camera);
    kyXForm3d turn;
    SkyRotation(sky, &turn);
    kyXForm3d turned;
    // Turning the camera by the negated angle looks the same as turning the box by the angle, so
    // the corner table can stay fixed.
    kyXForm3d_Multiply(&turn, &placement, &turned);
    kyCamera_SetWorldXForm(a_Camera, &turned);
    kyFrustum frustum;
    // Rotated but not moved: the viewer's position must not shift the view within the box.
    kyFrustum_RotateToWorldSpace(a_Frustum, a_Camera, &frustum);
    for (int face = 0; face < KBSP_SKY_FACES; ++face)
        if (sky.Textures[face] >= 0)
            KeepFace(face, sky.DrawScale, &frustum, a_Camera, a_Set);
    kyCamera_SetWorldXForm(a_Camera, &placement);
}

void kySkyRender_DrawThrough(const kyRender_View* a_View, const kyVec3d* a_Points, int a_Count)
{
    kyFrustum through;
    // A mirror turns the polygon's winding over.
    if (a_View->Sky.Count == 0 || !kyFrustum_SetFromPoly(&through, a_Points, a_Count, a_View->Depth % 2 == 1))
        return;
    const kyWorld_Sky& sky = a_View->World->Sky;
    // Above 1 the texture repeats across the square and its coordinates must be free to wrap; at 1
    // or less they are clamped.
    const uint32_t flags = sky.DrawScale > 1.0f ? MODULE_SkyFlags : MODULE_SkyFlags | KY_RENDER_CLAMP_UV;
    const kyWorldBitmap_Set& bitmaps = a_View->Tables->Bitmaps;
    for (int i = 0; i < a_View->Sky.Count; ++i)
    {
        const kySkyRender_Face& face = a_View->Sky.Faces[i];
        const int32_t texture = sky.Textures[face.Face];
        // Clipping works on this copy, so the kept face stays whole for the next sky face of the
        // world.
        kyRender_Polygon square;
        if (texture >= bitmaps.Count || !kyRender_BeginPolygon(&square, face.Count))
            continue;
        for (int p = 0; p < face.Count; ++p)
        {
            square.Points()[p] = face.Points[p];
            square.Attributes()[p] = face.Attributes[p];
        }
        if (!kyRender_Clip(&square, &through, kyRender_AllPlanes(through.NumPlanes), kyFrustum_ClipToPlaneUV))
            continue;
        kyTLVertex vertices[2 * KY_RENDER_MAX_POINTS];
        kyFrustum_ProjectUV(square.Points(), square.Attributes(), vertices, square.Count, a_View->Camera);
        for (int p = 0; p < square.Count; ++p)
            vertices[p].R = vertices[p].G = vertices[p].B = vertices[p].A = 255.0f;
        a_View->Driver->RenderMiscTexturePoly(
            vertices, square.Count, kyBitmap_GetDriverHandle(bitmaps.Entries[texture].Bitmap), flags);
    }
}

// Degrees become radians by pi / 180, then a thirtieth is taken: a Speed of 30 adds about 0.01745,
// one degree, per call. The turn follows the number of calls, not the time elapsed.
void kySkyRender_Advance(kyWorld* a_World)
{
    // Speed degrees a second at 30 frames a second.
    a_World->Sky.Angle += a_World->Sky.Speed * 0.0055555557f * 3.14159f * 0.033333335f;
}
