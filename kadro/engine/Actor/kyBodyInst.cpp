/*
 * Turns a body's skin and one set of joint transforms into arrays ready for drawing.
 * kyBodyInst_GetGeometry fits the arrays, checks the joint count, transforms vertices, rotates
 * normals and then rewrites the triangle list if it holds another level. The result points into
 * the instance, so the next call overwrites it and kyBodyInst_Destroy ends it. The body is
 * borrowed: it must outlive the instance, which does not free it.
 */
#include "Actor/kyBodyInst.h"

#include "Actor/kyActorError.h"
#include "Actor/kyBodyRecord.h"
#include "Actor/kyXFArray.h"
#include "Camera/kyCamera.h"
#include "Engine/kyRam.h"

#include <algorithm>

struct kyBodyInst
{
    kyBody* Body;
    kyBodyGeometry Geometry;
    // The level whose triangles FaceList holds, or -1 when the list must be built.
    int LastLevelOfDetail;
    int FaceListCapacity; // triangles allocated
};

namespace
{
// Starting bound for the box. When no vertex is transformed, Mins stays at 9e9 and Maxs at -9e9,
// an inverted box.
constexpr float FAR_AWAY = 9e9f;

const kyBodyGeometry* Refuse(const char* a_Text)
{
    KY_ACTOR_ERROR(KY_SOURCE_BODYINST, a_Text);
    return nullptr;
}

// Resizes a_Array to a_Count elements unless it has that many already.
template <typename Element> bool Fit(Element** a_Array, int a_Have, int a_Count)
{
    // A null array with a matching count is one whose earlier allocation failed, so it is tried
    // again. Resizing does not keep the old contents; the new elements start as zeros.
    if (a_Have == a_Count && (*a_Array || a_Count == 0))
        return true;
    kyRam_Free(*a_Array);
    *a_Array =
        a_Count > 0 ? static_cast<Element*>(kyRam_AllocateClear(sizeof(Element) * size_t(a_Count))) : nullptr;
    return *a_Array || a_Count == 0;
}

// The arrays sized for the body's skin and the faces of a_Level.
bool FitArrays(kyBodyInst* a_Instance, const kyBodyLevel& a_Level)
{
    const kyBody* body = a_Instance->Body;
    kyBodyGeometry& geometry = a_Instance->Geometry;
    if (!Fit(&geometry.SkinVertices, geometry.SkinVertexCount, body->SkinVertexCount))
        return false;
    geometry.SkinVertexCount = body->SkinVertexCount;
    if (!Fit(&geometry.Normals, geometry.NormalCount, body->SkinNormalCount))
        return false;
    geometry.NormalCount = body->SkinNormalCount;
    // The list only grows: after a level of 100 triangles, one of 40 reuses the same memory.
    if (a_Level.FaceCount > a_Instance->FaceListCapacity)
    {
        // No count equals -1, so this forces a new allocation.
        if (!Fit(&geometry.FaceList, -1, a_Level.FaceCount * KY_BODYINST_FACE_VALUES))
        {
            // The old list is already freed, so a capacity of 0 makes the next call that has faces
            // allocate again.
            a_Instance->FaceListCapacity = 0;
            return false;
        }
        a_Instance->FaceListCapacity = a_Level.FaceCount;
        // The new list is empty. Say level 1 was built, then a call for a larger level 0 grows the
        // list and is refused for its joint count: without this reset, the next call for level 1
        // would return zeros as triangles.
        a_Instance->LastLevelOfDetail = -1;
    }
    return true;
}

// The bone's matrix: its joint transform, seen through the camera when there is one,
// with its axes scaled.
kyXForm3d BoneMatrix(const kyXForm3d& a_Joint, const kyVec3d& a_Scale, const kyCamera* a_Camera)
{
    kyXForm3d matrix = a_Joint;
    if (a_Camera)
        kyXForm3d_Multiply(kyCamera_GetViewXForm(a_Camera), &a_Joint, &matrix);
    // Each column is scaled by one factor, which stretches the bone's own axes. The translation is
    // left alone, so the joints stay where the pose puts them.
    const float scale[3] = {a_Scale.X, a_Scale.Y, a_Scale.Z};
    for (auto& row : matrix.Rotation)
        for (int column = 0; column < 3; ++column)
            row[column] *= scale[column];
    return matrix;
}

void TransformVertices(kyBodyInst* a_Instance, const kyVec3d& a_Scale, const kyXForm3d* a_Joints,
                       const kyCamera* a_Camera)
{
    const kyBody* body = a_Instance->Body;
    kyBodyGeometry& geometry = a_Instance->Geometry;
    geometry.Maxs = {-FAR_AWAY, -FAR_AWAY, -FAR_AWAY};
    geometry.Mins = {FAR_AWAY, FAR_AWAY, FAR_AWAY};
    // The matrix is kept while consecutive vertices share a bone, so skin sorted by bone costs one
    // matrix per bone. Starting at -1 makes the first vertex build it.
    int bone = -1;
    kyXForm3d matrix;
    for (int i = 0; i < body->SkinVertexCount; ++i)
    {
        const kyBodySkinVertex& vertex = body->SkinVertices[i];
        if (vertex.ReferenceBoneIndex != bone)
        {
            bone = vertex.ReferenceBoneIndex;
            matrix = BoneMatrix(a_Joints[bone], a_Scale, a_Camera);
        }
        // A vertex with an empty mask keeps its old slot contents and does not widen the box. Its
        // slot is not closed up, because faces refer to vertices by position.
        if (vertex.LevelOfDetailMask == 0)
            continue;
        kyVec3d point;
        kyXForm3d_Transform(&matrix, &vertex.XPoint, &point);
        // Points behind the eye keep their true place (mirrored through the centre), so
        // that the near cut of a triangle that reaches behind the camera is exact.
        if (a_Camera)
            kyCamera_ProjectUnclamped(a_Camera, &point, &point);
        geometry.SkinVertices[i] = {point.X, point.Y, point.Z, vertex.XU, vertex.XV, bone};
        // With a camera the box is measured on the projected points, not in world space.
        geometry.Mins = {std::min(geometry.Mins.X, point.X), std::min(geometry.Mins.Y, point.Y),
                         std::min(geometry.Mins.Z, point.Z)};
        geometry.Maxs = {std::max(geometry.Maxs.X, point.X), std::max(geometry.Maxs.Y, point.Y),
                         std::max(geometry.Maxs.Z, point.Z)};
    }
}

void RotateNormals(kyBodyInst* a_Instance, const kyXForm3d* a_Joints)
{
    const kyBody* body = a_Instance->Body;
    for (int i = 0; i < body->SkinNormalCount; ++i)
    {
        const kyBodySkinNormal& normal = body->SkinNormals[i];
        // Normals take only the joint's rotation, without scale or camera, so they stay in the
        // space of the joints even when the vertices are projected.
        if (normal.LevelOfDetailMask != 0)
            kyXForm3d_Rotate(&a_Joints[normal.ReferenceBoneIndex], &normal.Normal,
                             &a_Instance->Geometry.Normals[i]);
    }
}

void BuildFaceList(kyBodyInst* a_Instance, int a_LevelOfDetail)
{
    const kyBodyLevel& level = a_Instance->Body->Levels[a_LevelOfDetail];
    kyBodyGeometry& geometry = a_Instance->Geometry;
    int16_t* out = geometry.FaceList;
    for (int f = 0; f < level.FaceCount; ++f)
    {
        // A face of material 1 with vertices 5, 6, 7 and normals 2, 3, 4 becomes 0, 1, 5, 2, 6, 3,
        // 7, 4.
        const kyBodyFace& face = level.Faces[f];
        *out++ = 0;
        *out++ = face.MaterialIndex;
        for (int corner = 0; corner < 3; ++corner)
        {
            *out++ = face.VertexIndex[corner];
            *out++ = face.NormalIndex[corner];
        }
    }
    geometry.FaceListSize = level.FaceCount;
    // Ten triangles take 10 * 8 * 2 = 160 bytes.
    geometry.FaceListBytes = level.FaceCount * KY_BODYINST_FACE_VALUES * int(sizeof(int16_t));
    a_Instance->LastLevelOfDetail = a_LevelOfDetail;
}
} // namespace

