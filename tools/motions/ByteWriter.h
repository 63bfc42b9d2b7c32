#pragma once
// Little-endian fields and text lines appended to a byte string.

#include <cstdint>
#include <string>

namespace motionfiles
{
class ByteWriter
{
public:
    ByteWriter& U32(uint32_t a_Value);
    ByteWriter& I32(int32_t a_Value) { return U32(static_cast<uint32_t>(a_Value)); }
    ByteWriter& F32(float a_Value);
    ByteWriter& Raw(const std::string& a_Bytes);
    // Floats written so that they read back exactly, separated by blanks, and a line feed.
    ByteWriter& FloatLine(std::initializer_list<float> a_Values);
    ByteWriter& Line(const std::string& a_Text);

    const std::string& Bytes() const { return m_Bytes; }

private:
    std::string m_Bytes;
};

// A float as text that reads back exactly.
std::string FloatText(float a_Value);
} // namespace motionfiles
