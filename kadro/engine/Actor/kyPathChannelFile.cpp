/*
 * Parses one text channel block of a path into a channel record. After the tag and version come
 * four keyword lines, each matched against a table and dispatched by its position there. The type
 * line creates the key list that the key-list line fills, so the type has to come first, while the
 * two time lines may stand anywhere. A failure returns false and leaves whatever was already
 * filled in the channel for its owner to free.
 */
#include "Actor/kyActorError.h"
#include "Actor/kyActorText.h"
#include "Actor/kyPathRecord.h"
#include "Actor/kyQKFrame.h"
#include "Actor/kyTKArray.h"
#include "Actor/kyVKFrame.h"

#include <cstring>

namespace
{
constexpr int FIRST_CHANNEL_VERSION = 0xF0;

// The keyword lines of a channel block, each required once.
enum ChannelLine
{
    INTERPOLATION_TYPE,
    START_TIME,
    END_TIME,
    KEY_LIST,
    LINE_COUNT
};

constexpr const char* KEYWORDS[LINE_COUNT] = {"InterpolationType", "StartTime", "EndTime", "KeyList"};

struct TypeMapping
{
    int Type;
    int Index;
};

constexpr TypeMapping ROTATION_TYPES[] = {
    {0, KY_PATH_QUATERNION_LINEAR}, {2, KY_PATH_QUATERNION_SLERP}, {3, KY_PATH_QUATERNION_SQUAD}};
constexpr TypeMapping TRANSLATION_TYPES[] = {
    {0, KY_PATH_VECTOR_LINEAR}, {1, KY_PATH_VECTOR_HERMITE}, {7, KY_PATH_VECTOR_HERMITE_ZERO}};

bool Refuse(const char* a_Text)
{
    KY_ACTOR_ERROR(KY_SOURCE_PATH, a_Text);
    return false;
}

// The interpolation index of a channel's interpolation type, -1 for an unknown type.
int IndexOfType(bool a_Rotation, int a_Type)
{
    // The same number means different things per channel: type 0 is index 3 for a rotation and 0
    // for a translation, and type 2 is index 4 for a rotation but -1 for a translation. Both
    // tables must keep the same length, since the conditional needs one array type.
    for (const TypeMapping& mapping : a_Rotation ? ROTATION_TYPES : TRANSLATION_TYPES)
        if (mapping.Type == a_Type)
            return mapping.Index;
    return -1;
}

template <typename Key>
bool ReadKeys(kyVFile* a_File, int a_Count, bool (*a_ReadKey)(kyVFile*, Key*), kyTKArray** a_List)
{
    for (int i = 0; i < a_Count; ++i)
    {
        Key key{};
        int index = 0;
        if (!kyActorText_ReadFloats(a_File, &key.Time, 1) || !a_ReadKey(a_File, &key) ||
            !kyTKArray_Insert(a_List, &index, key.Time))
            return false;
        // Copies the whole key over the element made for its time, so sizeof(Key) must match the
        // element size that kyPath_KeySize gave the list.
        std::memcpy(kyTKArray_Element(*a_List, index), &key, sizeof(key));
    }
    return true;
}

bool ReadKeysOfIndex(kyVFile* a_File, int a_Count, kyPathChannel* a_Channel)
{
    switch (a_Channel->InterpolationIndex)
    {
    case KY_PATH_VECTOR_LINEAR:
        return ReadKeys(a_File, a_Count, kyVKFrame_ReadLinearKey, &a_Channel->KeyList);
    case KY_PATH_VECTOR_HERMITE:
    case KY_PATH_VECTOR_HERMITE_ZERO:
        return ReadKeys(a_File, a_Count, kyVKFrame_ReadHermiteKey, &a_Channel->KeyList);
    case KY_PATH_QUATERNION_LINEAR:
        return ReadKeys(a_File, a_Count, kyQKFrame_ReadLinearKey, &a_Channel->KeyList);
    case KY_PATH_QUATERNION_SLERP:
        return ReadKeys(a_File, a_Count, kyQKFrame_ReadSlerpKey, &a_Channel->KeyList);
    default:
        return ReadKeys(a_File, a_Count, kyQKFrame_ReadSquadKey, &a_Channel->KeyList);
    }
}

// One keyword line and what it announces; a_Seen marks the lines read so far.
bool ReadChannelLine(kyVFile* a_File, bool a_Rotation, kyPathChannel* a_Channel, bool* a_Seen)
{
    char line[KY_ACTOR_TEXT_LINE];
    if (!kyActorText_ReadContentLine(a_File, line, sizeof(line)))
        return Refuse("short channel block");
    int which = 0;
    const char* rest = nullptr;
    while (which < LINE_COUNT && !(rest = kyActorText_AfterKeyword(line, KEYWORDS[which])))
        ++which;
    // LINE_COUNT is tested first because a_Seen has no element for it. Refusing repeats also keeps
    // a second type line from replacing a list that the channel already owns.
    if (which == LINE_COUNT || a_Seen[which])
        return Refuse("unknown or repeated channel line");
    a_Seen[which] = true;
    int number = 0;
    switch (which)
    {
    case INTERPOLATION_TYPE:
        if (!kyActorText_ParseInts(rest, &number, 1) || IndexOfType(a_Rotation, number) < 0)
            return Refuse("bad interpolation type");
        a_Channel->InterpolationIndex = IndexOfType(a_Rotation, number);
        a_Channel->KeyList = kyTKArray_Create(kyPath_KeySize(a_Channel->InterpolationIndex));
        return a_Channel->KeyList != nullptr;
    case START_TIME:
        return kyActorText_ParseFloats(rest, &a_Channel->StartTime, 1) || Refuse("bad start time");
    case END_TIME:
        return kyActorText_ParseFloats(rest, &a_Channel->EndTime, 1) || Refuse("bad end time");
    default:
        // The keys need the type for their layout, and each takes at least one byte of the file,
        // so a count above the bytes left cannot be met. A count of 0 gives an empty list.
        if (!a_Seen[INTERPOLATION_TYPE] || !kyActorText_ParseInts(rest, &number, 1) || number < 0 ||
            number > kyActorText_BytesLeft(a_File))
            return Refuse("bad key list line");
        return ReadKeysOfIndex(a_File, number, a_Channel) || Refuse("bad key");
    }
}
} // namespace

bool kyPath_ReadChannelBlock(kyVFile* a_File, bool a_Rotation, kyPathChannel* a_Channel)
{
    char tag[4];
    int version = 0;
    if (!kyActorText_ReadTag(a_File, tag) || !kyActorText_IsTag(tag, "CHNL") ||
        !kyActorText_ReadVersion(a_File, &version))
        return Refuse("bad channel block");
    if (version < FIRST_CHANNEL_VERSION)
        return true;
    bool seen[LINE_COUNT] = {};
    // Four lines without repeats or unknown words mean that each keyword came exactly once, so no
    // separate check for a missing line is needed.
    for (int i = 0; i < LINE_COUNT; ++i)
        if (!ReadChannelLine(a_File, a_Rotation, a_Channel, seen))
            return false;
    return true;
}
