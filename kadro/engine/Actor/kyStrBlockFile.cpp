/*
 * Builds a string block from a file in binary or text form, chosen by the four-character tag at
 * its start. The binary data area is read in whole, so its sizes and offsets are checked before
 * the block is handed out; the text form is appended line by line. Failures here go through
 * Refuse, which reports the error, frees a partly built block and yields null.
 */
#include "Actor/kyActorError.h"
#include "Actor/kyActorReader.h"
#include "Actor/kyActorText.h"
#include "Actor/kyStrBlock.h"
#include "Actor/kyStrBlockRecord.h"

#include <cstring>

namespace
{
constexpr int FIRST_TEXT_VERSION = 0xF0;

// The pointer is taken by value, so the caller's own copy is stale afterwards and must not be
// used.
kyStrBlock* Refuse(const char* a_Text, kyStrBlock* a_Block = nullptr)
{
    KY_ACTOR_ERROR(KY_SOURCE_STRBLOCK, a_Text);
    kyStrBlock_Destroy(&a_Block);
    return nullptr;
}

// Every offset must name a string inside the data area after the offsets, and the area
// must end with a terminator, so that every string ends inside it.
bool OffsetsValid(kyStrBlock* a_Block)
{
    const uint8_t* data = kyStrBlock_DataArea(a_Block);
    const int64_t stringsStart = 4 * int64_t{a_Block->Count};
    if (a_Block->Count == 0)
        return true;
    // The header check made the area larger than its offset table, so there is a last byte to look
    // at.
    if (data[a_Block->DataSize - 1] != 0)
        return false;
    for (int i = 0; i < a_Block->Count; ++i)
    {
        int32_t offset = 0;
        std::memcpy(&offset, data + 4 * size_t(i), sizeof(offset));
        // With 2 strings in 12 bytes, offsets 8 to 11 pass; a smaller one would point into the
        // table itself.
        if (offset < stringsStart || offset >= a_Block->DataSize)
            return false;
    }
    return true;
}

kyStrBlock* ReadBinary(kyVFile* a_File)
{
    kyActorReader reader(a_File);
    const int32_t count = reader.I32();
    const int32_t dataSize = reader.I32();
    // Strings need room beyond their offsets, if only for a terminator: 3 strings in exactly 12
    // bytes are refused. A negative data size fails too, as count * 4 is then larger.
    if (!reader.Ok() || count < 0 || !reader.HasRoomFor(dataSize, 1) || int64_t{count} * 4 > dataSize ||
        (count > 0 && int64_t{count} * 4 == dataSize))
        return Refuse("bad string block header");
    // Data bytes without any strings are skipped, and the result is a fresh block of size 0.
    if (count == 0)
        return reader.Block(dataSize).SkipRest() ? kyStrBlock_Create() : Refuse("short string block");
    kyStrBlock* block = kyStrBlock_CreateSized(count, dataSize);
    if (!block)
        return nullptr;
    if (!reader.Read(kyStrBlock_DataArea(block), dataSize))
        return Refuse("short string block", block);
    if (!OffsetsValid(block))
        return Refuse("string outside the block", block);
    return block;
}

// Skips lines up to the one that begins with "Strings" and gives its number.
bool ReadStringCount(kyVFile* a_File, int* a_Count)
{
    char line[KY_ACTOR_TEXT_LINE];
    // A negative count, or one above the bytes left in the file, fails. Running out of lines
    // before the keyword fails as well.
    while (kyActorText_ReadLine(a_File, line, sizeof(line)))
    {
        const char* rest = kyActorText_AfterKeyword(line, "Strings");
        if (rest)
            return kyActorText_ParseInts(rest, a_Count, 1) && *a_Count >= 0 &&
                   *a_Count <= kyActorText_BytesLeft(a_File);
    }
    return false;
}

kyStrBlock* ReadText(kyVFile* a_File)
{
    int version = 0;
    if (!kyActorText_ReadVersion(a_File, &version))
        return Refuse("bad string block version");
    kyStrBlock* block = kyStrBlock_Create();
    // Versions below FIRST_TEXT_VERSION give an empty block, and the rest of the file is not read.
    if (!block || version < FIRST_TEXT_VERSION)
        return block;
    int count = 0;
    if (!ReadStringCount(a_File, &count))
        return Refuse("bad string count", block);
    char line[KY_ACTOR_TEXT_LINE];
    // Append may move the block, so it gets the address of the local pointer. One line it refuses,
    // such as one over KY_STRBLOCK_MAX_STRING, gives up the whole block.
    for (int i = 0; i < count; ++i)
        if (!kyActorText_ReadLine(a_File, line, sizeof(line)) || !kyStrBlock_Append(&block, line))
            return Refuse("bad string line", block);
    return block;
}
} // namespace

kyStrBlock* kyStrBlock_CreateFromFile(kyVFile* a_File)
{
    char tag[4];
    if (!kyActorText_ReadTag(a_File, tag))
        return Refuse("short string block");
    if (kyActorText_IsTag(tag, "SBKB"))
        return ReadBinary(a_File);
    if (kyActorText_IsTag(tag, "SBLK"))
        return ReadText(a_File);
    return Refuse("not a string block");
}