kyBodyInst* kyBodyInst_Create(kyBody* a_Body)
{
    auto* instance = static_cast<kyBodyInst*>(kyRam_AllocateClear(sizeof(kyBodyInst)));
    if (!instance)
    {
        Refuse("out of memory");
        return nullptr;
    }
    instance->Body = a_Body;
    instance->LastLevelOfDetail = -1;
    return instance;
}

void kyBodyInst_Destroy(kyBodyInst** a_Instance)
{
    if (!a_Instance || !*a_Instance)
        return;
    kyBodyGeometry& geometry = (*a_Instance)->Geometry;
    kyRam_Free(geometry.SkinVertices);
    kyRam_Free(geometry.Normals);
    kyRam_Free(geometry.FaceList);
    kyRam_Free(*a_Instance);
    *a_Instance = nullptr;
}

const kyBodyGeometry* kyBodyInst_GetGeometry(kyBodyInst* a_Instance, const kyVec3d* a_Scale,
                                             kyXFArray* a_JointTransforms, int a_LevelOfDetail,
                                             const kyCamera* a_Camera)
{
    // The limit is the number of slots, not the body's own LevelsOfDetail; a slot the file left
    // empty gives a list of no triangles.
    if (a_LevelOfDetail < 0 || a_LevelOfDetail >= KY_BODY_MAX_LEVELS)
        return Refuse("no such level of detail");
    if (!FitArrays(a_Instance, a_Instance->Body->Levels[a_LevelOfDetail]))
        return Refuse("out of memory");
    int jointCount = 0;
    const kyXForm3d* joints = kyXFArray_GetElements(a_JointTransforms, &jointCount);
    // Vertices and normals index the joints by bone number, so a shorter array would be read past
    // its end.
    if (jointCount != a_Instance->Body->BoneCount)
        return Refuse("one joint transform per bone expected");
    TransformVertices(a_Instance, *a_Scale, joints, a_Camera);
    RotateNormals(a_Instance, joints);
    // Vertices and normals change with every pose, but the triangles depend on the level alone.
    if (a_LevelOfDetail != a_Instance->LastLevelOfDetail)
        BuildFaceList(a_Instance, a_LevelOfDetail);
    return &a_Instance->Geometry;
}
