/*
 * Checks the folder-backed file system both through the public kyVFile calls and, for work on
 * entries and attributes, through the driver table that an open file hands out. The fixture opens
 * the current folder as the root system before each test and closes it afterwards. Tests put real
 * files on disk through m_Game, open them by names relative to the root, and compare what the
 * calls report with what the disk then holds.
 */
#include "Engine/kyVFile.h"

#include "VFileFixtures.h"

#include "TempGameFolder.h"
#include "win32/Types.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace vfile_fixtures;

class VFilePlain : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        m_Root = kyVFile_OpenSystem(nullptr, KYFS_PLAIN, ".", nullptr, KYFS_FOLDER);
        // A fatal failure here makes gtest skip the test body, so the tests use m_Root without
        // checking it again.
        ASSERT_NE(m_Root, nullptr);
    }

    void TearDown() override { kyVFile_Close(m_Root); }

    // The content goes to disk first because a read-only open of a missing name returns null. The
    // caller closes the returned file.
    kyVFile* OpenWith(const char* a_Name, const std::string& a_Content)
    {
        m_Game.WriteFile(a_Name, a_Content);
        return kyVFile_Open(m_Root, a_Name, KYFS_READONLY);
    }

    static int PositionOf(kyVFile* a_File)
    {
        // Starts at -1 so that a failed call cannot look like a real position.
        int position = -1;
        EXPECT_TRUE(kyVFile_GetPosition(a_File, &position));
        return position;
    }

    kyVFile* m_Root = nullptr;
};

TEST_F(VFilePlain, ReadLineTurnsLineEndsIntoLineFeeds)
{
    kyVFile* file = OpenWith("lines.txt", "ab\r\ncd");
    ASSERT_NE(file, nullptr);
    char line[100];
    ASSERT_TRUE(kyVFile_ReadLine(file, line, sizeof(line)));
    EXPECT_STREQ(line, "ab\n");
    // The position counts bytes on disk, not characters handed out: a, b, CR and LF make 4,
    // although the line holds only three characters.
    EXPECT_EQ(PositionOf(file), 4);
    ASSERT_TRUE(kyVFile_ReadLine(file, line, sizeof(line))); // the last line needs no line end
    EXPECT_STREQ(line, "cd");
    EXPECT_FALSE(kyVFile_ReadLine(file, line, sizeof(line)));
    kyVFile_Close(file);

    // Covers a lone CR, an empty line between two LFs and a CR as the very last byte. Four reads
    // give "a\n", "b\n", "\n" and "c\n"; the final CR ends its line without adding an empty one.
    file = OpenWith("mixed.txt", "a\rb\n\nc\r");
    std::string lines;
    while (kyVFile_ReadLine(file, line, sizeof(line)))
        lines += line;
    EXPECT_EQ(lines, "a\nb\n\nc\n");
    kyVFile_Close(file);
}

TEST_F(VFilePlain, ReadLineFailsOnALineLongerThanTheBuffer)
{
    kyVFile* file = OpenWith("long.txt", "abcdefgh\nx");
    // Room for three characters and the closing zero, so the call gives up after "abc".
    char line[4];
    EXPECT_FALSE(kyVFile_ReadLine(file, line, sizeof(line)));
    EXPECT_EQ(PositionOf(file), 3); // the bytes stay read
    kyVFile_Close(file);
}

TEST_F(VFilePlain, ShortReadFailsAndKeepsThePosition)
{
    kyVFile* file = OpenWith("short.bin", "12345");
    char buffer[8];
    EXPECT_TRUE(kyVFile_Read(file, buffer, 2));
    // Three bytes are left and four are asked for. Unlike a failed ReadLine, the failed read
    // leaves the position where it was, at 2.
    EXPECT_FALSE(kyVFile_Read(file, buffer, 4));
    EXPECT_EQ(PositionOf(file), 2);
    EXPECT_TRUE(kyVFile_Seek(file, -1, KYFS_FROM_END));
    EXPECT_TRUE(kyVFile_Read(file, buffer, 1));
    EXPECT_EQ(buffer[0], '5');
    EXPECT_FALSE(kyVFile_Seek(file, -1, KYFS_FROM_START));
    EXPECT_FALSE(kyVFile_Write(file, "x", 1)); // opened read-only
    kyVFile_Close(file);
}

TEST_F(VFilePlain, NamesMustFitAndContainersMustBeFolders)
{
    kyVFile* file = OpenWith("plain.txt", "x");
    ASSERT_NE(file, nullptr);
    const kyVFileDriver* driver = kyVFile_GetDriver(file);
    // Asking the driver directly leaves out the search through parent systems that kyVFile_Open
    // does, so the null is the driver's own answer to a plain file used as a container.
    EXPECT_EQ(driver->OpenEntry(file, kyVFile_GetDriverHandle(file), "x", nullptr, KYFS_READONLY), nullptr);
    kyVFile_Close(file);

    // With MAX_PATH at 260 the name has 258 characters, and 2 + 258 + 1 = 261 is one too many.
    const std::string longName(MAX_PATH - 2, 'n'); // ".\" + name + zero does not fit
    EXPECT_EQ(kyVFile_Open(m_Root, longName.c_str(), KYFS_CREATE), nullptr);
    // KYFS_CREATE needs no existing file, so the null comes from the name that climbs out of the
    // root, not from a missing file.
    EXPECT_EQ(kyVFile_Open(m_Root, "..\\outside.txt", KYFS_CREATE), nullptr);
    EXPECT_EQ(kyVFile_Open(m_Root, "missing.txt", KYFS_READONLY), nullptr);
}

