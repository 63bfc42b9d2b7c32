/*
 * Appends to one growing string; the calls return the writer, so fields chain in file order.
 */
#include "ByteWriter.h"

#include <bit>
#include <cstdio>

namespace motionfiles
{
ByteWriter& ByteWriter::U32(uint32_t a_Value)
{
    // Shifting instead of copying memory gives the same bytes on any machine: 0x01020304 becomes
    // 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        m_Bytes.push_back(static_cast<char>((a_Value >> shift) & 0xFF));
    return *this;
}

ByteWriter& ByteWriter::F32(float a_Value)
{
    return U32(std::bit_cast<uint32_t>(a_Value));
}

ByteWriter& ByteWriter::Raw(const std::string& a_Bytes)
{
    m_Bytes += a_Bytes;
    return *this;
}

ByteWriter& ByteWriter::FloatLine(std::initializer_list<float> a_Values)
{
    std::string line;
    for (float value : a_Values)
    {
        if (!line.empty())
            line += ' ';
        line += FloatText(value);
    }
    return Line(line);
}

ByteWriter& ByteWriter::Line(const std::string& a_Text)
{
    m_Bytes += a_Text;
    m_Bytes += '\n';
    return *this;
}

std::string FloatText(float a_Value)
{
    char text[32];
    // Nine significant digits are enough to restore any float: 0.1f becomes "0.100000001".
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(a_Value));
    return text;
}
} // namespace motionfiles
