// The screen triangle clipper. A triangle is cut against the near depth and the four
// sides of the rectangle in turn; each cut leaves one or two triangles that go on to the
// next edge with the winding of the triangle they came from.
#include "Actor/kyTriClip.h"

#include "Bitmap/kyBitmap.h"
#include "Engine/kyEngine.h"

namespace
{
enum Edge
{
    EDGE_NEAR,
    EDGE_LEFT,
    EDGE_RIGHT,
    EDGE_TOP,
    EDGE_BOTTOM,
    EDGE_COUNT,
};

struct ClipState
{
    float Left, Right, Top, Bottom;
    float Near;
    kyDriverTable* Driver;
    kyDriver_THandle Texture; // of the current bitmap; null draws Gouraud-shaded
};

ClipState MODULE_State = {};

bool Outside(Edge a_Edge, const kyTLVertex& a_V)
{
    switch (a_Edge)
    {
    case EDGE_NEAR:
        return a_V.Z < MODULE_State.Near;
    case EDGE_LEFT:
        return a_V.X < MODULE_State.Left;
    case EDGE_RIGHT:
        return a_V.X > MODULE_State.Right;
    case EDGE_TOP:
        return a_V.Y < MODULE_State.Top;
    default:
        return a_V.Y > MODULE_State.Bottom;
    }
}

// The colour, alpha and texture coordinates at T, with T the screen-space weight of a_A:
// each end weighted by its share of 1/Z so that they stay perspective-correct.
void InterpolateAttributes(const kyTLVertex& a_A, const kyTLVertex& a_B, float a_T, kyTLVertex* a_Out)
{
    const float wa = a_T * (a_Out->Z / a_A.Z);
    const float wb = (1.0f - a_T) * (a_Out->Z / a_B.Z);
    a_Out->U = wa * a_A.U + wb * a_B.U;
    a_Out->V = wa * a_A.V + wb * a_B.V;
    a_Out->R = wa * a_A.R + wb * a_B.R;
    a_Out->G = wa * a_A.G + wb * a_B.G;
    a_Out->B = wa * a_A.B + wb * a_B.B;
    a_Out->A = wa * a_A.A + wb * a_B.A;
}

// The point where the segment a_A..a_B crosses the edge; exactly one end lies outside.
kyTLVertex Intersect(Edge a_Edge, const kyTLVertex& a_A, const kyTLVertex& a_B)
{
    kyTLVertex out;
    const float invA = 1.0f / a_A.Z;
    const float invB = 1.0f / a_B.Z;
    float t;
    if (a_Edge == EDGE_NEAR)
    {
        // 1/Z runs linearly across the screen.
        t = (1.0f / MODULE_State.Near - invB) / (invA - invB);
        out.X = a_B.X + t * (a_A.X - a_B.X);
        out.Y = a_B.Y + t * (a_A.Y - a_B.Y);
        out.Z = MODULE_State.Near;
    }
    else
    {
        if (a_Edge == EDGE_LEFT || a_Edge == EDGE_RIGHT)
        {
            out.X = a_Edge == EDGE_LEFT ? MODULE_State.Left : MODULE_State.Right;
            t = (out.X - a_B.X) / (a_A.X - a_B.X);
            out.Y = a_B.Y + t * (a_A.Y - a_B.Y);
        }
        else
        {
            out.Y = a_Edge == EDGE_TOP ? MODULE_State.Top : MODULE_State.Bottom;
            t = (out.Y - a_B.Y) / (a_A.Y - a_B.Y);
            out.X = a_B.X + t * (a_A.X - a_B.X);
        }
        out.Z = 1.0f / (invB + t * (invA - invB));
    }
    InterpolateAttributes(a_A, a_B, t, &out);
    return out;
}

bool Draw(const kyTLVertex* a_Triangle)
{
    if (MODULE_State.Texture)
        return MODULE_State.Driver->RenderMiscTexturePoly(a_Triangle, 3, MODULE_State.Texture, 0);
    return MODULE_State.Driver->RenderGouraudPoly(a_Triangle, 3, 0);
}

bool ClipFrom(int a_Edge, const kyTLVertex& a_V0, const kyTLVertex& a_V1, const kyTLVertex& a_V2)
{
    if (a_Edge == EDGE_COUNT)
    {
        const kyTLVertex triangle[3] = {a_V0, a_V1, a_V2};
        return Draw(triangle);
    }
    const Edge edge = static_cast<Edge>(a_Edge);
    const kyTLVertex* v[3] = {&a_V0, &a_V1, &a_V2};
    const bool out[3] = {Outside(edge, a_V0), Outside(edge, a_V1), Outside(edge, a_V2)};
    const int outside = out[0] + out[1] + out[2];
    if (outside == 0)
        return ClipFrom(a_Edge + 1, a_V0, a_V1, a_V2);
    if (outside == 3)
        return true;

    // Turn the corners so that the odd one (the only one outside, or the only one inside)
    // comes first; the cyclic order, and with it the winding, stays.
    const bool oddIsOutside = outside == 1;
    int first = 0;
    while (out[first] != oddIsOutside)
        ++first;
    const kyTLVertex& a = *v[first];
    const kyTLVertex& b = *v[(first + 1) % 3];
    const kyTLVertex& c = *v[(first + 2) % 3];
    const kyTLVertex ab = Intersect(edge, a, b);
    const kyTLVertex ca = Intersect(edge, a, c);
    if (!oddIsOutside)
        return ClipFrom(a_Edge + 1, a, ab, ca);
    // The inside part ab, b, c, ca as two triangles.
    const bool firstDrawn = ClipFrom(a_Edge + 1, ab, b, c);
    return ClipFrom(a_Edge + 1, ab, c, ca) && firstDrawn;
}
} // namespace

void kyClip_SetRect(kyEngine* a_Engine, float a_Left, float a_Right, float a_Top, float a_Bottom,
                    float a_Near)
{
    MODULE_State.Left = a_Left;
    MODULE_State.Right = a_Right;
    MODULE_State.Top = a_Top;
    MODULE_State.Bottom = a_Bottom;
    MODULE_State.Near = a_Near;
    MODULE_State.Driver = a_Engine ? kyEngine_GetDriver(a_Engine) : nullptr;
}

void kyClip_SetTexture(kyBitmap* a_Bitmap)
{
    MODULE_State.Texture = a_Bitmap ? kyBitmap_GetDriverHandle(a_Bitmap) : nullptr;
}

bool kyClip_ClipAndDrawTriangle(const kyTLVertex* a_V0, const kyTLVertex* a_V1, const kyTLVertex* a_V2)
{
    if (!MODULE_State.Driver)
        return false;
    return ClipFrom(EDGE_NEAR, *a_V0, *a_V1, *a_V2);
}

void kyClip_Reset()
{
    MODULE_State = {};
}
