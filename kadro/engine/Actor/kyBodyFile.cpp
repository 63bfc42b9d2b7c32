/*
 * Loads a body from a packed file system: first the "Geometry" stream, then one bitmap for each
 * material that asks for it. Geometry is read strictly in order: tag and version, skin, bones,
 * bone names, materials, material names, faces. The name blocks are read straight from the file,
 * past the count a kyActorReader keeps of what is left, so a new reader is made after each of
 * them. Indices are checked once all counts are known. A failure at any step makes
 * kyBody_CreateFromFile destroy the partly filled body and return null.
 */
#include "Actor/kyActorError.h"
#include "Actor/kyActorReader.h"
#include "Actor/kyActorText.h"
#include "Actor/kyBody.h"
#include "Actor/kyBodyRecord.h"
#include "Actor/kyStrBlock.h"
#include "Bitmap/kyBitmap.h"
#include "Engine/kyRam.h"
#include "Engine/kyVFile.h"
#include "Engine/kyVFileScoped.h"

#include <cstdio>

namespace
{
constexpr uint32_t GEOMETRY_VERSION = 0xF1;
constexpr int MATERIAL_MIP_COUNT = 4;
// The largest value of the int16_t that holds a level's face count.
constexpr int32_t MAX_FACE_COUNT = 0x7FFF;

bool Refuse(const char* a_Text)
{
    KY_ACTOR_ERROR(KY_SOURCE_BODY, a_Text);
    return false;
}

kyVec3d ReadVector(kyActorReader& a_Reader)
{
    const float x = a_Reader.F32();
    const float y = a_Reader.F32();
    return {x, y, a_Reader.F32()};
}

// A count of elements of a_Size bytes and room for them; a count of 0 or less is none.
template <typename Element>
bool AllocateArray(kyActorReader& a_Reader, int32_t a_Count, int a_FileSize, Element** a_Array)
{
    // A failed read also gives a count of 0 and passes here with a null array; the caller's
    // closing Ok() test then reports the failure.
    if (a_Count <= 0)
        return true;
    // a_FileSize is the packed size in the file, not sizeof(Element). Testing it before allocating
    // keeps a corrupt count from requesting memory that the file could never fill: 1000 skin
    // vertices need 24000 bytes left.
    if (!a_Reader.HasRoomFor(a_Count, a_FileSize))
        return Refuse("array beyond the file");
    *a_Array = static_cast<Element*>(kyRam_AllocateClear(sizeof(Element) * size_t(a_Count)));
    return *a_Array || Refuse("out of memory");
}

bool ReadSkin(kyActorReader& a_Reader, kyBody* a_Body)
{
    a_Body->BoxMin = ReadVector(a_Reader);
    a_Body->BoxMax = ReadVector(a_Reader);
    const int16_t vertexCount = a_Reader.I16();
    // 24 bytes per vertex: 12 for the point, 8 for U and V, 1 for the mask, 1 skipped and 2 for
    // the bone index.
    if (!AllocateArray(a_Reader, vertexCount, 24, &a_Body->SkinVertices))
        return false;
    // The count is stored only once the array exists, so it never promises more elements than were
    // allocated. A negative count becomes 0.
    a_Body->SkinVertexCount = vertexCount > 0 ? vertexCount : 0;
    for (int i = 0; i < a_Body->SkinVertexCount; ++i)
    {
        kyBodySkinVertex& vertex = a_Body->SkinVertices[i];
        vertex.XPoint = ReadVector(a_Reader);
        vertex.XU = a_Reader.F32();
        vertex.XV = a_Reader.F32();
        vertex.LevelOfDetailMask = a_Reader.U8();
        // This byte is read and dropped to bring the stream to the bone index at offset 22.
        a_Reader.U8();
        vertex.ReferenceBoneIndex = a_Reader.I16();
    }
    const int16_t normalCount = a_Reader.I16();
    // 16 bytes per normal: 12 for the vector, 1 for the mask, 1 skipped and 2 for the bone index.
    if (!AllocateArray(a_Reader, normalCount, 16, &a_Body->SkinNormals))
        return false;
    a_Body->SkinNormalCount = normalCount > 0 ? normalCount : 0;
    for (int i = 0; i < a_Body->SkinNormalCount; ++i)
    {
        kyBodySkinNormal& normal = a_Body->SkinNormals[i];
        normal.Normal = ReadVector(a_Reader);
        normal.LevelOfDetailMask = a_Reader.U8();
        a_Reader.U8();
        normal.ReferenceBoneIndex = a_Reader.I16();
    }
    return a_Reader.Ok() || Refuse("short skin");
}

bool ReadBones(kyActorReader& a_Reader, kyBody* a_Body)
{
    const int16_t count = a_Reader.I16();
    // 76 bytes per bone: 24 for the box corners, 36 for the rotation, 12 for the translation and 4
    // for the parent index.
    if (!AllocateArray(a_Reader, count, 76, &a_Body->Bones))
        return false;
    a_Body->BoneCount = count > 0 ? count : 0;
    for (int i = 0; i < a_Body->BoneCount; ++i)
    {
        kyBodyBone& bone = a_Body->Bones[i];
        bone.BoxMin = ReadVector(a_Reader);
        bone.BoxMax = ReadVector(a_Reader);
        for (auto& row : bone.AttachmentMatrix.Rotation)
            for (float& value : row)
                value = a_Reader.F32();
        bone.AttachmentMatrix.Translation = ReadVector(a_Reader);
        bone.ParentBoneIndex = a_Reader.I32();
    }
    return a_Reader.Ok() || Refuse("short bones");
}

bool ReadMaterials(kyActorReader& a_Reader, kyBody* a_Body)
{
    const int16_t count = a_Reader.I16();
    if (!AllocateArray(a_Reader, count, 16, &a_Body->Materials))
        return false;
    a_Body->MaterialCount = count > 0 ? count : 0;
    for (int i = 0; i < a_Body->MaterialCount; ++i)
    {
        kyBodyMaterial& material = a_Body->Materials[i];
        // Only a flag is stored here; LoadBitmaps opens the image later, when the whole geometry
        // has been accepted.
        material.BitmapToLoad = a_Reader.I32() != 0;
        material.Red = a_Reader.F32();
        material.Green = a_Reader.F32();
        material.Blue = a_Reader.F32();
    }
    return a_Reader.Ok() || Refuse("short materials");
}

bool ReadFaces(kyActorReader& a_Reader, kyBody* a_Body)
{
    const int32_t levels = a_Reader.I32();
    // The count limits the index into the fixed Levels slots, so it must be checked before the
    // loop. Zero is accepted and replaces the 1 that kyBody_Create set.
    if (!a_Reader.Ok() || levels < 0 || levels > KY_BODY_MAX_LEVELS)
        return Refuse("bad level-of-detail count");
    a_Body->LevelsOfDetail = levels;
    for (int l = 0; l < levels; ++l)
    {
        kyBodyLevel& level = a_Body->Levels[l];
        const int32_t count = a_Reader.I32();
        // The 32-bit count is checked before it is narrowed to 16 bits; otherwise 65537 would turn
        // into 1 and the rest of the stream would be read out of step.
        if (count > MAX_FACE_COUNT)
            return Refuse("too many faces");
        // 14 bytes per face: three vertex indices, three normal indices and a material index, 2
        // bytes each.
        if (!AllocateArray(a_Reader, count, 14, &level.Faces))
            return false;
        level.FaceCount = static_cast<int16_t>(count > 0 ? count : 0);
        for (int f = 0; f < level.FaceCount; ++f)
        {
            kyBodyFace& face = level.Faces[f];
            for (int16_t& index : face.VertexIndex)
                index = a_Reader.I16();
            for (int16_t& index : face.NormalIndex)
                index = a_Reader.I16();
            face.MaterialIndex = a_Reader.I16();
        }
    }
    return a_Reader.Ok() || Refuse("short faces");
}

bool InRange(int a_Index, int a_Count)
{
    return a_Index >= 0 && a_Index < a_Count;
}

// Every index the body's users follow must name an element: bones of vertices and
// normals, parents of bones, and the corners and materials of faces.
bool IndicesValid(const kyBody* a_Body)
{
    // kyBodyInst uses these bone indices to pick joint transforms without a check of its own, so a
    // bad one has to be refused here.
    for (int i = 0; i < a_Body->SkinVertexCount; ++i)
        if (!InRange(a_Body->SkinVertices[i].ReferenceBoneIndex, a_Body->BoneCount))
            return Refuse("vertex of a missing bone");
    for (int i = 0; i < a_Body->SkinNormalCount; ++i)
        if (!InRange(a_Body->SkinNormals[i].ReferenceBoneIndex, a_Body->BoneCount))
            return Refuse("normal of a missing bone");
    // A parent of -1 marks the root and is the one value allowed outside the bones.
    for (int i = 0; i < a_Body->BoneCount; ++i)
        if (a_Body->Bones[i].ParentBoneIndex != -1 &&
            !InRange(a_Body->Bones[i].ParentBoneIndex, a_Body->BoneCount))
            return Refuse("bone of a missing parent");
    // All slots are walked; those the file did not fill have a face count of 0 and pass.
    for (const kyBodyLevel& level : a_Body->Levels)
        for (int f = 0; f < level.FaceCount; ++f)
        {
            const kyBodyFace& face = level.Faces[f];
            for (int corner = 0; corner < 3; ++corner)
                if (!InRange(face.VertexIndex[corner], a_Body->SkinVertexCount) ||
                    !InRange(face.NormalIndex[corner], a_Body->SkinNormalCount))
                    return Refuse("face of a missing vertex or normal");
            if (!InRange(face.MaterialIndex, a_Body->MaterialCount))
                return Refuse("face of a missing material");
        }
    return true;
}

kyStrBlock* ReadNames(kyVFile* a_File)
{
    kyStrBlock* names = kyStrBlock_CreateFromFile(a_File);
    if (!names)
        Refuse("bad names");
    return names;
}

bool ReadGeometry(kyVFile* a_File, kyBody* a_Body)
{
    kyActorReader header(a_File);
    char tag[4] = {};
    header.Read(tag, 4);
    // The version is read only after the tag matches. A failed version read gives 0, which differs
    // from GEOMETRY_VERSION, so it needs no separate test.
    if (!header.Ok() || !kyActorText_IsTag(tag, "BOD^") || header.U32() != GEOMETRY_VERSION)
        return Refuse("not a body geometry");
    if (!ReadSkin(header, a_Body) || !ReadBones(header, a_Body) || !(a_Body->BoneNames = ReadNames(a_File)))
        return false;
    kyActorReader materials(a_File);
    if (!ReadMaterials(materials, a_Body) || !(a_Body->MaterialNames = ReadNames(a_File)))
        return false;
    kyActorReader faces(a_File);
    return ReadFaces(faces, a_Body) && IndicesValid(a_Body);
}

bool LoadBitmaps(kyVFile* a_System, kyBody* a_Body)
{
    // The folder must exist even when no material wants a bitmap.
    kyVFileScoped folder(kyVFile_Open(a_System, "Bitmaps", KYFS_READONLY | KYFS_FOLDER));
    if (!folder.Get())
        return Refuse("no Bitmaps folder");
    for (int i = 0; i < a_Body->MaterialCount; ++i)
    {
        if (!a_Body->Materials[i].BitmapToLoad)
            continue;
        char name[16];
        // A bitmap's file name is its material's index in decimal, so material 3 is read from "3".
        // Skipped materials keep their number, leaving gaps in the names.
        std::snprintf(name, sizeof(name), "%d", i);
        kyVFileScoped file(kyVFile_Open(folder.Get(), name, KYFS_READONLY));
        // The reference stores the new bitmap in the body at once, so that kyBody_Destroy releases
        // it if setting the mip count fails.
        kyBitmap*& bitmap = a_Body->Materials[i].Bitmap;
        if (!file.Get() || !(bitmap = kyBitmap_CreateFromFile(file.Get())) ||
            !kyBitmap_SetPreferredMipCount(bitmap, MATERIAL_MIP_COUNT))
            return Refuse("bad material bitmap");
    }
    return true;
}
} // namespace

kyBody* kyBody_CreateFromFile(kyVFile* a_File)
{
    kyVFileScoped system(
        kyVFile_OpenSystem(a_File, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER));
    if (!system.Get())
    {
        Refuse("not a body");
        return nullptr;
    }
    kyBody* body = kyBody_Create();
    if (!body)
        return nullptr;
    bool read = false;
    {
        kyVFileScoped geometry(kyVFile_Open(system.Get(), "Geometry", KYFS_READONLY));
        read = geometry.Get() ? ReadGeometry(geometry.Get(), body) : Refuse("no Geometry");
    }
    // Bitmaps are tried only after good geometry, as their loop depends on the material array.
    // kyBody_Destroy clears the pointer, which makes the return below give null.
    if (!read || !LoadBitmaps(system.Get(), body))
        kyBody_Destroy(&body);
    return body;
}
