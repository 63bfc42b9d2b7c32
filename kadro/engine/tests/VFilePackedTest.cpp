/*
 * Writes archives with the packed driver, opens the resulting bytes again and checks the layout,
 * names, searches, line reading and rules for changing files in place. Most tests build an archive
 * in a growing memory file, close it, take the bytes and read them through the fixture. The
 * closing order matters throughout: files first, then the archive, then the base stream it works
 * on. The last test does the same with an archive on disk, opened by name.
 */
#include "Engine/kyVFile.h"

#include "VFileFixtures.h"

#include "TempGameFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace vfile_fixtures;

// An archive read from bytes held by the fixture.
class VFilePacked : public testing::Test
{
protected:
    // Also runs after a failed assertion, so tests may leave the archive open.
    void TearDown() override { CloseArchive(); }

    kyVFile* OpenArchive(Bytes a_Bytes, unsigned a_Flags = KYFS_READONLY | KYFS_FOLDER)
    {
        // The old base still points into m_Bytes, so it must be closed before the bytes are
        // replaced.
        CloseArchive();
        m_Bytes = std::move(a_Bytes);
        // Reads m_Bytes in place, so the fixture must keep them unchanged while the base is open.
        m_Base = OpenMemoryFile(m_Bytes);
        m_System = kyVFile_OpenSystem(m_Base, KYFS_PACKED, nullptr, nullptr, a_Flags);
        return m_System;
    }

    void CloseArchive()
    {
        // The system goes first because it works through the base. Both pointers are null before
        // the first open, and are cleared below so that a second call closes nothing twice.
        kyVFile_Close(m_System);
        kyVFile_Close(m_Base);
        m_System = m_Base = nullptr;
    }

    // The marker text keeps a file that does not open apart from one that is empty.
    std::string Read(const char* a_Name)
    {
        kyVFile* file = kyVFile_Open(m_System, a_Name, KYFS_READONLY);
        if (!file)
            return "<missing>";
        std::string content = ReadAll(file);
        kyVFile_Close(file);
        return content;
    }

    // Must outlive m_Base, which in turn must outlive m_System.
    Bytes m_Bytes;
    kyVFile* m_Base = nullptr;
    kyVFile* m_System = nullptr;
};

// The 73 bytes are 24 of header, 8 of directory magic and size, 33 for the root's record and 8 for
// two end markers. The directory block is therefore 8 + 33 + 8 = 49.
TEST_F(VFilePacked, EmptyArchiveIs73Bytes)
{
    const Bytes bytes = MakeArchive({});
    ASSERT_EQ(bytes.size(), 73u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "VF00");
    EXPECT_EQ(WordAt(bytes, 4), 0u); // version and padding
    EXPECT_EQ(WordAt(bytes, 8), 0u);
    EXPECT_EQ(WordAt(bytes, 12), 24u); // directory position
    EXPECT_EQ(WordAt(bytes, 16), 24u); // data end
    EXPECT_EQ(WordAt(bytes, 20), 73u); // end position
    EXPECT_EQ(std::string(bytes.begin() + 24, bytes.begin() + 28), "DT01");
    EXPECT_EQ(WordAt(bytes, 28), 49u);
    // The root's name is empty, so its length of 1 is the closing zero alone.
    EXPECT_EQ(WordAt(bytes, 36), 1u);             // the root's name length
    // Skips the length word, the one name byte and the 8-byte stamp to reach the attributes.
    EXPECT_EQ(WordAt(bytes, 36 + 4 + 1 + 8), 2u); // a folder
    // The root's record starts at 32 and takes 33 bytes, so the first marker is at 65.
    EXPECT_EQ(WordAt(bytes, 65), 0xFFFFFFFFu);    // no children
    EXPECT_EQ(WordAt(bytes, 69), 0xFFFFFFFFu);    // no siblings
    ASSERT_NE(OpenArchive(bytes), nullptr);
    EXPECT_EQ(ListNames(m_System, "*.*"), std::vector<std::string>{});
}

