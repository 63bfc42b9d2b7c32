/*
 * Reads lists of timed texts from a text form and a binary form and checks which events a time
 * window yields. ReadEvents builds a list from bytes in a test file, and Window sets up the
 * iterator and drains it, so the order is always read, set up, step to the end. Good input is
 * compared as a whole list of times and texts. Damaged input is made by editing or cutting a valid
 * file and must be refused, while a foreign tag only gives an empty list.
 */
#include "Actor/kyTKEvents.h"
#include "Engine/kyErrorLog.h"
#include "MotionFiles.h"
#include "MotionFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using motion_fixtures::AnimationTest;
using motion_fixtures::Store;
using motion_fixtures::TestFile;
using motion_fixtures::WasRefused;

namespace
{
struct EventsDeleter
{
    // The destroy call takes the address of a pointer. Here that is this function's own copy,
    // which is enough because the unique_ptr gives up its pointer anyway.
    void operator()(kyTKEvents* a_Events) const { kyTKEvents_Destroy(&a_Events); }
};
using Events = std::unique_ptr<kyTKEvents, EventsDeleter>;

Events ReadEvents(const std::string& a_Bytes, Store a_Store = Store::Memory)
{
    TestFile file(a_Bytes, a_Store);
    // The test file goes away when this returns, so the events have to stand on their own without
    // it.
    return Events(kyTKEvents_CreateFromFile(file.Get()));
}

motionfiles::EventList Window(kyTKEvents* a_Events, float a_Start, float a_End)
{
    motionfiles::EventList found;
    kyTKEvents_SetupIterator(a_Events, a_Start, a_End);
    float time = 0.0f;
    const char* text = nullptr;
    while (kyTKEvents_GetNextEvent(a_Events, &time, &text))
        found.emplace_back(time, text);
    // The call that finds no further event must also clear both outputs, so the last event's
    // values do not linger in the caller.
    EXPECT_EQ(time, 0.0f);
    EXPECT_EQ(text, nullptr);
    return found;
}

const motionfiles::EventList THREE_EVENTS = {{0.0f, "start"}, {0.5f, "step"}, {1.0f, ""}};
} // namespace

using TimedEvents = AnimationTest;

TEST_F(TimedEvents, WindowYieldsEventsFromItsStartUpToBeforeItsEnd)
{
    for (const std::string& bytes :
         {motionfiles::WriteEventsText(THREE_EVENTS), motionfiles::WriteEventsBinary(THREE_EVENTS)})
    {
        Events events = ReadEvents(bytes);
        ASSERT_NE(events, nullptr);
        struct Case
        {
            float Start, End;
            motionfiles::EventList Expected;
        };
        // The start belongs to the window and the end does not: 0 to 0.5 leaves out the event at
        // 0.5, and 1 to 1 is empty. Two rows come close to an event: a start of 0.50002 already
        // misses 0.5, while an end of 1.00002 still takes in 1.0.
        const Case cases[] = {
            {0.5f, 1.0f, {{0.5f, "step"}}},
            {0.0f, 2.0f, THREE_EVENTS},
            {0.0f, 0.5f, {{0.0f, "start"}}},
            {0.499995f, 0.500015f, {{0.5f, "step"}}},
            {0.50002f, 1.00002f, {{1.0f, ""}}},
            {1.0f, 1.0f, {}},
            {-1.0f, 0.0f, {}},
            {2.0f, 3.0f, {}},
        };
        for (const Case& c : cases)
            EXPECT_EQ(Window(events.get(), c.Start, c.End), c.Expected) << c.Start << " to " << c.End;
    }
}

