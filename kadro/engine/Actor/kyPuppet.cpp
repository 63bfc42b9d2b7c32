// Puppets: creation, materials with their world bitmaps, alpha and lighting options.
#include "Actor/kyBody.h"
#include "Actor/kyBodyInst.h"
#include "Actor/kyPuppetRecord.h"
#include "Bitmap/kyBitmap.h"
#include "Engine/kyRam.h"
#include "World/kyWorld.h"

namespace
{
// Fractions of full light, the form the puppet stores; kyPuppet_GetLightingOptions reports 0.25 as
// 63.75 and 0.1 as 25.5.
constexpr float MODULE_DefaultFillLight = 0.25f;
constexpr float MODULE_DefaultAmbientLight = 0.1f;
constexpr int MODULE_DefaultMaximumDynamicLights = 3;
// Gives kyPuppet_FirstMaterial something to point at when the body has no materials; as a constant
// of the module it outlives the draw that holds the pointer.
constexpr kyPuppet_Material MODULE_PlainMaterial = {255.0f, 255.0f, 255.0f, false, nullptr};

// Gives up the material's bitmap: out of the world and one reference released.
void DropBitmap(kyPuppet* a_Puppet, kyPuppet_Material* a_Material)
{
    // UseTexture is set only once both the reference and the registration are held, so it tells
    // whether there is anything to undo. Zeroed entries that never got a bitmap skip both calls.
    if (a_Material->UseTexture)
    {
        // The world lets go first, because the reference released next may be the last one keeping
        // the bitmap alive.
        kyWorld_RemoveBitmap(a_Puppet->World, a_Material->Bitmap);
        kyBitmap_Destroy(&a_Material->Bitmap);
    }
    a_Material->Bitmap = nullptr;
    a_Material->UseTexture = false;
}

// Takes a reference to a_Bitmap for the material and registers it in the world.
bool TakeBitmap(kyPuppet* a_Puppet, kyPuppet_Material* a_Material, kyBitmap* a_Bitmap)
{
    if (!kyBitmap_CreateRef(a_Bitmap))
    {
        KY_PUPPET_ERROR("kyPuppet: could not take a reference to a material bitmap");
        return false;
    }
    if (!kyWorld_AddBitmap(a_Puppet->World, a_Bitmap))
    {
        // Gives back the reference taken above. Only the address of the local parameter is passed,
        // so the caller's pointer does not change.
        kyBitmap_Destroy(&a_Bitmap);
        KY_PUPPET_ERROR("kyPuppet: the world refused a material bitmap");
        return false;
    }
    a_Material->Bitmap = a_Bitmap;
    a_Material->UseTexture = true;
    return true;
}

void SetDefaults(kyPuppet* a_Puppet)
{
    a_Puppet->MaximumDynamicLightsToUse = MODULE_DefaultMaximumDynamicLights;
    a_Puppet->LightReferenceBoneIndex = -1;
    // (-0.2, 1, 0.4) has length sqrt(1.2), about 1.095, so the stored direction is about (-0.18,
    // 0.91, 0.37). At unit length its dot product with a unit normal is the cosine of the angle
    // between them.
    kyVec3d_Set(&a_Puppet->FillLightNormal, -0.2f, 1.0f, 0.4f);
    kyVec3d_Normalize(&a_Puppet->FillLightNormal);
    for (float& channel : a_Puppet->FillLightColor)
        channel = MODULE_DefaultFillLight;
    a_Puppet->UseFillLight = true;
    for (float& channel : a_Puppet->AmbientLightColor)
        channel = MODULE_DefaultAmbientLight;
    a_Puppet->UseAmbientLightFromFloor = true;
    a_Puppet->PerBoneLighting = false;
    a_Puppet->Alpha = 255.0f;
}

// On failure the puppet is left partly filled, and kyPuppet_Create hands it to kyPuppet_Destroy to
// undo the rest.
bool CreateMaterials(kyPuppet* a_Puppet, kyBody* a_Body)
{
    const int count = kyBody_GetMaterialCount(a_Body);
    if (count <= 0)
        return true;
    a_Puppet->Materials =
        static_cast<kyPuppet_Material*>(kyRam_AllocateClear(sizeof(kyPuppet_Material) * size_t(count)));
    if (!a_Puppet->Materials)
    {
        KY_PUPPET_ERROR("kyPuppet_Create: out of memory for the materials");
        return false;
    }
    // Set before the loop so that kyPuppet_Destroy reaches the entries filled before a failure. If
    // entry 2 of 5 fails, 0 and 1 give up their bitmaps, while 2 to 4 still have the zero
    // UseTexture of the cleared allocation.
    a_Puppet->MaterialCount = count;
    for (int i = 0; i < count; ++i)
    {
        kyPuppet_Material& material = a_Puppet->Materials[i];
        const char* name = nullptr;
        kyBitmap* bitmap = nullptr;
        kyBody_GetMaterial(a_Body, i, &name, &bitmap, &material.Red, &material.Green, &material.Blue);
        if (bitmap && !TakeBitmap(a_Puppet, &material, bitmap))
            return false;
    }
    return true;
}
} // namespace

