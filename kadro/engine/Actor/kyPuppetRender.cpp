// Drawing a puppet in the main view: the actor is rejected as early as possible (its cull
// box, then the screen box of its skin), lit once per draw, and its front-facing
// triangles go to the driver, through the screen clipper when the skin reaches an edge.
#include "Actor/kyBodyInst.h"
#include "Actor/kyPose.h"
#include "Actor/kyPuppetRecord.h"
#include "Actor/kyTriClip.h"
#include "Camera/kyCamera.h"
#include "Engine/kyEngine.h"

#include <algorithm>

namespace
{
// The nearest screen depth drawn.
constexpr float MODULE_Near = 1.0f;
constexpr float MODULE_Unbounded = 9.9e10f;

struct ScreenRect
{
    float Left, Right, Top, Bottom;
};

// True when the box a_Min..a_Max (screen X, Y and depth) lies wholly outside the rectangle
// or wholly nearer than the near depth.
bool Outside(const ScreenRect& a_Rect, const kyVec3d& a_Min, const kyVec3d& a_Max)
{
    return a_Max.X < a_Rect.Left || a_Min.X > a_Rect.Right || a_Max.Y < a_Rect.Top ||
           a_Min.Y > a_Rect.Bottom || a_Max.Z < MODULE_Near;
}

// The same for a skin: points behind the eye lie mirrored on the screen, so that the screen
// box says nothing about what the near cut leaves of a skin that reaches behind it.
bool SkinOutside(const ScreenRect& a_Rect, const kyVec3d& a_Min, const kyVec3d& a_Max)
{
    if (a_Min.Z <= 0.0f)
        return a_Max.Z < MODULE_Near;
    return Outside(a_Rect, a_Min, a_Max);
}

// True when the world box, seen through the camera, lies wholly outside its view.
bool CulledByBox(const kyCamera* a_Camera, const ScreenRect& a_Rect, const kyExtBox& a_Box)
{
    kyVec3d min = {MODULE_Unbounded, MODULE_Unbounded, MODULE_Unbounded};
    kyVec3d max = {-MODULE_Unbounded, -MODULE_Unbounded, -MODULE_Unbounded};
    for (int corner = 0; corner < 8; ++corner)
    {
        const kyVec3d world = {(corner & 1) ? a_Box.Max.X : a_Box.Min.X,
                               (corner & 2) ? a_Box.Max.Y : a_Box.Min.Y,
                               (corner & 4) ? a_Box.Max.Z : a_Box.Min.Z};
        kyVec3d view;
        kyVec3d screen;
        kyCamera_Transform(a_Camera, &world, &view);
        kyCamera_Project(a_Camera, &view, &screen);
        min = {std::min(min.X, screen.X), std::min(min.Y, screen.Y), std::min(min.Z, screen.Z)};
        max = {std::max(max.X, screen.X), std::max(max.Y, screen.Y), std::max(max.Z, screen.Z)};
    }
    if (Outside(a_Rect, min, max))
        return true;
    bool farClip = false;
    float farDist = 0.0f;
    kyCamera_GetFarClipPlane(a_Camera, &farClip, &farDist);
    return farClip && min.Z > farDist;
}

// True when the box reaches or crosses an edge of the rectangle or the near depth.
bool NeedsClipping(const ScreenRect& a_Rect, const kyVec3d& a_Min, const kyVec3d& a_Max)
{
    return a_Min.X <= a_Rect.Left || a_Max.X >= a_Rect.Right || a_Min.Y <= a_Rect.Top ||
           a_Max.Y >= a_Rect.Bottom || a_Min.Z <= MODULE_Near;
}

// Screen triangles facing away from the camera wind clockwise on the screen. Each corner
// behind the eye, mirrored through the centre, turns the winding round once more.
bool FacesAway(const kyBodyInstVertex& a_A, const kyBodyInstVertex& a_B, const kyBodyInstVertex& a_C)
{
    const float winding = (a_B.X - a_A.X) * (a_C.Y - a_A.Y) - (a_B.Y - a_A.Y) * (a_C.X - a_A.X);
    const bool mirrored = ((a_A.Z < 0.0f) != (a_B.Z < 0.0f)) != (a_C.Z < 0.0f);
    return mirrored ? winding < 0.0f : winding > 0.0f;
}

void DrawTriangles(const kyPuppet* a_Puppet, const kyBodyGeometry& a_Geometry, kyEngine* a_Engine,
                   bool a_Clip)
{
    kyEngine_FrameCounters* counters = kyEngine_GetFrameCounters(a_Engine);
    const bool draw = kyEngine_TestRenderFlags(KY_RENDERFLAG_ACTORS) != 0;
    const kyPuppet_Material* material = kyPuppet_FirstMaterial(a_Puppet);
    kyClip_SetTexture(kyPuppet_MaterialBitmap(material));
    const kyBodyInstVertex* skin = a_Geometry.SkinVertices;
    for (int t = 0; t < a_Geometry.FaceListSize; ++t)
    {
        const int16_t* face = &a_Geometry.FaceList[t * KY_BODYINST_FACE_VALUES];
        const kyBodyInstVertex* corners[3] = {&skin[face[2]], &skin[face[4]], &skin[face[6]]};
        if (FacesAway(*corners[0], *corners[1], *corners[2]))
            continue;
        const kyPuppet_Material* named = kyPuppet_TriangleMaterial(a_Puppet, face[1], material);
        if (named != material)
        {
            material = named;
            kyClip_SetTexture(kyPuppet_MaterialBitmap(material));
        }
        kyTLVertex vertices[3];
        for (int c = 0; c < 3; ++c)
        {
            const kyBodyInstVertex& corner = *corners[c];
            const kyPuppet_Color lit = kyPuppet_LightVertex(face[3 + 2 * c], corner.BoneIndex);
            const float alpha = a_Puppet->Alpha;
            vertices[c] = {corner.X, corner.Y, corner.Z, corner.U, corner.V, lit.R, lit.G, lit.B, alpha};
        }
        ++counters->ActorPolys;
        if (!draw)
            continue;
        if (a_Clip)
            kyClip_ClipAndDrawTriangle(&vertices[0], &vertices[1], &vertices[2]);
        else
            kyEngine_RenderPoly(a_Engine, vertices, 3, kyPuppet_MaterialBitmap(material), 0);
    }
}
} // namespace

