/*
 * Turns a data object into trace lines and moves integers, bytes and names through a stream in a
 * fixed byte layout. Dump empties the object's list, adds the class line and lets the descendant's
 * DumpValues append the rest through the Dump helpers. The stream functions come in pairs that
 * must stay mirror images, since a reader finds a field only by the bytes its writer put there.
 */
#include "BaseData.h"

#include <algorithm>
#include <array>

const std::vector<std::string>& TDataObject::Dump()
{
    m_DumpList.clear();
    m_DumpList.push_back("---Class: " + ClassName());
    DumpValues();
    return m_DumpList;
}

void TDataObject::Assign(const TDataObject& a_Source)
{
    // typeid compares the actual classes of both objects, so an object of a descendant class is
    // refused as well.
    VCL_ASSERT(typeid(a_Source) == typeid(*this), ClassName() + ".Assign: Incompatible classtype");
}

void TDataObject::DumpString(const std::string& a_Name, const std::string& a_Value)
{
    m_DumpList.push_back(vcl::Format(" %s = %s ", a_Name.c_str(), a_Value.c_str()));
}

void TDataObject::DumpInteger(const std::string& a_Name, int64_t a_Value)
{
    m_DumpList.push_back(vcl::Format(" %s = %lld ", a_Name.c_str(), static_cast<long long>(a_Value)));
}

void TDataObject::DumpBoolean(const std::string& a_Name, bool a_Value)
{
    DumpString(a_Name, a_Value ? "TRUE" : "FALSE");
}

// The other object's lines go in whole, its own class line included. a_Other must not be this
// object, because its Dump clears its list first.
void TDataObject::DumpObject(TDataObject& a_Other)
{
    const std::vector<std::string>& lines = a_Other.Dump();
    m_DumpList.insert(m_DumpList.end(), lines.begin(), lines.end());
}

int32_t StreamReadLong(vcl::TStream& a_Stream)
{
    std::array<uint8_t, 4> bytes{};
    a_Stream.ReadBuffer(bytes.data(), 4);
    // The top byte is shifted as unsigned because it can reach the sign bit: the bytes FE FF FF FF
    // give 0xFFFFFFFE, which is -2.
    return static_cast<int32_t>(bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                                (static_cast<uint32_t>(bytes[3]) << 24));
}

void StreamWriteLong(vcl::TStream& a_Stream, int32_t a_Value)
{
    const auto value = static_cast<uint32_t>(a_Value);
    const std::array<uint8_t, 4> bytes{static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                       static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    a_Stream.WriteBuffer(bytes.data(), 4);
}

uint8_t StreamReadByte(vcl::TStream& a_Stream)
{
    uint8_t value = 0;
    a_Stream.ReadBuffer(&value, 1);
    return value;
}

void StreamWriteByte(vcl::TStream& a_Stream, uint8_t a_Value)
{
    a_Stream.WriteBuffer(&a_Value, 1);
}

std::string StreamReadName(vcl::TStream& a_Stream)
{
    std::array<char, NAME_FIELD_LENGTH + 1> field{};
    a_Stream.ReadBuffer(field.data(), static_cast<int64_t>(field.size()));
    const size_t length = static_cast<uint8_t>(field[0]);
    if (length > NAME_FIELD_LENGTH)
        throw vcl::EReadError("Stream read error");
    return std::string(field.data() + 1, length);
}

void StreamWriteName(vcl::TStream& a_Stream, const std::string& a_Name)
{
    std::array<char, NAME_FIELD_LENGTH + 1> field{};
    // A longer name is cut: 40 characters store the length 32 and the first 32 of them. A shorter
    // one leaves zeros up to the fixed 33 bytes.
    const size_t length = std::min<size_t>(a_Name.size(), NAME_FIELD_LENGTH);
    field[0] = static_cast<char>(length);
    std::copy_n(a_Name.begin(), length, field.begin() + 1);
    a_Stream.WriteBuffer(field.data(), static_cast<int64_t>(field.size()));
}