TEST_F(VFilePacked, FilesAreListedNewestFirstWithTheirData)
{
    // The archive starts 5 bytes into its base stream.
    kyVFile* base = NewMemoryFile();
    kyVFile_Write(base, "lead-", 5);
    kyVFile* archive = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER);
    ASSERT_NE(archive, nullptr);
    AddFile(archive, "A", "first");
    AddFile(archive, "B", "second!");
    kyVFile_Close(archive);
    kyVFile_Write(base, "-tail", 5); // written behind the archive
    Bytes bytes = TakeContent(base);

    // Positions count from the start of the base stream, not of the archive: 5 of lead, 24 of
    // header and 5 + 7 of data put the directory at 41.
    EXPECT_EQ(WordAt(bytes, 5 + 12), 5u + 24 + 5 + 7);
    m_Bytes = bytes;
    m_Base = OpenMemoryFile(m_Bytes);
    // An archive is opened at the current position of its base, so the lead has to be skipped
    // first.
    ASSERT_TRUE(kyVFile_Seek(m_Base, 5, KYFS_FROM_START));
    m_System = kyVFile_OpenSystem(m_Base, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER);
    ASSERT_NE(m_System, nullptr);
    // A new entry goes to the head of its folder, so the last one written is listed first.
    EXPECT_EQ(ListNames(m_System, "*"), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Read("A"), "first");
    EXPECT_EQ(Read("B"), "second!");

    const kyVFileDriver* driver = kyVFile_GetDriver(m_System);
    // A's data is at 29, behind lead and header, and B's at 34, behind the 5 bytes of A.
    for (const auto& [name, position] : {std::pair{"A", 5 + 24}, std::pair{"B", 5 + 24 + 5}})
    {
        kyVFile* file = kyVFile_Open(m_System, name, KYFS_READONLY);
        kyVFileInfo info;
        ASSERT_TRUE(driver->GetInfo(kyVFile_GetDriverHandle(file), &info));
        kyVFile_Close(file);
        // The directory keeps each file's data position; find it behind the name.
        const std::string text(m_Bytes.begin(), m_Bytes.end());
        // The name, its zero and the 8 zero bytes of the unset stamp together pick out the
        // directory record rather than file data.
        const size_t record = text.find(std::string(name) + '\0' + std::string(8, '\0'));
        ASSERT_NE(record, std::string::npos);
        // From the name on: 2 bytes of name and zero, 8 of stamp, 4 of attributes and 4 of length,
        // then the data position.
        EXPECT_EQ(WordAt(m_Bytes, record + 2 + 8 + 4 + 4), static_cast<uint32_t>(position)) << name;
    }

    // Closing a read-only system leaves the base stream behind the archive.
    kyVFile_Close(m_System);
    // Cleared so that TearDown does not close it again.
    m_System = nullptr;
    char tail[5];
    ASSERT_TRUE(kyVFile_Read(m_Base, tail, 5));
    EXPECT_EQ(std::string(tail, 5), "-tail");
}

