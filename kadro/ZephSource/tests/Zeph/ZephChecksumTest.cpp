/*
 * Checks a running checksum that adds bytes into the four byte lanes of a 32-bit sum and counts
 * them. The lane follows from the count so far, so splitting the data into runs must not change
 * the result.
 */
#include "ZephChecksum.h"
#include "ZephTest.h"

#include <cstdint>
#include <string>
#include <vector>

using ZephChecksumTest = CZephTest;

// The first byte goes to bits 8 to 15, the next ones upwards, and the fourth to bits 0 to 7. In
// "abcde" the e lands on the a: 0x61 + 0x65 = 0xC6. Two 0xFF bytes in one lane give 0x1FE, of
// which 0xFE stays and the carry is dropped.
TEST_F(ZephChecksumTest, BytesFallIntoFourLanesThatWrapWithoutCarry)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> runs;
        uint32_t sum;
        uint32_t count;
    };
    const Case cases[] = {
        {"nothing", {}, 0, 0},
        {"abc", {"abc"}, 0x63626100u, 3},
        {"abc then de", {"abc", "de"}, 0x6362C664u, 5},
        {"abcde at once", {"abcde"}, 0x6362C664u, 5},
        {"in single bytes", {"a", "b", "c", "d", "e"}, 0x6362C664u, 5},
        {"lane 1 wraps", {std::string("\xFF\0\0\0\xFF", 5)}, 0x0000FE00u, 5},
        {"an empty run", {"", "abc", ""}, 0x63626100u, 3},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        CZephCheckSumCalculator checksum;
        for (const std::string& run : test.runs)
            checksum.AddBytes(run.data(), run.size());
        EXPECT_EQ(checksum.GetSum(), test.sum);
        EXPECT_EQ(checksum.GetCount(), test.count);
    }
}

TEST_F(ZephChecksumTest, TextsAddTheirBytesWithoutTheTerminatorAndNullAddsNothing)
{
    CZephCheckSumCalculator checksum;
    checksum.AddString("abc");
    checksum.AddString(nullptr);
    // A null pointer adds nothing even with a length of 10, so the count stays at 3.
    checksum.AddBytes(nullptr, 10);
    EXPECT_EQ(checksum.GetSum(), 0x63626100u);
    EXPECT_EQ(checksum.GetCount(), 3u);

    checksum.AddString("de");
    EXPECT_EQ(checksum.GetSum(), 0x6362C664u);

    checksum.Reset();
    EXPECT_EQ(checksum.GetSum(), 0u);
    EXPECT_EQ(checksum.GetCount(), 0u);
}