TEST_F(VFilePlain, CreatedFileReplacesTheOldOneWhenClosed)
{
    m_Game.WriteFile("data.bin", "old");
    kyVFile* file = kyVFile_Open(m_Root, "data.bin", KYFS_CREATE);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(kyVFile_Write(file, "new content", 11));
    // Until the close, the disk keeps the old content while the open file already reads back the
    // new one.
    EXPECT_EQ(m_Game.ReadFile("data.bin"), "old");
    EXPECT_EQ(ReadAll(file), "new content");
    kyVFile_Close(file);
    EXPECT_EQ(m_Game.ReadFile("data.bin"), "new content");

    // Update changes the file in place: one byte is overwritten at offset 0 and the other ten
    // stay.
    file = kyVFile_Open(m_Root, "data.bin", KYFS_UPDATE);
    EXPECT_TRUE(kyVFile_Seek(file, 0, KYFS_FROM_START));
    EXPECT_TRUE(kyVFile_Write(file, "N", 1));
    kyVFile_Close(file);
    EXPECT_EQ(m_Game.ReadFile("data.bin"), "New content");
}

TEST_F(VFilePlain, FoldersAndEntries)
{
    kyVFile* folder = kyVFile_Open(m_Root, "Saves", KYFS_CREATE | KYFS_FOLDER);
    ASSERT_NE(folder, nullptr);
    // For a folder, create fails on an existing name, whereas for a file it replaces the old one.
    EXPECT_EQ(kyVFile_Open(m_Root, "Saves", KYFS_CREATE | KYFS_FOLDER), nullptr); // exists
    AddFile(folder, "one.sav", "1");
    EXPECT_TRUE(m_Game.Exists("Saves/one.sav"));

    const kyVFileDriver* driver = kyVFile_GetDriver(folder);
    void* handle = kyVFile_GetDriverHandle(folder);
    char buffer[4];
    EXPECT_FALSE(kyVFile_Read(folder, buffer, 1)); // a folder has no data
    // Entry names match without regard to case.
    EXPECT_TRUE(driver->HasEntry(folder, handle, "ONE.SAV"));
    EXPECT_TRUE(driver->MoveEntry(folder, handle, "one.sav", "two.sav"));
    EXPECT_TRUE(m_Game.Exists("Saves/two.sav"));
    EXPECT_TRUE(driver->RemoveEntry(folder, handle, "two.sav"));
    EXPECT_FALSE(driver->HasEntry(folder, handle, "two.sav"));

    kyVFileInfo info;
    ASSERT_TRUE(driver->GetInfo(handle, &info));
    EXPECT_EQ(info.Attributes, KYFS_ATTR_FOLDER);
    kyVFile_Close(folder);
}

TEST_F(VFilePlain, InfoStampAndReadOnly)
{
    m_Game.WriteFile("Stamped.dat", "12345");
    // Opened in other case than on disk; info.Name below repeats the name used for opening.
    kyVFile* file = kyVFile_Open(m_Root, "stamped.dat", KYFS_UPDATE);
    ASSERT_NE(file, nullptr);
    const kyVFileDriver* driver = kyVFile_GetDriver(file);
    void* handle = kyVFile_GetDriverHandle(file);
    const kyVFileStamp stamp = {0x12345600, 0x01D00000};
    EXPECT_TRUE(driver->SetStamp(handle, &stamp));
    EXPECT_TRUE(driver->SetReadOnly(handle, KYFS_ATTR_READONLY));
    kyVFileInfo info;
    ASSERT_TRUE(driver->GetInfo(handle, &info));
    EXPECT_EQ(info.Length, 5u);
    EXPECT_EQ(info.Attributes, KYFS_ATTR_READONLY);
    // Only the high half is compared, so the test does not demand that the low half comes back
    // unchanged.
    EXPECT_EQ(info.Stamp.High, stamp.High);
    EXPECT_STREQ(info.Name, "stamped.dat");
    EXPECT_TRUE(driver->SetReadOnly(handle, 0));
    EXPECT_FALSE(driver->AtEnd(handle));
    // A false result still has an effect here: the position moves behind the fifth byte, as the
    // next check shows.
    EXPECT_FALSE(driver->FixEnd(handle)); // moves to the end
    EXPECT_TRUE(driver->AtEnd(handle));
    kyVFile_Close(file);
}

TEST_F(VFilePlain, SearchListsMatchesButNotDotNames)
{
    m_Game.WriteFile("Maps/b.map", "");
    m_Game.WriteFile("Maps/a.map", "");
    // Matches *.map but is left out because its name starts with a dot.
    m_Game.WriteFile("Maps/.hidden.map", "");
    m_Game.WriteFile("Maps/c.txt", "");
    EXPECT_EQ(ListNames(m_Root, "Maps\\*.map"), (std::vector<std::string>{"a.map", "b.map"}));
    EXPECT_EQ(ListNames(m_Root, "Maps\\*.none"), std::vector<std::string>{});
}
} // namespace
