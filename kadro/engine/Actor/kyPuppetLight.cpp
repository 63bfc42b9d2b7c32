// Lighting of puppets: the dynamic lights gathered at the reference bone (or at every
// joint), the ambient light, a fill light, and the per-vertex sum of them under the
// current material's colour.
#include "Actor/kyBodyInst.h"
#include "Actor/kyPose.h"
#include "Actor/kyPuppetRecord.h"
#include "Actor/kyXFArray.h"
#include "Engine/kyRam.h"
#include "World/kyLight.h"
#include "World/kyWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace
{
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
    std::copy(a_Puppet->FillLightColor, a_Puppet->FillLightColor + 3, context.FillLightColor);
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
