#pragma once
// Helpers of the file-system drivers: the four-character tag at the start of every driver
// handle, and the operation that a driver does not offer.

#include <cstring>

inline bool kyVFileHandle_HasTag(const void* a_Handle, const char (&a_Tag)[5])
{
    return a_Handle && std::memcmp(a_Handle, a_Tag, 4) == 0;
}

inline void kyVFileHandle_SetTag(char (&a_Field)[4], const char (&a_Tag)[5])
{
    std::memcpy(a_Field, a_Tag, 4);
}

// Fills a table slot of any signature that reports failure as false.
template <typename... Arguments> bool kyVFileHandle_Refuse(Arguments...)
{
    return false;
}
