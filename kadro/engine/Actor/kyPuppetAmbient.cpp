// The ambient light of puppets: the light-map texel of the floor below the reference
// point, or the puppet's own ambient colour.
#include "Actor/kyPuppetRecord.h"
#include "World/kyBSPRecord.h"
#include "World/kyCollision.h"
#include "World/kyLight.h"
#include "World/kySurface.h"
#include "World/kyTrace.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <algorithm>

namespace
{
// How far below a point the floor is looked for, how far a face's box is grown to hold
// the point hit, and the brightest ambient a floor gives.
constexpr float MODULE_FloorDepth = 30000.0f;
constexpr float MODULE_FaceBoxMargin = 20.0f;
constexpr float MODULE_MaxFloorAmbient = 0.3f;

// The first face of the node hit whose grown box holds a_Impact and whose lightmap has a
// texel there; false when there is none.
bool SampleFloor(kyWorld* a_World, int32_t a_Node, const kyVec3d& a_Impact, float a_Ambient[3])
{
    int surfaceCount = 0;
    kySurface* surfaces = kyWorld_GetSurfaces(a_World, &surfaceCount);
    const KBSP_Node& node = a_World->BSP->Nodes[a_Node];
    if (!surfaces || node.NumFaces <= 0 || node.FirstFace < 0 ||
        node.FirstFace + node.NumFaces > surfaceCount)
        return false;
    if (!(surfaces[node.FirstFace].Flags & KY_SURFACE_LIGHTMAP))
    {
        a_Ambient[0] = a_Ambient[1] = a_Ambient[2] = 0.0f;
        return true;
    }
    kyWorld* currentWorld = kyWorld_GetCurrentWorld();
    kyBSP* currentBSP = kyWorld_GetCurrentBSP();
    kyWorld_SetCurrentWorld(a_World);
    kyWorld_SetCurrentBSP(a_World->BSP);
    bool found = false;
    for (int i = node.FirstFace; i < node.FirstFace + node.NumFaces && !found; ++i)
    {
        kySurface& surface = surfaces[i];
        const kyVec3d& min = surface.Mins;
        const kyVec3d& max = surface.Maxs;
        const float m = MODULE_FaceBoxMargin;
        if (a_Impact.X < min.X - m || a_Impact.Y < min.Y - m || a_Impact.Z < min.Z - m ||
            a_Impact.X > max.X + m || a_Impact.Y > max.Y + m || a_Impact.Z > max.Z + m)
            continue;
        kyLight_SetupLightmap(&surface.LInfo, nullptr);
        kyRGBA texel;
        if (!kyLight_SampleLightmap(&surface, &a_Impact, &texel))
            continue;
        a_Ambient[0] = std::min(texel.R / 255.0f, MODULE_MaxFloorAmbient);
        a_Ambient[1] = std::min(texel.G / 255.0f, MODULE_MaxFloorAmbient);
        a_Ambient[2] = std::min(texel.B / 255.0f, MODULE_MaxFloorAmbient);
        found = true;
    }
    kyWorld_SetCurrentWorld(currentWorld);
    kyWorld_SetCurrentBSP(currentBSP);
    return found;
}

bool AmbientFromFloor(kyWorld* a_World, const kyVec3d& a_Point, float a_Ambient[3])
{
    const kyVec3d noSize = {0.0f, 0.0f, 0.0f};
    kyContents contents;
    if (kyTrace_GetContents(a_World, &a_Point, &noSize, &noSize, KY_COLLIDE_MODELS, 0, nullptr, nullptr,
                            &contents) &&
        (contents.Contents & KY_CONTENTS_SOLID_MASK))
        return false;
    const kyVec3d below = {a_Point.X, a_Point.Y - MODULE_FloorDepth, a_Point.Z};
    kyVec3d impact;
    int32_t node = -1, plane = -1, side = 0;
    if (!kyTrace_RayFindNode(a_World, &a_Point, &below, KY_CONTENTS_SOLID_MASK, &impact, &node, &plane,
                             &side) ||
        node < 0 || node >= a_World->BSP->NumNodes)
        return false;
    return SampleFloor(a_World, node, impact, a_Ambient);
}
} // namespace

void kyPuppet_GetAmbientLight(const kyPuppet* a_Puppet, kyWorld* a_World, const kyVec3d* a_Point,
                              float a_Ambient[3])
{
    if (a_Puppet->UseAmbientLightFromFloor && a_World->BSP && AmbientFromFloor(a_World, *a_Point, a_Ambient))
        return;
    std::copy(a_Puppet->AmbientLightColor, a_Puppet->AmbientLightColor + 3, a_Ambient);
}
