#pragma once
// A file read whole into memory for a parse. The engine's readers fetch records a few
// bytes at a time; from a plain file every fetch costs calls into the operating system
// (a length query, a seek and a read), from the copy none. The copy starts at the
// file's position, and its end leaves the file where the parse left the copy, so that
// a reader sees the same bytes and leaves the same position either way.

#include "Engine/kyVFile.h"

#include <cstdint>
#include <vector>

class kyVFileMemoryCopy
{
public:
    explicit kyVFileMemoryCopy(kyVFile* a_File);
    ~kyVFileMemoryCopy();
    kyVFileMemoryCopy(const kyVFileMemoryCopy&) = delete;
    kyVFileMemoryCopy& operator=(const kyVFileMemoryCopy&) = delete;

    // The copy to parse; a_File itself (null included) when it could not be read whole.
    kyVFile* Get() const { return m_Copy ? m_Copy : m_File; }

private:
    kyVFile* m_File;
    kyVFile* m_Copy = nullptr;
    std::vector<uint8_t> m_Bytes;
};
