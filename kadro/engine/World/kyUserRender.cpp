/*
 * Draws the user polygons of one leaf into a view. kyUser_WalkLeaf chooses the order and calls
 * Draw back for each polygon, with the view and the world-space frustum passed through as the
 * context. Textured and untextured polygons are clipped in world space, then transformed,
 * projected and handed to the driver. Sprites at view depth 0 skip the frustum and are cut as
 * screen rectangles instead, while at other depths they become world-space squares that take the
 * textured path.
 */
#include "World/kyUserRender.h"

#include "Bitmap/kyBitmap.h"
#include "Camera/kyCamera.h"
#include "World/kyRenderClip.h"
#include "World/kyRenderView.h"
#include "World/kyUserPoly.h"
#include "World/kyWorldRecord.h"

#include <algorithm>

namespace
{
// Untextured polygons are clipped to the four side planes only.
constexpr int MODULE_GouraudPlanes = 4;
// A sprite nearer than this to the eye is not drawn.
constexpr float MODULE_SpriteNearest = 1.0f;

struct Context
{
    const kyRender_View* View;
    const kyFrustum* Frustum; // world space
};

// Returns its argument so that loading can be nested in the call to kyRender_Clip.
kyRender_Polygon* Load(kyRender_Polygon* a_Polygon, const kyLVertex* a_Verts, int a_Count)
{
    kyRender_BeginPolygon(a_Polygon, a_Count);
    for (int i = 0; i < a_Count; ++i)
    {
        const kyLVertex& in = a_Verts[i];
        a_Polygon->Points()[i] = {in.X, in.Y, in.Z};
        a_Polygon->Attributes()[i] = {in.U, in.V, in.R, in.G, in.B, in.A};
    }
    return a_Polygon;
}

// World points into driver vertices; the polygon's alpha is its first vertex's.
void Project(const kyCamera* a_Camera, kyRender_Polygon* a_Polygon, float a_Alpha, kyTLVertex* a_Vertices)
{
    kyVec3d points[2 * KY_RENDER_MAX_POINTS];
    for (int i = 0; i < a_Polygon->Count; ++i)
        kyCamera_Transform(a_Camera, &a_Polygon->Points()[i], &points[i]);
    // Alpha is written after the projection so that one value holds for every corner, including
    // those the clip has added.
    kyFrustum_ProjectUVRGB(points, a_Polygon->Attributes(), a_Vertices, a_Polygon->Count, a_Camera);
    for (int i = 0; i < a_Polygon->Count; ++i)
        a_Vertices[i].A = a_Alpha;
}

void DrawTextured(const Context& a_Context, const kyUserPoly* a_Poly, const kyLVertex* a_Verts, int a_Count)
{
    const kyDriver_THandle texture = a_Poly->Bitmap ? kyBitmap_GetDriverHandle(a_Poly->Bitmap) : nullptr;
    kyRender_Polygon polygon;
    // A polygon without a bitmap or a driver handle is dropped before any clipping is done.
    if (!texture ||
        !kyRender_Clip(Load(&polygon, a_Verts, a_Count), a_Context.Frustum,
                       kyRender_AllPlanes(a_Context.Frustum->NumPlanes), kyFrustum_ClipToPlaneUVRGB))
        return;
    kyTLVertex vertices[2 * KY_RENDER_MAX_POINTS];
    // Alpha comes from the polygon's own first vertex, not from a_Verts; the square of a mirror
    // sprite copies that vertex, so the two agree.
    Project(a_Context.View->Camera, &polygon, a_Poly->Verts[0].A, vertices);
    a_Context.View->Driver->RenderMiscTexturePoly(vertices, polygon.Count, texture,
                                                  kyUser_TextureDriverFlags(a_Poly));
}

void DrawGouraud(const Context& a_Context, const kyUserPoly* a_Poly)
{
    kyRender_Polygon polygon;
    // The minimum keeps the mask to planes the frustum has: with 6 planes the first 4 are used,
    // with 3 all 3.
    const uint32_t sides = kyRender_AllPlanes(std::min(MODULE_GouraudPlanes, a_Context.Frustum->NumPlanes));
    if (!kyRender_Clip(Load(&polygon, a_Poly->Verts, a_Poly->NumVerts), a_Context.Frustum, sides,
                       kyFrustum_ClipToPlaneRGB))
        return;
    // Points made by the clip carry no texture coordinates; this polygon has none.
    for (int i = 0; i < polygon.Count; ++i)
        polygon.Attributes()[i].U = polygon.Attributes()[i].V = 0.0f;
    kyTLVertex vertices[2 * KY_RENDER_MAX_POINTS];
    Project(a_Context.View->Camera, &polygon, a_Poly->Verts[0].A, vertices);
    a_Context.View->Driver->RenderGouraudPoly(vertices, polygon.Count, kyUser_GouraudDriverFlags(a_Poly));
}

// One edge pair of a screen square, cut to [a_Low, a_High]; the texture coordinates move
// by the same fraction of the square. False when nothing is left.
bool CutSpan(float* a_Near, float* a_Far, float* a_NearTexel, float* a_FarTexel, float a_Low, float a_High)
{
    // Taken before either end moves, so both fractions refer to the whole square. They are added
    // to the texels unscaled, which fits because a sprite spans exactly one texture unit. A span
    // of 90 to 110 with texels 0 to 1, cut to 100 to 200, has size 20: the near end becomes 100
    // and its texel 0 + 10 / 20 = 0.5.
    const float size = *a_Far - *a_Near;
    // A span that only touches a limit counts as outside, and the size test keeps the divisions
    // below from dividing by zero.
    if (*a_Far <= a_Low || *a_Near >= a_High || size <= 0.0f)
        return false;
    if (*a_Near < a_Low)
    {
        *a_NearTexel += (a_Low - *a_Near) / size;
        *a_Near = a_Low;
    }
    if (*a_Far > a_High)
    {
        *a_FarTexel -= (*a_Far - a_High) / size;
        *a_Far = a_High;
    }
    return true;
}

// A square facing the viewer around the first vertex, sized by its bitmap and scale.
void DrawSprite(const Context& a_Context, const kyUserPoly* a_Poly)
{
    const kyCamera* camera = a_Context.View->Camera;
    const kyLVertex& first = a_Poly->Verts[0];
    const kyDriver_THandle texture = a_Poly->Bitmap ? kyBitmap_GetDriverHandle(a_Poly->Bitmap) : nullptr;
    const kyVec3d position = {first.X, first.Y, first.Z};
    kyVec3d centre;
    kyCamera_Transform(camera, &position, &centre);
    // The camera looks along negative Z, so points in front of it have a positive depth.
    const float depth = -centre.Z;
    // This must precede the division by depth below. It judges the centre alone, so a sprite is
    // dropped whole or not at all.
    if (!texture || depth < MODULE_SpriteNearest)
        return;
    kyVec3d screen;
    kyCamera_Project(camera, &centre, &screen);
    // Screen pixels per bitmap texel. With a camera scale of 320, a depth of 160 and a polygon
    // scale of 0.5 this is 1, so a bitmap 64 wide gets a halfWidth of 32.
    const float scale = kyCamera_GetScale(camera) / depth * a_Poly->Scale;
    const float halfWidth = static_cast<float>(kyBitmap_Width(a_Poly->Bitmap)) * scale * 0.5f;
    const float halfHeight = static_cast<float>(kyBitmap_Height(a_Poly->Bitmap)) * scale * 0.5f;
    float left = screen.X - halfWidth, right = screen.X + halfWidth;
    float top = screen.Y - halfHeight, bottom = screen.Y + halfHeight;
    float u0 = first.U, u1 = first.U + 1.0f, v0 = first.V, v1 = first.V + 1.0f;
    kyRect rect;
    kyCamera_GetRect(camera, &rect);
    // Cutting to the camera's rectangle takes the place of the frustum clip, since these corners
    // are already in screen space. The texture coordinates move along, so the picture is cropped
    // and not squeezed.
    if (!CutSpan(&left, &right, &u0, &u1, static_cast<float>(rect.Left), static_cast<float>(rect.Right)) ||
        !CutSpan(&top, &bottom, &v0, &v1, static_cast<float>(rect.Top), static_cast<float>(rect.Bottom)))
        return;
    // All four corners take the depth of the centre, which keeps the square parallel to the
    // screen.
    const float z = screen.Z;
    const kyTLVertex corners[4] = {
        {left, top, z, u0, v0, first.R, first.G, first.B, first.A},
        {right, top, z, u1, v0, first.R, first.G, first.B, first.A},
        {right, bottom, z, u1, v1, first.R, first.G, first.B, first.A},
        {left, bottom, z, u0, v1, first.R, first.G, first.B, first.A},
    };
    a_Context.View->Driver->RenderMiscTexturePoly(corners, 4, texture, kyUser_TextureDriverFlags(a_Poly));
}

// In a mirror view a sprite is a world-space square across the mirrored camera's left and
// up directions, drawn as a textured polygon.
void DrawMirrorSprite(const Context& a_Context, const kyUserPoly* a_Poly)
{
    if (!a_Poly->Bitmap)
        return;
    const kyXForm3d* placement = kyCamera_GetWorldXForm(a_Context.View->Camera);
    kyVec3d left, up;
    kyXForm3d_GetLeft(placement, &left);
    kyXForm3d_GetUp(placement, &up);
    // Both directions are scaled in place to half the sprite's size in world units: a bitmap 64
    // wide at scale 0.5 reaches 16 units to each side.
    kyVec3d_Scale(&left, static_cast<float>(kyBitmap_Width(a_Poly->Bitmap)) * a_Poly->Scale * 0.5f, &left);
    kyVec3d_Scale(&up, static_cast<float>(kyBitmap_Height(a_Poly->Bitmap)) * a_Poly->Scale * 0.5f, &up);
    const kyLVertex& first = a_Poly->Verts[0];
    // The two tables run in step. Corner 0 lies up and against left, that is to the camera's
    // right, and takes texel (0, 0); U then grows towards left and V downwards.
    const float sides[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}; // along left, along up
    const float texels[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    kyLVertex square[4];
    for (int i = 0; i < 4; ++i)
    {
        // The copy brings the colour and alpha along and puts the corner at the first vertex,
        // which the offsets then make the centre of the square.
        square[i] = first;
        square[i].X += sides[i][0] * left.X + sides[i][1] * up.X;
        square[i].Y += sides[i][0] * left.Y + sides[i][1] * up.Y;
        square[i].Z += sides[i][0] * left.Z + sides[i][1] * up.Z;
        square[i].U = texels[i][0];
        square[i].V = texels[i][1];
    }
    DrawTextured(a_Context, a_Poly, square, 4);
}

void Draw(kyUserPoly* a_Poly, void* a_Context)
{
    const Context& context = *static_cast<const Context*>(a_Context);
    // Counted before the type is looked at, so polygons that are clipped away or have an unknown
    // type count as well.
    ++context.View->World->RenderStats.UserPolys;
    switch (a_Poly->Type)
    {
    case KY_USERPOLY_TEXTURED:
        DrawTextured(context, a_Poly, a_Poly->Verts, a_Poly->NumVerts);
        break;
    case KY_USERPOLY_GOURAUD:
        DrawGouraud(context, a_Poly);
        break;
    case KY_USERPOLY_SPRITE:
        if (context.View->Depth == 0)
            DrawSprite(context, a_Poly);
        else
            DrawMirrorSprite(context, a_Poly);
        break;
    default:
        break;
    }
}
} // namespace

void kyUserRender_DrawLeaf(const kyRender_View* a_View, const kyFrustum* a_WorldFrustum, kyUserPoly* a_Polys)
{
    // Lives on the stack and is passed by address, so it is valid only for the length of the walk.
    Context context = {a_View, a_WorldFrustum};
    kyUser_WalkLeaf(a_View->Engine, a_View->Camera, a_Polys, Draw, &context);
}
