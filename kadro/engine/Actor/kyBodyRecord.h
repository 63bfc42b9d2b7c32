#pragma once
// The record behind a kyBody handle, for the body's modules.

#include "Actor/kyBody.h"

#include <cstdint>

struct kyStrBlock;

// A skin vertex: a point in its bone's space and its texture coordinates.
struct kyBodySkinVertex
{
    kyVec3d XPoint;
    float XU, XV;
    uint8_t LevelOfDetailMask; // 0: not transformed
    int16_t ReferenceBoneIndex;
};

struct kyBodySkinNormal
{
    kyVec3d Normal;
    uint8_t LevelOfDetailMask; // 0: not rotated
    int16_t ReferenceBoneIndex;
};

struct kyBodyBone
{
    kyVec3d BoxMin, BoxMax; // no box when BoxMin.X > BoxMax.X
    kyXForm3d AttachmentMatrix;
    int32_t ParentBoneIndex; // -1 for a bone attached to the root
};

struct kyBodyMaterial
{
    kyBitmap* Bitmap; // owned reference, or null
    float Red, Green, Blue;
    bool BitmapToLoad; // while loading: the Bitmaps folder holds this material's bitmap
};

struct kyBodyFace
{
    int16_t VertexIndex[3];
    int16_t NormalIndex[3];
    int16_t MaterialIndex;
};

struct kyBodyLevel
{
    int16_t FaceCount;
    kyBodyFace* Faces;
};

struct kyBody
{
    kyVec3d BoxMin, BoxMax;
    int16_t SkinVertexCount;
    kyBodySkinVertex* SkinVertices;
    int16_t SkinNormalCount;
    kyBodySkinNormal* SkinNormals;
    int16_t BoneCount;
    kyBodyBone* Bones;
    kyStrBlock* BoneNames;
    int16_t MaterialCount;
    kyBodyMaterial* Materials;
    kyStrBlock* MaterialNames;
    int32_t LevelsOfDetail;
    kyBodyLevel Levels[KY_BODY_MAX_LEVELS];
    const kyBody* Validity;
};
