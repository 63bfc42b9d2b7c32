/*
 * Reads vector key lists from text and binary files, and single tagged keys of a channel block.
 * Both list readers check the header, allocate zeroed keys of the size that the kind asks for,
 * fill in times and points, and end in Finish, which computes the tangents of Hermite kinds. The
 * single-key readers take their tangents from the file instead and leave the time alone.
 */
#include "Actor/kyActorError.h"
#include "Actor/kyActorText.h"
#include "Actor/kyKeyListFile.h"
#include "Actor/kyTKArray.h"
#include "Actor/kyVKFrame.h"

namespace
{
// Has to pass before KeySize is used, which takes every kind but linear for Hermite.
bool KindValid(int a_Kind)
{
    return a_Kind == KY_VKFRAME_LINEAR || a_Kind == KY_VKFRAME_HERMITE || a_Kind == KY_VKFRAME_HERMITE_ZERO;
}

// The zero-tangent kind uses the full Hermite record too, with its tangents stored as zeros.
int KeySize(int a_Kind)
{
    return a_Kind == KY_VKFRAME_LINEAR ? sizeof(kyVKFrameLinearKey) : sizeof(kyVKFrameHermiteKey);
}

// Every vector key record starts with a time and a point.
kyVKFrameLinearKey* KeyAt(kyTKArray* a_Array, int a_Index)
{
    return static_cast<kyVKFrameLinearKey*>(kyTKArray_Element(a_Array, a_Index));
}

// The tangents, the kind and the looped flag of a list whose keys are read.
kyTKArray* Finish(kyTKArray* a_Array, const kyKeyListHeader& a_Header, int* a_Kind, bool* a_Looped)
{
    kyTKArray* array = kyKeyListFile_Finish(a_Array, a_Header, KY_SOURCE_VKFRAME, a_Kind, a_Looped);
    // The tangents need the points and times of neighbouring keys, so they wait until the whole
    // list is read; a null array from the shared finish is passed on.
    if (array && a_Header.Kind != KY_VKFRAME_LINEAR)
        kyVKFrame_HermiteRecompute(a_Header.Looped, a_Header.Kind == KY_VKFRAME_HERMITE_ZERO, array);
    return array;
}

// Reports the error, hands over the partly read array if there is one, and gives the caller its
// return value.
kyTKArray* Refuse(const char* a_Text, kyTKArray* a_Array = nullptr)
{
    return kyKeyListFile_Refuse(KY_SOURCE_VKFRAME, a_Text, a_Array);
}

bool ReadTaggedFloats(kyVFile* a_File, const char* a_Tag, float* a_Values, int a_Count)
{
    return kyKeyListFile_ReadTaggedFloats(a_File, KY_SOURCE_VKFRAME, a_Tag, a_Values, a_Count);
}
} // namespace

kyTKArray* kyVKFrame_CreateFromTextFile(kyVFile* a_File, int* a_Kind, bool* a_Looped)
{
    kyKeyListHeader header{};
    if (!kyKeyListFile_ReadTextHeader(a_File, &header) || !KindValid(header.Kind))
        return Refuse("bad key list header");
    kyTKArray* array = kyTKArray_CreateEmpty(KeySize(header.Kind), header.Count);
    if (!array)
        return nullptr;
    for (int i = 0; i < header.Count; ++i)
    {
        float point[3] = {};
        kyVKFrameLinearKey* key = KeyAt(array, i);
        if (!kyKeyListFile_ReadTextKey(a_File, header, i, &key->Time, point, 3))
            return Refuse("bad key line", array);
        // Only the point is set; a Hermite key's tangents stay zero until Finish.
        key->Point = {point[0], point[1], point[2]};
    }
    return Finish(array, header, a_Kind, a_Looped);
}

kyTKArray* kyVKFrame_CreateFromBinaryFile(kyVFile* a_File, int* a_Kind, bool* a_Looped)
{
    kyActorReader reader(a_File);
    // The list starts with its length, and everything after that is read through this block.
    kyActorReader block = reader.Block(reader.I32());
    kyKeyListHeader header{};
    if (!kyKeyListFile_ReadBinaryHeader(block, &header, sizeof(kyVec3d)) || !KindValid(header.Kind))
        return Refuse("bad key list header");
    kyTKArray* array = kyTKArray_CreateEmpty(KeySize(header.Kind), header.Count);
    if (!array)
        return nullptr;
    // The binary form keeps all times together ahead of the points, hence two passes over the
    // keys.
    kyKeyListFile_ReadBinaryTimes(block, header, array);
    for (int i = 0; i < header.Count; ++i)
        block.Words(&KeyAt(array, i)->Point, 3);
    // The point reads above are not checked one by one; this result decides for the block.
    if (!block.SkipRest())
        return Refuse("short key list", array);
    return Finish(array, header, a_Kind, a_Looped);
}

bool kyVKFrame_ReadLinearKey(kyVFile* a_File, kyVKFrameLinearKey* a_Key)
{
    float point[3] = {};
    if (!ReadTaggedFloats(a_File, "VKFL", point, 3))
        return false;
    a_Key->Point = {point[0], point[1], point[2]};
    return true;
}

// The nine floats are the point, the incoming and the outgoing tangent, in that order. On failure
// the key is unchanged.
bool kyVKFrame_ReadHermiteKey(kyVFile* a_File, kyVKFrameHermiteKey* a_Key)
{
    float values[9] = {};
    if (!ReadTaggedFloats(a_File, "VKFH", values, 9))
        return false;
    a_Key->Point = {values[0], values[1], values[2]};
    a_Key->InTangent = {values[3], values[4], values[5]};
    a_Key->OutTangent = {values[6], values[7], values[8]};
    return true;
}
