/*
 * Reads rotation key lists in text or binary form, and single tagged key records, into the key
 * structs. Both list readers take the same path: check the header, create the array at its full
 * count, fill in times and quaternions, then let Finish prepare it for its kind. A list stores
 * either a whole quaternion per key or one shared axis and an angle per key, which becomes a
 * quaternion while reading.
 */
#include "Actor/kyActorError.h"
#include "Actor/kyActorText.h"
#include "Actor/kyKeyListFile.h"
#include "Actor/kyQKFrame.h"
#include "Actor/kyTKArray.h"

namespace
{
// The text flags a list may carry: one axis and regular times.
constexpr int KNOWN_TEXT_FLAGS = KY_KEYLIST_TEXT_ONE_AXIS | KY_KEYLIST_TEXT_REGULAR;

// Has to pass before KeySize and Finish run, since both treat an unlisted kind as linear.
bool KindValid(int a_Kind)
{
    return a_Kind == KY_QKFRAME_LINEAR || a_Kind == KY_QKFRAME_SLERP || a_Kind == KY_QKFRAME_SQUAD;
}

// A squad key takes 36 bytes for its extra control point, the other kinds 20.
int KeySize(int a_Kind)
{
    return a_Kind == KY_QKFRAME_SQUAD ? sizeof(kyQKFrameSquadKey) : sizeof(kyQKFrameLinearKey);
}

// Every quaternion key record starts with a time and a quaternion.
kyQKFrameLinearKey* KeyAt(kyTKArray* a_Array, int a_Index)
{
    return static_cast<kyQKFrameLinearKey*>(kyTKArray_Element(a_Array, a_Index));
}

// Prepares a list whose keys are read for its interpolation; hands back kind and loop.
kyTKArray* Finish(kyTKArray* a_Array, const kyKeyListHeader& a_Header, int* a_Kind, bool* a_Looped)
{
    // The result can be null, so both branches test it. Squad control points are not stored in a
    // list; they are computed here, after all keys are read.
    kyTKArray* array = kyKeyListFile_Finish(a_Array, a_Header, KY_SOURCE_QKFRAME, a_Kind, a_Looped);
    if (array && a_Header.Kind == KY_QKFRAME_SLERP)
        kyQKFrame_SlerpRecompute(array);
    else if (array && a_Header.Kind == KY_QKFRAME_SQUAD)
        kyQKFrame_SquadRecompute(a_Header.Looped, array);
    return array;
}

kyTKArray* Refuse(const char* a_Text, kyTKArray* a_Array = nullptr)
{
    return kyKeyListFile_Refuse(KY_SOURCE_QKFRAME, a_Text, a_Array);
}

bool ReadTaggedFloats(kyVFile* a_File, const char* a_Tag, float* a_Values, int a_Count)
{
    return kyKeyListFile_ReadTaggedFloats(a_File, KY_SOURCE_QKFRAME, a_Tag, a_Values, a_Count);
}

// a_Q is written only after all four floats are read, so a failed record leaves the key as it was.
// The floats run W, X, Y, Z.
bool ReadTaggedQuaternion(kyVFile* a_File, const char* a_Tag, kyQuaternion* a_Q)
{
    float q[4] = {};
    if (!ReadTaggedFloats(a_File, a_Tag, q, 4))
        return false;
    *a_Q = {q[0], q[1], q[2], q[3]};
    return true;
}

// Fills every key's time and quaternion from one line of values per key: four for a quaternion, or
// one angle when the list has a shared axis. The first bad line ends the reading, and the caller
// gives up the partly filled array.
bool ReadTextKeys(kyVFile* a_File, const kyKeyListHeader& a_Header, kyTKArray* a_Array)
{
    if ((a_Header.Flags & KY_KEYLIST_TEXT_ONE_AXIS) == 0)
    {
        for (int i = 0; i < a_Header.Count; ++i)
        {
            float q[4] = {};
            kyQKFrameLinearKey* key = KeyAt(a_Array, i);
            if (!kyKeyListFile_ReadTextKey(a_File, a_Header, i, &key->Time, q, 4))
                return false;
            key->Q = {q[0], q[1], q[2], q[3]};
        }
        return true;
    }
    // The axis stands once ahead of the first key, so it must be read before any key line.
    float axis[3] = {};
    if (!kyActorText_ReadFloats(a_File, axis, 3))
        return false;
    const kyVec3d axisVector = {axis[0], axis[1], axis[2]};
    for (int i = 0; i < a_Header.Count; ++i)
    {
        float angle = 0.0f;
        kyQKFrameLinearKey* key = KeyAt(a_Array, i);
        if (!kyKeyListFile_ReadTextKey(a_File, a_Header, i, &key->Time, &angle, 1))
            return false;
        kyQuaternion_SetFromAxisAngle(&key->Q, &axisVector, angle);
    }
    return true;
}

// Returns no result: the caller finds out from SkipRest whether the block was long enough.
void ReadBinaryKeys(kyActorReader& a_Block, const kyKeyListHeader& a_Header, kyTKArray* a_Array)
{
    if ((static_cast<unsigned>(a_Header.Flags) & KY_KEYLIST_BINARY_ONE_AXIS) == 0)
    {
        // Four words go straight into Q, leaving alone the Time in front of it, which is already
        // set.
        for (int i = 0; i < a_Header.Count; ++i)
            a_Block.Words(&KeyAt(a_Array, i)->Q, 4);
        return;
    }
    // The axis comes once, followed by a single float per key.
    kyVec3d axis;
    a_Block.Words(&axis, 3);
    for (int i = 0; i < a_Header.Count; ++i)
        kyQuaternion_SetFromAxisAngle(&KeyAt(a_Array, i)->Q, &axis, a_Block.F32());
}
} // namespace

