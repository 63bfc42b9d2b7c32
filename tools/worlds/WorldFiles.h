#pragma once
// Writers of BSP world files for tests and content: the records of every chunk, the
// chunks of a world, and a small world to start from. Each writer returns bytes.

#include "MotionFiles.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace worldfiles
{
using motionfiles::Vec3;

enum ChunkType : int32_t
{
    CHUNK_HEADER = 0,
    CHUNK_MODELS = 1,
    CHUNK_NODES = 2,
    CHUNK_RESERVED3 = 3,
    CHUNK_LEAVES = 4,
    CHUNK_CLUSTERS = 5,
    CHUNK_AREAS = 6,
    CHUNK_AREA_PORTALS = 7,
    CHUNK_LEAF_SIDES = 8,
    CHUNK_RESERVED9 = 9,
    CHUNK_PLANES = 10,
    CHUNK_FACES = 11,
    CHUNK_LEAF_FACES = 12,
    CHUNK_VERT_INDEX = 13,
    CHUNK_VERTS = 14,
    CHUNK_RGB_VERTS = 15,
    CHUNK_ENTDATA = 16,
    CHUNK_TEXINFO = 17,
    CHUNK_TEXTURES = 18,
    CHUNK_TEXDATA = 19,
    CHUNK_LIGHTDATA = 20,
    CHUNK_VISDATA = 21,
    CHUNK_SKYDATA = 22,
    CHUNK_PALETTES = 23,
    CHUNK_MOTIONS = 24,
    CHUNK_END = 0xFFFF,
};

// The record size of a chunk type; 0 for the motion and end chunks, which have none.
int32_t RecordSize(int32_t a_Type);

// One chunk as it is written: the header's three numbers and the bytes after it.
struct Chunk
{
    int32_t Type = 0;
    int32_t ElementSize = 0;
    int32_t Count = 0;
    std::string Bytes;
};

struct Header
{
    std::string Tag = "KBSP"; // up to 8 bytes, padded with zeros
    int32_t Version = 15;
};

struct Model
{
    int32_t RootNode = 0;
    Vec3 Mins = {0, 0, 0}, Maxs = {0, 0, 0};
    Vec3 Origin = {0, 0, 0};
    int32_t FirstLeaf = 0, NumLeaves = 0;
    int32_t NumClusters = 0;
    int32_t Areas[2] = {0, 0};
    uint32_t MotionSlot = 0; // written as it is; the reader ignores it
};

struct Node
{
    int32_t Children[2] = {-1, -1};
    int32_t NumFaces = 0, FirstFace = 0;
    int32_t PlaneNum = 0;
    Vec3 Mins = {0, 0, 0}, Maxs = {0, 0, 0};
};

struct Leaf
{
    int32_t Contents = 0;
    Vec3 Mins = {0, 0, 0}, Maxs = {0, 0, 0};
    int32_t FirstFace = 0, NumFaces = 0;
    int32_t Cluster = -1;
    int32_t Area = 0;
    int32_t FirstSide = 0, NumSides = 0;
};

struct Area
{
    int32_t NumAreaPortals = 0, FirstAreaPortal = 0;
};

struct AreaPortal
{
    int32_t ModelNum = 0, Area = 0;
};

struct LeafSide
{
    int32_t PlaneNum = 0, PlaneSide = 0;
};

struct Plane
{
    Vec3 Normal = {0, 0, 1};
    float Dist = 0;
    int32_t Type = 2;
};

struct Face
{
    int32_t FirstVert = 0, NumVerts = 0;
    int32_t PlaneNum = 0, PlaneSide = 0;
    int32_t TexInfo = 0;
    int32_t LightOfs = -1;
    int32_t LightmapWidth = 0, LightmapHeight = 0;
    std::array<uint8_t, 4> LightTypes = {0, 255, 255, 255};
};

struct TexInfo
{
    Vec3 VecU = {1, 0, 0}, VecV = {0, 1, 0};
    float ShiftU = 0, ShiftV = 0;
    float DrawScaleU = 1, DrawScaleV = 1;
    int32_t Flags = 0;
    float Alpha = 255;
    int32_t Texture = 0;
};

struct Texture
{
    std::string Name; // up to 32 bytes, padded with zeros
    int32_t Flags = 0;
    int32_t Width = 0, Height = 0;
    int32_t Offset = 0;
    int32_t PaletteIndex = 0;
};

struct Sky
{
    Vec3 Axis = {0, 0, 1};
    float Speed = 0;
    std::array<int32_t, 6> Textures = {-1, -1, -1, -1, -1, -1};
    float DrawScale = 1;
};

// 256 entries of R, G, B.
using Palette = std::array<uint8_t, 768>;

// A motion file (either form) for one model.
struct ModelMotion
{
    int32_t Model = 0;
    std::string Bytes;
};

// Every chunk of a world; empty arrays are not written.
struct World
{
    Header FileHeader;
    std::vector<Model> Models;
    std::vector<Node> Nodes;
    std::vector<std::array<uint8_t, 12>> Reserved3;
    std::vector<Leaf> Leaves;
    std::vector<int32_t> Clusters; // each cluster's offset in VisData, -1 for none
    std::vector<Area> Areas;
    std::vector<AreaPortal> AreaPortals;
    std::vector<LeafSide> LeafSides;
    std::vector<std::array<uint8_t, 16>> Reserved9;
    std::vector<Plane> Planes;
    std::vector<Face> Faces;
    std::vector<int32_t> LeafFaces;
    std::vector<int32_t> VertIndex;
    std::vector<Vec3> Verts;
    std::vector<Vec3> RGBVerts; // R, G, B of each vertex index
    std::string EntData;
    std::vector<TexInfo> TexInfos;
    std::vector<Texture> Textures;
    std::string TexData;
    std::string LightData;
    std::string VisData;
    std::optional<Sky> SkyData;
    std::vector<Palette> Palettes;
    std::vector<ModelMotion> Motions;
};

// The chunks of a world in type order (so the motions follow the models), without the
// end chunk.
std::vector<Chunk> WorldChunks(const World& a_World);
// The chunks one after another and then the end chunk.
std::string JoinChunks(const std::vector<Chunk>& a_Chunks);
std::string WriteWorld(const World& a_World);

// The entity data: entities of key and value texts, each text stored with its zero.
using Entity = std::vector<std::pair<std::string, std::string>>;
std::string WriteEntities(const std::vector<Entity>& a_Entities);

// Which faces of a block are drawn: all six, none (a volume that is walked into
// unseen), or only the top, the high side along Y (the surface of a pool).
enum class BlockFaces
{
    All,
    None,
    Top,
};

// A block of a box room: an axis-aligned box made a world model, its motion file (none
// when empty), the contents of its inside (solid unless told otherwise), the faces drawn
// and their texture (the lift's when empty).
struct Block
{
    Vec3 Mins, Maxs;
    std::string Motion;
    int32_t Contents = 1;
    BlockFaces Faces = BlockFaces::All;
    std::string Texture = {};
};

// A box room (-128..128 on X and Y, 0..128 on Z) with a lift: model 0 is the room, model 1
// a 64 x 64 x 16 platform on the floor whose looped motion (a text motion "Lift") raises
// it by 64 and lowers it over four seconds. Faces are textured, light-mapped and coloured;
// the room is cluster 0 in area 1, and every wall and the lift have a solid leaf with
// sides.
World BoxRoom();
// The same room with these blocks as models 1, 2, ... in order.
World BoxRoomWith(const std::vector<Block>& a_Blocks);
// A room of another size with the blocks; its sides are faces of at most 256 units across,
// whose light maps fit the engine's.
World BoxRoomWith(const std::vector<Block>& a_Blocks, const Vec3& a_Mins, const Vec3& a_Maxs);
// The lift's motion: a looped path that is LIFT_HEIGHT up at half of LIFT_PERIOD.
constexpr float LIFT_PERIOD = 4.0f;
constexpr float LIFT_HEIGHT = 64.0f;
} // namespace worldfiles
