/*
 * Builds a motion from a file, choosing the binary or text reader by the four-byte tag. Each
 * reader creates the motion first and fills it in place, with events, names and paths read from
 * the same file as nested items in file order. When a step fails it returns false, and the reader
 * hands the partly filled motion to Refuse, which reports the error and frees whatever was
 * attached so far.
 */
#include "Actor/kyActorError.h"
#include "Actor/kyActorReader.h"
#include "Actor/kyActorText.h"
#include "Actor/kyMotionRecord.h"
#include "Actor/kyPath.h"
#include "Actor/kyStrBlock.h"
#include "Actor/kyTKEvents.h"
#include "Engine/kyRam.h"

#include <cstring>

namespace
{
constexpr int FIRST_TEXT_VERSION = 0xF0;
constexpr uint32_t BINARY_VERSION = 0xF0;
constexpr uint32_t BINARY_MAINTAIN_NAMES = 1u << 16;
constexpr uint32_t BINARY_HAS_EVENTS = 1u << 0;
constexpr uint32_t BINARY_HAS_NAMES = 1u << 1;
// A "NameID" line: the keyword and one blank before the name.
constexpr size_t NAME_ID_PREFIX = 7;

// The keyword lines of a text motion, each read once.
enum MotionLine
{
    // The values index both KEYWORDS and the seen flags, so their order must match the KEYWORDS
    // table.
    MAINTAIN_NAMES,
    PATH_COUNT,
    NAME_CHECKSUM,
    EVENTS,
    NAME_ARRAY,
    PATH_ARRAY,
    LINE_COUNT
};

constexpr const char* KEYWORDS[LINE_COUNT] = {"MaintainNames", "PathCount", "NameChecksum",
                                              "Events",        "NameArray", "PathArray"};

kyMotion* Refuse(const char* a_Text, kyMotion* a_Motion = nullptr)
{
    KY_ACTOR_ERROR(KY_SOURCE_MOTION, a_Text);
    // A motion still being read has no extra references, so this frees it at once. Null is
    // accepted for errors that come before the motion exists.
    kyMotion_Destroy(&a_Motion);
    return nullptr;
}

bool ReadPaths(kyVFile* a_File, kyMotion* a_Motion, int a_Count)
{
    if (!kyMotion_AllocatePaths(a_Motion, a_Count))
        return false;
    for (int i = 0; i < a_Count; ++i)
        if (!(a_Motion->PathArray[i] = kyPath_CreateFromFile(a_File)))
            return false;
    return true;
}

// The sub-files that the "Events", "NameArray" and "PathArray" lines announce.
bool ReadAnnounced(kyVFile* a_File, kyMotion* a_Motion, int a_Line, int a_Number)
{
    switch (a_Line)
    {
    case EVENTS:
        // For events and names the number is a yes or no flag, and the item follows in the file
        // when it isn't 0.
        return a_Number == 0 || (a_Motion->Events = kyTKEvents_CreateFromFile(a_File)) != nullptr;
    case NAME_ARRAY:
        return a_Number == 0 || (a_Motion->NameArray = kyStrBlock_CreateFromFile(a_File)) != nullptr;
    default:
        // For the path array the number is a count, capped by the bytes left before room for the
        // pointers is allocated.
        return a_Number >= 0 && a_Number <= kyActorText_BytesLeft(a_File) &&
               ReadPaths(a_File, a_Motion, a_Number);
    }
}

// Reads lines up to the sixth keyword line; a "NameID" line names the motion.
bool ReadKeywordLines(kyVFile* a_File, kyMotion* a_Motion, int* a_PathCount)
{
    bool seen[LINE_COUNT] = {};
    char line[KY_ACTOR_TEXT_LINE];
    // Only keyword lines advance the count; name lines and unknown lines are passed over. Reading
    // stops right after the sixth, so a missing keyword runs on until a line can't be read and the
    // motion is refused.
    for (int read = 0; read < LINE_COUNT;)
    {
        if (!kyActorText_ReadLine(a_File, line, sizeof(line)))
            return false;
        if (kyActorText_AfterKeyword(line, "NameID"))
        {
            // "NameID Walk" gives the name "Walk", while a line with nothing after the blank
            // leaves the motion unnamed.
            if (std::strlen(line) > NAME_ID_PREFIX && !kyMotion_SetName(a_Motion, line + NAME_ID_PREFIX))
                return false;
            continue;
        }
        int which = 0;
        const char* rest = nullptr;
        while (which < LINE_COUNT && !(rest = kyActorText_AfterKeyword(line, KEYWORDS[which])))
            ++which;
        if (which == LINE_COUNT)
            continue;
        int number = 0;
        // A repeated keyword is refused; a second "Events" or "NameArray" would otherwise
        // overwrite an owned pointer and leak the first item.
        if (seen[which] || !kyActorText_ParseInts(rest, &number, 1))
            return false;
        seen[which] = true;
        ++read;
        if (which == MAINTAIN_NAMES)
            a_Motion->MaintainNames = number != 0 ? 1 : 0;
        else if (which == PATH_COUNT)
            *a_PathCount = number;
        else if (which == NAME_CHECKSUM)
            a_Motion->NameChecksum = number;
        else if (!ReadAnnounced(a_File, a_Motion, which, number))
            return false;
    }
    return true;
}

kyMotion* ReadText(kyVFile* a_File)
{
    int version = 0;
    if (!kyActorText_ReadVersion(a_File, &version))
        return Refuse("bad motion version");
    kyMotion* motion = kyMotion_Create(false);
    if (!motion)
        return nullptr;
    motion->Type = KY_MOTION_PATHS;
    // Texts with a version below 0xF0 give a motion of the paths type with no paths, and the rest
    // of the file is left unread.
    if (version < FIRST_TEXT_VERSION)
        return motion;
    int pathCount = 0;
    if (!ReadKeywordLines(a_File, motion, &pathCount))
        return Refuse("bad motion text", motion);
    // The paths read must be the paths counted, or a path index could pass the array.
    if (pathCount != motion->PathCount)
        return Refuse("path count does not match the paths", motion);
    return motion;
}

bool ReadBinaryName(kyActorReader& a_Reader, kyMotion* a_Motion, uint32_t a_Length)
{
    if (a_Length == 0)
        return true;
    // The length is checked against the file before memory is allocated for it.
    if (!a_Reader.HasRoomFor(a_Length, 1))
        return false;
    auto* name = static_cast<char*>(kyRam_Allocate(a_Length));
    // The stored length includes the final zero, which must be there because kyMotion_SetName
    // measures the name with strlen.
    const bool named = name && a_Reader.Read(name, a_Length) && name[a_Length - 1] == '\0' &&
                       kyMotion_SetName(a_Motion, name);
    // kyMotion_SetName made its own copy, so the buffer is freed on success and failure alike.
    kyRam_Free(name);
    return named;
}

// What follows a header of type 2: counts and flags, events, names and paths.
bool ReadBinaryPaths(kyVFile* a_File, kyActorReader& a_Reader, kyMotion* a_Motion)
{
    const int32_t pathCount = a_Reader.I32();
    a_Motion->NameChecksum = a_Reader.I32();
    const uint32_t flags = a_Reader.U32();
    if (!a_Reader.Ok() || pathCount < 0)
        return false;
    // Events come before names in the file, so these two reads can't be swapped.
    if ((flags & BINARY_HAS_EVENTS) && !(a_Motion->Events = kyTKEvents_CreateFromFile(a_File)))
        return false;
    if ((flags & BINARY_HAS_NAMES) && !(a_Motion->NameArray = kyStrBlock_CreateFromFile(a_File)))
        return false;
    // Every path starts with a 32-bit word.
    kyActorReader rest(a_File);
    // Ten paths, for example, need at least 40 bytes after the events and names.
    return rest.HasRoomFor(pathCount, 4) && ReadPaths(a_File, a_Motion, pathCount);
}

kyMotion* ReadBinary(kyVFile* a_File)
{
    kyActorReader reader(a_File);
    const uint32_t version = reader.U32();
    const uint32_t header = reader.U32();
    if (!reader.Ok() || version != BINARY_VERSION)
        return Refuse("bad motion header");
    // The header word packs the type in its top byte, the keep-names flag in bit 16 and the name
    // length in the low 16 bits: 0x02010005 is type 2, names kept, with a five-byte name such as
    // "Walk" and its final zero.
    const int type = static_cast<int>(header >> 24);
    if (type == KY_MOTION_COMPOUND)
        return Refuse("motions made of motions are not supported");
    kyMotion* motion = kyMotion_Create((header & BINARY_MAINTAIN_NAMES) != 0);
    if (!motion)
        return nullptr;
    if (!ReadBinaryName(reader, motion, header & 0xFFFF))
        return Refuse("bad motion name", motion);
    // Other types come back with their name alone and stay untyped, so they report no paths.
    if (type != KY_MOTION_PATHS)
        return motion;
    motion->Type = KY_MOTION_PATHS;
    if (!ReadBinaryPaths(a_File, reader, motion))
        return Refuse("bad motion", motion);
    return motion;
}
} // namespace

kyMotion* kyMotion_CreateFromFile(kyVFile* a_File)
{
    char tag[4];
    // The tag is consumed here, so both readers start at the version that follows it.
    if (!kyActorText_ReadTag(a_File, tag))
        return Refuse("short motion");
    if (kyActorText_IsTag(tag, "MTNB"))
        return ReadBinary(a_File);
    if (kyActorText_IsTag(tag, "MOTN"))
        return ReadText(a_File);
    return Refuse("not a motion");
}