kyTKArray* kyQKFrame_CreateFromTextFile(kyVFile* a_File, int* a_Kind, bool* a_Looped)
{
    kyKeyListHeader header{};
    if (!kyKeyListFile_ReadTextHeader(a_File, &header) || !KindValid(header.Kind) || header.Flags < 0 ||
        (header.Flags & ~KNOWN_TEXT_FLAGS) != 0)
        return Refuse("bad key list header");
    // From here on the array belongs to this function until Finish or Refuse takes it over.
    kyTKArray* array = kyTKArray_CreateEmpty(KeySize(header.Kind), header.Count);
    if (!array)
        return nullptr;
    if (!ReadTextKeys(a_File, header, array))
        return Refuse("bad key line", array);
    return Finish(array, header, a_Kind, a_Looped);
}

kyTKArray* kyQKFrame_CreateFromBinaryFile(kyVFile* a_File, int* a_Kind, bool* a_Looped)
{
    kyActorReader reader(a_File);
    // The list opens with its own byte size, and everything after that is read through the block,
    // not the file reader.
    kyActorReader block = reader.Block(reader.I32());
    kyKeyListHeader header{};
    if (!kyKeyListFile_ReadBinaryHeader(block, &header, 4) || !KindValid(header.Kind))
        return Refuse("bad key list header");
    const bool axisForm = (static_cast<unsigned>(header.Flags) & KY_KEYLIST_BINARY_ONE_AXIS) != 0;
    // With one axis each key holds one angle; otherwise a quaternion.
    if (!axisForm && !block.HasRoomFor(header.Count, sizeof(kyQuaternion)))
        return Refuse("short key list");
    // A list of whole quaternions has passed its room test by now: 100 keys need 1600 bytes, and a
    // shorter block is turned away before memory is taken.
    kyTKArray* array = kyTKArray_CreateEmpty(KeySize(header.Kind), header.Count);
    if (!array)
        return nullptr;
    // The file holds the times of all keys ahead of their values, so these two calls cannot change
    // places.
    kyKeyListFile_ReadBinaryTimes(block, header, array);
    ReadBinaryKeys(block, header, array);
    if (!block.SkipRest())
        return Refuse("short key list", array);
    return Finish(array, header, a_Kind, a_Looped);
}

bool kyQKFrame_ReadLinearKey(kyVFile* a_File, kyQKFrameLinearKey* a_Key)
{
    return ReadTaggedQuaternion(a_File, "QKFL", &a_Key->Q);
}

bool kyQKFrame_ReadSlerpKey(kyVFile* a_File, kyQKFrameLinearKey* a_Key)
{
    return ReadTaggedQuaternion(a_File, "QKFS", &a_Key->Q);
}

bool kyQKFrame_ReadSquadKey(kyVFile* a_File, kyQKFrameSquadKey* a_Key)
{
    // Unlike a key list, this record brings its own control point: the first four floats are Q,
    // the last four Control.
    float values[8] = {};
    if (!ReadTaggedFloats(a_File, "QKFQ", values, 8))
        return false;
    a_Key->Q = {values[0], values[1], values[2], values[3]};
    a_Key->Control = {values[4], values[5], values[6], values[7]};
    return true;
}
