/*
 * Reads the header, key times and values that the text and binary key lists have in common. Both
 * header readers fill one kyKeyListHeader, which the later steps take to know the key count and
 * whether times are listed or computed, so the header must be read first. A list ends in
 * kyKeyListFile_Finish, or in kyKeyListFile_Refuse on an error, and both destroy the array when
 * they return null.
 */
#include "Actor/kyKeyListFile.h"

#include "Actor/kyActorError.h"
#include "Actor/kyActorText.h"
#include "Actor/kyTKArray.h"

#include <cstring>

bool kyKeyListFile_ReadTextHeader(kyVFile* a_File, kyKeyListHeader* a_Header)
{
    int values[4] = {};
    // The bytes left in the file cap the count, so a corrupt count cannot ask for a huge list.
    if (!kyActorText_ReadKeywordInts(a_File, "Keys", values, 4) || values[0] < 0 ||
        values[0] > kyActorText_BytesLeft(a_File))
        return false;
    *a_Header = {values[0], values[1], values[2], values[3] != 0, (values[2] & KY_KEYLIST_TEXT_REGULAR) != 0,
                 0.0f,      0.0f};
    if (!a_Header->RegularTimes)
        return true;
    float times[2] = {};
    if (!kyActorText_ReadFloats(a_File, times, 2))
        return false;
    a_Header->StartTime = times[0];
    a_Header->DeltaTime = times[1];
    return true;
}

bool kyKeyListFile_ReadTextKey(kyVFile* a_File, const kyKeyListHeader& a_Header, int a_Index, float* a_Time,
                               float* a_Values, int a_ValueCount)
{
    // The buffer holds one time and four values, so a_ValueCount may be at most 4 with listed
    // times and 5 with regular ones.
    float line[5] = {};
    const int timeCount = a_Header.RegularTimes ? 0 : 1;
    if (!kyActorText_ReadFloats(a_File, line, timeCount + a_ValueCount))
        return false;
    *a_Time = a_Header.RegularTimes ? kyKeyListFile_RegularTime(a_Header, a_Index) : line[0];
    std::memcpy(a_Values, line + timeCount, sizeof(float) * size_t(a_ValueCount));
    return true;
}

bool kyKeyListFile_ReadBinaryHeader(kyActorReader& a_Block, kyKeyListHeader* a_Header, int a_ValueBytes)
{
    // Word 0x00030201, for example, gives kind 3, regular times and looped.
    const uint32_t word = a_Block.U32();
    const int32_t count = a_Block.I32();
    *a_Header = {count,
                 static_cast<int>((word >> 16) & 0xFF),
                 static_cast<int>(word),
                 (word & KY_KEYLIST_BINARY_LOOPED) != 0,
                 (word & KY_KEYLIST_BINARY_REGULAR) != 0,
                 0.0f,
                 0.0f};
    const int timeBytes = a_Header->RegularTimes ? 0 : 4;
    return a_Block.Ok() && a_Block.HasRoomFor(count, timeBytes + a_ValueBytes);
}

bool kyKeyListFile_ReadBinaryTimes(kyActorReader& a_Block, const kyKeyListHeader& a_Header,
                                   kyTKArray* a_Array)
{
    // The start and delta time go into a local copy, so the caller's header keeps zeros for both.
    kyKeyListHeader header = a_Header;
    if (header.RegularTimes)
    {
        header.StartTime = a_Block.F32();
        header.DeltaTime = a_Block.F32();
    }
    for (int i = 0; i < header.Count && a_Block.Ok(); ++i)
    {
        const float time = header.RegularTimes ? kyKeyListFile_RegularTime(header, i) : a_Block.F32();
        // The time is written to the first bytes of the element, so a key type must begin with its
        // float time.
        std::memcpy(kyTKArray_Element(a_Array, i), &time, sizeof(time));
    }
    return a_Block.Ok();
}

kyTKArray* kyKeyListFile_Finish(kyTKArray* a_Array, const kyKeyListHeader& a_Header, const char* a_Source,
                                int* a_Kind, bool* a_Looped)
{
    if (!kyTKArray_CheckOrder(a_Array, a_Source))
    {
        // This clears only the local pointer; the caller's own pointer must not be used after a
        // null result.
        kyTKArray_Destroy(&a_Array);
        return nullptr;
    }
    *a_Kind = a_Header.Kind;
    *a_Looped = a_Header.Looped;
    return a_Array;
}

kyTKArray* kyKeyListFile_Refuse(const char* a_Source, const char* a_Text, kyTKArray* a_Array)
{
    KY_ACTOR_ERROR(a_Source, a_Text);
    kyTKArray_Destroy(&a_Array);
    return nullptr;
}

bool kyKeyListFile_ReadTaggedFloats(kyVFile* a_File, const char* a_Source, const char* a_Tag, float* a_Values,
                                    int a_Count)
{
    char tag[4];
    if (kyActorText_ReadTag(a_File, tag) && kyActorText_IsTag(tag, a_Tag) &&
        kyActorText_ReadFloats(a_File, a_Values, a_Count))
        return true;
    KY_ACTOR_ERROR(a_Source, "bad key record");
    return false;
}

float kyKeyListFile_RegularTime(const kyKeyListHeader& a_Header, int a_Index)
{
    // Start 0.5 and delta 0.25 put key 3 at 1.25. Multiplying by the index keeps rounding errors
    // from adding up along the list.
    return a_Header.StartTime + static_cast<float>(a_Index) * a_Header.DeltaTime;
}