TEST_F(VFilePacked, NamesAreFoundWithoutRegardToCase)
{
    ASSERT_NE(
        OpenArchive(MakeArchive({{"Header", "h"}, {"Body", "b"}, {"Motions\\Walk.mot", "w"}}, {"Motions"})),
        nullptr);
    EXPECT_EQ(Read("header"), "h");
    EXPECT_EQ(Read("MOTIONS\\walk.MOT"), "w");

    const kyVFileDriver* driver = kyVFile_GetDriver(m_System);
    void* handle = kyVFile_GetDriverHandle(m_System);
    struct Case
    {
        const char* Path;
        bool Found;
    };
    // One backslash at the end is ignored, even behind a file's name. A leading or doubled one
    // makes an empty name, which matches nothing, and the empty path is no entry either.
    const Case cases[] = {
        {"Motions\\", true}, {"Motions\\\\Walk.mot", false},
        {"\\Header", false}, {"Motions\\Run.mot", false},
        {"", false},         {"Header\\", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(driver->HasEntry(m_System, handle, c.Path), c.Found) << c.Path;

    // An opened folder serves as a system of its own: searches and names start from it, not from
    // the root.
    kyVFile* folder = kyVFile_Open(m_System, "motions", KYFS_READONLY | KYFS_FOLDER);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(ListNames(folder, "*.*"), std::vector<std::string>{"Walk.mot"});
    kyVFile* walk = kyVFile_Open(folder, "Walk.mot", KYFS_READONLY);
    EXPECT_EQ(ReadAll(walk), "w");
    kyVFile_Close(walk);
    kyVFile_Close(folder);
}

TEST_F(VFilePacked, SearchPatternsAreCaseSensitive)
{
    ASSERT_NE(
        OpenArchive(MakeArchive(
            {{"Header", ""}, {"head", ""}, {"Hat.txt", ""}, {"Data\\Hull", ""}, {"Hx.b", ""}}, {"Data"})),
        nullptr);
    // This pattern also lists names without a dot. Data comes last because MakeArchive creates the
    // folders before the files.
    EXPECT_EQ(ListNames(m_System, "*.*"),
              (std::vector<std::string>{"Hx.b", "Hat.txt", "head", "Header", "Data"}));
    // A pattern without a dot leaves out Hat.txt and Hx.b, and the capital H leaves out head. Hull
    // is in another folder.
    EXPECT_EQ(ListNames(m_System, "H*"), std::vector<std::string>{"Header"});
    // The question mark stands for exactly one character, so Hx.b matches and Hat.txt does not.
    EXPECT_EQ(ListNames(m_System, "H?.*"), std::vector<std::string>{"Hx.b"});
    EXPECT_EQ(ListNames(m_System, "*.txt"), std::vector<std::string>{"Hat.txt"});
    EXPECT_EQ(ListNames(m_System, "Data\\H*"), std::vector<std::string>{"Hull"});
    // A missing folder gives no search at all, unlike a search that finds nothing.
    EXPECT_EQ(ListNames(m_System, "Missing\\*"), std::vector<std::string>{"<no search>"});
}

TEST_F(VFilePacked, CreatingNeedsTheParentAndANewName)
{
    kyVFile* base = NewMemoryFile();
    kyVFile* archive = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER);
    // Missing parent folders are not created on the way.
    EXPECT_EQ(kyVFile_Open(archive, "Missing\\File", KYFS_CREATE), nullptr);
    AddFile(archive, "File", "x");
    // Names are compared without case here too, so "file" is already taken by "File".
    EXPECT_EQ(kyVFile_Open(archive, "file", KYFS_CREATE), nullptr);
    EXPECT_EQ(kyVFile_Open(archive, "", KYFS_CREATE), nullptr);
    kyVFile* folder = kyVFile_Open(archive, "Dir", KYFS_CREATE | KYFS_FOLDER);
    ASSERT_NE(folder, nullptr);
    AddFile(folder, "Inner", "in"); // created inside the folder
    // With its trailing backslash ignored, this is the name of the existing folder.
    EXPECT_EQ(kyVFile_Open(archive, "Dir\\", KYFS_CREATE), nullptr);
    kyVFile_Close(folder);
    kyVFile_Close(archive);
    Bytes bytes = TakeContent(base);

    ASSERT_NE(OpenArchive(bytes), nullptr);
    EXPECT_EQ(Read("Dir\\Inner"), "in");
    EXPECT_EQ(Read("File"), "x");
}

TEST_F(VFilePacked, ReadsStayInsideTheEntry)
{
    const std::string hundred(100, 'h');
    // The data of Second directly follows that of First, so a read running over would return its
    // bytes instead of failing.
    ASSERT_NE(OpenArchive(MakeArchive({{"First", hundred}, {"Second", "following data"}})), nullptr);
    kyVFile* file = kyVFile_Open(m_System, "First", KYFS_READONLY);
    ASSERT_NE(file, nullptr);
    char buffer[16];
    EXPECT_TRUE(kyVFile_Seek(file, 95, KYFS_FROM_START));
    // 95 + 10 passes the 100 bytes, so the read fails as a whole and the position stays at 95. The
    // next read of 5 then fits exactly.
    EXPECT_FALSE(kyVFile_Read(file, buffer, 10));
    EXPECT_TRUE(kyVFile_Read(file, buffer, 5));
    EXPECT_FALSE(kyVFile_Seek(file, -1, KYFS_FROM_START));
    EXPECT_TRUE(kyVFile_Seek(file, 200, KYFS_FROM_START)); // no upper bound, but nothing to read
    EXPECT_FALSE(kyVFile_Read(file, buffer, 1));
    int length = 0;
    EXPECT_TRUE(kyVFile_GetLength(file, &length));
    EXPECT_EQ(length, 100);
    // 100 - 3 = 97, which leaves just the three bytes read next.
    EXPECT_TRUE(kyVFile_Seek(file, -3, KYFS_FROM_END));
    EXPECT_TRUE(kyVFile_Read(file, buffer, 3));
    EXPECT_FALSE(kyVFile_Write(file, "x", 1)); // read-only
    kyVFile_Close(file);
}

TEST_F(VFilePacked, ReadLineReadsEveryLineOfAnEntry)
{
    ASSERT_NE(OpenArchive(MakeArchive({{"Text", "one\r\ntwo\nlast"}, {"Next", "zzz"}})), nullptr);
    kyVFile* file = kyVFile_Open(m_System, "Text", KYFS_READONLY);
    char line[100];
    std::string lines;
    while (kyVFile_ReadLine(file, line, sizeof(line)))
        lines += std::string(line) + "|";
    // Unlike the plain memory file, an archive entry keeps the line feed in the line, while the
    // carriage return is dropped. The last line ends with the entry and does not run on into
    // "zzz".
    EXPECT_EQ(lines, "one\n|two\n|last|");
    kyVFile_Close(file);
}

TEST_F(VFilePacked, StampExtraAndReadOnlyAreKept)
{
    kyVFile* base = NewMemoryFile();
    kyVFile* archive = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER);
    kyVFile* file = kyVFile_Open(archive, "Body", KYFS_CREATE);
    const kyVFileDriver* driver = kyVFile_GetDriver(file);
    void* handle = kyVFile_GetDriverHandle(file);
    const kyVFileStamp stamp = {7, 9};
    char extra[] = "meta";
    const kyVFileMemoryBlock block = {extra, 4};
    EXPECT_TRUE(driver->SetStamp(handle, &stamp));
    EXPECT_TRUE(driver->SetExtra(handle, &block));
    EXPECT_TRUE(driver->SetReadOnly(handle, 1));
    // A value other than 0 or 1 is refused and leaves the flag as set before, which the attributes
    // read below confirm.
    EXPECT_FALSE(driver->SetReadOnly(handle, 2));
    kyVFile_Close(file);
    kyVFile_Close(archive);
    Bytes bytes = TakeContent(base);

    ASSERT_NE(OpenArchive(bytes), nullptr);
    file = kyVFile_Open(m_System, "Body", KYFS_READONLY);
    kyVFileInfo info;
    // The driver fetched from the written file is used on this one too, as both are packed
    // entries.
    ASSERT_TRUE(driver->GetInfo(kyVFile_GetDriverHandle(file), &info));
    EXPECT_EQ(info.Stamp.Low, 7u);
    EXPECT_EQ(info.Stamp.High, 9u);
    EXPECT_EQ(info.Attributes, KYFS_ATTR_READONLY);
    // Fatal, because the next check reads 4 bytes from ExtraData.
    ASSERT_EQ(info.ExtraLength, 4u);
    EXPECT_EQ(std::string(static_cast<const char*>(info.ExtraData), 4), "meta");
    kyVFile_Close(file);
}

