// Lighting of puppets: the dynamic lights gathered at the reference bone (or at every
// joint), the ambient light from the floor's lightmap, a fill light, and the per-vertex
// sum of them under the current material's colour.
#include "Actor/kyBodyInst.h"
#include "Actor/kyPose.h"
#include "Actor/kyPuppetRecord.h"
#include "Actor/kyXFArray.h"
#include "Engine/kyRam.h"
#include "World/kyBSPRecord.h"
#include "World/kyCollision.h"
#include "World/kyLight.h"
#include "World/kySurface.h"
#include "World/kyTrace.h"
#include "World/kyWorld.h"
#include "World/kyWorldRecord.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
// How far below a point the floor is looked for, how far a face's box is grown to hold
// the point hit, and the brightest ambient a floor gives.
constexpr float MODULE_FloorDepth = 30000.0f;
constexpr float MODULE_FaceBoxMargin = 20.0f;
constexpr float MODULE_MaxFloorAmbient = 0.3f;

// The light one normal of the geometry gets, before the material's colour.
struct NormalLight
{
    float Light[3];
    int32_t Draw; // the draw that worked it out
    int32_t Bone; // whose lights it took
};

// What one draw lights its vertices with.
struct LightingContext
{
    float Ambient[3];
    bool UseFillLight;
    kyVec3d FillLightNormal;
    float FillLightColor[3];
    float Material[3];
    bool PerBone;
    kyPuppet_LightList Lights; // without per-bone lighting
    const kyVec3d* Normals;
    int32_t Draw;
};

LightingContext MODULE_Context = {};

// The light of each normal worked out in this draw; shared like the bone-lighting cache.
// Without room for a geometry's normals every corner is lit on its own.
NormalLight* MODULE_NormalLights = nullptr;
int MODULE_NormalLightsCapacity = 0;

// The lights gathered at each joint while drawing with per-bone lighting; shared by every
// puppet, grown to the most joints drawn, freed with the last puppet.
kyPuppet_LightList* MODULE_BoneLights = nullptr;
int MODULE_BoneLightsCapacity = 0;
int MODULE_LivePuppets = 0;

void FreeCaches()
{
    kyRam_Free(MODULE_BoneLights);
    MODULE_BoneLights = nullptr;
    MODULE_BoneLightsCapacity = 0;
    kyRam_Free(MODULE_NormalLights);
    MODULE_NormalLights = nullptr;
    MODULE_NormalLightsCapacity = 0;
}

// Room to keep the light of a_Normals normals, entries of earlier draws left stale.
void GrowNormalLights(int a_Normals)
{
    if (a_Normals <= MODULE_NormalLightsCapacity)
        return;
    void* grown = kyRam_Realloc(MODULE_NormalLights, sizeof(NormalLight) * size_t(a_Normals));
    if (!grown)
        return;
    MODULE_NormalLights = static_cast<NormalLight*>(grown);
    for (int i = MODULE_NormalLightsCapacity; i < a_Normals; ++i)
        MODULE_NormalLights[i].Draw = 0;
    MODULE_NormalLightsCapacity = a_Normals;
}

// The ambient, fill and dynamic light reaching a normal whose vertex lies on a_Bone.
void LightNormal(const kyVec3d& a_Normal, int a_Bone, float a_Light[3])
{
    const LightingContext& context = MODULE_Context;
    a_Light[0] = context.Ambient[0];
    a_Light[1] = context.Ambient[1];
    a_Light[2] = context.Ambient[2];
    if (context.UseFillLight)
    {
        const float facing = kyVec3d_DotProduct(&a_Normal, &context.FillLightNormal);
        if (facing > 0.0f)
            for (int c = 0; c < 3; ++c)
                a_Light[c] += context.FillLightColor[c] * facing;
    }
    const kyPuppet_LightList& lights = context.PerBone ? MODULE_BoneLights[a_Bone] : context.Lights;
    for (int i = 0; i < lights.Count; ++i)
    {
        const kyPuppet_LightEntry& entry = lights.Entries[i];
        const float facing = kyVec3d_DotProduct(&a_Normal, &entry.Direction);
        if (facing > 0.0f)
            for (int c = 0; c < 3; ++c)
                a_Light[c] += entry.Color[c] * facing;
    }
}

bool GrowBoneLights(int a_Joints)
{
    if (a_Joints <= MODULE_BoneLightsCapacity)
        return true;
    void* grown = kyRam_Realloc(MODULE_BoneLights, sizeof(kyPuppet_LightList) * size_t(a_Joints));
    if (!grown)
    {
        KY_PUPPET_ERROR("Failed to allocate space for bone lighting info cache");
        return false;
    }
    MODULE_BoneLights = static_cast<kyPuppet_LightList*>(grown);
    MODULE_BoneLightsCapacity = a_Joints;
    return true;
}

// Nearest first; lights at the same distance keep their slot order.
void SortByDistance(kyPuppet_LightList* a_List)
{
    kyPuppet_LightEntry* entries = a_List->Entries;
    for (int i = 1; i < a_List->Count; ++i)
    {
        const kyPuppet_LightEntry entry = entries[i];
        int j = i;
        for (; j > 0 && entries[j - 1].Distance > entry.Distance; --j)
            entries[j] = entries[j - 1];
        entries[j] = entry;
    }
}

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
    kyWorld* current = kyWorld_GetCurrentWorld();
    kyWorld_SetCurrentWorld(a_World);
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
    kyWorld_SetCurrentWorld(current);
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

void Copy3(const float a_From[3], float a_To[3])
{
    a_To[0] = a_From[0];
    a_To[1] = a_From[1];
    a_To[2] = a_From[2];
}
} // namespace

