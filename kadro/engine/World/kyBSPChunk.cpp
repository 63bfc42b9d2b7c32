// Reading the chunks of a world file: chunk headers, the records of each chunk type into
// the arrays of kyBSP, and the sequence of chunks up to the end chunk.
#include "Engine/kyRam.h"
#include "Engine/kyVFile.h"
#include "World/kyBSP.h"
#include "World/kyBSPDecode.h"
#include "World/kyBSPError.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int CHUNK_HEADER_SIZE = 12;
// Marks a chunk header that could not be read.
constexpr int32_t NO_CHUNK_TYPE = -1;

// Widened before multiplying: 100000 records of 50000 bytes give 5000000000, too much for 32 bits.
int64_t ChunkBytes(const KBSP_ChunkHeader& a_Header)
{
    return static_cast<int64_t>(a_Header.Count) * a_Header.ElementSize;
}

int64_t BytesLeft(kyVFile* a_File)
{
    int length = 0;
    int position = 0;
    // Reporting nothing left makes ReadRecordChunk refuse a chunk that has any bytes.
    if (!kyVFile_GetLength(a_File, &length) || !kyVFile_GetPosition(a_File, &position))
        return 0;
    return static_cast<int64_t>(length) - position;
}

// The chunk's records as bytes in a new block, or null (logged).
uint8_t* ReadChunkBytes(kyVFile* a_File, const KBSP_ChunkHeader& a_Header)
{
    // ReadRecordChunk has already compared this size with the rest of the file, so a false count
    // cannot ask for more memory than the file has bytes. The caller owns the block.
    auto* bytes = static_cast<uint8_t*>(kyRam_Allocate(static_cast<size_t>(ChunkBytes(a_Header))));
    if (!bytes)
        KY_BSP_ERROR("kyBSP_ReadChunk: out of memory");
    else if (!kyBSP_ReadChunkData(&a_Header, bytes, a_File))
    {
        KY_BSP_ERROR("kyBSP_ReadChunk: short chunk");
        kyRam_Free(bytes);
        bytes = nullptr;
    }
    return bytes;
}

// Decodes the chunk's records into a new array; a chunk without records allocates nothing.
template <typename T>
bool ReadRecords(kyVFile* a_File, const KBSP_ChunkHeader& a_Header, T** a_Array, int32_t* a_Count,
                 void (*a_Decode)(const uint8_t*, T*))
{
    // The array pointer and count keep the values they had.
    if (a_Header.Count == 0)
        return true;
    uint8_t* bytes = ReadChunkBytes(a_File, a_Header);
    if (!bytes)
        return false;
    // The size comes from T, not from the file's element size: the decoder fills the fields one by
    // one, so the two layouts may differ.
    auto* records = static_cast<T*>(kyRam_Allocate(sizeof(T) * static_cast<size_t>(a_Header.Count)));
    if (records)
        for (int32_t i = 0; i < a_Header.Count; ++i)
            a_Decode(bytes + static_cast<size_t>(i) * static_cast<size_t>(a_Header.ElementSize), &records[i]);
    // The raw bytes are freed whether or not the array was allocated. The pointer and count are
    // then stored together, so a failure leaves neither changed.
    kyRam_Free(bytes);
    if (!records)
        return KY_BSP_ERROR("kyBSP_ReadChunk: out of memory");
    *a_Array = records;
    *a_Count = a_Header.Count;
    return true;
}

using ChunkReader = bool (*)(kyBSP*, const KBSP_ChunkHeader&, kyVFile*);

// The members and decoder are template arguments, so each use yields a plain function that fits
// ChunkReader and can stand in the table.
template <auto Array, auto Count, auto Decode>
bool ReadArray(kyBSP* a_Data, const KBSP_ChunkHeader& a_Header, kyVFile* a_File)
{
    return ReadRecords(a_File, a_Header, &(a_Data->*Array), &(a_Data->*Count), Decode);
}

// Byte chunks, and the reserved chunks whose records mean nothing here, keep their bytes.
template <auto Array, auto Count>
bool ReadBytes(kyBSP* a_Data, const KBSP_ChunkHeader& a_Header, kyVFile* a_File)
{
    if (a_Header.Count == 0)
        return true;
    uint8_t* bytes = ReadChunkBytes(a_File, a_Header);
    if (!bytes)
        return false;
    a_Data->*Array = bytes;
    // This counts records, not bytes: the block is Count times the element size long, which
    // matters for the reserved chunks.
    a_Data->*Count = a_Header.Count;
    return true;
}

// The header and sky chunks hold exactly one record, read into kyBSP itself.
template <typename T>
bool ReadSingle(kyVFile* a_File, const KBSP_ChunkHeader& a_Header, T* a_Record,
                void (*a_Decode)(const uint8_t*, T*))
{
    // Large enough for either record. ReadRecordChunk has checked the element size and the next
    // test fixes the count at one, so the read below cannot overrun it; keep both tests ahead of
    // the read.
    uint8_t raw[KBSP_SKY_SIZE > KBSP_HEADER_SIZE ? KBSP_SKY_SIZE : KBSP_HEADER_SIZE];
    if (a_Header.Count != 1)
        return KY_BSP_ERROR("kyBSP_ReadChunk: a header or sky chunk must hold one record");
    if (!kyBSP_ReadChunkData(&a_Header, raw, a_File))
        return KY_BSP_ERROR("kyBSP_ReadChunk: short chunk");
    a_Decode(raw, a_Record);
    return true;
}

