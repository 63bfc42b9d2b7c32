/*
 * Decodes and encodes values byte by byte, lowest byte first, so the layout does not depend on the
 * host's byte order. Each read that consumes bytes passes through one bounds check that also moves
 * the position on. The writer appends the same layout, so its output can be read back by the
 * matching calls in the same order.
 */
#include "WSStream.h"

#include "WSErrors.h"

#include <bit>
#include <cstring>
#include <stdexcept>

// The pointer refers to the caller's bytes, not to a copy. A refused read leaves the position
// where it was.
const uint8_t* CWSReader::Take(size_t a_Size)
{
    if (Remaining() < a_Size)
        CWSRaiseDamaged("unexpected end of file");
    const uint8_t* bytes = m_Bytes.data() + m_Pos;
    m_Pos += a_Size;
    return bytes;
}

uint8_t CWSReader::PeekByte() const
{
    if (Remaining() < 1)
        CWSRaiseDamaged("unexpected end of file");
    return m_Bytes[m_Pos];
}

uint8_t CWSReader::ReadByte()
{
    return *Take(1);
}

int16_t CWSReader::ReadInt16()
{
    const uint8_t* b = Take(2);
    return static_cast<int16_t>(b[0] | (b[1] << 8));
}

int32_t CWSReader::ReadInt32()
{
    const uint8_t* b = Take(4);
    return static_cast<int32_t>(uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) |
                                (uint32_t(b[3]) << 24));
}

double CWSReader::ReadDouble()
{
    const uint8_t* b = Take(8);
    uint64_t bits = 0;
    // Starts at the highest byte: b[7] is shifted up to the top bits and b[0] stays in the lowest.
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | b[i];
    return std::bit_cast<double>(bits);
}

std::string CWSReader::ReadText()
{
    const int16_t length = ReadInt16();
    if (length < 0 || length > WS_MAX_TEXT)
        CWSRaiseDamaged("text length %d", length);
    const char* text = reinterpret_cast<const char*>(Take(static_cast<size_t>(length)));
    // All length bytes are consumed even when the text ends early: length 5 with "ab", a zero and
    // two more bytes gives "ab" and still moves on by 5.
    return std::string(text, strnlen(text, static_cast<size_t>(length)));
}

int32_t CWSReader::ReadCount(size_t a_MinSize)
{
    const int32_t count = ReadInt32();
    // Dividing avoids an overflow that count times size could have. With 10 bytes left and
    // a_MinSize 4, a count of 2 passes and 3 is refused.
    if (count < 0 || static_cast<size_t>(count) > Remaining() / a_MinSize)
        CWSRaiseDamaged("count %d larger than the rest of the file", count);
    return count;
}

void CWSWriter::WriteLittleEndian(uint64_t a_Value, size_t a_Size)
{
    for (size_t i = 0; i < a_Size; ++i)
        m_Bytes.push_back(static_cast<uint8_t>(a_Value >> (8 * i)));
}

void CWSWriter::WriteInt16(int16_t a_Value)
{
    WriteLittleEndian(static_cast<uint16_t>(a_Value), 2);
}

void CWSWriter::WriteInt32(int32_t a_Value)
{
    WriteLittleEndian(static_cast<uint32_t>(a_Value), 4);
}

void CWSWriter::WriteDouble(double a_Value)
{
    WriteLittleEndian(std::bit_cast<uint64_t>(a_Value), 8);
}

void CWSWriter::WriteText(const std::string& a_Text)
{
    // Checked before anything is appended, so a refused text leaves the output unchanged and the
    // length fits an int16.
    if (a_Text.size() > static_cast<size_t>(WS_MAX_TEXT))
        throw std::length_error("text longer than 1023 bytes: " + a_Text.substr(0, 40));
    WriteInt16(static_cast<int16_t>(a_Text.size()));
    m_Bytes.insert(m_Bytes.end(), a_Text.begin(), a_Text.end());
}