TEST_F(VFilePacked, ClosingAReadFileLeavesTheDataEnd)
{
    kyVFile* base = NewMemoryFile();
    const Bytes original = MakeArchive({{"A", "aaaa"}});
    kyVFile_Write(base, original.data(), static_cast<int>(original.size()));
    // The write left the base at its end, but the archive has to be opened at its first byte.
    kyVFile_Seek(base, 0, KYFS_FROM_START);
    kyVFile* archive = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_UPDATE | KYFS_FOLDER);
    ASSERT_NE(archive, nullptr);
    kyVFile* a = kyVFile_Open(archive, "A", KYFS_READONLY);
    kyVFile_Close(a);
    AddFile(archive, "B", "bb");
    kyVFile_Close(archive);
    Bytes bytes = TakeContent(base);

    // 24 + 4 + 2 = 30. Counting A's 4 bytes again when it was closed would give 34.
    EXPECT_EQ(WordAt(bytes, 16), 24u + 4 + 2); // data end: A then B, nothing counted twice
    ASSERT_NE(OpenArchive(bytes), nullptr);
    EXPECT_EQ(Read("A"), "aaaa");
    EXPECT_EQ(Read("B"), "bb");
}

TEST_F(VFilePacked, OneFileIsWrittenAtATimeAndStaysInItsPlace)
{
    kyVFile* base = NewMemoryFile();
    kyVFile* archive = kyVFile_OpenSystem(base, KYFS_PACKED, nullptr, nullptr, KYFS_CREATE | KYFS_FOLDER);
    kyVFile* first = kyVFile_Open(archive, "First", KYFS_CREATE);
    ASSERT_NE(first, nullptr);
    // Writing needs sole use of the archive's data end, so a second file can be created only after
    // the first is closed.
    EXPECT_EQ(kyVFile_Open(archive, "Second", KYFS_CREATE), nullptr); // First is being written
    kyVFile_Write(first, "1111", 4);
    kyVFile_Close(first);
    AddFile(archive, "Second", "2222");

    // An earlier file can be rewritten but not grown into the next one's data.
    first = kyVFile_Open(archive, "First", KYFS_UPDATE);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(kyVFile_Write(first, "ab", 2));
    // 2 + 3 = 5 bytes would pass the 4 that First has, so nothing is written and the position
    // stays at 2. The refused seek leaves it there too, and "cd" then completes "abcd".
    EXPECT_FALSE(kyVFile_Write(first, "cde", 3));
    EXPECT_FALSE(kyVFile_Seek(first, 5, KYFS_FROM_START)); // nor seeking past its bytes
    EXPECT_TRUE(kyVFile_Write(first, "cd", 2));
    kyVFile_Close(first);
    // The last file may grow.
    kyVFile* second = kyVFile_Open(archive, "Second", KYFS_UPDATE);
    // No other file's data follows Second, so writing on from its end gives "222233".
    EXPECT_TRUE(kyVFile_Seek(second, 0, KYFS_FROM_END));
    EXPECT_TRUE(kyVFile_Write(second, "33", 2));
    kyVFile_Close(second);
    kyVFile_Close(archive);
    Bytes bytes = TakeContent(base);

    ASSERT_NE(OpenArchive(bytes), nullptr);
    EXPECT_EQ(Read("First"), "abcd");
    EXPECT_EQ(Read("Second"), "222233");
    // Files of an archive opened read-only cannot be written or created.
    EXPECT_EQ(kyVFile_Open(m_System, "First", KYFS_UPDATE), nullptr);
    EXPECT_EQ(kyVFile_Open(m_System, "Third", KYFS_CREATE), nullptr);
}

