/*
 * Stores keys of one fixed size in a single allocation behind a small record, each key starting
 * with its time as a float. Times must not decrease from key to key: the binary search relies on
 * this, CheckOrder tests it for arrays read from a file, and Insert places a new key by it.
 * CreateEmpty leaves the times to its caller. Insert can move the array, so it updates the
 * caller's pointer, and key pointers fetched earlier no longer hold.
 */
#include "Actor/kyTKArray.h"

#include "Actor/kyActorError.h"
#include "Actor/kyActorReader.h"
#include "Engine/kyRam.h"

#include <cstdint>
#include <cstring>
#include <limits>

struct kyTKArray
{
    int32_t Count;
    int32_t ElementSize;
    // Count keys of ElementSize bytes follow.
};

namespace
{
// Keys are made of 32-bit fields; a key larger than this is no key of the engine.
constexpr int MAX_ELEMENT_SIZE = 1024;
// The least distance in time between an inserted key and the one before it.
constexpr float INSERT_GAP = 0.00001f;

// A key must have room for its time and consist of whole 32-bit words, the unit in which the
// binary reader fills it.
bool ElementSizeValid(int a_ElementSize)
{
    return a_ElementSize >= static_cast<int>(sizeof(float)) && a_ElementSize <= MAX_ELEMENT_SIZE &&
           a_ElementSize % 4 == 0;
}

size_t BytesFor(int a_ElementSize, int a_Count)
{
    return sizeof(kyTKArray) + size_t(a_ElementSize) * size_t(a_Count);
}

uint8_t* Keys(kyTKArray* a_Array)
{
    return reinterpret_cast<uint8_t*>(a_Array + 1);
}

const uint8_t* Keys(const kyTKArray* a_Array)
{
    return reinterpret_cast<const uint8_t*>(a_Array + 1);
}

// The caller vouches for the array and the index; the public kyTKArray_ElementTime checks both.
float TimeAt(const kyTKArray* a_Array, int a_Index)
{
    float time = 0.0f;
    std::memcpy(&time, Keys(a_Array) + size_t(a_Index) * size_t(a_Array->ElementSize), sizeof(time));
    return time;
}
} // namespace

kyTKArray* kyTKArray_Create(int a_ElementSize)
{
    return kyTKArray_CreateEmpty(a_ElementSize, 0);
}

kyTKArray* kyTKArray_CreateEmpty(int a_ElementSize, int a_Count)
{
    // The size is tested first, so the division never meets zero, and dividing avoids an
    // overflowing product. Keys of 20 bytes allow a count of up to 107374181.
    if (!ElementSizeValid(a_ElementSize) || a_Count < 0 ||
        a_Count > (std::numeric_limits<int32_t>::max() - int(sizeof(kyTKArray))) / a_ElementSize)
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKARRAY, "bad key size or count");
        return nullptr;
    }
    auto* array = static_cast<kyTKArray*>(kyRam_AllocateClear(BytesFor(a_ElementSize, a_Count)));
    if (!array)
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKARRAY, "out of memory");
        return nullptr;
    }
    array->Count = a_Count;
    array->ElementSize = a_ElementSize;
    return array;
}

kyTKArray* kyTKArray_CreateFromBinaryFile(kyVFile* a_File)
{
    kyActorReader reader(a_File);
    const int32_t count = reader.I32();
    const int32_t elementSize = reader.I32();
    // Size and room are checked before allocating, so the count is not taken on trust from the
    // file.
    if (!reader.Ok() || !ElementSizeValid(elementSize) || !reader.HasRoomFor(count, elementSize))
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKARRAY, "bad key array");
        return nullptr;
    }
    kyTKArray* array = kyTKArray_CreateEmpty(elementSize, count);
    if (!array)
        return nullptr;
    // The length is given in words: 3 keys of 20 bytes make 15.
    if (!reader.Words(Keys(array), int64_t{count} * elementSize / 4))
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKARRAY, "short key array");
        kyTKArray_Destroy(&array);
        return nullptr;
    }
    // Destroy also clears the local pointer, so an array out of order is returned as null.
    if (!kyTKArray_CheckOrder(array, KY_SOURCE_TKARRAY))
        kyTKArray_Destroy(&array);
    return array;
}

