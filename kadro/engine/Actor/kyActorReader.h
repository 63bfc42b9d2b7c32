#pragma once
// Reads the binary form of an actor sub-file from a kyVFile, little-endian, field by field,
// never past what is left of the file or of the block it was made for. After the first
// failed read every later read fails too and gives zero.

#include <cstdint>

struct kyVFile;

class kyActorReader
{
public:
    // A reader over everything after the file's position.
    explicit kyActorReader(kyVFile* a_File);

    bool Ok() const { return m_Ok; }
    // True when a_Count items of a_Size bytes each are left; otherwise the reader fails.
    bool HasRoomFor(int64_t a_Count, int64_t a_Size);

    bool Read(void* a_Buffer, int64_t a_Count);
    uint8_t U8();
    int16_t I16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32();
    // a_Count 32-bit words into the bytes of a_Words, each in host order: the fields of
    // a record of floats and ints.
    bool Words(void* a_Words, int64_t a_Count);

    // A reader over the next a_Size bytes, which this reader counts as read at once; the
    // block's reader moves the file past what it leaves with SkipRest.
    kyActorReader Block(int64_t a_Size);
    bool SkipRest();

private:
    kyActorReader(kyVFile* a_File, int64_t a_Left, bool a_Ok) : m_File(a_File), m_Left(a_Left), m_Ok(a_Ok) {}
    bool Fail();

    kyVFile* m_File;
    int64_t m_Left = 0;
    bool m_Ok = false;
};
