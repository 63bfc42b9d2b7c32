#pragma once
// The records of a BSP world file and kyBSP, the loaded file: one array per chunk with its
// element count. The world's modules read the arrays; only the reader and kyBSP_FreeData
// change them.
//
// Indices are 0-based positions in the array of the named chunk. A child reference c < 0
// in the node tree (and a model's RootNode) stands for leaf -(c + 1).

#include "Camera/kyPlane.h"
#include "Engine/kyVec3d.h"

#include <cstdint>

struct kyMotion;

enum KBSP_ChunkType : int32_t
{
    KBSP_CHUNK_HEADER = 0,
    KBSP_CHUNK_MODELS = 1,
    KBSP_CHUNK_NODES = 2,
    KBSP_CHUNK_RESERVED3 = 3,
    KBSP_CHUNK_LEAVES = 4,
    KBSP_CHUNK_CLUSTERS = 5,
    KBSP_CHUNK_AREAS = 6,
    KBSP_CHUNK_AREA_PORTALS = 7,
    KBSP_CHUNK_LEAF_SIDES = 8,
    KBSP_CHUNK_RESERVED9 = 9,
    KBSP_CHUNK_PLANES = 10,
    KBSP_CHUNK_FACES = 11,
    KBSP_CHUNK_LEAF_FACES = 12,
    KBSP_CHUNK_VERT_INDEX = 13,
    KBSP_CHUNK_VERTS = 14,
    KBSP_CHUNK_RGB_VERTS = 15,
    KBSP_CHUNK_ENTDATA = 16,
    KBSP_CHUNK_TEXINFO = 17,
    KBSP_CHUNK_TEXTURES = 18,
    KBSP_CHUNK_TEXDATA = 19,
    KBSP_CHUNK_LIGHTDATA = 20,
    KBSP_CHUNK_VISDATA = 21,
    KBSP_CHUNK_SKYDATA = 22,
    KBSP_CHUNK_PALETTES = 23,
    KBSP_CHUNK_MOTIONS = 24,
    KBSP_CHUNK_END = 0xFFFF,
};

// Chunk types below this are known; KBSP_CHUNK_END ends the file.
constexpr int32_t KBSP_NUM_CHUNK_TYPES = 25;
constexpr int32_t KBSP_VERSION = 15;

// What the engine's world tables can hold.
constexpr int32_t KBSP_MAX_MODELS = 256;
constexpr int32_t KBSP_MAX_AREAS = 256;
// Light maps have at most this many texels on an axis.
constexpr int32_t KBSP_MAX_LIGHTMAP_SIZE = 18;
// The world walks its node trees recursively; deeper trees are refused.
constexpr int32_t KBSP_MAX_TREE_DEPTH = 1024;

// Face light styles: at most four, 255 ends the list.
constexpr int32_t KBSP_MAX_LIGHT_STYLES = 4;
constexpr uint8_t KBSP_LIGHT_STYLE_END = 255;

// Leaf contents bit of faces that wave.
constexpr int32_t KBSP_CONTENTS_WAVY = 0x10;

// Texture-info flags.
constexpr int32_t KBSP_TEXINFO_MIRROR = 0x1;
constexpr int32_t KBSP_TEXINFO_NO_DYNAMIC_LIGHTS = 0x2;
constexpr int32_t KBSP_TEXINFO_SKY = 0x4;
constexpr int32_t KBSP_TEXINFO_TRANSPARENT = 0x10;
constexpr int32_t KBSP_TEXINFO_VERTEX_LIGHTING = 0x20;
constexpr int32_t KBSP_TEXINFO_NO_LIGHTMAP = 0x8000;

// Texture flag: one mip level instead of four.
constexpr int32_t KBSP_TEXTURE_SINGLE_LEVEL = 0x1;

constexpr int KBSP_TEXTURE_NAME_SIZE = 32;
constexpr int KBSP_SKY_FACES = 6;
constexpr int KBSP_PALETTE_ENTRIES = 256;

struct KBSP_ChunkHeader
{
    int32_t Type;
    int32_t ElementSize; // bytes per record
    int32_t Count;       // records
};

struct KBSP_Header
{
    char Tag[5]; // "KBSP" and a zero byte
    int32_t Version;
};

// Model 0 is the static world; every further model a movable part.
struct KBSP_Model
{
    int32_t RootNode;
    kyVec3d Origin; // the pivot
    int32_t FirstLeaf;
    int32_t NumLeaves;
    int32_t NumClusters; // clusters whose visibility bits are decoded (model 0)
    int32_t Areas[2];    // the two areas the model separates
    kyMotion* Motion;    // from the motion chunk, owned; null without one
};