bool ReadHeader(kyBSP* a_Data, const KBSP_ChunkHeader& a_Header, kyVFile* a_File)
{
    if (!ReadSingle(a_File, a_Header, &a_Data->Header, kyBSP_DecodeHeader))
        return false;
    // The tag is the four letters and their zero.
    if (std::memcmp(a_Data->Header.Tag, "KBSP", sizeof(a_Data->Header.Tag)) != 0)
        return KY_BSP_ERROR("kyBSP_ReadChunk: not a world file");
    // One exact version is accepted, neither older nor newer.
    if (a_Data->Header.Version != KBSP_VERSION)
        return KY_BSP_ERROR("kyBSP_ReadChunk: world file version is not 15");
    return true;
}

bool ReadSky(kyBSP* a_Data, const KBSP_ChunkHeader& a_Header, kyVFile* a_File)
{
    return ReadSingle(a_File, a_Header, &a_Data->Sky, kyBSP_DecodeSky);
}

// What ReadRecordChunk needs for a type: the exact record size in the file, and the function that
// reads the records.
struct ChunkKind
{
    int32_t ElementSize;
    ChunkReader Read;
};

// Indexed by chunk type; the motion chunk has no records.
constexpr ChunkKind CHUNK_KINDS[KBSP_NUM_CHUNK_TYPES] = {
    {KBSP_HEADER_SIZE, ReadHeader},
    {KBSP_MODEL_SIZE, ReadArray<&kyBSP::Models, &kyBSP::NumModels, kyBSP_DecodeModel>},
    {KBSP_NODE_SIZE, ReadArray<&kyBSP::Nodes, &kyBSP::NumNodes, kyBSP_DecodeNode>},
    {KBSP_RESERVED3_SIZE, ReadBytes<&kyBSP::Reserved3, &kyBSP::NumReserved3>},
    {KBSP_LEAF_SIZE, ReadArray<&kyBSP::Leaves, &kyBSP::NumLeaves, kyBSP_DecodeLeaf>},
    {KBSP_CLUSTER_SIZE, ReadArray<&kyBSP::Clusters, &kyBSP::NumClusters, kyBSP_DecodeCluster>},
    {KBSP_AREA_SIZE, ReadArray<&kyBSP::Areas, &kyBSP::NumAreas, kyBSP_DecodeArea>},
    {KBSP_AREA_PORTAL_SIZE, ReadArray<&kyBSP::AreaPortals, &kyBSP::NumAreaPortals, kyBSP_DecodeAreaPortal>},
    {KBSP_LEAF_SIDE_SIZE, ReadArray<&kyBSP::LeafSides, &kyBSP::NumLeafSides, kyBSP_DecodeLeafSide>},
    {KBSP_RESERVED9_SIZE, ReadBytes<&kyBSP::Reserved9, &kyBSP::NumReserved9>},
    {KBSP_PLANE_SIZE, ReadArray<&kyBSP::Planes, &kyBSP::NumPlanes, kyBSP_DecodePlane>},
    {KBSP_FACE_SIZE, ReadArray<&kyBSP::Faces, &kyBSP::NumFaces, kyBSP_DecodeFace>},
    {KBSP_INDEX_SIZE, ReadArray<&kyBSP::LeafFaces, &kyBSP::NumLeafFaces, kyBSP_DecodeIndex>},
    {KBSP_INDEX_SIZE, ReadArray<&kyBSP::VertIndex, &kyBSP::NumVertIndex, kyBSP_DecodeIndex>},
    {KBSP_VERT_SIZE, ReadArray<&kyBSP::Verts, &kyBSP::NumVerts, kyBSP_DecodeVert>},
    {KBSP_RGB_SIZE, ReadArray<&kyBSP::RGBVerts, &kyBSP::NumRGBVerts, kyBSP_DecodeRGB>},
    {KBSP_BYTE_SIZE, ReadBytes<&kyBSP::EntData, &kyBSP::EntDataSize>},
    {KBSP_TEXINFO_SIZE, ReadArray<&kyBSP::TexInfo, &kyBSP::NumTexInfo, kyBSP_DecodeTexInfo>},
    {KBSP_TEXTURE_SIZE, ReadArray<&kyBSP::Textures, &kyBSP::NumTextures, kyBSP_DecodeTexture>},
    {KBSP_BYTE_SIZE, ReadBytes<&kyBSP::TexData, &kyBSP::TexDataSize>},
    {KBSP_BYTE_SIZE, ReadBytes<&kyBSP::LightData, &kyBSP::LightDataSize>},
    {KBSP_BYTE_SIZE, ReadBytes<&kyBSP::VisData, &kyBSP::VisDataSize>},
    {KBSP_SKY_SIZE, ReadSky},
    {KBSP_PALETTE_SIZE, ReadArray<&kyBSP::Palettes, &kyBSP::NumPalettes, kyBSP_DecodePalette>},
    {0, nullptr},
};