bool kyPuppet_Render(kyPuppet* a_Puppet, kyPose* a_Pose, kyEngine* a_Engine, kyWorld* a_World,
                     kyCamera* a_Camera, const kyExtBox* a_CullBox)
{
    kyRect rect;
    kyCamera_GetRect(a_Camera, &rect);
    const ScreenRect screen = {float(rect.Left), float(rect.Right), float(rect.Top), float(rect.Bottom)};
    if (a_CullBox && CulledByBox(a_Camera, screen, *a_CullBox))
        return true;
    kyClip_SetRect(a_Engine, screen.Left, screen.Right, screen.Top, screen.Bottom, MODULE_Near);
    ++kyEngine_GetFrameCounters(a_Engine)->Actors;

    kyVec3d scale;
    kyPose_GetScale(a_Pose, &scale);
    const kyBodyGeometry* geometry = kyBodyInst_GetGeometry(
        a_Puppet->BodyInstance, &scale, kyPose_GetAllJointTransforms(a_Pose), 0, a_Camera);
    if (!geometry)
    {
        KY_PUPPET_ERROR("kyPuppet_Render: no geometry for the pose");
        return false;
    }
    if (SkinOutside(screen, geometry->Mins, geometry->Maxs))
        return true;
    if (!kyPuppet_SetUpLighting(a_Puppet, a_Pose, a_World, geometry))
        return false;
    DrawTriangles(a_Puppet, *geometry, a_Engine, NeedsClipping(screen, geometry->Mins, geometry->Maxs));
    return true;
}
