/*
 * Feeds damaged archives to the packed reader. Damage to the structure must be refused with
 * exactly one log entry, while an entry that merely points to a bad place opens and fails when
 * read. The archives come from the writer or are put together by hand, are changed at fixed
 * offsets and then go through OpenAndReadAll. Those offsets hold only for the layout described at
 * OneFileArchive, so a change of the format or of that file's name or data moves them.
 */
#include "Engine/kyErrorLog.h"
#include "Engine/kyVFile.h"
#include "Engine/kyVFilePacked.h"

#include "VFileFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
using namespace vfile_fixtures;

// Opens a_Bytes as an archive and reads every file it lists; whether the open succeeded.
bool OpenAndReadAll(Bytes a_Bytes)
{
    // The memory file reads straight from a_Bytes, which is this function's own copy and so lives
    // until the base is closed.
    kyVFile* base = OpenMemoryFile(a_Bytes);
    kyVFile* system = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER);
    if (system)
    {
        for (const std::string& name : ListNames(system, "*.*"))
        {
            kyVFile* file = kyVFile_Open(system, name.c_str(), KYFS_READONLY);
            char chunk[64];
            // At most 16 chunks of 64 bytes, 1024 in all, so that a damaged length cannot make
            // this loop long.
            for (int i = 0; i < 16 && kyVFile_Read(file, chunk, sizeof(chunk)); ++i)
            {
            }
            // The lines are read from the start again, since the chunks have moved the position.
            kyVFile_Seek(file, 0, KYFS_FROM_START);
            char line[16];
            while (kyVFile_ReadLine(file, line, sizeof(line)))
            {
            }
            kyVFile_Close(file);
        }
    }
    // The archive is closed before the base it reads through. After a refused open it is null
    // here, and the result below compares the pointer only.
    kyVFile_Close(system);
    kyVFile_Close(base);
    return system != nullptr;
}

// The archive of one file "F" holding "data"; its directory starts at 28 and its records are:
// the root at 36 (name length at 40), the entry of F at 69 (name length at 73, length at
// 91, data position at 95, extra length at 99), then the end markers at 103, 107 and 111.
Bytes OneFileArchive()
{
    Bytes bytes = MakeArchive({{"F", "data"}});
    // 24 bytes of header, 4 of data and 87 of directory. The offsets used by the tests below rest
    // on this size.
    EXPECT_EQ(bytes.size(), 115u);
    return bytes;
}

class VFilePackedDamage : public testing::Test
{
protected:
    void SetUp() override { kyErrorLog_Reset(); }
    void TearDown() override { kyErrorLog_Reset(); }
};

TEST_F(VFilePackedDamage, EveryTruncationIsRefusedWithALogEntry)
{
    const Bytes whole = OneFileArchive();
    // The whole archive must open first, or the refusals below would prove nothing about the cut.
    ASSERT_TRUE(OpenAndReadAll(whole));
    for (size_t size = 0; size < whole.size(); ++size)
    {
        kyErrorLog_Reset();
        // Every proper prefix is tried, from 0 to 114 bytes.
        EXPECT_FALSE(OpenAndReadAll(Bytes(whole.begin(), whole.begin() + size))) << size;
        EXPECT_EQ(kyErrorLog_GetCount(), 1) << size;
    }
}

TEST_F(VFilePackedDamage, DamagedFieldsAreRefused)
{
    struct Case
    {
        const char* What;
        std::function<void(Bytes&)> Damage;
    };
    // The sound directory block is 87 bytes long, so 88 reaches past the end and 86 cuts off part
    // of the last marker. Name lengths count the closing zero: "F" has length 2, and a length of 3
    // takes in a further zero byte. The markers at 103, 107 and 111 end the children of F, the
    // children of the root and the root's siblings.
    const Case cases[] = {
        {"magic", [](Bytes& b) { b[3] = '1'; }},
        {"version", [](Bytes& b) { b[4] = 1; }},
        {"refused word", [](Bytes& b) { SetWordAt(b, 8, 1); }},
        {"directory past the end", [](Bytes& b) { SetWordAt(b, 12, 5000); }},
        {"directory at the far end", [](Bytes& b) { SetWordAt(b, 12, 0xFFFFFFF0u); }},
        {"data end inside the header", [](Bytes& b) { SetWordAt(b, 16, 3); }},
        {"data end past the end", [](Bytes& b) { SetWordAt(b, 16, 5000); }},
        {"directory magic", [](Bytes& b) { b[28] = 'X'; }},
        {"block size past the end", [](Bytes& b) { SetWordAt(b, 32, 88); }},
        {"block size huge", [](Bytes& b) { SetWordAt(b, 32, 0x7FFFFFFF); }},
        {"block size short", [](Bytes& b) { SetWordAt(b, 32, 86); }},
        {"block size below its header", [](Bytes& b) { SetWordAt(b, 32, 4); }},
        {"root name length 0", [](Bytes& b) { SetWordAt(b, 40, 0); }},
        {"name length past the block", [](Bytes& b) { SetWordAt(b, 73, 0x10000000); }},
        {"name without its zero", [](Bytes& b) { b[78] = 'x'; }},
        {"name with a zero inside", [](Bytes& b) { SetWordAt(b, 73, 3); }},
        {"extra length past the block", [](Bytes& b) { SetWordAt(b, 99, 0xFFFFFFFFu); }},
        {"missing end marker", [](Bytes& b) { SetWordAt(b, 107, 0); }},
        {"root with a sibling", [](Bytes& b) { SetWordAt(b, 111, 0); }},
        {"root missing", [](Bytes& b) { SetWordAt(b, 36, 0xFFFFFFFFu); }},
    };
    for (const Case& c : cases)
    {
        // A fresh archive for each case, so that one damage never hides behind another.
        Bytes bytes = OneFileArchive();
        c.Damage(bytes);
        kyErrorLog_Reset();
        EXPECT_FALSE(OpenAndReadAll(bytes)) << c.What;
        EXPECT_EQ(kyErrorLog_GetCount(), 1) << c.What;
    }
}

