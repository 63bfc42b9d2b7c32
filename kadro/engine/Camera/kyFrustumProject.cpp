/*
 * Turns clipped world points into screen vertices, projecting each one through the camera and
 * copying the attributes that the variant carries. The two variants without alpha pick their
 * projection from the lighting render flag, while the alpha variant uses the clamped one
 * regardless. Vertex fields outside a variant's set are left as the caller had them.
 */
#include "Camera/kyCamera.h"
#include "Camera/kyFrustum.h"
#include "Engine/kyEngine.h"

namespace
{
using ProjectFn = void (*)(const kyCamera*, const kyVec3d*, kyVec3d*);

// Vertex lighting needs the true position of points behind the eye.
ProjectFn ProjectionForLighting()
{
    return kyEngine_TestRenderFlags(KY_RENDERFLAG_RGBLIGHTING) ? kyCamera_ProjectUnclamped
                                                               : kyCamera_ProjectClamped;
}

void SetScreen(kyTLVertex& a_Vertex, const kyVec3d& a_Screen)
{
    a_Vertex.X = a_Screen.X;
    a_Vertex.Y = a_Screen.Y;
    a_Vertex.Z = a_Screen.Z;
}
} // namespace

void kyFrustum_ProjectUVRGB(const kyVec3d* a_Points, const kyClipAttributes* a_Attributes,
                            kyTLVertex* a_Vertices, int a_Count, const kyCamera* a_Camera)
{
    // Chosen once before the loop, so all points of one polygon go through the same projection.
    const ProjectFn project = ProjectionForLighting();
    for (int i = 0; i < a_Count; ++i)
    {
        kyVec3d screen;
        project(a_Camera, &a_Points[i], &screen);
        SetScreen(a_Vertices[i], screen);
        const kyClipAttributes& in = a_Attributes[i];
        a_Vertices[i].U = in.U;
        a_Vertices[i].V = in.V;
        a_Vertices[i].R = in.R;
        a_Vertices[i].G = in.G;
        a_Vertices[i].B = in.B;
    }
}

void kyFrustum_ProjectUV(const kyVec3d* a_Points, const kyClipAttributes* a_Attributes,
                         kyTLVertex* a_Vertices, int a_Count, const kyCamera* a_Camera)
{
    const ProjectFn project = ProjectionForLighting();
    for (int i = 0; i < a_Count; ++i)
    {
        kyVec3d screen;
        project(a_Camera, &a_Points[i], &screen);
        SetScreen(a_Vertices[i], screen);
        // Colour and alpha are not touched, so a caller that needs them must fill them itself.
        a_Vertices[i].U = a_Attributes[i].U;
        a_Vertices[i].V = a_Attributes[i].V;
    }
}

void kyFrustum_ProjectUVRGBA(const kyVec3d* a_Points, const kyClipAttributes* a_Attributes,
                             kyTLVertex* a_Vertices, int a_Count, const kyCamera* a_Camera)
{
    for (int i = 0; i < a_Count; ++i)
    {
        kyVec3d screen;
        kyCamera_ProjectClamped(a_Camera, &a_Points[i], &screen);
        SetScreen(a_Vertices[i], screen);
        const kyClipAttributes& in = a_Attributes[i];
        // The right side is built completely before the assignment, so the position just stored by
        // SetScreen survives. The values must follow the field order of kyTLVertex.
        a_Vertices[i] = {
            a_Vertices[i].X, a_Vertices[i].Y, a_Vertices[i].Z, in.U, in.V, in.R, in.G, in.B, in.A};
    }
}
