/*
 * Checks files held in memory through the general kyVFile calls. Two kinds are used: a caller's
 * block, which can be read but neither written nor grown, and a new file that grows as it is
 * written or seeked past its end. Reads, writes and seeks share one position, and a call that
 * fails must leave it where it was.
 */
#include "Engine/kyVFileMemory.h"

#include "VFileFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace vfile_fixtures;

// Starts at -1, so a failed query cannot pass for a real position.
int PositionOf(kyVFile* a_File)
{
    int position = -1;
    EXPECT_TRUE(kyVFile_GetPosition(a_File, &position));
    return position;
}

TEST(VFileMemory, CallersBlockIsReadOnly)
{
    Bytes bytes = ToBytes("abcdef");
    kyVFileMemoryBlock block = {bytes.data(), 6};
    // A caller's block opens only for reading and only as a file: update, create and the folder
    // flag are each refused.
    for (unsigned flags : {KYFS_UPDATE, KYFS_CREATE, KYFS_READONLY | KYFS_FOLDER})
        EXPECT_EQ(kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, flags), nullptr) << flags;
    EXPECT_EQ(kyVFile_OpenSystem(nullptr, KYFS_MEMORY, "name", &block, KYFS_READONLY), nullptr);
    EXPECT_EQ(kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, nullptr, KYFS_READONLY), nullptr);

    kyVFile* file = OpenMemoryFile(bytes);
    ASSERT_NE(file, nullptr);
    char buffer[8] = {};
    EXPECT_TRUE(kyVFile_Read(file, buffer, 2));
    // A read is all or nothing: 5 bytes from position 2 would end at 7 of 6, so none are taken.
    EXPECT_FALSE(kyVFile_Read(file, buffer, 5)); // 4 left
    EXPECT_EQ(PositionOf(file), 2);
    EXPECT_FALSE(kyVFile_Write(file, "x", 1));
    EXPECT_FALSE(kyVFile_Seek(file, 7, KYFS_FROM_START)); // cannot grow
    EXPECT_EQ(bytes, ToBytes("abcdef"));
    kyVFile_Close(file);
}

TEST(VFileMemory, GrowsInSteps)
{
    kyVFile* file = NewMemoryFile();
    ASSERT_NE(file, nullptr);
    // The handle is the file's own, so its capacity can be watched across the writes.
    const kyVFileMemoryHandle* handle = kyVFileMemory_AsHandle(kyVFile_GetDriverHandle(file));
    EXPECT_EQ(handle->Capacity, 0);
    EXPECT_TRUE(kyVFile_Write(file, "a", 1));
    EXPECT_EQ(handle->Capacity, 8192);
    const std::string large(8193, 'b');
    // 1 + 8193 = 8194 bytes no longer fit in 8192, so the capacity goes up to 16384.
    EXPECT_TRUE(kyVFile_Write(file, large.data(), 8193));
    EXPECT_EQ(handle->Capacity, 16384);
    int length = 0;
    EXPECT_TRUE(kyVFile_GetLength(file, &length));
    EXPECT_EQ(length, 8194);
    kyVFile_Close(file);
}

TEST(VFileMemory, SeekingPastTheEndGrowsWithZeros)
{
    kyVFile* file = NewMemoryFile();
    EXPECT_TRUE(kyVFile_Write(file, "ab", 2));
    // Moves from 2 to 4, which leaves two zero bytes before the next write.
    EXPECT_TRUE(kyVFile_Seek(file, 2, KYFS_FROM_CURRENT));
    EXPECT_TRUE(kyVFile_Write(file, "c", 1));
    EXPECT_EQ(ContentOf(file), (Bytes{'a', 'b', 0, 0, 'c'}));
    EXPECT_FALSE(kyVFile_Seek(file, -1, KYFS_FROM_START));
    // 5 - 6 = -1 lies before the start.
    EXPECT_FALSE(kyVFile_Seek(file, -6, KYFS_FROM_END));
    EXPECT_EQ(PositionOf(file), 5);
    kyVFile_Close(file);
}

TEST(VFileMemory, SeekFromEndAddsTheOffsetToTheLength)
{
    Bytes bytes = ToBytes("0123456789");
    kyVFile* file = OpenMemoryFile(bytes);
    EXPECT_TRUE(kyVFile_Seek(file, -4, KYFS_FROM_END));
    EXPECT_EQ(PositionOf(file), 6);
    EXPECT_TRUE(kyVFile_Seek(file, 0, KYFS_FROM_END));
    EXPECT_EQ(PositionOf(file), 10);
    EXPECT_FALSE(kyVFile_Seek(file, 1, KYFS_FROM_END)); // read-only: no room past the end
    EXPECT_FALSE(kyVFile_Seek(file, 0, 3));
    kyVFile_Close(file);
}

TEST(VFileMemory, ReadLineStopsAtLineFeedsAndKeepsTheLastLine)
{
    Bytes bytes = ToBytes("abc\nde");
    kyVFile* file = OpenMemoryFile(bytes);
    char line[100];
    ASSERT_TRUE(kyVFile_ReadLine(file, line, sizeof(line)));
    EXPECT_STREQ(line, "abc");
    // The line feed is consumed but not stored: three letters and the feed make 4.
    EXPECT_EQ(PositionOf(file), 4);
    ASSERT_TRUE(kyVFile_ReadLine(file, line, sizeof(line)));
    EXPECT_STREQ(line, "de");
    EXPECT_FALSE(kyVFile_ReadLine(file, line, sizeof(line)));
    kyVFile_Close(file);
}

TEST(VFileMemory, ReadLineSplitsALongLineWithoutLosingBytes)
{
    Bytes bytes = ToBytes("abcdef\n\nx");
    kyVFile* file = OpenMemoryFile(bytes);
    // Room for three characters and the closing zero. The feed right behind "def" is taken along
    // with it, so only the second feed gives an empty line.
    char line[4];
    std::string lines;
    while (kyVFile_ReadLine(file, line, sizeof(line)))
        lines += std::string(line) + "|";
    EXPECT_EQ(lines, "abc|def||x|");
    kyVFile_Close(file);
}

TEST(VFileMemory, QueryContextGivesTheBlock)
{
    kyVFile* file = NewMemoryFile();
    EXPECT_TRUE(kyVFile_Write(file, "xyz", 3));
    EXPECT_EQ(ContentOf(file), ToBytes("xyz"));
    const kyVFileDriver* driver = kyVFile_GetDriver(file);
    // The size passed must be that of a kyVFileMemoryBlock.
    char wrongSize[8];
    EXPECT_FALSE(driver->QueryContext(file, kyVFile_GetDriverHandle(file), wrongSize, 8));
    kyVFile_Close(file);
}
} // namespace