kyPuppet* kyPuppet_Create(kyBody* a_Body, kyWorld* a_World)
{
    kyPuppet* puppet = static_cast<kyPuppet*>(kyRam_AllocateClear(sizeof(kyPuppet)));
    if (!puppet)
    {
        KY_PUPPET_ERROR("kyPuppet_Create: out of memory");
        return nullptr;
    }
    // Counted before the steps that can fail below, because their failure path runs
    // kyPuppet_Destroy, which takes one off the count.
    kyPuppet_AddLive();
    SetDefaults(puppet);
    // TakeBitmap registers bitmaps through this field, so it must be set before CreateMaterials
    // runs.
    puppet->World = a_World;
    puppet->BoneCount = kyBody_GetBoneCount(a_Body);
    if (!CreateMaterials(puppet, a_Body) || !(puppet->BodyInstance = kyBodyInst_Create(a_Body)))
    {
        KY_PUPPET_ERROR("kyPuppet_Create failed");
        kyPuppet_Destroy(&puppet);
        return nullptr;
    }
    return puppet;
}

void kyPuppet_Destroy(kyPuppet** a_Puppet)
{
    kyPuppet* puppet = *a_Puppet;
    if (!puppet)
        return;
    kyBodyInst_Destroy(&puppet->BodyInstance);
    // Reads the material array and the puppet's world, so it comes before both frees, and the
    // world must still exist when a puppet is destroyed.
    for (int i = 0; i < puppet->MaterialCount; ++i)
        DropBitmap(puppet, &puppet->Materials[i]);
    kyRam_Free(puppet->Materials);
    kyRam_Free(puppet);
    *a_Puppet = nullptr;
    // When the count reaches zero this also frees the lighting caches that puppets share.
    kyPuppet_RemoveLive();
}

// The colour is stored before the bitmap is dealt with, so it stays even when the new bitmap is
// refused; the material is then left untextured.
bool kyPuppet_SetMaterial(kyPuppet* a_Puppet, int a_Index, kyBitmap* a_Bitmap, float a_Red, float a_Green,
                          float a_Blue)
{
    if (a_Index < 0 || a_Index >= a_Puppet->MaterialCount)
    {
        KY_PUPPET_ERROR("kyPuppet_SetMaterial: no such material");
        return false;
    }
    kyPuppet_Material& material = a_Puppet->Materials[a_Index];
    material.Red = a_Red;
    material.Green = a_Green;
    material.Blue = a_Blue;
    // Covers null on null as well. Dropping a bitmap that is being set again could release its
    // last reference before TakeBitmap asks for a new one.
    if (a_Bitmap == material.Bitmap)
        return true;
    DropBitmap(a_Puppet, &material);
    return !a_Bitmap || TakeBitmap(a_Puppet, &material, a_Bitmap);
}

void kyPuppet_SetAlpha(kyPuppet* a_Puppet, float a_Alpha)
{
    a_Puppet->Alpha = a_Alpha;
}

