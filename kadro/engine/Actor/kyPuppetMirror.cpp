// Drawing a puppet in a mirror view: the world triangles that face the camera are clipped
// against the planes of the mirror's frustum that the actor's box crosses, then projected.
#include "Actor/kyBodyInst.h"
#include "Actor/kyPose.h"
#include "Actor/kyPuppetRecord.h"
#include "Camera/kyCamera.h"
#include "Camera/kyFrustum.h"
#include "Engine/kyEngine.h"
#include "World/kyTrace.h"

#include <cstdint>
#include <utility>

namespace
{
// A triangle gains at most one point per plane it is clipped against.
constexpr int MODULE_MaxPoints = 3 + KY_FRUSTUM_MAX_PLANES;

// The planes the box crosses, one bit each; false when the box lies wholly behind one.
bool PlanesToClip(const kyFrustum& a_Frustum, const kyExtBox& a_Box, uint32_t* a_Mask)
{
    *a_Mask = 0;
    for (int i = 0; i < a_Frustum.NumPlanes; ++i)
    {
        // Works on a copy, so the type set for this test does not reach the caller's frustum.
        kyPlane plane = a_Frustum.Planes[i];
        plane.Type = KY_PLANE_ANY;
        const int sides = kyTrace_BoxOnPlaneSide(&a_Box.Min, &a_Box.Max, &plane);
        // What is visible lies in front of all planes, so being behind a single one settles it.
        if (sides == KY_TRACE_BACK)
            return false;
        // A box wholly in front needs no clipping by that plane. If only planes 0 and 2 cross the
        // box, the mask is 5.
        if (sides != KY_TRACE_FRONT)
            *a_Mask |= 1u << i;
    }
    return true;
}

// Points and attributes are parallel arrays: index i in both describes the same corner.
struct Polygon
{
    kyVec3d Points[MODULE_MaxPoints];
    kyClipAttributes Attributes[MODULE_MaxPoints];
};

// Clips a_Polygon (a_Count points) against the masked planes, swapping it with
// a_Scratch; the points left end up in *a_Result. False when fewer than three remain.
bool ClipToPlanes(const kyFrustum& a_Frustum, uint32_t a_Mask, Polygon* a_Polygon, Polygon* a_Scratch,
                  Polygon** a_Result, int* a_Count)
{
    // The two buffers change roles after each clip, so the result is in a_Scratch after one plane
    // and back in a_Polygon after two. With an empty mask the input comes back as it was.
    Polygon* in = a_Polygon;
    Polygon* out = a_Scratch;
    for (int i = 0; i < a_Frustum.NumPlanes; ++i)
    {
        if (!(a_Mask & (1u << i)))
            continue;
        if (!kyFrustum_ClipToPlaneUVRGBA(&a_Frustum.Planes[i], in->Points, out->Points, in->Attributes,
                                         out->Attributes, *a_Count, a_Count))
            return false;
        std::swap(in, out);
    }
    *a_Result = in;
    return true;
}

// Takes the normal from the two edges that meet at corner 1 and compares the camera's distance
// along it with the triangle's own. A triangle seen exactly edge-on gives 0 and does not face the
// camera.
bool FacesCamera(const kyVec3d* a_Corners, const kyVec3d& a_Pov)
{
    kyVec3d toFirst;
    kyVec3d toLast;
    kyVec3d normal;
    kyVec3d_Subtract(&a_Corners[2], &a_Corners[1], &toLast);
    kyVec3d_Subtract(&a_Corners[0], &a_Corners[1], &toFirst);
    kyVec3d_CrossProduct(&toLast, &toFirst, &normal);
    kyVec3d_Normalize(&normal);
    return kyVec3d_DotProduct(&normal, &a_Pov) - kyVec3d_DotProduct(&normal, &a_Corners[0]) > 0.0f;
}

void DrawTriangles(const kyPuppet* a_Puppet, const kyBodyGeometry& a_Geometry, kyEngine* a_Engine,
                   const kyCamera* a_Camera, const kyFrustum& a_Frustum, uint32_t a_Mask)
{
    const kyVec3d& pov = *kyCamera_GetPov(a_Camera);
    const kyPuppet_Material* material = kyPuppet_FirstMaterial(a_Puppet);
    const kyBodyInstVertex* skin = a_Geometry.SkinVertices;
    Polygon polygon;
    Polygon scratch;
    for (int t = 0; t < a_Geometry.FaceListSize; ++t)
    {
        // Value 1 names the material; from value 2 on, each corner has a vertex index followed by
        // a normal index, so corner 1 reads values 4 and 5.
        const int16_t* face = &a_Geometry.FaceList[t * KY_BODYINST_FACE_VALUES];
        for (int c = 0; c < 3; ++c)
        {
            const kyBodyInstVertex& corner = skin[face[2 + 2 * c]];
            polygon.Points[c] = {corner.X, corner.Y, corner.Z};
        }
        // Only positions are filled in so far, which spares triangles facing away the lighting and
        // clipping.
        if (!FacesCamera(polygon.Points, pov))
            continue;
        // Must come before the corners are lit, because kyPuppet_LightVertex multiplies by the
        // current material's colour.
        material = kyPuppet_TriangleMaterial(a_Puppet, face[1], material);
        for (int c = 0; c < 3; ++c)
        {
            const kyBodyInstVertex& corner = skin[face[2 + 2 * c]];
            const kyPuppet_Color lit = kyPuppet_LightVertex(face[3 + 2 * c], corner.BoneIndex);
            polygon.Attributes[c] = {corner.U, corner.V, lit.R, lit.G, lit.B, a_Puppet->Alpha};
        }
        Polygon* clipped = nullptr;
        // Reset for each triangle, because the clipper overwrites it with the number of points
        // left.
        int count = 3;
        if (!ClipToPlanes(a_Frustum, a_Mask, &polygon, &scratch, &clipped, &count))
            continue;
        // Clipping is done in world space, where the frustum's planes are, so only the surviving
        // points are moved into camera space and projected.
        kyVec3d view[MODULE_MaxPoints];
        for (int i = 0; i < count; ++i)
            kyCamera_Transform(a_Camera, &clipped->Points[i], &view[i]);
        kyTLVertex vertices[MODULE_MaxPoints];
        kyFrustum_ProjectUVRGBA(view, clipped->Attributes, vertices, count, a_Camera);
        kyEngine_RenderPoly(a_Engine, vertices, count, kyPuppet_MaterialBitmap(material), 0);
    }
}
} // namespace

