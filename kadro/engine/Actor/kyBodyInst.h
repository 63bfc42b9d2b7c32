#pragma once
// Body instances: a body's skin turned into transformed vertices, rotated normals and an
// unpacked triangle list for one pose, refreshed each time the puppet is drawn. The
// arrays live from frame to frame; the triangle list is rebuilt only when the level of
// detail changes.

#include "Engine/kyVec3d.h"

#include <cstdint>

struct kyBody;
struct kyBodyInst;
struct kyCamera;
struct kyXFArray;

struct kyBodyInstVertex
{
    float X, Y, Z; // transformed; with a camera, screen X and Y and the scaled depth
    float U, V;
    int32_t BoneIndex;
};

// Per triangle four pairs of int16: (0, MaterialIndex), then (VertexIndex, NormalIndex)
// of each corner.
constexpr int KY_BODYINST_FACE_VALUES = 8;

struct kyBodyGeometry
{
    int16_t SkinVertexCount;
    kyBodyInstVertex* SkinVertices;
    int16_t NormalCount;
    kyVec3d* Normals;
    int32_t FaceListSize; // triangles in FaceList
    int32_t FaceListBytes;
    int16_t* FaceList;
    kyVec3d Maxs;
    kyVec3d Mins;
};

kyBodyInst* kyBodyInst_Create(kyBody* a_Body);
void kyBodyInst_Destroy(kyBodyInst** a_Instance);
// The skin under the joint transforms (one per bone), each bone's axes scaled by a_Scale,
// through a_Camera when given; the triangles of a_LevelOfDetail. Null (engine error) for a
// transform array of another size, a level outside the body's slots or out of memory.
const kyBodyGeometry* kyBodyInst_GetGeometry(kyBodyInst* a_Instance, const kyVec3d* a_Scale,
                                             kyXFArray* a_JointTransforms, int a_LevelOfDetail,
                                             const kyCamera* a_Camera);
