/*
 * Turns way-point cache data into file bytes and back, field by field, so the file layout does not
 * depend on how the compiler pads the structs. The encoders fill a fixed-size zeroed buffer
 * through a writer, and the decoders read the same order of fields through a reader. To load a
 * file, decode the header first, since its way-point count is what the record decoder checks the
 * file size against. The records are then decoded one at a time, and one bad record discards the
 * whole list.
 */
#include "ZephWayPointCacheFile.h"

#include <bit>
#include <cstring>

namespace
{
constexpr size_t MODULE_VersionOffset = 16;
constexpr size_t MODULE_VersionSize = 32;
// The position, two ids and the 64-byte name end at byte 84 (12 + 8 + 64), so four bytes before
// the links stay zero when written and are skipped when read.
constexpr size_t MODULE_LinksOffset = 88;

// Writes at a moving position into a buffer of fixed size. Neither Bytes nor SkipTo checks the
// end, so the size given to the constructor must cover everything written. Take moves the buffer
// out, which makes it the last call on a writer.
class CByteWriter
{
public:
    explicit CByteWriter(size_t a_Size) : m_Bytes(a_Size, '\0') {}

    void Int(int32_t a_Value) { Bytes(&a_Value, sizeof(a_Value)); }
    void Float(float a_Value) { Int(std::bit_cast<int32_t>(a_Value)); }
    void Bytes(const void* a_Data, size_t a_Size)
    {
        std::memcpy(m_Bytes.data() + m_Position, a_Data, a_Size);
        m_Position += a_Size;
    }
    void SkipTo(size_t a_Position) { m_Position = a_Position; }
    std::string Take() { return std::move(m_Bytes); }

private:
    std::string m_Bytes;
    size_t m_Position = 0;
};

// Mirrors CByteWriter over bytes it does not own, so the viewed data must outlive the reader.
// Reads are unchecked; callers compare the size before they construct one.
class CByteReader
{
public:
    explicit CByteReader(std::string_view a_Bytes) : m_Bytes(a_Bytes) {}

    int32_t Int()
    {
        int32_t value = 0;
        Bytes(&value, sizeof(value));
        return value;
    }
    float Float() { return std::bit_cast<float>(Int()); }
    void Bytes(void* a_Data, size_t a_Size)
    {
        std::memcpy(a_Data, m_Bytes.data() + m_Position, a_Size);
        m_Position += a_Size;
    }
    void SkipTo(size_t a_Position) { m_Position = a_Position; }

private:
    std::string_view m_Bytes;
    size_t m_Position = 0;
};

static_assert(std::endian::native == std::endian::little, "the cache file is little-endian");

// INVALID_WAYPOINT_ID is accepted as an empty link slot. With 5 way points, -1 to 4 pass and 5
// fails.
bool IsLink(int32_t a_Link, int32_t a_Count)
{
    return a_Link >= INVALID_WAYPOINT_ID && a_Link < a_Count;
}

bool IsSound(const SZephWayPointRecord& a_Record, int32_t a_Index, int32_t a_Count)
{
    if (a_Record.m_WayPointId != a_Index)
        return false;
    // The name was copied as raw bytes, so without a terminator inside the array a later string
    // read would run past it.
    if (std::memchr(a_Record.m_Name, '\0', sizeof(a_Record.m_Name)) == nullptr)
        return false;
    for (const int32_t link : a_Record.m_Links)
        if (!IsLink(link, a_Count))
            return false;
    for (const int32_t link : a_Record.m_EditorLinks)
        if (!IsLink(link, a_Count))
            return false;
    return true;
}

SZephWayPointRecord DecodeRecord(std::string_view a_Bytes)
{
    SZephWayPointRecord record;
    CByteReader reader(a_Bytes);
    // Three separate statements fix the reading order; as arguments of one call, the reads could
    // be evaluated in any order and swap the coordinates.
    const float x = reader.Float();
    const float y = reader.Float();
    const float z = reader.Float();
    kyVec3d_Set(&record.m_Position, x, y, z);
    record.m_WayPointId = reader.Int();
    record.m_SubSystemId = reader.Int();
    reader.Bytes(record.m_Name, sizeof(record.m_Name));
    reader.SkipTo(MODULE_LinksOffset);
    for (int32_t& link : record.m_Links)
        link = reader.Int();
    for (int32_t& link : record.m_EditorLinks)
        link = reader.Int();
    record.m_SunIndex = reader.Int();
    record.m_UserValue = reader.Int();
    return record;
}
} // namespace