TEST_F(VFilePacked, FilesOfAClosedArchiveFail)
{
    ASSERT_NE(OpenArchive(MakeArchive({{"A", "aaaa"}})), nullptr);
    kyVFile* file = kyVFile_Open(m_System, "A", KYFS_READONLY);
    // Closes the archive while one of its files is still open. The file's handle stays valid:
    // reads fail, but it must still be closed and that succeeds.
    kyVFile_Close(m_System);
    m_System = nullptr;
    char buffer[4];
    EXPECT_FALSE(kyVFile_Read(file, buffer, 1));
    EXPECT_TRUE(kyVFile_Close(file));
}

TEST_F(VFilePacked, ArchiveInsideAnArchive)
{
    const Bytes inner = MakeArchive({{"Deep", "inside"}});
    ASSERT_NE(OpenArchive(MakeArchive({{"Inner.vf", std::string(inner.begin(), inner.end())}})), nullptr);
    kyVFile* innerFile = kyVFile_Open(m_System, "Inner.vf", KYFS_READONLY);
    // The entry itself is the base stream here, so the positions inside the inner archive count
    // from the entry's first byte.
    kyVFile* innerSystem =
        kyVFile_OpenSystem(innerFile, KYFS_PACKED, nullptr, nullptr, KYFS_READONLY | KYFS_FOLDER);
    ASSERT_NE(innerSystem, nullptr);
    kyVFile* deep = kyVFile_Open(innerSystem, "Deep", KYFS_READONLY);
    EXPECT_EQ(ReadAll(deep), "inside");
    // Closed from the inside out, as each one reads through the next.
    kyVFile_Close(deep);
    kyVFile_Close(innerSystem);
    kyVFile_Close(innerFile);
}

