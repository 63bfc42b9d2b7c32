#pragma once
// Helpers of the file-system drivers: the four-character tag at the start of every driver
// handle, the target of a seek, and the operation that a driver does not offer.

#include "Engine/kyVFile.h"

#include <cstdint>
#include <cstring>

inline bool kyVFileHandle_HasTag(const void* a_Handle, const char (&a_Tag)[5])
{
    return a_Handle && std::memcmp(a_Handle, a_Tag, 4) == 0;
}

inline void kyVFileHandle_SetTag(char (&a_Field)[4], const char (&a_Tag)[5])
{
    std::memcpy(a_Field, a_Tag, 4);
}

// The position a seek by a_Offset from a_Origin reaches in a file of a_Length bytes whose
// position is a_Position; false for an unknown origin or a target before the start.
inline bool kyVFileHandle_SeekTarget(int64_t a_Position, int64_t a_Length, int a_Offset, int a_Origin,
                                     int64_t* a_Target)
{
    switch (a_Origin)
    {
    case KYFS_FROM_CURRENT:
        *a_Target = a_Position + a_Offset;
        break;
    case KYFS_FROM_END:
        *a_Target = a_Length + a_Offset;
        break;
    case KYFS_FROM_START:
        *a_Target = a_Offset;
        break;
    default:
        return false;
    }
    return *a_Target >= 0;
}

// The position and length queries of a driver whose file handles keep both as fields:
// a_AsFile gives the handle's record, or null for a handle that is no open file.
template <auto a_AsFile, auto a_Position, auto a_Length> bool kyVFileHandle_AtEnd(void* a_Handle)
{
    const auto* file = a_AsFile(a_Handle);
    return file && file->*a_Position == file->*a_Length;
}

template <auto a_AsFile, auto a_Field> bool kyVFileHandle_GetField(void* a_Handle, int* a_Value)
{
    const auto* file = a_AsFile(a_Handle);
    if (!file)
        return false;
    *a_Value = static_cast<int>(file->*a_Field);
    return true;
}

// The open file of a handle and the position that a seek reaches in it
// (kyVFileHandle_SeekTarget); null when there is no such file or position.
template <auto a_AsFile, auto a_Position, auto a_Length>
auto* kyVFileHandle_SeekInFile(void* a_Handle, int a_Offset, int a_Origin, int64_t* a_Target)
{
    auto* file = a_AsFile(a_Handle);
    return file && kyVFileHandle_SeekTarget(file->*a_Position, file->*a_Length, a_Offset, a_Origin, a_Target)
               ? file
               : nullptr;
}

// Fills a table slot of any signature that reports failure as false.
template <typename... Arguments> bool kyVFileHandle_Refuse(Arguments...)
{
    return false;
}
