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

// Fills a table slot of any signature that reports failure as false.
template <typename... Arguments> bool kyVFileHandle_Refuse(Arguments...)
{
    return false;
}