class VFilePackedOnDisk : public testing_support::GameFolderTest
{
};

TEST_F(VFilePackedOnDisk, ArchiveFileOpenedByName)
{
    kyVFile* archive =
        kyVFile_OpenSystem(nullptr, KYFS_PACKED, ".\\Actors\\Hero.act", nullptr, KYFS_CREATE | KYFS_FOLDER);
    EXPECT_EQ(archive, nullptr); // no folder Actors yet
    // Writing any file into Actors creates the folder, which opening an archive does not do.
    m_Game.WriteFile("Actors/placeholder", "");
    archive =
        kyVFile_OpenSystem(nullptr, KYFS_PACKED, ".\\Actors\\Hero.act", nullptr, KYFS_CREATE | KYFS_FOLDER);
    ASSERT_NE(archive, nullptr);
    AddFile(archive, "Header", "hdr");
    kyVFile_Close(archive);
    // Header, data, the empty directory, the entry record (32 bytes and its name) and the
    // end of its child chain.
    EXPECT_EQ(m_Game.ReadFile("Actors/Hero.act")->size(), 24u + 3 + 49 + 32 + 7 + 4);

    // The path on disk is found without regard to case, just like the entry names inside.
    archive =
        kyVFile_OpenSystem(nullptr, KYFS_PACKED, "actors\\hero.ACT", nullptr, KYFS_READONLY | KYFS_FOLDER);
    ASSERT_NE(archive, nullptr);
    kyVFile* header = kyVFile_Open(archive, "HEADER", KYFS_READONLY);
    EXPECT_EQ(ReadAll(header), "hdr");
    kyVFile_Close(header);
    kyVFile_Close(archive);

    // An empty file has no archive header and is refused.
    EXPECT_EQ(
        kyVFile_OpenSystem(nullptr, KYFS_PACKED, "Actors\\placeholder", nullptr, KYFS_READONLY | KYFS_FOLDER),
        nullptr);
    // A packed system is a folder, so opening it without the folder flag fails even when the
    // archive is sound.
    EXPECT_EQ(kyVFile_OpenSystem(nullptr, KYFS_PACKED, "Actors\\Hero.act", nullptr, KYFS_READONLY), nullptr);
}
} // namespace
