/*
 * Turns a World in memory into the bytes of a world file. WorldChunks encodes each array into a
 * chunk through the Encode overload for its record type, and JoinChunks writes the chunks behind
 * their headers and closes the file. RecordSize must agree with what each Encode writes, since the
 * size in a chunk's header comes from there and not from the bytes. Entity data is made separately
 * by WriteEntities, whose result the caller stores in the world before writing.
 */
#include "ByteWriter.h"
#include "WorldFiles.h"

#include <iterator>

namespace worldfiles
{
namespace
{
using motionfiles::ByteWriter;

// Returns the writer so that calls can be nested or chained; in a nested call the innermost vector
// is written first.
ByteWriter& Vector(ByteWriter& a_Writer, const Vec3& a_V)
{
    return a_Writer.F32(a_V.X).F32(a_V.Y).F32(a_V.Z);
}

// a_Text cut or padded with zeros to a_Size bytes.
std::string Padded(const std::string& a_Text, size_t a_Size)
{
    // "KBSP" padded to 8 gets four zeros. A text that fills a_Size exactly has no zero after it.
    std::string bytes = a_Text.substr(0, a_Size);
    bytes.resize(a_Size, '\0');
    return bytes;
}

void Encode(ByteWriter& a_W, const Header& a_Header)
{
    // 8 bytes of tag, 4 of version and 16 zeros make the 28 bytes that RecordSize gives.
    a_W.Raw(Padded(a_Header.Tag, 8)).I32(a_Header.Version).Raw(std::string(16, '\0'));
}

void Encode(ByteWriter& a_W, const Model& a_Model)
{
    // The literal zeros here and below fill places in the record for which Model has no member.
    // Leaving one out would shift every later field and break the 80-byte size.
    a_W.I32(a_Model.RootNode).I32(0);
    Vector(Vector(Vector(a_W, a_Model.Mins), a_Model.Maxs), a_Model.Origin);
    a_W.I32(0).I32(0).I32(a_Model.FirstLeaf).I32(a_Model.NumLeaves).I32(0).I32(a_Model.NumClusters);
    a_W.I32(a_Model.Areas[0]).I32(a_Model.Areas[1]).U32(a_Model.MotionSlot);
}

void Encode(ByteWriter& a_W, const Node& a_Node)
{
    a_W.I32(a_Node.Children[0]).I32(a_Node.Children[1]).I32(a_Node.NumFaces).I32(a_Node.FirstFace);
    Vector(Vector(a_W.I32(a_Node.PlaneNum), a_Node.Mins), a_Node.Maxs);
}

void Encode(ByteWriter& a_W, const Leaf& a_Leaf)
{
    Vector(Vector(a_W.I32(a_Leaf.Contents), a_Leaf.Mins), a_Leaf.Maxs);
    // The two zeros are places without a member in Leaf; they bring the record to 60 bytes.
    a_W.I32(a_Leaf.FirstFace).I32(a_Leaf.NumFaces).I32(0).I32(0).I32(a_Leaf.Cluster).I32(a_Leaf.Area);
    a_W.I32(a_Leaf.FirstSide).I32(a_Leaf.NumSides);
}

void Encode(ByteWriter& a_W, const Area& a_Area)
{
    a_W.I32(a_Area.NumAreaPortals).I32(a_Area.FirstAreaPortal);
}

void Encode(ByteWriter& a_W, const AreaPortal& a_Portal)
{
    a_W.I32(a_Portal.ModelNum).I32(a_Portal.Area);
}

void Encode(ByteWriter& a_W, const LeafSide& a_Side)
{
    a_W.I32(a_Side.PlaneNum).I32(a_Side.PlaneSide);
}

void Encode(ByteWriter& a_W, const Plane& a_Plane)
{
    Vector(a_W, a_Plane.Normal).F32(a_Plane.Dist).I32(a_Plane.Type);
}

void Encode(ByteWriter& a_W, const Face& a_Face)
{
    a_W.I32(a_Face.FirstVert).I32(a_Face.NumVerts).I32(a_Face.PlaneNum).I32(a_Face.PlaneSide);
    a_W.I32(a_Face.TexInfo).I32(a_Face.LightOfs).I32(a_Face.LightmapWidth).I32(a_Face.LightmapHeight);
    a_W.Raw(std::string(a_Face.LightTypes.begin(), a_Face.LightTypes.end()));
}

void Encode(ByteWriter& a_W, const TexInfo& a_Info)
{
    Vector(Vector(a_W, a_Info.VecU), a_Info.VecV);
    a_W.F32(a_Info.ShiftU).F32(a_Info.ShiftV).F32(a_Info.DrawScaleU).F32(a_Info.DrawScaleV);
    // Three of these six values are fixed zeros around Alpha, and Texture comes last, at byte 60
    // of 64.
    a_W.I32(a_Info.Flags).I32(0).F32(0).F32(a_Info.Alpha).F32(0).I32(a_Info.Texture);
}

void Encode(ByteWriter& a_W, const Texture& a_Texture)
{
    a_W.Raw(Padded(a_Texture.Name, 32)).I32(a_Texture.Flags).I32(a_Texture.Width).I32(a_Texture.Height);
    a_W.I32(a_Texture.Offset).I32(a_Texture.PaletteIndex);
}

void Encode(ByteWriter& a_W, const Sky& a_Sky)
{
    Vector(a_W, a_Sky.Axis).F32(a_Sky.Speed);
    for (int32_t texture : a_Sky.Textures)
        a_W.I32(texture);
    a_W.F32(a_Sky.DrawScale);
}

// This overload and the others have to stay above AddRecords. The template finds them by ordinary
// lookup where it is defined, and an int32_t brings no namespace in which a later one could be
// found.
void Encode(ByteWriter& a_W, int32_t a_Index)
{
    a_W.I32(a_Index);
}

void Encode(ByteWriter& a_W, const Vec3& a_V)
{
    Vector(a_W, a_V);
}

// Serves both reserved chunks and the palettes, with N as 12, 16 or 768.
template <size_t N> void Encode(ByteWriter& a_W, const std::array<uint8_t, N>& a_Bytes)
{
    a_W.Raw(std::string(a_Bytes.begin(), a_Bytes.end()));
}

template <typename T>
void AddRecords(std::vector<Chunk>& a_Chunks, int32_t a_Type, const std::vector<T>& a_Records)
{
    // An empty array leaves no chunk at all, not one with a count of 0.
    if (a_Records.empty())
        return;
    ByteWriter writer;
    for (const T& record : a_Records)
        Encode(writer, record);
    // Two planes give an element size of 20, a count of 2 and 40 bytes. Nothing here compares the
    // three, so a changed Encode needs its entry in RecordSize changed too.
    a_Chunks.push_back({a_Type, RecordSize(a_Type), static_cast<int32_t>(a_Records.size()), writer.Bytes()});
}

void AddBytes(std::vector<Chunk>& a_Chunks, int32_t a_Type, const std::string& a_Bytes)
{
    // Raw data counts as records of one byte, so the count is the length.
    if (!a_Bytes.empty())
        a_Chunks.push_back({a_Type, 1, static_cast<int32_t>(a_Bytes.size()), a_Bytes});
}

void AddMotions(std::vector<Chunk>& a_Chunks, const std::vector<ModelMotion>& a_Motions)
{
    if (a_Motions.empty())
        return;
    ByteWriter text;
    text.Line("Kyrrex_Motion_File 1").Line("NumMotions " + std::to_string(a_Motions.size()));
    for (const ModelMotion& motion : a_Motions)
        text.Line("ModelNum " + std::to_string(motion.Model)).Raw(motion.Bytes);
    // Size and count are both 0, so the chunk's header does not tell its length; the "NumMotions"
    // line and the motions themselves have to.
    a_Chunks.push_back({CHUNK_MOTIONS, 0, 0, text.Bytes()});
}
} // namespace

int32_t RecordSize(int32_t a_Type)
{
    // Indexed by chunk type, from CHUNK_HEADER to CHUNK_PALETTES, so the order must follow the
    // enum. Types outside that range, negative ones included, give 0.
    constexpr int32_t SIZES[] = {28, 80, 44, 12, 60, 4,  8,  8, 8, 16, 20, 36,
                                 4,  4,  12, 12, 1,  64, 52, 1, 1, 1,  44, 768};
    return a_Type >= 0 && a_Type < static_cast<int32_t>(std::size(SIZES)) ? SIZES[a_Type] : 0;
}

std::vector<Chunk> WorldChunks(const World& a_World)
{
    std::vector<Chunk> chunks;
    // The header goes in as an array of one and is therefore always written; a default World
    // yields this chunk alone.
    AddRecords(chunks, CHUNK_HEADER, std::vector<Header>{a_World.FileHeader});
    AddRecords(chunks, CHUNK_MODELS, a_World.Models);
    AddRecords(chunks, CHUNK_NODES, a_World.Nodes);
    AddRecords(chunks, CHUNK_RESERVED3, a_World.Reserved3);
    AddRecords(chunks, CHUNK_LEAVES, a_World.Leaves);
    AddRecords(chunks, CHUNK_CLUSTERS, a_World.Clusters);
    AddRecords(chunks, CHUNK_AREAS, a_World.Areas);
    AddRecords(chunks, CHUNK_AREA_PORTALS, a_World.AreaPortals);
    AddRecords(chunks, CHUNK_LEAF_SIDES, a_World.LeafSides);
    AddRecords(chunks, CHUNK_RESERVED9, a_World.Reserved9);
    AddRecords(chunks, CHUNK_PLANES, a_World.Planes);
    AddRecords(chunks, CHUNK_FACES, a_World.Faces);
    AddRecords(chunks, CHUNK_LEAF_FACES, a_World.LeafFaces);
    AddRecords(chunks, CHUNK_VERT_INDEX, a_World.VertIndex);
    AddRecords(chunks, CHUNK_VERTS, a_World.Verts);
    AddRecords(chunks, CHUNK_RGB_VERTS, a_World.RGBVerts);
    AddBytes(chunks, CHUNK_ENTDATA, a_World.EntData);
    AddRecords(chunks, CHUNK_TEXINFO, a_World.TexInfos);
    AddRecords(chunks, CHUNK_TEXTURES, a_World.Textures);
    AddBytes(chunks, CHUNK_TEXDATA, a_World.TexData);
    AddBytes(chunks, CHUNK_LIGHTDATA, a_World.LightData);
    AddBytes(chunks, CHUNK_VISDATA, a_World.VisData);
    // The sky is optional and not an array, so it is wrapped as a single record when present.
    if (a_World.SkyData)
        AddRecords(chunks, CHUNK_SKYDATA, std::vector<Sky>{*a_World.SkyData});
    AddRecords(chunks, CHUNK_PALETTES, a_World.Palettes);
    AddMotions(chunks, a_World.Motions);
    return chunks;
}

std::string JoinChunks(const std::vector<Chunk>& a_Chunks)
{
    ByteWriter writer;
    // The three numbers are written as they stand in the chunk, without a check against its bytes.
    for (const Chunk& chunk : a_Chunks)
        writer.I32(chunk.Type).I32(chunk.ElementSize).I32(chunk.Count).Raw(chunk.Bytes);
    // The end chunk is a bare 12-byte header. With it, a default World comes to 12 + 28 + 12 = 52
    // bytes.
    writer.I32(CHUNK_END).I32(0).I32(0);
    return writer.Bytes();
}

std::string WriteWorld(const World& a_World)
{
    return JoinChunks(WorldChunks(a_World));
}

std::string WriteEntities(const std::vector<Entity>& a_Entities)
{
    ByteWriter writer;
    // The count is written even for an empty list, so that result is 4 bytes long and still makes
    // an entity chunk.
    writer.I32(static_cast<int32_t>(a_Entities.size()));
    for (const Entity& entity : a_Entities)
    {
        writer.I32(static_cast<int32_t>(entity.size()));
        for (const auto& [key, value] : entity)
        {
            // The length includes the closing zero: "light" is stored as 6 and six bytes, an empty
            // text as 1 and a single zero.
            writer.I32(static_cast<int32_t>(key.size() + 1)).Raw(key).Raw(std::string(1, '\0'));
            writer.I32(static_cast<int32_t>(value.size() + 1)).Raw(value).Raw(std::string(1, '\0'));
        }
    }
    return writer.Bytes();
}
} // namespace worldfiles
