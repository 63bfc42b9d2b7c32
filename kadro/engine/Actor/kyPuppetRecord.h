#pragma once
// The record behind a kyPuppet handle and the lighting context that the puppet's sources
// share while one actor is drawn.

#include "Actor/kyPuppet.h"
#include "Engine/kyDriver.h"
#include "Engine/kyErrorLog.h"

#include <cstdint>

struct kyBodyGeometry;
struct kyBodyInst;

inline constexpr const char* KY_SOURCE_PUPPET = "Actor\\puppet";
#define KY_PUPPET_ERROR(a_Text) kyErrorLog_AddRefusal(KY_SOURCE_PUPPET, __LINE__, a_Text)

// The most dynamic lights a world has, and so the most one point gathers.
constexpr int KY_PUPPET_MAX_LIGHTS = 32;

struct kyPuppet_Material
{
    float Red, Green, Blue; // 0 to 255
    int32_t UseTexture;
    kyBitmap* Bitmap; // one reference held, registered in the world while UseTexture is set
};

struct kyPuppet
{
    kyBodyInst* BodyInstance;
    int32_t MaterialCount;
    kyPuppet_Material* Materials;
    int32_t MaximumDynamicLightsToUse;
    int32_t LightReferenceBoneIndex;
    kyVec3d FillLightNormal;
    float FillLightColor[3]; // 0 to 1
    int32_t UseFillLight;
    float AmbientLightColor[3]; // 0 to 1
    int32_t UseAmbientLightFromFloor;
    int32_t PerBoneLighting;
    float Alpha; // 0 to 255
    kyWorld* World;
    int32_t BoneCount; // of the body: the joints a pose must have
};

// One dynamic light as it reaches a point.
struct kyPuppet_LightEntry
{
    kyVec3d Direction; // towards the light, unit length
    float Color[3];    // attenuated, 0 to 1
    float Distance;
    float Radius;
};

// The dynamic lights gathered at one point.
struct kyPuppet_LightList
{
    int32_t Count;
    kyPuppet_LightEntry Entries[KY_PUPPET_MAX_LIGHTS];
};

// Gathers the world's dynamic lights at a_Point: those in range, nearest first, at most
// a_Puppet's maximum. Returns the number kept.
int kyPuppet_GatherLights(const kyPuppet* a_Puppet, kyWorld* a_World, const kyVec3d* a_Point,
                          kyPuppet_LightList* a_List);
// The ambient light at a_Point: from the lightmap of the floor below it, or the puppet's
// ambient colour.
void kyPuppet_GetAmbientLight(const kyPuppet* a_Puppet, kyWorld* a_World, const kyVec3d* a_Point,
                              float a_Ambient[3]);

// Sets up the lighting context for one draw of a_Geometry: ambient and fill light and the
// dynamic lights at the reference bone, or at every joint with per-bone lighting. False
// (engine error) when the bone-lighting cache cannot grow.
bool kyPuppet_SetUpLighting(const kyPuppet* a_Puppet, kyPose* a_Pose, kyWorld* a_World,
                            const kyBodyGeometry* a_Geometry);
// Makes a material current for the lighting.
void kyPuppet_SetLightingMaterial(const kyPuppet_Material* a_Material);
// The material a draw starts with (material 0; white and untextured for a body without
// materials), made current for the lighting.
const kyPuppet_Material* kyPuppet_FirstMaterial(const kyPuppet* a_Puppet);
// The material a triangle names, made current; -1 (or an index outside the materials)
// keeps a_Current.
const kyPuppet_Material* kyPuppet_TriangleMaterial(const kyPuppet* a_Puppet, int a_Index,
                                                   const kyPuppet_Material* a_Current);
// The bitmap a material draws with, or null.
inline kyBitmap* kyPuppet_MaterialBitmap(const kyPuppet_Material* a_Material)
{
    return a_Material->UseTexture ? a_Material->Bitmap : nullptr;
}

struct kyPuppet_Color
{
    float R, G, B;
};
// The lit colour (0 to 255 a channel) of a vertex with the geometry's normal a_Normal on
// bone a_Bone under the current material. The light of each normal is worked out once a
// draw and kept for its other corners.
kyPuppet_Color kyPuppet_LightVertex(int a_Normal, int a_Bone);

// The live-puppet count, which keeps the bone-lighting cache.
void kyPuppet_AddLive();
void kyPuppet_RemoveLive();
