/*
 * Loads a path from a file, telling the binary form from the text form by the first four bytes.
 * Either reader starts from a bare path, fills its rotation and translation channels and hands the
 * finished path to the caller, while a failure destroys the partial path and gives null. Forms
 * with whole key lists take their sampling times at the end; the form with channel blocks leaves
 * them to the recompute.
 */
#include "Actor/kyActorError.h"
#include "Actor/kyActorReader.h"
#include "Actor/kyActorText.h"
#include "Actor/kyPathRecord.h"
#include "Actor/kyQKFrame.h"
#include "Actor/kyTKArray.h"
#include "Actor/kyVKFrame.h"

namespace
{
// Headers in this range share the upper half 0x1001; the lower 16 bits hold two presence flags and
// two interpolation indices of 7 bits each.
constexpr uint32_t BINARY_FIRST = 0x10010000;
constexpr uint32_t BINARY_LAST = 0x1001FFFF;
constexpr uint32_t BINARY_HAS_ROTATION = 1u << 0;
constexpr uint32_t BINARY_HAS_TRANSLATION = 1u << 1;

constexpr int VERSION_CHANNELS = 0xF0;      // channel blocks of tagged keys
constexpr int VERSION_KEY_LISTS = 0xF1;     // key lists
constexpr int VERSION_INDEXED_LISTS = 0xF2; // key lists, each line with the channel's index

using ReadList = kyTKArray* (*)(kyVFile*, int*, bool*);
using IndexOfKind = int (*)(int);

kyPath* Refuse(const char* a_Text, kyPath* a_Path = nullptr)
{
    KY_ACTOR_ERROR(KY_SOURCE_PATH, a_Text);
    kyPath_Destroy(&a_Path);
    return nullptr;
}

bool TranslationIndexValid(int a_Index)
{
    return a_Index >= KY_PATH_VECTOR_LINEAR && a_Index <= KY_PATH_VECTOR_HERMITE_ZERO;
}

bool RotationIndexValid(int a_Index)
{
    return a_Index >= KY_PATH_QUATERNION_LINEAR && a_Index <= KY_PATH_QUATERNION_SQUAD;
}

// Reads a key list into a_Channel: its kind gives the channel's index, its loop the path's.
bool ReadChannelList(kyVFile* a_File, ReadList a_Read, IndexOfKind a_IndexOfKind, kyPath* a_Path,
                     kyPathChannel* a_Channel)
{
    int kind = 0;
    bool looped = false;
    a_Channel->KeyList = a_Read(a_File, &kind, &looped);
    if (!a_Channel->KeyList)
        return false;
    // The kind stored in the list replaces the index that came from the header or the line. Either
    // list can make the path looped, and neither clears the flag again.
    a_Channel->InterpolationIndex = a_IndexOfKind(kind);
    if (looped)
        a_Path->Flags |= KY_PATH_LOOPED;
    return true;
}

// A "Rotation" or "Translation" line of a key-list path and the list it announces.
bool ReadKeyListLine(kyVFile* a_File, int a_Version, const char* a_Keyword, ReadList a_Read,
                     IndexOfKind a_IndexOfKind, bool (*a_IndexValid)(int), kyPath* a_Path,
                     kyPathChannel* a_Channel)
{
    // The second value starts as the channel's present index, so a line with one number keeps it
    // and still goes through the same check. In the indexed version "Rotation 1 4" sets slerp, and
    // the list that follows then sets the index again from its own kind.
    int values[2] = {0, a_Channel->InterpolationIndex};
    const int count = a_Version == VERSION_INDEXED_LISTS ? 2 : 1;
    if (!kyActorText_ReadKeywordInts(a_File, a_Keyword, values, count) || !a_IndexValid(values[1]))
        return false;
    a_Channel->InterpolationIndex = values[1];
    return values[0] == 0 || ReadChannelList(a_File, a_Read, a_IndexOfKind, a_Path, a_Channel);
}

// A "Rotation" or "Translation" line of a channel-block path and the block it announces.
bool ReadChannelLine(kyVFile* a_File, const char* a_Keyword, bool a_Rotation, kyPathChannel* a_Channel)
{
    int present = 0;
    return kyActorText_ReadKeywordInts(a_File, a_Keyword, &present, 1) &&
           (present == 0 || kyPath_ReadChannelBlock(a_File, a_Rotation, a_Channel));
}
} // namespace

