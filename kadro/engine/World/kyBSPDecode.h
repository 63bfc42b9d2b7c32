/*
 * Assembles numbers from single bytes, so the result depends on neither the byte order nor the
 * alignment of the host. Vectors are built from the float reader and floats from the integer
 * reader, which leaves one place that knows the byte order. A decoder gets the start of one record
 * and fills one struct in memory. It is given no length, so the caller must supply at least the
 * record size listed here.
 */
#pragma once
// Decoding the fixed-size records of a world file: little-endian fields at their byte
// offsets in the record, one decoder per record type.

#include "World/kyBSPRecord.h"

#include <bit>
#include <cstdint>

// Bytes 0F 00 00 00 give 15 and FF FF FF FF give -1. The value is put together unsigned, so byte 3
// can fill the sign bit without signed shifts.
inline int32_t kyBSPBytes_I32(const uint8_t* a_Record, int a_Offset)
{
    const uint8_t* bytes = a_Record + a_Offset;
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    return static_cast<int32_t>(value);
}

// Keeps the bits and converts no value: 00 00 80 3F becomes 1.0, and a NaN or infinity in the file
// passes through.
inline float kyBSPBytes_F32(const uint8_t* a_Record, int a_Offset)
{
    return std::bit_cast<float>(kyBSPBytes_I32(a_Record, a_Offset));
}

// Takes 12 bytes, so a vector at offset 20 is followed by the next field at 32.
inline kyVec3d kyBSPBytes_Vec3d(const uint8_t* a_Record, int a_Offset)
{
    return {kyBSPBytes_F32(a_Record, a_Offset), kyBSPBytes_F32(a_Record, a_Offset + 4),
            kyBSPBytes_F32(a_Record, a_Offset + 8)};
}

// The record sizes in the file.
constexpr int32_t KBSP_HEADER_SIZE = 28;
// Sizes in the file, not sizeof of the structs: a model record has bytes that its decoder skips.
constexpr int32_t KBSP_MODEL_SIZE = 80;
constexpr int32_t KBSP_NODE_SIZE = 44;
constexpr int32_t KBSP_RESERVED3_SIZE = 12;
constexpr int32_t KBSP_LEAF_SIZE = 60;
constexpr int32_t KBSP_CLUSTER_SIZE = 4;
constexpr int32_t KBSP_AREA_SIZE = 8;
constexpr int32_t KBSP_AREA_PORTAL_SIZE = 8;
constexpr int32_t KBSP_LEAF_SIDE_SIZE = 8;
constexpr int32_t KBSP_RESERVED9_SIZE = 16;
constexpr int32_t KBSP_PLANE_SIZE = 20;
constexpr int32_t KBSP_FACE_SIZE = 36;
constexpr int32_t KBSP_INDEX_SIZE = 4;
constexpr int32_t KBSP_VERT_SIZE = 12;
constexpr int32_t KBSP_RGB_SIZE = 12;
constexpr int32_t KBSP_BYTE_SIZE = 1;
constexpr int32_t KBSP_TEXINFO_SIZE = 64;
constexpr int32_t KBSP_TEXTURE_SIZE = 52;
constexpr int32_t KBSP_SKY_SIZE = 44;
// 256 entries of 3 bytes.
constexpr int32_t KBSP_PALETTE_SIZE = 768;

void kyBSP_DecodeHeader(const uint8_t* a_Record, KBSP_Header* a_Header);
void kyBSP_DecodeModel(const uint8_t* a_Record, KBSP_Model* a_Model);
void kyBSP_DecodeNode(const uint8_t* a_Record, KBSP_Node* a_Node);
void kyBSP_DecodeLeaf(const uint8_t* a_Record, KBSP_Leaf* a_Leaf);
void kyBSP_DecodeLeafSide(const uint8_t* a_Record, KBSP_LeafSide* a_Side);
void kyBSP_DecodePlane(const uint8_t* a_Record, kyPlane* a_Plane);
void kyBSP_DecodeCluster(const uint8_t* a_Record, KBSP_Cluster* a_Cluster);
void kyBSP_DecodeArea(const uint8_t* a_Record, KBSP_Area* a_Area);
void kyBSP_DecodeAreaPortal(const uint8_t* a_Record, KBSP_AreaPortal* a_Portal);
void kyBSP_DecodeFace(const uint8_t* a_Record, KBSP_Face* a_Face);
void kyBSP_DecodeIndex(const uint8_t* a_Record, int32_t* a_Index);
void kyBSP_DecodeVert(const uint8_t* a_Record, kyVec3d* a_Vert);
void kyBSP_DecodeRGB(const uint8_t* a_Record, KBSP_RGB* a_Color);
void kyBSP_DecodeTexInfo(const uint8_t* a_Record, KBSP_TexInfo* a_TexInfo);
void kyBSP_DecodeTexture(const uint8_t* a_Record, KBSP_Texture* a_Texture);
void kyBSP_DecodeSky(const uint8_t* a_Record, KBSP_Sky* a_Sky);
void kyBSP_DecodePalette(const uint8_t* a_Record, KBSP_Palette* a_Palette);