// Also on a growing base: reading must not make it grow.
TEST_F(VFilePackedDamage, EntriesPointingPastTheEndOpenButDoNotRead)
{
    // The first pair damages the length of F and the other two its data position. 110 is still
    // inside the 115 bytes, but in the directory, behind the data that ends at 28.
    for (auto [offset, value] : {std::pair{91, 0x7FFFFFF0u}, std::pair{95, 0xFFFFFFF0u}, std::pair{95, 110u}})
    {
        Bytes bytes = OneFileArchive();
        SetWordAt(bytes, offset, value);
        kyVFile* base = NewMemoryFile();
        kyVFile_Write(base, bytes.data(), static_cast<int>(bytes.size()));
        kyVFile_Seek(base, 0, KYFS_FROM_START);
        kyVFile* system =
            kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER);
        ASSERT_NE(system, nullptr);
        kyVFile* file = kyVFile_Open(system, "F", KYFS_READONLY);
        char buffer[200];
        EXPECT_FALSE(kyVFile_Read(file, buffer, sizeof(buffer))) << offset;
        // Far behind the entry's bytes, where a line read has nothing to return.
        kyVFile_Seek(file, 0x10000000, KYFS_FROM_START);
        EXPECT_FALSE(kyVFile_ReadLine(file, buffer, sizeof(buffer))) << offset;
        kyVFile_Close(file);
        kyVFile_Close(system);
        // Compares the size as well as the bytes, so a base that grew would show.
        EXPECT_EQ(ContentOf(base), bytes) << offset;
        kyVFile_Close(base);
    }
}

// A directory nested deeper than any path can reach: each entry the only child of the last.
TEST_F(VFilePackedDamage, TooDeepADirectoryIsRefused)
{
    // The limit itself must open, and one level more must not.
    for (int depth : {KY_PACKED_MAX_DEPTH, KY_PACKED_MAX_DEPTH + 1, 100000})
    {
        Bytes records;
        auto word = [&records](uint32_t a_Value)
        {
            for (int i = 0; i < 4; ++i)
                records.push_back(static_cast<uint8_t>(a_Value >> (8 * i)));
        };
        // The layout of a directory record: a word that is not the end marker, the name length
        // with its zero, the name, and six zero words for the stamp, attributes, length, data
        // position and extra length.
        auto entry = [&](uint8_t a_Name)
        {
            word(0);
            word(2);
            records.push_back(a_Name);
            records.push_back(0);
            for (int i = 0; i < 6; ++i)
                word(0);
        };
        // Each record directly follows its parent and so is its first child. With a depth of 1
        // this gives the layout of OneFileArchive: root, one entry, three end markers.
        entry('r');
        for (int level = 0; level < depth; ++level)
            entry('d');
        // The deepest entry's children, every chain below the root, the root's siblings.
        for (int marker = 0; marker < depth + 2; ++marker)
            word(0xFFFFFFFFu);
        Bytes bytes(24, 0);
        std::copy_n("VF00", 4, bytes.begin());
        // No file data, so the directory position and the data end are both 24, right behind the
        // header.
        SetWordAt(bytes, 12, 24);
        SetWordAt(bytes, 16, 24);
        bytes.insert(bytes.end(), {'D', 'T', '0', '1', 0, 0, 0, 0});
        // The block size counts its own 8 bytes of magic and size.
        SetWordAt(bytes, 28, static_cast<uint32_t>(records.size() + 8));
        bytes.insert(bytes.end(), records.begin(), records.end());
        // Filled in last, when the total size is known.
        SetWordAt(bytes, 20, static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(OpenAndReadAll(bytes), depth <= KY_PACKED_MAX_DEPTH) << depth;
    }
}

// Every single damaged byte is either refused or read safely.
TEST_F(VFilePackedDamage, FlippedBytesNeverCrash)
{
    // A folder, a nested file and both kinds of line end give the flips more kinds of field to
    // hit.
    const Bytes whole = MakeArchive({{"Header", "a\nb\r\n"}, {"Sub\\Body", "1234"}}, {"Sub"});
    for (size_t at = 0; at < whole.size(); ++at)
        for (uint8_t flip : {0x01, 0x80, 0xFF})
        {
            Bytes bytes = whole;
            // Flips the lowest bit, the highest bit or the whole byte.
            bytes[at] ^= flip;
            // The result is ignored on purpose: a flip in file data still opens, one in the header
            // magic does not. The test passes when every run comes to its end.
            OpenAndReadAll(bytes);
        }
}
} // namespace