void kyTKArray_Destroy(kyTKArray** a_Array)
{
    if (!a_Array)
        return;
    kyRam_Free(*a_Array);
    *a_Array = nullptr;
}

int kyTKArray_GetCount(const kyTKArray* a_Array)
{
    return a_Array ? a_Array->Count : 0;
}

int kyTKArray_GetElementSize(const kyTKArray* a_Array)
{
    return a_Array ? a_Array->ElementSize : 0;
}

// An index out of range gives null, which callers that use the result directly must rule out
// beforehand.
void* kyTKArray_Element(kyTKArray* a_Array, int a_Index)
{
    if (!a_Array || a_Index < 0 || a_Index >= a_Array->Count)
        return nullptr;
    return Keys(a_Array) + size_t(a_Index) * size_t(a_Array->ElementSize);
}

const void* kyTKArray_Element(const kyTKArray* a_Array, int a_Index)
{
    return kyTKArray_Element(const_cast<kyTKArray*>(a_Array), a_Index);
}

float kyTKArray_ElementTime(const kyTKArray* a_Array, int a_Index)
{
    if (!a_Array || a_Index < 0 || a_Index >= a_Array->Count)
        return 0.0f;
    return TimeAt(a_Array, a_Index);
}

bool kyTKArray_CheckOrder(const kyTKArray* a_Array, const char* a_Source)
{
    for (int i = 0; i < a_Array->Count; ++i)
    {
        const float time = TimeAt(a_Array, i);
        // A NaN time differs from itself and is refused, since no comparison could place it. Equal
        // times pass.
        if (time != time || (i > 0 && time < TimeAt(a_Array, i - 1)))
        {
            KY_ACTOR_ERROR(a_Source, "key times out of order");
            return false;
        }
    }
    return true;
}

// Gives the last key at or before a_Time, or -1 when the array is empty or a_Time precedes every
// key. For times 0, 1, 1, 2 a search for 1 gives index 2, the later of the equal keys.
int kyTKArray_BinarySearch(const kyTKArray* a_Array, float a_Time)
{
    // The first key after a_Time, searched in [low, high).
    int low = 0;
    int high = kyTKArray_GetCount(a_Array);
    while (low < high)
    {
        const int middle = low + (high - low) / 2;
        if (TimeAt(a_Array, middle) <= a_Time)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

bool kyTKArray_Insert(kyTKArray** a_Array, int* a_Index, float a_Time)
{
    if (!a_Array || !*a_Array || !a_Index)
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKARRAY, "no key array");
        return false;
    }
    kyTKArray* array = *a_Array;
    const int before = kyTKArray_BinarySearch(array, a_Time);
    // A key at the very same time is found as the key before, so duplicates are refused too. After
    // a key at 1.0, 1.000005 is too close and 1.1 is accepted.
    if (before >= 0 && TimeAt(array, before) > a_Time - INSERT_GAP)
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKARRAY, "key time too close to the key before");
        return false;
    }
    // The count is compared first so that adding 1 to it cannot overflow.
    if (array->Count == std::numeric_limits<int32_t>::max() ||
        BytesFor(array->ElementSize, array->Count + 1) > size_t(std::numeric_limits<int32_t>::max()))
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKARRAY, "key array full");
        return false;
    }
    auto* grown =
        static_cast<kyTKArray*>(kyRam_Realloc(array, BytesFor(array->ElementSize, array->Count + 1)));
    // *a_Array is assigned only once the insert has succeeded, so a failure leaves the caller's
    // pointer unchanged.
    if (!grown)
    {
        KY_ACTOR_ERROR(KY_SOURCE_TKARRAY, "out of memory");
        return false;
    }
    // A result of -1 becomes index 0, ahead of every key.
    const int index = before + 1;
    const size_t size = size_t(grown->ElementSize);
    uint8_t* key = Keys(grown) + size_t(index) * size;
    // With 4 keys and index 2, two keys move up one place; at the end of the array nothing moves.
    // Count must still be the old one here.
    std::memmove(key + size, key, size * size_t(grown->Count - index));
    // The slot may still hold bytes of the key that moved up. Everything but the time stays zero
    // until the caller fills it in.
    std::memset(key, 0, size);
    std::memcpy(key, &a_Time, sizeof(a_Time));
    ++grown->Count;
    *a_Array = grown;
    *a_Index = index;
    return true;
}
