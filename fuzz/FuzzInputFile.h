#pragma once
// The fuzz input as a read-only engine memory file, closed when it goes out of scope.

#include "Engine/kyVFile.h"

#include <cstdint>
#include <cstdlib>

class FuzzInputFile
{
public:
    FuzzInputFile(const uint8_t* a_Data, size_t a_Size)
    {
        static uint8_t empty = 0;
        kyVFileMemoryBlock block{a_Size ? const_cast<uint8_t*>(a_Data) : &empty,
                                 static_cast<int32_t>(a_Size)};
        m_File = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
        if (!m_File)
            std::abort();
    }
    ~FuzzInputFile() { kyVFile_Close(m_File); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    kyVFile* Get() const { return m_File; }

private:
    kyVFile* m_File;
};
