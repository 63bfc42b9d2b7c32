#pragma once
// What the text and binary forms of the vector and quaternion key lists share: the header
// with the key count, kind, flags and looped flag, and the key times, listed or regular.

#include "Actor/kyActorReader.h"

struct kyTKArray;
struct kyVFile;

struct kyKeyListHeader
{
    int Count;
    int Kind;
    int Flags; // the text form's flags, or the binary form's header word
    bool Looped;
    bool RegularTimes;
    float StartTime;
    float DeltaTime;
};

// Text flag bits.
constexpr int KY_KEYLIST_TEXT_ONE_AXIS = 1;
constexpr int KY_KEYLIST_TEXT_REGULAR = 2;
// Binary header bits.
constexpr unsigned KY_KEYLIST_BINARY_LOOPED = 1u << 0;
constexpr unsigned KY_KEYLIST_BINARY_ONE_AXIS = 1u << 8;
constexpr unsigned KY_KEYLIST_BINARY_REGULAR = 1u << 9;

// The "Keys" line ("%d %d %d %d": count, kind, flags, looped) and, with regular times, the
// line of start and delta time. The count must fit what is left of the file.
bool kyKeyListFile_ReadTextHeader(kyVFile* a_File, kyKeyListHeader* a_Header);
// A text key line: the time (unless times are regular) and a_ValueCount values.
bool kyKeyListFile_ReadTextKey(kyVFile* a_File, const kyKeyListHeader& a_Header, int a_Index, float* a_Time,
                               float* a_Values, int a_ValueCount);

// The binary header word and count, and the times into every key of a_Array (made for
// the count). The count must fit the block with a_ValueBytes per key after the times.
bool kyKeyListFile_ReadBinaryHeader(kyActorReader& a_Block, kyKeyListHeader* a_Header, int a_ValueBytes);
bool kyKeyListFile_ReadBinaryTimes(kyActorReader& a_Block, const kyKeyListHeader& a_Header,
                                   kyTKArray* a_Array);

// The end of a read: a list whose times run backwards is destroyed (engine error from
// a_Source) and null returned; otherwise a_Kind and a_Looped come from the header.
kyTKArray* kyKeyListFile_Finish(kyTKArray* a_Array, const kyKeyListHeader& a_Header, const char* a_Source,
                                int* a_Kind, bool* a_Looped);
// Destroys a_Array (when given) after an engine error from a_Source; null.
kyTKArray* kyKeyListFile_Refuse(const char* a_Source, const char* a_Text, kyTKArray* a_Array = nullptr);
// A text key record: a_Tag and a_Count floats after it; false (engine error from a_Source)
// for anything else.
bool kyKeyListFile_ReadTaggedFloats(kyVFile* a_File, const char* a_Source, const char* a_Tag, float* a_Values,
                                    int a_Count);

// The time of key a_Index of a list with regular times.
float kyKeyListFile_RegularTime(const kyKeyListHeader& a_Header, int a_Index);
