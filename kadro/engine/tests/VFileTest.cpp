/*
 * Tests the layer of kyVFile that sits above the drivers: flag checks, type ids, transfers of zero
 * bytes and the search from a folder up to its parents. Memory files and small archives stand in
 * for real storage, except in the search test, which needs folders on disk. The table of
 * registered types belongs to the whole process and outlives a single test, so the tests that
 * depend on its content register the built-in types or reset the table first.
 */
#include "Engine/kyRam.h"
#include "Engine/kyVFile.h"

#include "VFileFixtures.h"

#include "TempGameFolder.h"

#include <gtest/gtest.h>

namespace
{
using namespace vfile_fixtures;

TEST(VFile, FlagsValidity)
{
    struct Case
    {
        unsigned Flags;
        bool Valid;
    };
    // Read-only, update and create exclude one another and one of them is needed, unless the
    // folder flag is set: that may stand alone or join read-only or create.
    const Case cases[] = {
        {KYFS_READONLY, true},
        {KYFS_UPDATE, true},
        {KYFS_CREATE, true},
        {KYFS_FOLDER, true},
        {KYFS_FOLDER | KYFS_READONLY, true},
        {KYFS_FOLDER | KYFS_CREATE, true},
        {0, false},
        {KYFS_READONLY | KYFS_UPDATE, false},
        {KYFS_UPDATE | KYFS_CREATE, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kyVFile_FlagsValid(c.Flags), c.Valid) << c.Flags;

    // Entry "A" exists and the archive opens with proper flags, so the two nulls below can only
    // come from the flag check, which both open calls make.
    Bytes archive = MakeArchive({{"A", "a"}});
    kyVFile* base = OpenMemoryFile(archive);
    kyVFile* system = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(kyVFile_Open(system, "A", KYFS_READONLY | KYFS_UPDATE), nullptr);
    EXPECT_EQ(kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_UPDATE), nullptr);
    // The packed system was opened on base, so it is closed before it.
    kyVFile_Close(system);
    kyVFile_Close(base);
}

TEST(VFile, UnknownTypesAreRefused)
{
    // The same block and flags open a memory file in later tests, which leaves the type id as the
    // only reason for refusal.
    kyVFileMemoryBlock block = {nullptr, 0};
    EXPECT_EQ(kyVFile_OpenSystem(nullptr, 0, nullptr, &block, KYFS_CREATE), nullptr);
    EXPECT_EQ(kyVFile_OpenSystem(nullptr, 99, nullptr, &block, KYFS_CREATE), nullptr);
}

TEST(VFile, ZeroCountsDoNotReachTheDriver)
{
    Bytes bytes = ToBytes("abc");
    kyVFile* file = OpenMemoryFile(bytes);
    char buffer[4];
    EXPECT_TRUE(kyVFile_Read(file, buffer, 0));
    EXPECT_TRUE(kyVFile_Write(file, buffer, 0)); // even on a read-only file
    // With size 0 there is no room even for the closing zero, so this fails where a zero-byte read
    // succeeds.
    EXPECT_FALSE(kyVFile_ReadLine(file, buffer, 0));
    EXPECT_FALSE(kyVFile_Read(file, buffer, -1));
    EXPECT_TRUE(kyVFile_Close(file));
}

TEST(VFile, AddedTypesGetTheNextId)
{
    ASSERT_TRUE(kyVFile_AddBuiltInTypes());
    int type = 0;
    // Registering a driver that is already in the table is not merged with the first entry; it
    // gets an id of its own.
    ASSERT_TRUE(kyVFile_AddSystemType(kyVFileMemory_GetDriver(), &type));
    EXPECT_EQ(type, KYFS_PACKED + 1);
    kyVFileMemoryBlock block = {nullptr, 0};
    kyVFile* file = kyVFile_OpenSystem(nullptr, type, nullptr, &block, KYFS_CREATE);
    EXPECT_NE(file, nullptr);
    kyVFile_Close(file);

    // Drops the added type as well. The next open registers the built-in types by itself, and the
    // added type then gets the same id as before instead of one higher.
    kyVFile_ResetSystemTypes();
    file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_CREATE);
    EXPECT_NE(file, nullptr); // the built-in types come back with their ids
    kyVFile_Close(file);
    EXPECT_TRUE(kyVFile_AddSystemType(kyVFileMemory_GetDriver(), &type));
    EXPECT_EQ(type, KYFS_PACKED + 1);
}

TEST(VFile, BuiltInTypesRegisteredAfterAFailedAttempt)
{
    kyVFile_ResetSystemTypes();
    // Allows 0, 1 and 2 allocations before one fails, so registration breaks off at a different
    // step each round.
    for (int successes = 0; successes < 3; ++successes)
    {
        kyRam_FailAfter(successes);
        EXPECT_FALSE(kyVFile_AddBuiltInTypes()) << successes;
        // Ends the forced failures before the next round or the final attempt allocates again.
        kyRam_FailAfter(-1);
    }
    ASSERT_TRUE(kyVFile_AddBuiltInTypes());
    kyVFileMemoryBlock block = {nullptr, 0};
    // KYFS_MEMORY must still lead to the memory driver, so the broken attempts may not have
    // shifted the ids.
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_CREATE);
    EXPECT_NE(file, nullptr);
    kyVFile_Close(file);
}

// Supplies the game folder but no open root, because the test closes its systems itself, midway.
class VFileSearchList : public testing_support::GameFolderTest
{
};

TEST_F(VFileSearchList, FolderSystemsSearchTheirParentsAfterThemselves)
{
    m_Game.WriteFile("Top.txt", "top");
    m_Game.WriteFile("Sub/Own.txt", "own");
    kyVFile* root = kyVFile_OpenSystem(nullptr, KYFS_PLAIN, ".", nullptr, KYFS_FOLDER);
    ASSERT_NE(root, nullptr);
    kyVFile* sub = kyVFile_Open(root, "Sub", KYFS_FOLDER);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(kyVFile_GetFileSystem(sub), root);

    kyVFile* own = kyVFile_Open(sub, "Own.txt", KYFS_READONLY);
    // Sub has no Top.txt, so the search goes on to root. The file then reports root, where it was
    // found, as its system.
    kyVFile* top = kyVFile_Open(sub, "Top.txt", KYFS_READONLY);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(kyVFile_GetFileSystem(own), sub);
    EXPECT_EQ(kyVFile_GetFileSystem(top), root);
    EXPECT_EQ(ReadAll(top), "top");
    EXPECT_EQ(kyVFile_Open(sub, "Missing.txt", KYFS_READONLY), nullptr);

    // A plain file stays usable when its systems are closed; a closed system is skipped.
    EXPECT_TRUE(kyVFile_Close(root));
    EXPECT_TRUE(kyVFile_Close(sub));
    EXPECT_EQ(ReadAll(own), "own");
    // Top.txt is still on disk, but both systems behind own are closed and skipped, which leaves
    // nowhere to search.
    EXPECT_EQ(kyVFile_Open(own, "Top.txt", KYFS_READONLY), nullptr);
    kyVFile_Close(own);
    kyVFile_Close(top);
}
} // namespace