// "first" with its closing zero fills bytes 0 to 5, so "second" starts at 6 and its seven bytes
// end the data at 13, the DataSize. The keys name them in the other order, so a reader that only
// appended the texts would fail.
TEST_F(TimedEvents, TextFormCopiesEachTextToItsOffset)
{
    // Offsets chosen by the file, not in order; lines with a carriage return.
    const std::string text =
        "TKEV\r\n0.F0\r\nDataSize 13\r\nTimeKeys 2\r\n0.25 6\r\nsecond\r\n0.75 0\r\nfirst\r\n";
    for (Store store : {Store::Memory, Store::PackedEntry})
    {
        Events events = ReadEvents(text, store);
        ASSERT_NE(events, nullptr);
        EXPECT_EQ(Window(events.get(), 0, 1), (motionfiles::EventList{{0.25f, "second"}, {0.75f, "first"}}));
    }
}

TEST_F(TimedEvents, AnyOtherTagGivesAnEmptyListWithoutError)
{
    Events events = ReadEvents("XXXX and more");
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(kyTKEvents_GetCount(events.get()), 0);
    EXPECT_TRUE(Window(events.get(), -100, 100).empty());
    EXPECT_EQ(kyErrorLog_GetCount(), 0);
}

TEST_F(TimedEvents, DamagedEventsAreRefused)
{
    const std::string binary = motionfiles::WriteEventsBinary({{0.5f, "ab"}});
    // TKEB, version, DataSize 3, "ab\0", count, element size, time, offset.
    const size_t offsetAt = binary.size() - 4;
    // Sums the fields before it: tag, version and DataSize of 4 bytes each, 3 bytes of text and
    // the 4-byte count, which makes 19.
    const size_t elementSizeAt = 4 + 4 + 4 + 3 + 4;
    // Returns a copy of the valid file with one word replaced, low byte first, so each binary case
    // has exactly one fault.
    const auto withWord = [&](size_t a_At, uint32_t a_Value)
    {
        std::string bytes = binary;
        for (int i = 0; i < 4; ++i)
            bytes[a_At + i] = static_cast<char>(a_Value >> (8 * i));
        return bytes;
    };
    // The closing zero counts towards the data: "abc" at offset 1 needs bytes 1 to 4, one more
    // than a DataSize of 4 holds. In the binary cases 0xFFFFFFFF is an offset of -1, 8 is the
    // place of DataSize, and 241 is 0xF1, the version the text case also refuses.
    const std::pair<const char*, std::string> cases[] = {
        {"text past the data", "TKEV\n0.F0\nDataSize 4\nTimeKeys 1\n0 1\nabc\n"},
        {"negative offset", "TKEV\n0.F0\nDataSize 4\nTimeKeys 1\n0 -1\nab\n"},
        {"data size above 255", "TKEV\n0.F0\nDataSize 256\nTimeKeys 0\n"},
        {"version F1", "TKEV\n0.F1\nDataSize 4\nTimeKeys 0\n"},
        {"missing text line", "TKEV\n0.F0\nDataSize 4\nTimeKeys 1\n0 0\n"},
        {"key count beyond the file", "TKEV\n0.F0\nDataSize 4\nTimeKeys 500\n0 0\na\n"},
        {"times going down", "TKEV\n0.F0\nDataSize 4\nTimeKeys 2\n1 0\na\n0 2\nb\n"},
        {"binary offset past the data", withWord(offsetAt, 4)},
        {"binary negative offset", withWord(offsetAt, 0xFFFFFFFF)},
        {"binary element size 12", withWord(elementSizeAt, 12)},
        {"binary data beyond the file", withWord(8, 1000)},
        {"binary version", withWord(4, 241)},
        {"no tag", "TK"},
    };
    for (const auto& [name, bytes] : cases)
    {
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(ReadEvents(bytes).get())) << name;
    }
    // Cuts the valid file at each length from the bare tag to one byte short of the end. Starting
    // at 4 keeps the tag whole, as a shorter file is the "no tag" case above.
    for (size_t length = 4; length < binary.size(); ++length)
    {
        kyErrorLog_Reset();
        EXPECT_TRUE(WasRefused(ReadEvents(binary.substr(0, length)).get())) << length;
    }
}
