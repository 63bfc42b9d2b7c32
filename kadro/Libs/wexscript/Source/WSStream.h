#pragma once
// Little-endian primitives of the object file: a checked reader over the bytes of a
// file and a writer that collects bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Texts in object files are at most this long.
constexpr int WS_MAX_TEXT = 1023;

// Every read checks what is left: a short file is runtime error 3013.
class CWSReader
{
public:
    explicit CWSReader(std::span<const uint8_t> a_Bytes) : m_Bytes(a_Bytes) {}

    uint8_t PeekByte() const;
    uint8_t ReadByte();
    int16_t ReadInt16();
    int32_t ReadInt32();
    double ReadDouble();
    // int16 length (0 to 1023), then the bytes; the text ends at a zero byte inside it.
    std::string ReadText();
    // A count of things that take at least a_MinSize bytes each: refused when the rest
    // of the file cannot hold them.
    int32_t ReadCount(size_t a_MinSize);

    size_t Remaining() const { return m_Bytes.size() - m_Pos; }

private:
    const uint8_t* Take(size_t a_Size);

    std::span<const uint8_t> m_Bytes;
    size_t m_Pos = 0;
};

class CWSWriter
{
public:
    void WriteByte(uint8_t a_Value) { m_Bytes.push_back(a_Value); }
    void WriteInt16(int16_t a_Value);
    void WriteInt32(int32_t a_Value);
    void WriteDouble(double a_Value);
    // Throws std::length_error for a text longer than WS_MAX_TEXT.
    void WriteText(const std::string& a_Text);

    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    void WriteLittleEndian(uint64_t a_Value, size_t a_Size);

    std::vector<uint8_t> m_Bytes;
};