bool kyPuppet_RenderThroughFrustum(kyPuppet* a_Puppet, kyPose* a_Pose, const kyExtBox* a_Box,
                                   kyEngine* a_Engine, kyWorld* a_World, kyCamera* a_Camera,
                                   const kyFrustum* a_Frustum)
{
    // The box test comes before the geometry is asked for, so a puppet outside the mirror's view
    // costs no skinning, and it counts as a success.
    uint32_t mask = 0;
    if (!PlanesToClip(*a_Frustum, *a_Box, &mask))
        return true;
    kyVec3d scale;
    kyPose_GetScale(a_Pose, &scale);
    const kyBodyGeometry* geometry = kyBodyInst_GetGeometry(a_Puppet->BodyInstance, &scale,
                                                            kyPose_GetAllJointTransforms(a_Pose), 0, nullptr);
    if (!geometry)
    {
        KY_PUPPET_ERROR("kyPuppet_RenderThroughFrustum: no geometry for the pose");
        return false;
    }
    // Needs the geometry first, because the lighting context keeps a pointer to its normals, which
    // DrawTriangles then uses through kyPuppet_LightVertex.
    if (!kyPuppet_SetUpLighting(a_Puppet, a_Pose, a_World, geometry))
        return false;
    DrawTriangles(a_Puppet, *geometry, a_Engine, a_Camera, *a_Frustum, mask);
    return true;
}