// Fills a_Header after the whole read has succeeded, so on failure the caller's Type stays as it
// was. kyBSP_ReadChunks relies on this to tell an unread header from a bad chunk.
bool ReadChunkHeader(kyVFile* a_File, KBSP_ChunkHeader* a_Header)
{
    uint8_t raw[CHUNK_HEADER_SIZE];
    if (!kyVFile_Read(a_File, raw, CHUNK_HEADER_SIZE))
        return false;
    a_Header->Type = kyBSPBytes_I32(raw, 0);
    a_Header->ElementSize = kyBSPBytes_I32(raw, 4);
    a_Header->Count = kyBSPBytes_I32(raw, 8);
    return true;
}

// The type must be a valid table index and not the motion chunk, whose row has no reader;
// kyBSP_ReadChunk sees to both.
bool ReadRecordChunk(kyBSP* a_Data, const KBSP_ChunkHeader& a_Header, kyVFile* a_File)
{
    const ChunkKind& kind = CHUNK_KINDS[a_Header.Type];
    if (a_Header.ElementSize != kind.ElementSize)
        return KY_BSP_ERROR("kyBSP_ReadChunk: the chunk's element size is wrong");
    // A negative count gives a negative size that would pass the comparison, so it is tested by
    // itself. With 100 bytes left, 5 records of 24 bytes need 120 and are refused.
    if (a_Header.Count < 0 || ChunkBytes(a_Header) > BytesLeft(a_File))
        return KY_BSP_ERROR("kyBSP_ReadChunk: the chunk runs past the end of the file");
    return kind.Read(a_Data, a_Header, a_File);
}
} // namespace

void kyBSP_DecodeHeader(const uint8_t* a_Record, KBSP_Header* a_Header)
{
    std::memcpy(a_Header->Tag, a_Record, sizeof(a_Header->Tag));
    // The version is at byte 8; whatever lies between the tag and that offset is skipped.
    a_Header->Version = kyBSPBytes_I32(a_Record, 8);
}

bool kyBSP_ReadChunkData(const KBSP_ChunkHeader* a_Header, void* a_Buffer, kyVFile* a_File)
{
    const int64_t bytes = ChunkBytes(*a_Header);
    // Both factors are tested because two negative ones give a positive product. The upper limit
    // is there because kyVFile_Read is given an int.
    if (a_Header->Count < 0 || a_Header->ElementSize < 0 || bytes > INT_MAX)
        return false;
    return kyVFile_Read(a_File, a_Buffer, static_cast<int>(bytes));
}

bool kyBSP_ReadChunk(kyBSP* a_Data, KBSP_ChunkHeader* a_Header, kyVFile* a_File)
{
    if (!ReadChunkHeader(a_File, a_Header))
        return KY_BSP_ERROR("kyBSP_ReadChunk: the file ends before its end chunk");
    const int32_t type = a_Header->Type;
    // The end chunk sets no bit, and its element size and count are ignored.
    if (type == KBSP_CHUNK_END)
        return true;
    // Guards both the bit shift and the table index below, so it must come before them.
    if (type < 0 || type >= KBSP_NUM_CHUNK_TYPES)
        return false;
    // A second chunk of a type would replace (and lose) what the first one read.
    const uint32_t bit = 1u << type;
    if (a_Data->ChunksRead & bit)
        return KY_BSP_ERROR("kyBSP_ReadChunk: a chunk type comes twice");
    // The motion reader gets no header: the element size and count of that chunk are not checked
    // here.
    const bool read = type == KBSP_CHUNK_MOTIONS ? kyBSP_ReadMotions(a_Data, a_File)
                                                 : ReadRecordChunk(a_Data, *a_Header, a_File);
    // An empty chunk sets its bit too, so a second chunk of that type is refused even if the first
    // held nothing.
    if (read)
        a_Data->ChunksRead |= bit;
    return read;
}

// The header chunk need not come first; kyBSP_CheckData looks for its bit once the end chunk is
// reached. Anything in the file after the end chunk is not read.
bool kyBSP_ReadChunks(kyVFile* a_File, kyBSP* a_Data)
{
    KBSP_ChunkHeader header{};
    do
    {
        // Reset on each pass, so a header that cannot be read is not reported with the type of the
        // chunk before it.
        header = {NO_CHUNK_TYPE, 0, 0};
        if (!kyBSP_ReadChunk(a_Data, &header, a_File))
        {
            char type[32] = "";
            if (header.Type != NO_CHUNK_TYPE)
                std::snprintf(type, sizeof(type), " (chunk type %d)", static_cast<int>(header.Type));
            // Follows the more exact entry the failing step may have logged, and adds the type: a
            // failure in chunk type 3 appends " (chunk type 3)".
            return KY_BSP_ERROR("kyBSP_ReadChunks: could not read a chunk", type);
        }
    } while (header.Type != KBSP_CHUNK_END);
    // Chunks may refer to others that come later in the file, so indices are checked when all have
    // been read.
    return kyBSP_CheckData(a_Data);
}