kyPath* kyPath_CreateFromFile(kyVFile* a_File)
{
    kyActorReader reader(a_File);
    const uint32_t first = reader.U32();
    if (!reader.Ok())
        return Refuse("short path");
    if (first >= BINARY_FIRST && first <= BINARY_LAST)
        return kyPath_ReadBinary(a_File, first);
    // Takes the bytes lowest first: 0x48544150 gives P, A, T, H.
    const char tag[4] = {char(first & 0xFF), char((first >> 8) & 0xFF), char((first >> 16) & 0xFF),
                         char(first >> 24)};
    if (kyActorText_IsTag(tag, "PATH"))
        return kyPath_ReadText(a_File);
    return Refuse("not a path");
}

kyPath* kyPath_ReadBinary(kyVFile* a_File, uint32_t a_Header)
{
    kyPath* path = kyPath_CreateBare();
    if (!path)
        return nullptr;
    // For 0x10010213 the lower half is 0x0213: both flags set, rotation index 4 (slerp) and
    // translation index 1 (Hermite). The masks cut off the 0x1001 above.
    path->Rotation.InterpolationIndex = static_cast<int>((a_Header >> 2) & 0x7F);
    path->Translation.InterpolationIndex = static_cast<int>((a_Header >> 9) & 0x7F);
    // Both indices must be valid even when the header announces no keys for a channel.
    if (!RotationIndexValid(path->Rotation.InterpolationIndex) ||
        !TranslationIndexValid(path->Translation.InterpolationIndex))
        return Refuse("bad interpolation index", path);
    // Here the translation list comes before the rotation list, the reverse of the text forms.
    if ((a_Header & BINARY_HAS_TRANSLATION) &&
        !ReadChannelList(a_File, kyVKFrame_CreateFromBinaryFile, kyPath_TranslationIndexOfKind, path,
                         &path->Translation))
        return Refuse("bad translation keys", path);
    if ((a_Header & BINARY_HAS_ROTATION) &&
        !ReadChannelList(a_File, kyQKFrame_CreateFromBinaryFile, kyPath_RotationIndexOfKind, path,
                         &path->Rotation))
        return Refuse("bad rotation keys", path);
    kyPath_ResetSampling(path);
    return path;
}

kyPath* kyPath_ReadText(kyVFile* a_File)
{
    int version = 0;
    if (!kyActorText_ReadVersion(a_File, &version))
        return Refuse("bad path version");
    kyPath* path = kyPath_CreateBare();
    if (!path)
        return nullptr;
    if (version == VERSION_KEY_LISTS || version == VERSION_INDEXED_LISTS)
    {
        if (!ReadKeyListLine(a_File, version, "Rotation", kyQKFrame_CreateFromTextFile,
                             kyPath_RotationIndexOfKind, RotationIndexValid, path, &path->Rotation) ||
            !ReadKeyListLine(a_File, version, "Translation", kyVKFrame_CreateFromTextFile,
                             kyPath_TranslationIndexOfKind, TranslationIndexValid, path, &path->Translation))
            return Refuse("bad key list path", path);
        kyPath_ResetSampling(path);
        return path;
    }
    if (version != VERSION_CHANNELS)
        return Refuse("bad path version", path);
    int looped = 0;
    if (!kyActorText_ReadKeywordInts(a_File, "Looped", &looped, 1))
        return Refuse("no Looped line", path);
    // Only 1 loops the path; another number is accepted and leaves it unlooped.
    if (looped == 1)
        path->Flags |= KY_PATH_LOOPED;
    if (!ReadChannelLine(a_File, "Rotation", true, &path->Rotation) ||
        !ReadChannelLine(a_File, "Translation", false, &path->Translation))
        return Refuse("bad channel path", path);
    // No kyPath_ResetSampling here: the block reader only inserts keys one by one, so the path
    // must stay as kyPath_CreateBare left it, to be recomputed before its first sample.
    return path;
}