int kyPuppet_GatherLights(const kyPuppet* a_Puppet, kyWorld* a_World, const kyVec3d* a_Point,
                          kyPuppet_LightList* a_List)
{
    a_List->Count = 0;
    const kyLight* lights = kyWorld_GetLights(a_World);
    for (int i = 0; i < KY_LIGHT_MAX_DYNAMIC; ++i)
    {
        const kyLight& light = lights[i];
        if (!light.Active || light.Radius <= 0.0f)
            continue;
        kyVec3d toLight;
        kyVec3d_Subtract(&light.Pos, a_Point, &toLight);
        const float distanceSquared = kyVec3d_LengthSquared(&toLight);
        if (distanceSquared >= light.Radius * light.Radius)
            continue;
        kyPuppet_LightEntry& entry = a_List->Entries[a_List->Count++];
        entry = {toLight, {light.Color.R, light.Color.G, light.Color.B}, distanceSquared, light.Radius};
    }
    SortByDistance(a_List);
    a_List->Count = std::min(a_List->Count, std::max(a_Puppet->MaximumDynamicLightsToUse, 0));
    for (int i = 0; i < a_List->Count; ++i)
    {
        kyPuppet_LightEntry& entry = a_List->Entries[i];
        const float length = std::sqrt(entry.Distance);
        if (length > 0.0f)
            kyVec3d_Scale(&entry.Direction, 1.0f / length, &entry.Direction);
        // Nearer than one unit counts as one unit.
        entry.Distance = std::max(length, 1.0f);
        const float falloff = std::max(1.0f - entry.Distance / entry.Radius, 0.0f) / 255.0f;
        for (float& channel : entry.Color)
            channel *= falloff;
    }
    return a_List->Count;
}

void kyPuppet_GetAmbientLight(const kyPuppet* a_Puppet, kyWorld* a_World, const kyVec3d* a_Point,
                              float a_Ambient[3])
{
    if (a_Puppet->UseAmbientLightFromFloor && a_World->BSP && AmbientFromFloor(a_World, *a_Point, a_Ambient))
        return;
    Copy3(a_Puppet->AmbientLightColor, a_Ambient);
}

bool kyPuppet_SetUpLighting(const kyPuppet* a_Puppet, kyPose* a_Pose, kyWorld* a_World,
                            const kyBodyGeometry* a_Geometry)
{
    LightingContext& context = MODULE_Context;
    context.Normals = a_Geometry->Normals;
    GrowNormalLights(a_Geometry->NormalCount);
    // Draw numbers start at 1: entries of draw 0 belong to no draw.
    if (context.Draw == INT32_MAX)
    {
        context.Draw = 0;
        for (int i = 0; i < MODULE_NormalLightsCapacity; ++i)
            MODULE_NormalLights[i].Draw = 0;
    }
    ++context.Draw;
    kyXForm3d reference;
    kyPose_GetJointTransform(a_Pose, a_Puppet->LightReferenceBoneIndex, &reference);
    context.UseFillLight = a_Puppet->UseFillLight;
    context.FillLightNormal = a_Puppet->FillLightNormal;
    Copy3(a_Puppet->FillLightColor, context.FillLightColor);
    context.PerBone = a_Puppet->PerBoneLighting;
    context.Lights.Count = 0;
    if (a_Puppet->PerBoneLighting)
    {
        int joints = 0;
        kyXForm3d* transforms = kyXFArray_GetElements(kyPose_GetAllJointTransforms(a_Pose), &joints);
        if (!GrowBoneLights(joints))
            return false;
        for (int i = 0; i < joints; ++i)
        {
            if (a_Puppet->MaximumDynamicLightsToUse < 1)
                MODULE_BoneLights[i].Count = 0;
            else
                kyPuppet_GatherLights(a_Puppet, a_World, &transforms[i].Translation, &MODULE_BoneLights[i]);
        }
    }
    else if (a_Puppet->MaximumDynamicLightsToUse >= 1)
        kyPuppet_GatherLights(a_Puppet, a_World, &reference.Translation, &context.Lights);
    kyPuppet_GetAmbientLight(a_Puppet, a_World, &reference.Translation, context.Ambient);
    return true;
}

void kyPuppet_SetLightingMaterial(const kyPuppet_Material* a_Material)
{
    MODULE_Context.Material[0] = a_Material->Red;
    MODULE_Context.Material[1] = a_Material->Green;
    MODULE_Context.Material[2] = a_Material->Blue;
}

kyPuppet_Color kyPuppet_LightVertex(int a_Normal, int a_Bone)
{
    const LightingContext& context = MODULE_Context;
    float unkept[3];
    float* light = unkept;
    if (a_Normal < MODULE_NormalLightsCapacity)
    {
        NormalLight& kept = MODULE_NormalLights[a_Normal];
        light = kept.Light;
        if (kept.Draw != context.Draw || kept.Bone != a_Bone)
        {
            LightNormal(context.Normals[a_Normal], a_Bone, light);
            kept.Draw = context.Draw;
            kept.Bone = a_Bone;
        }
    }
    else
        LightNormal(context.Normals[a_Normal], a_Bone, light);
    return {std::clamp(light[0] * context.Material[0], 0.0f, 255.0f),
            std::clamp(light[1] * context.Material[1], 0.0f, 255.0f),
            std::clamp(light[2] * context.Material[2], 0.0f, 255.0f)};
}

void kyPuppet_AddLive()
{
    ++MODULE_LivePuppets;
}

void kyPuppet_RemoveLive()
{
    if (--MODULE_LivePuppets <= 0)
    {
        MODULE_LivePuppets = 0;
        FreeCaches();
    }
}

void kyPuppet_ResetGlobals()
{
    MODULE_LivePuppets = 0;
    FreeCaches();
    MODULE_Context = {};
}