struct KBSP_Node
{
    int32_t Children[2]; // front, back
    int32_t NumFaces;
    int32_t FirstFace;
    int32_t PlaneNum;
    kyVec3d Mins;
    kyVec3d Maxs;
};

struct KBSP_Leaf
{
    int32_t Contents;
    kyVec3d Mins;
    kyVec3d Maxs;
    int32_t FirstFace; // a range of the leaf faces
    int32_t NumFaces;
    int32_t Cluster; // -1 for none
    int32_t Area;
    int32_t FirstSide; // a range of the leaf sides: the leaf's convex hull
    int32_t NumSides;
};

struct KBSP_Cluster
{
    int32_t VisOffset; // of the cluster's bits in the visibility data, -1 for none
};

struct KBSP_Area
{
    int32_t NumAreaPortals;
    int32_t FirstAreaPortal;
};

struct KBSP_AreaPortal
{
    int32_t ModelNum; // the model whose open state connects the areas
    int32_t Area;     // the area on the other side
};

struct KBSP_LeafSide
{
    int32_t PlaneNum;
    int32_t PlaneSide; // non-zero: normal and distance negated
};

struct KBSP_Face
{
    int32_t FirstVert; // a range of the vertex indices
    int32_t NumVerts;
    int32_t PlaneNum;
    int32_t PlaneSide; // non-zero: the face looks against the plane's normal
    int32_t TexInfo;
    int32_t LightOfs; // in the light data, -1 for none
    int32_t LightmapWidth;
    int32_t LightmapHeight;
    uint8_t LightTypes[KBSP_MAX_LIGHT_STYLES]; // light styles, KBSP_LIGHT_STYLE_END ends them
};

// A face corner's colour, 0 to 255 a channel.
struct KBSP_RGB
{
    float R, G, B;
};

struct KBSP_TexInfo
{
    kyVec3d VecU;
    kyVec3d VecV;
    float ShiftU, ShiftV;
    float DrawScaleU, DrawScaleV;
    int32_t Flags;
    float Alpha;
    int32_t Texture;
};

struct KBSP_Texture
{
    char Name[KBSP_TEXTURE_NAME_SIZE]; // zero-terminated
    int32_t Flags;
    int32_t Width;
    int32_t Height;
    int32_t Offset; // of Width x Height palette indices in the texture data
    int32_t PaletteIndex;
};

struct KBSP_Sky
{
    kyVec3d Axis;
    float Speed;
    int32_t Textures[KBSP_SKY_FACES]; // -1 for none
    float DrawScale;
};

struct KBSP_Palette
{
    uint8_t RGB[KBSP_PALETTE_ENTRIES][3];
};

// A loaded world file. For the byte chunks the count is the size in bytes; the reserved
// chunks keep their records as bytes.
struct kyBSP
{
    KBSP_Header Header;
    KBSP_Sky Sky;
    uint32_t ChunksRead; // bit t: a chunk of type t was read

    int32_t NumModels;
    KBSP_Model* Models;
    int32_t NumNodes;
    KBSP_Node* Nodes;
    int32_t NumReserved3;
    uint8_t* Reserved3;
    int32_t NumLeaves;
    KBSP_Leaf* Leaves;
    int32_t NumClusters;
    KBSP_Cluster* Clusters;
    int32_t NumAreas;
    KBSP_Area* Areas;
    int32_t NumAreaPortals;
    KBSP_AreaPortal* AreaPortals;
    int32_t NumLeafSides;
    KBSP_LeafSide* LeafSides;
    int32_t NumReserved9;
    uint8_t* Reserved9;
    int32_t NumPlanes;
    kyPlane* Planes;
    int32_t NumFaces;
    KBSP_Face* Faces;
    int32_t NumLeafFaces;
    int32_t* LeafFaces;
    int32_t NumVertIndex;
    int32_t* VertIndex;
    int32_t NumVerts;
    kyVec3d* Verts;
    int32_t NumRGBVerts;
    KBSP_RGB* RGBVerts; // parallel to VertIndex
    int32_t EntDataSize;
    uint8_t* EntData;
    int32_t NumTexInfo;
    KBSP_TexInfo* TexInfo;
    int32_t NumTextures;
    KBSP_Texture* Textures;
    int32_t TexDataSize;
    uint8_t* TexData;
    int32_t LightDataSize;
    uint8_t* LightData;
    int32_t VisDataSize;
    uint8_t* VisData;
    int32_t NumPalettes;
    KBSP_Palette* Palettes;
};