// Writes through every pointer, so none may be null. Colours are scaled up from the stored 0 to 1
// range.
void kyPuppet_GetLightingOptions(const kyPuppet* a_Puppet, bool* a_UseFillLight, kyVec3d* a_FillLightNormal,
                                 float* a_FillLightRed, float* a_FillLightGreen, float* a_FillLightBlue,
                                 float* a_AmbientLightRed, float* a_AmbientLightGreen,
                                 float* a_AmbientLightBlue, bool* a_UseAmbientLightFromFloor,
                                 int* a_MaximumDynamicLightsToUse, int* a_LightReferenceBoneIndex,
                                 bool* a_PerBoneLighting)
{
    *a_UseFillLight = a_Puppet->UseFillLight;
    *a_FillLightNormal = a_Puppet->FillLightNormal;
    *a_FillLightRed = a_Puppet->FillLightColor[0] * 255.0f;
    *a_FillLightGreen = a_Puppet->FillLightColor[1] * 255.0f;
    *a_FillLightBlue = a_Puppet->FillLightColor[2] * 255.0f;
    *a_AmbientLightRed = a_Puppet->AmbientLightColor[0] * 255.0f;
    *a_AmbientLightGreen = a_Puppet->AmbientLightColor[1] * 255.0f;
    *a_AmbientLightBlue = a_Puppet->AmbientLightColor[2] * 255.0f;
    *a_UseAmbientLightFromFloor = a_Puppet->UseAmbientLightFromFloor;
    *a_MaximumDynamicLightsToUse = a_Puppet->MaximumDynamicLightsToUse;
    *a_LightReferenceBoneIndex = a_Puppet->LightReferenceBoneIndex;
    *a_PerBoneLighting = a_Puppet->PerBoneLighting;
}

bool kyPuppet_SetLightingOptions(kyPuppet* a_Puppet, bool a_UseFillLight, const kyVec3d* a_FillLightNormal,
                                 float a_FillLightRed, float a_FillLightGreen, float a_FillLightBlue,
                                 float a_AmbientLightRed, float a_AmbientLightGreen, float a_AmbientLightBlue,
                                 bool a_UseAmbientLightFromFloor, int a_MaximumDynamicLightsToUse,
                                 int a_LightReferenceBoneIndex, bool a_PerBoneLighting)
{
    // Checked before any field is written, so a refused call changes nothing. With 20 bones, -1 to
    // 19 pass.
    if (a_LightReferenceBoneIndex < -1 || a_LightReferenceBoneIndex >= a_Puppet->BoneCount)
    {
        KY_PUPPET_ERROR("kyPuppet_SetLightingOptions: no such reference bone");
        return false;
    }
    a_Puppet->UseFillLight = a_UseFillLight;
    // LightNormal multiplies the fill colour by the dot product with this vector, so a length
    // other than 1 scales the fill light.
    a_Puppet->FillLightNormal = *a_FillLightNormal;
    // Stored as fractions, since the material's 0 to 255 colour is multiplied in later: 51 becomes
    // 0.2, which lights a channel of 200 to 40.
    a_Puppet->FillLightColor[0] = a_FillLightRed / 255.0f;
    a_Puppet->FillLightColor[1] = a_FillLightGreen / 255.0f;
    a_Puppet->FillLightColor[2] = a_FillLightBlue / 255.0f;
    a_Puppet->AmbientLightColor[0] = a_AmbientLightRed / 255.0f;
    a_Puppet->AmbientLightColor[1] = a_AmbientLightGreen / 255.0f;
    a_Puppet->AmbientLightColor[2] = a_AmbientLightBlue / 255.0f;
    a_Puppet->UseAmbientLightFromFloor = a_UseAmbientLightFromFloor;
    // Values below 1 are accepted and mean that no dynamic lights are gathered.
    a_Puppet->MaximumDynamicLightsToUse = a_MaximumDynamicLightsToUse;
    a_Puppet->LightReferenceBoneIndex = a_LightReferenceBoneIndex;
    a_Puppet->PerBoneLighting = a_PerBoneLighting;
    return true;
}

const kyPuppet_Material* kyPuppet_FirstMaterial(const kyPuppet* a_Puppet)
{
    const kyPuppet_Material* first =
        a_Puppet->MaterialCount > 0 ? &a_Puppet->Materials[0] : &MODULE_PlainMaterial;
    kyPuppet_SetLightingMaterial(first);
    return first;
}

const kyPuppet_Material* kyPuppet_TriangleMaterial(const kyPuppet* a_Puppet, int a_Index,
                                                   const kyPuppet_Material* a_Current)
{
    // Keeps the material of the caller's previous triangle, not material 0: after a triangle
    // naming 2, one naming -1 is also drawn with 2.
    if (a_Index < 0 || a_Index >= a_Puppet->MaterialCount)
        return a_Current;
    const kyPuppet_Material* material = &a_Puppet->Materials[a_Index];
    // Comparing pointers is enough to skip the copy, provided a_Current is already the lighting's
    // material; starting each draw with kyPuppet_FirstMaterial ensures that.
    if (material != a_Current)
        kyPuppet_SetLightingMaterial(material);
    return material;
}
