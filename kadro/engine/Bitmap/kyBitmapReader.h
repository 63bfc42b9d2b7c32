#pragma once
// Reads a bitmap file from a kyVFile, checking every read against what is left of
// the file; after the first failed read every later read fails too.

#include <cstddef>
#include <cstdint>

struct kyVFile;

class kyBitmapReader
{
public:
    explicit kyBitmapReader(kyVFile* a_File);

    bool Ok() const { return m_Ok; }
    size_t Remaining() const { return m_Remaining; }

    bool Read(void* a_Buffer, size_t a_Count);
    bool Skip(size_t a_Count);
    // Moves back over bytes just read.
    bool StepBack(size_t a_Count);
    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    int32_t I32() { return static_cast<int32_t>(U32()); }

private:
    kyVFile* m_File;
    size_t m_Remaining = 0;
    size_t m_Read = 0;
    bool m_Ok = false;
};

// The two readers behind kyBitmap_CreateFromFile; a_Depth counts nested alpha bitmaps.
struct kyBitmap;
kyBitmap* kyBitmap_ReadKyBm(kyBitmapReader& a_Reader, int a_Depth);
kyBitmap* kyBitmap_ReadBmp(kyBitmapReader& a_Reader);
