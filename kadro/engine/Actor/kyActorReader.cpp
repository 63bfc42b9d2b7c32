/*
 * Reads bytes and little-endian numbers from an open file while keeping count of the bytes left.
 * Each read checks that count first and then lowers it. A failure empties the count and is
 * permanent, so callers can read several values and check once. Block hands part of the count to a
 * second reader on the same file, which must use up or skip its bytes before the first reads on.
 */
#include "Actor/kyActorReader.h"

#include "Engine/kyVFile.h"

#include <bit>
#include <cstring>
#include <limits>

kyActorReader::kyActorReader(kyVFile* a_File) : m_File(a_File)
{
    int position = 0;
    int length = 0;
    if (a_File && kyVFile_GetPosition(a_File, &position) && kyVFile_GetLength(a_File, &length) &&
        position >= 0 && length >= position)
    {
        m_Left = length - position;
        m_Ok = true;
    }
}

bool kyActorReader::Fail()
{
    m_Ok = false;
    m_Left = 0;
    return false;
}

bool kyActorReader::HasRoomFor(int64_t a_Count, int64_t a_Size)
{
    // Dividing avoids a product that could overflow: with 10 bytes left and a size of 4, 10 / 4 is
    // 2, so a count of 3 fails.
    if (!m_Ok || a_Count < 0 || a_Size < 0 || (a_Size > 0 && a_Count > m_Left / a_Size))
        return Fail();
    return true;
}

bool kyActorReader::Read(void* a_Buffer, int64_t a_Count)
{
    if (!HasRoomFor(a_Count, 1) || a_Count > std::numeric_limits<int>::max() ||
        !kyVFile_Read(m_File, a_Buffer, static_cast<int>(a_Count)))
        return Fail();
    m_Left -= a_Count;
    return true;
}

uint8_t kyActorReader::U8()
{
    uint8_t byte = 0;
    Read(&byte, 1);
    return byte;
}

int16_t kyActorReader::I16()
{
    uint8_t bytes[2] = {};
    Read(bytes, 2);
    // The low byte comes first: FE FF becomes 0xFFFE, which is -2.
    return static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t kyActorReader::U32()
{
    uint8_t bytes[4] = {};
    if (!Read(bytes, 4))
        return 0;
    // The top byte is widened to unsigned first, since shifting it as an int could run into the
    // sign bit.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t{bytes[3]} << 24);
}

float kyActorReader::F32()
{
    return std::bit_cast<float>(U32());
}

bool kyActorReader::Words(void* a_Words, int64_t a_Count)
{
    if (!HasRoomFor(a_Count, 4))
        return false;
    auto* bytes = static_cast<uint8_t*>(a_Words);
    for (int64_t i = 0; i < a_Count; ++i)
    {
        const uint32_t word = U32();
        std::memcpy(bytes + 4 * i, &word, sizeof(word));
    }
    return m_Ok;
}

kyActorReader kyActorReader::Block(int64_t a_Size)
{
    if (!HasRoomFor(a_Size, 1))
        return kyActorReader(m_File, 0, false);
    m_Left -= a_Size;
    return kyActorReader(m_File, a_Size, true);
}

bool kyActorReader::SkipRest()
{
    if (!m_Ok)
        return false;
    if (m_Left > 0 && (m_Left > std::numeric_limits<int>::max() ||
                       !kyVFile_Seek(m_File, static_cast<int>(m_Left), KYFS_FROM_CURRENT)))
        return Fail();
    m_Left = 0;
    return true;
}
