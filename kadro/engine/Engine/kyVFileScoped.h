#pragma once
// A virtual file that closes when it goes out of scope.

#include "Engine/kyVFile.h"

class kyVFileScoped
{
public:
    explicit kyVFileScoped(kyVFile* a_File) : m_File(a_File) {}
    ~kyVFileScoped() { kyVFile_Close(m_File); }
    kyVFileScoped(const kyVFileScoped&) = delete;
    kyVFileScoped& operator=(const kyVFileScoped&) = delete;

    kyVFile* Get() const { return m_File; }

private:
    kyVFile* m_File;
};
