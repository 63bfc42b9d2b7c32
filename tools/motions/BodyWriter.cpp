/*
 * Flattens a Body into one record, written strictly in sequence: version and box, vertices,
 * normals, bones, materials, then the faces by level. Each list is preceded by its count, and
 * nothing records where a section starts, so the order and width of every field is the format.
 * Bone and material names are held back and follow their records as string blocks made by
 * WriteStringBlockBinary.
 */
#include "ByteWriter.h"
#include "MotionFiles.h"

namespace motionfiles
{
namespace
{
void Vector(ByteWriter& a_Out, const Vec3& a_V)
{
    a_Out.F32(a_V.X).F32(a_V.Y).F32(a_V.Z);
}

// Keeps the low 16 bits, low byte first: -1 becomes FF FF and 258 becomes 02 01. Counts written
// this way must therefore fit in 16 bits.
void I16(ByteWriter& a_Out, int a_Value)
{
    const std::string bytes = {static_cast<char>(a_Value & 0xFF), static_cast<char>((a_Value >> 8) & 0xFF)};
    a_Out.Raw(bytes);
}

void U8(ByteWriter& a_Out, uint8_t a_Value)
{
    // Built with an explicit length, so a zero value still adds one byte.
    a_Out.Raw(std::string(1, static_cast<char>(a_Value)));
}
} // namespace

std::string WriteBodyGeometry(const Body& a_Body)
{
    ByteWriter out;
    out.Raw("BOD^").U32(a_Body.Version);
    Vector(out, a_Body.BoxMin);
    Vector(out, a_Body.BoxMax);
    I16(out, static_cast<int>(a_Body.Vertices.size()));
    for (const BodyVertex& vertex : a_Body.Vertices)
    {
        Vector(out, vertex.Point);
        out.F32(vertex.U).F32(vertex.V);
        U8(out, vertex.Mask);
        // With this zero byte, mask and bone together fill four bytes, which makes a vertex 24
        // bytes long; normals do the same and take 16.
        U8(out, 0);
        I16(out, vertex.Bone);
    }
    I16(out, static_cast<int>(a_Body.Normals.size()));
    for (const BodyNormal& normal : a_Body.Normals)
    {
        Vector(out, normal.Normal);
        U8(out, normal.Mask);
        U8(out, 0);
        I16(out, normal.Bone);
    }
    I16(out, static_cast<int>(a_Body.Bones.size()));
    // Gathered in bone order, so a name's place in the string block is its bone's index.
    std::vector<std::string> boneNames;
    for (const BodyBone& bone : a_Body.Bones)
    {
        Vector(out, bone.BoxMin);
        Vector(out, bone.BoxMax);
        // Row by row, three floats each.
        for (const auto& row : bone.Rotation)
            out.F32(row[0]).F32(row[1]).F32(row[2]);
        Vector(out, bone.Translation);
        out.I32(bone.Parent);
        boneNames.push_back(bone.Name);
    }
    out.Raw(WriteStringBlockBinary(boneNames));
    I16(out, static_cast<int>(a_Body.Materials.size()));
    std::vector<std::string> materialNames;
    for (const BodyMaterial& material : a_Body.Materials)
    {
        out.I32(material.HasBitmap ? 1 : 0).F32(material.Red).F32(material.Green).F32(material.Blue);
        materialNames.push_back(material.Name);
    }
    // Written even when there are no materials, as a block with count 0 and size 0.
    out.Raw(WriteStringBlockBinary(materialNames));
    // The level and face counts take 32 bits, unlike the 16-bit counts above.
    out.I32(static_cast<int32_t>(a_Body.Levels.size()));
    for (const std::vector<BodyFace>& faces : a_Body.Levels)
    {
        out.I32(static_cast<int32_t>(faces.size()));
        for (const BodyFace& face : faces)
        {
            // Three vertex indices, three normal indices and the material make 14 bytes per face,
            // with no filling between faces.
            for (int16_t index : face.Vertex)
                I16(out, index);
            for (int16_t index : face.Normal)
                I16(out, index);
            I16(out, face.Material);
        }
    }
    return out.Bytes();
}
} // namespace motionfiles