std::string ZephEncodeWayPointCacheHeader(const SZephWayPointCacheHeader& a_Header)
{
    CByteWriter writer(WAYPOINT_CACHE_HEADER_SIZE);
    writer.Int(a_Header.m_NrWayPoints);
    writer.Int(a_Header.m_NrSuns);
    writer.Int(a_Header.m_NrPathPoints);
    writer.Int(a_Header.m_CheckSum);
    // The + 1 stores the terminator, at which the decoder cuts the version text.
    writer.Bytes(WAYPOINT_CACHE_VERSION, std::strlen(WAYPOINT_CACHE_VERSION) + 1);
    return writer.Take();
}

std::string ZephEncodeWayPointRecord(const SZephWayPointRecord& a_Record)
{
    CByteWriter writer(WAYPOINT_CACHE_RECORD_SIZE);
    writer.Float(a_Record.m_Position.X);
    writer.Float(a_Record.m_Position.Y);
    writer.Float(a_Record.m_Position.Z);
    writer.Int(a_Record.m_WayPointId);
    writer.Int(a_Record.m_SubSystemId);
    writer.Bytes(a_Record.m_Name, sizeof(a_Record.m_Name));
    writer.SkipTo(MODULE_LinksOffset);
    for (const int32_t link : a_Record.m_Links)
        writer.Int(link);
    for (const int32_t link : a_Record.m_EditorLinks)
        writer.Int(link);
    writer.Int(a_Record.m_SunIndex);
    writer.Int(a_Record.m_UserValue);
    return writer.Take();
}

// The header fields are already filled when the version comparison fails, so they mean something
// only after a true result.
bool ZephDecodeWayPointCacheHeader(std::string_view a_Bytes, SZephWayPointCacheHeader& a_Header)
{
    if (a_Bytes.size() < WAYPOINT_CACHE_HEADER_SIZE)
        return false;
    CByteReader reader(a_Bytes);
    a_Header.m_NrWayPoints = reader.Int();
    a_Header.m_NrSuns = reader.Int();
    a_Header.m_NrPathPoints = reader.Int();
    a_Header.m_CheckSum = reader.Int();
    const std::string_view version = a_Bytes.substr(MODULE_VersionOffset, MODULE_VersionSize);
    return version.substr(0, version.find('\0')) == WAYPOINT_CACHE_VERSION;
}

bool ZephDecodeWayPointRecords(std::string_view a_Bytes, const SZephWayPointCacheHeader& a_Header,
                               std::vector<SZephWayPointRecord>& a_Records)
{
    a_Records.clear();
    const int32_t count = a_Header.m_NrWayPoints;
    // Dividing the size avoids multiplying an unchecked count, and the match is made before
    // reserve allocates for it. For 2 records the file must have 48 + 2 * 144 = 336 bytes; 337
    // leaves a remainder and fails.
    if (count < 0 || a_Bytes.size() < WAYPOINT_CACHE_HEADER_SIZE ||
        (a_Bytes.size() - WAYPOINT_CACHE_HEADER_SIZE) / WAYPOINT_CACHE_RECORD_SIZE !=
            static_cast<size_t>(count) ||
        (a_Bytes.size() - WAYPOINT_CACHE_HEADER_SIZE) % WAYPOINT_CACHE_RECORD_SIZE != 0)
        return false;
    a_Records.reserve(static_cast<size_t>(count));
    for (int32_t index = 0; index < count; ++index)
    {
        const size_t offset =
            WAYPOINT_CACHE_HEADER_SIZE + static_cast<size_t>(index) * WAYPOINT_CACHE_RECORD_SIZE;
        SZephWayPointRecord record = DecodeRecord(a_Bytes.substr(offset, WAYPOINT_CACHE_RECORD_SIZE));
        if (!IsSound(record, index, count))
        {
            a_Records.clear();
            return false;
        }
        a_Records.push_back(record);
    }
    return true;
}
