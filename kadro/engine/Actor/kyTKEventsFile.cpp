/*
 * Reads an event list from its text or binary form, chosen by a four-character tag. Both readers
 * check the header before they allocate, build the record through kyTKEvents_Create and then fill
 * its texts and keys. From then on the half-built list goes to Refuse on an error, which frees it
 * with everything it holds.
 */
#include "Actor/kyActorError.h"
#include "Actor/kyActorReader.h"
#include "Actor/kyActorText.h"
#include "Actor/kyTKArray.h"
#include "Actor/kyTKEvents.h"
#include "Actor/kyTKEventsRecord.h"

#include <cstring>

namespace
{
constexpr int EVENTS_VERSION = 0xF0;
// The text form's texts share one small block.
constexpr int MAX_TEXT_DATA_SIZE = 255;

// Returns null so that a reader can report, free and leave in one statement; without a list it
// only reports.
kyTKEvents* Refuse(const char* a_Text, kyTKEvents* a_Events = nullptr)
{
    KY_ACTOR_ERROR(KY_SOURCE_TKEVENTS, a_Text);
    kyTKEvents_Destroy(&a_Events);
    return nullptr;
}

kyTKEventKey* KeyAt(kyTKEvents* a_Events, int a_Index)
{
    return static_cast<kyTKEventKey*>(kyTKArray_Element(a_Events->TimeKeys, a_Index));
}

// One event's "%f %d" line and its text line, copied into Data at its offset.
bool ReadTextEvent(kyVFile* a_File, kyTKEvents* a_Events, kyTKEventKey* a_Key)
{
    char line[KY_ACTOR_TEXT_LINE];
    const char* rest = nullptr;
    // The same buffer takes the number line and then the text line, so the time and offset must be
    // parsed before the second read.
    if (!kyActorText_ReadContentLine(a_File, line, sizeof(line)) ||
        !(rest = kyActorText_ParseFloats(line, &a_Key->Time, 1)) ||
        !kyActorText_ParseInts(rest, &a_Key->TextOffset, 1) ||
        !kyActorText_ReadLine(a_File, line, sizeof(line)))
        return false;
    // 64 bits keep the sum below from overflowing with a large offset from the file.
    const int64_t length = static_cast<int64_t>(std::strlen(line));
    // The ending zero has to fit as well: with DataSize 10, a four-letter text fits at offset 5 (5
    // + 4 + 1 = 10) but not at 6.
    if (a_Key->TextOffset < 0 || a_Key->TextOffset + length + 1 > a_Events->DataSize)
        return false;
    std::memcpy(a_Events->Data + a_Key->TextOffset, line, size_t(length) + 1);
    return true;
}

kyTKEvents* ReadText(kyVFile* a_File)
{
    int version = 0;
    int dataSize = 0;
    int count = 0;
    // The count may not exceed the bytes left, which bounds the key allocation by the size of the
    // file.
    if (!kyActorText_ReadVersion(a_File, &version) || version != EVENTS_VERSION ||
        !kyActorText_ReadKeywordInts(a_File, "DataSize", &dataSize, 1) || dataSize < 0 ||
        dataSize > MAX_TEXT_DATA_SIZE || !kyActorText_ReadKeywordInts(a_File, "TimeKeys", &count, 1) ||
        count < 0 || count > kyActorText_BytesLeft(a_File))
        return Refuse("bad events header");
    kyTKEvents* events = kyTKEvents_Create(kyTKArray_CreateEmpty(sizeof(kyTKEventKey), count), dataSize);
    if (!events)
        return nullptr;
    for (int i = 0; i < count; ++i)
        if (!ReadTextEvent(a_File, events, KeyAt(events, i)))
            return Refuse("bad event", events);
    // The iterator stops at the first key past its window, so it depends on ascending times.
    if (!kyTKArray_CheckOrder(events->TimeKeys, KY_SOURCE_TKEVENTS))
        return Refuse("events out of order", events);
    return events;
}

kyTKEvents* ReadBinary(kyVFile* a_File)
{
    kyActorReader reader(a_File);
    const uint32_t version = reader.U32();
    const int32_t dataSize = reader.I32();
    if (!reader.Ok() || version != EVENTS_VERSION || !reader.HasRoomFor(dataSize, 1))
        return Refuse("bad events header");
    // The empty key array only satisfies kyTKEvents_Create, which refuses null; the real keys
    // follow the texts in the file and replace it below.
    kyTKEvents* events = kyTKEvents_Create(kyTKArray_Create(sizeof(kyTKEventKey)), dataSize);
    if (!events)
        return nullptr;
    if (!reader.Read(events->Data, dataSize))
        return Refuse("short events", events);
    kyTKArray_Destroy(&events->TimeKeys);
    events->TimeKeys = kyTKArray_CreateFromBinaryFile(a_File);
    // The element size comes from the file and must match before KeyAt may cast an element.
    if (!events->TimeKeys || kyTKArray_GetElementSize(events->TimeKeys) != sizeof(kyTKEventKey))
        return Refuse("bad event keys", events);
    // An offset equal to dataSize is allowed: it points at the extra zero and gives an empty text.
    for (int i = 0; i < kyTKArray_GetCount(events->TimeKeys); ++i)
        if (KeyAt(events, i)->TextOffset < 0 || KeyAt(events, i)->TextOffset > dataSize)
            return Refuse("event text outside the data", events);
    return events;
}
} // namespace

kyTKEvents* kyTKEvents_CreateFromFile(kyVFile* a_File)
{
    char tag[4];
    if (!kyActorText_ReadTag(a_File, tag))
        return Refuse("short events");
    if (kyActorText_IsTag(tag, "TKEV"))
        return ReadText(a_File);
    if (kyActorText_IsTag(tag, "TKEB"))
        return ReadBinary(a_File);
    return kyTKEvents_Create(kyTKArray_Create(sizeof(kyTKEventKey)), 0);
}
