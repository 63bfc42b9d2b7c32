/*
 * Reads a file through byte counts kept beside it, so a request beyond the end is refused before
 * the file is touched. One failure is permanent, which lets a parser read several fields and check
 * Ok() once.
 */
#include "Bitmap/kyBitmapReader.h"

#include "Engine/kyVFile.h"

#include <limits>

kyBitmapReader::kyBitmapReader(kyVFile* a_File) : m_File(a_File)
{
    int position = 0;
    int length = 0;
    if (a_File && kyVFile_GetPosition(a_File, &position) && kyVFile_GetLength(a_File, &length) &&
        position >= 0 && length >= position)
    {
        // Counted from the current position, so a bitmap may start in the middle of a file.
        m_Remaining = static_cast<size_t>(length - position);
        m_Ok = true;
    }
}

bool kyBitmapReader::Read(void* a_Buffer, size_t a_Count)
{
    if (!m_Ok || a_Count > m_Remaining || a_Count > size_t(std::numeric_limits<int>::max()) ||
        !kyVFile_Read(m_File, a_Buffer, static_cast<int>(a_Count)))
    {
        m_Ok = false;
        return false;
    }
    m_Remaining -= a_Count;
    m_Read += a_Count;
    return true;
}

bool kyBitmapReader::Skip(size_t a_Count)
{
    if (!m_Ok || a_Count > m_Remaining || !kyVFile_Seek(m_File, static_cast<int>(a_Count), KYFS_FROM_CURRENT))
    {
        m_Ok = false;
        return false;
    }
    m_Remaining -= a_Count;
    m_Read += a_Count;
    return true;
}

bool kyBitmapReader::StepBack(size_t a_Count)
{
    // Limited to the bytes consumed by this reader, so it cannot go back past its starting point.
    if (!m_Ok || a_Count > m_Read || !kyVFile_Seek(m_File, -static_cast<int>(a_Count), KYFS_FROM_CURRENT))
    {
        m_Ok = false;
        return false;
    }
    m_Remaining += a_Count;
    m_Read -= a_Count;
    return true;
}

uint8_t kyBitmapReader::U8()
{
    uint8_t value = 0;
    Read(&value, 1);
    return value;
}

uint16_t kyBitmapReader::U16()
{
    uint8_t bytes[2] = {};
    Read(bytes, 2);
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t kyBitmapReader::U32()
{
    uint8_t bytes[4] = {};
    Read(bytes, 4);
    // Lowest byte first. The top byte is widened before its shift, which could otherwise reach the
    // sign bit of an int.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24);
}
