/*
 * Creates and frees body records and answers queries about their bones, boxes and materials. A new
 * body is empty; the loader fills its arrays, and the queries then read them by index. Names live
 * in separate string blocks under the same index as their bone or material, which is why a name
 * search yields a bone index directly. Bitmaps are handed out as the body's own pointers, with no
 * reference added here.
 */
#include "Actor/kyBody.h"

#include "Actor/kyActorError.h"
#include "Actor/kyBodyRecord.h"
#include "Actor/kyStrBlock.h"
#include "Bitmap/kyBitmap.h"
#include "Engine/kyRam.h"

namespace
{
const kyBodyBone* BoneAt(const kyBody* a_Body, int a_Index)
{
    if (a_Index < 0 || a_Index >= a_Body->BoneCount)
    {
        KY_ACTOR_ERROR(KY_SOURCE_BODY, "no such bone");
        return nullptr;
    }
    return &a_Body->Bones[a_Index];
}
} // namespace

kyBody* kyBody_Create()
{
    auto* body = static_cast<kyBody*>(kyRam_AllocateClear(sizeof(kyBody)));
    if (!body)
    {
        KY_ACTOR_ERROR(KY_SOURCE_BODY, "out of memory");
        return nullptr;
    }
    // The cleared allocation gives zero counts and null arrays, so a body whose loading stopped
    // halfway can go to kyBody_Destroy.
    body->LevelsOfDetail = 1;
    // Validity holds the record's own address until kyBody_Destroy clears it just before freeing
    // the record.
    body->Validity = body;
    return body;
}

void kyBody_Destroy(kyBody** a_Body)
{
    if (!a_Body || !*a_Body)
        return;
    kyBody* body = *a_Body;
    // Bitmaps must be released before the Materials array that holds their pointers is freed.
    for (int i = 0; i < body->MaterialCount; ++i)
        if (body->Materials[i].Bitmap)
            kyBitmap_Destroy(&body->Materials[i].Bitmap);
    for (kyBodyLevel& level : body->Levels)
        kyRam_Free(level.Faces);
    kyRam_Free(body->SkinVertices);
    kyRam_Free(body->SkinNormals);
    kyRam_Free(body->Bones);
    kyRam_Free(body->Materials);
    kyStrBlock_Destroy(&body->BoneNames);
    kyStrBlock_Destroy(&body->MaterialNames);
    body->Validity = nullptr;
    kyRam_Free(body);
    *a_Body = nullptr;
}

int kyBody_GetBoneCount(const kyBody* a_Body)
{
    return a_Body->BoneCount;
}

bool kyBody_GetBone(const kyBody* a_Body, int a_Index, const char** a_Name, kyXForm3d* a_Attachment,
                    int* a_ParentIndex)
{
    const kyBodyBone* bone = BoneAt(a_Body, a_Index);
    if (!bone)
        return false;
    *a_Name = kyStrBlock_GetString(a_Body->BoneNames, a_Index);
    *a_Attachment = bone->AttachmentMatrix;
    *a_ParentIndex = bone->ParentBoneIndex;
    return true;
}

bool kyBody_GetBoneByName(const kyBody* a_Body, const char* a_Name, int* a_Index, kyXForm3d* a_Attachment,
                          int* a_ParentIndex)
{
    int index = 0;
    const char* name = nullptr;
    // The name block is stored apart from the bones and may hold more strings than there are
    // bones. A match beyond the bones returns false here, before kyBody_GetBone would raise an
    // engine error.
    if (!kyStrBlock_FindString(a_Body->BoneNames, a_Name, &index) || index >= a_Body->BoneCount ||
        !kyBody_GetBone(a_Body, index, &name, a_Attachment, a_ParentIndex))
        return false;
    *a_Index = index;
    return true;
}

bool kyBody_GetBoundingBox(const kyBody* a_Body, int a_BoneIndex, kyVec3d* a_Min, kyVec3d* a_Max)
{
    if (a_BoneIndex == -1)
    {
        *a_Min = a_Body->BoxMin;
        *a_Max = a_Body->BoxMax;
        return true;
    }
    const kyBodyBone* bone = BoneAt(a_Body, a_BoneIndex);
    // A minimum X above the maximum X marks a bone without a box. Equal values still count as a
    // box, one with no width.
    if (!bone || bone->BoxMin.X > bone->BoxMax.X)
        return false;
    *a_Min = bone->BoxMin;
    *a_Max = bone->BoxMax;
    return true;
}

int kyBody_GetMaterialCount(const kyBody* a_Body)
{
    return a_Body->MaterialCount;
}

bool kyBody_GetMaterial(const kyBody* a_Body, int a_Index, const char** a_Name, kyBitmap** a_Bitmap,
                        float* a_Red, float* a_Green, float* a_Blue)
{
    if (a_Index < 0 || a_Index >= a_Body->MaterialCount)
    {
        KY_ACTOR_ERROR(KY_SOURCE_BODY, "no such material");
        return false;
    }
    const kyBodyMaterial& material = a_Body->Materials[a_Index];
    *a_Name = kyStrBlock_GetString(a_Body->MaterialNames, a_Index);
    *a_Bitmap = material.Bitmap;
    *a_Red = material.Red;
    *a_Green = material.Green;
    *a_Blue = material.Blue;
    return true;
}
