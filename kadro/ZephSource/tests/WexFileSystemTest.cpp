/*
 * Checks how the file system singleton builds full paths, keeps its list of file names and opens
 * files on disk or inside packed archives. Names register themselves when they are constructed,
 * and an open goes from such a name to its folder and then to the file. Failed opens are checked
 * both by their result and by the text left in the error log. The instance is shared, so the order
 * of calls within a test matters: a base folder, a lock or an open archive stays in force until a
 * later call changes it.
 */
#include "WexFileSystem.h"
#include "WexLog.h"
#include "WexTest.h"

#include "Engine/kyVFile.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

using ::testing::HasSubstr;

namespace
{
class WexFileSystemTest : public CWexTest
{
protected:
    void SetUp() override
    {
        CWexTest::SetUp();
        // ResetForTests leaves the base folder at "c:", so without this line relative folder names
        // could resolve outside the folder the tests write to.
        FileSystem()->SetBaseFolder(".");
    }

    static CWexFileSystem* FileSystem() { return CWexFileSystem::GetInstance(); }

    // A log that does not exist reads as empty text, so a HasSubstr check on it fails plainly
    // instead of throwing.
    std::string ErrorLog() const { return m_Game.ReadFile(WexGetErrorLogName()).value_or(""); }

    // Reads from the current position but asks for the length of the whole file, so the file
    // should stand at its start.
    static std::string ReadAll(kyVFile* a_File)
    {
        int length = 0;
        // The null test comes first, so the result of a failed OpenFile can be passed in directly
        // and shows up as a mismatch, not a crash.
        if (!a_File || !kyVFile_GetLength(a_File, &length))
            return "<unreadable>";
        std::string text(static_cast<size_t>(length), '\0');
        return kyVFile_Read(a_File, text.data(), length) ? text : "<unreadable>";
    }

    // A packed file system at a_Name in the game folder holding one file.
    static void WriteArchive(const char* a_Name, const char* a_Entry, const std::string& a_Content)
    {
        kyVFile* archive =
            kyVFile_OpenSystem(nullptr, KYFS_PACKED, a_Name, nullptr, KYFS_CREATE | KYFS_FOLDER);
        // A failed ASSERT_NE returns from this helper alone; the test that called it goes on.
        ASSERT_NE(archive, nullptr);
        kyVFile* file = kyVFile_Open(archive, a_Entry, KYFS_CREATE);
        kyVFile_Write(file, a_Content.data(), static_cast<int>(a_Content.size()));
        // The entry lives inside the archive, so it is closed before the archive is.
        kyVFile_Close(file);
        kyVFile_Close(archive);
    }
};

TEST_F(WexFileSystemTest, FullPathsAreBasedOnTheBaseFolderUnlessAbsolute)
{
    EXPECT_EQ(CWexFileSystem::GetInstance()->GetBaseFolder(), ".");
    // The reset brings back "c:", so "." has to be set again before the cases below, whose
    // expected paths start with it.
    CWexFileSystem::ResetForTests();
    EXPECT_EQ(FileSystem()->GetBaseFolder(), "c:");
    FileSystem()->SetBaseFolder(".");

    struct Case
    {
        const char* Path;
        const char* FullPath;
    };
    // The base folder is joined as plain text: "." and ".\Bitmaps" give ".\.\Bitmaps", with
    // nothing folded. A leading backslash or a colon keeps the path as it stands, even a colon in
    // the middle as in "Levels\d:x".
    const Case cases[] = {
        {".\\Bitmaps", ".\\.\\Bitmaps"}, {"Sounds", ".\\Sounds"},        {"\\Data\\Maps", "\\Data\\Maps"},
        {"c:\\Game", "c:\\Game"},        {"Levels\\d:x", "Levels\\d:x"},
    };
    for (const Case& c : cases)
    {
        const CWexFolderName folder(CWexFolderName::FOLDER, c.Path);
        EXPECT_EQ(folder.GetFullPath(), c.FullPath) << c.Path;
        EXPECT_EQ(folder.GetFullFileName("a.bmp"), std::string(c.FullPath) + "\\a.bmp");
    }
}

TEST_F(WexFileSystemTest, FileNamesRegisterInOrderOfConstruction)
{
    CWexFolderName folder(CWexFolderName::FOLDER, "Bitmaps");
    const CWexFileName first(folder, "first.bmp");
    const CWexFileName second(folder, "");
    // The constructors did the registering, and the empty name counts like the other one. Valid
    // indexes are therefore 0 and 1, and 2 trips the range check below.
    ASSERT_EQ(FileSystem()->GetFileNameCount(), 2);
    EXPECT_EQ(FileSystem()->GetFileName(0), &first);
    EXPECT_EQ(FileSystem()->GetFileName(1), &second);
    EXPECT_STREQ(second.GetName(), "");
    EXPECT_EQ(&first.GetFolder(), &folder);
    EXPECT_WEXASSERT(FileSystem()->GetFileName(2), "a_Index>=0 && a_Index<Count()");

    FileSystem()->SetListLocked(true);
    // Caught by hand because the message naming the refused file is checked as well as the
    // expression.
    try
    {
        CWexFileName late(folder, "late.bmp");
        ADD_FAILURE() << "a locked list took a file name";
    }
    catch (const CWexTestAssertion& assertion)
    {
        EXPECT_EQ(assertion.GetExpression(), "! m_ListLocked");
        EXPECT_EQ(assertion.GetMessage(), "Cannot add filename late.bmp after locking the list of filenames");
    }
}

// A test starts without the names listed before it, which are set aside, not lost: a
// whole run of the game program lists them again ahead of the names made since, as the
// program lists its own first. A name that goes leaves either list, the others keeping
// their order.
TEST_F(WexFileSystemTest, AResetSetsTheListedNamesAsideWhileTheyLive)
{
    CWexFolderName folder(CWexFolderName::FOLDER, "Bitmaps");
    const CWexFileName first(folder, "first.bmp");
    // Held by pointer so that each can be destroyed at a chosen moment: middle while it is set
    // aside, last after it is listed again.
    auto middle = std::make_unique<CWexFileName>(folder, "middle.bmp");
    auto last = std::make_unique<CWexFileName>(folder, "last.bmp");
    FileSystem()->SetListLocked(true);
    CWexFileSystem::ResetForTests();
    EXPECT_EQ(FileSystem()->GetBaseFolder(), "c:");
    EXPECT_EQ(FileSystem()->GetFileNameCount(), 0);
    const CWexFileName late(folder, "late.bmp");
    ASSERT_EQ(FileSystem()->GetFileNameCount(), 1) << "the reset unlocked the list";
    // A name destroyed while set aside has to leave that list too, or the listing below would
    // bring back a dangling pointer.
    middle.reset();

    // The program's own names were set aside before the test began; they come first.
    CWexFileSystem::ListSetAsideFileNamesForTests();
    const int count = FileSystem()->GetFileNameCount();
    // How many names the program itself has is not known here, so the checks count back from the
    // end, where first, last and late must stand.
    ASSERT_GE(count, 3);
    EXPECT_EQ(FileSystem()->GetFileName(count - 3), &first);
    EXPECT_EQ(FileSystem()->GetFileName(count - 2), last.get());
    EXPECT_EQ(FileSystem()->GetFileName(count - 1), &late);
    last.reset();
    // The variable count keeps the old total. With last gone, late moves from count - 2 + 1 to
    // count - 2, while first stays at count - 3.
    ASSERT_EQ(FileSystem()->GetFileNameCount(), count - 1);
    EXPECT_EQ(FileSystem()->GetFileName(count - 3), &first);
    EXPECT_EQ(FileSystem()->GetFileName(count - 2), &late);
}

TEST_F(WexFileSystemTest, OpensFilesInFoldersOnDisk)
{
    // Written as Sky.bmp and opened as sky.bmp, so the lookup has to ignore case.
    m_Game.WriteFile("Bitmaps/Sky.bmp", "sky");
    CWexFolderName folder(CWexFolderName::FOLDER, ".\\Bitmaps");
    const CWexFileName sky(folder, "sky.bmp");
    kyVFile* file = FileSystem()->OpenFile(sky, KYFS_READONLY);
    EXPECT_EQ(ReadAll(file), "sky");
    kyVFile_Close(file);

    const CWexFileName missing(folder, "missing.bmp");
    EXPECT_EQ(FileSystem()->OpenFile(missing, KYFS_READONLY), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Cannot open Kyrrex file missing.bmp in Kyrrex folder .\\.\\Bitmaps"));
}

TEST_F(WexFileSystemTest, AMissingFolderIsNamedAsDeclaredWhenReading)
{
    CWexFolderName folder(CWexFolderName::FOLDER, "Nowhere");
    const CWexFileName name(folder, "file.txt");
    // The mode decides the text for the same missing folder: reading logs the declared name,
    // updating logs the full path with the file name. The newline in the expected texts pins where
    // the message ends.
    EXPECT_EQ(FileSystem()->OpenFile(name, KYFS_READONLY), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Cannot open folder Nowhere\n"));
    EXPECT_EQ(FileSystem()->OpenFile(name, KYFS_UPDATE), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Cannot open folder .\\Nowhere\\file.txt\n"));
}

TEST_F(WexFileSystemTest, OpensFilesInPackedFileSystems)
{
    m_Game.WriteFile("Actors/readme.txt", "not an archive");
    WriteArchive(".\\Actors\\Hero.act", "Header", "hero header");
    CWexFolderName hero(CWexFolderName::PACKED, "Actors\\Hero.act");
    const CWexFileName header(hero, "header");
    kyVFile* first = FileSystem()->OpenFile(header, KYFS_READONLY);
    EXPECT_EQ(ReadAll(first), "hero header");

    // The systems stay open until the next call closes them.
    kyVFile_Seek(first, 0, KYFS_FROM_START);
    CWexFolderName notPacked(CWexFolderName::PACKED, "Actors\\readme.txt");
    const CWexFileName inside(notPacked, "Header");
    EXPECT_EQ(FileSystem()->OpenFile(inside, KYFS_READONLY), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Cannot open virtual Kyrrex file .\\Actors\\readme.txt\\Header"));
    char byte;
    EXPECT_FALSE(kyVFile_Read(first, &byte, 1));
    // The caller still closes its own file, even though the archive around it has gone.
    kyVFile_Close(first);

    CWexKyrrexFile kept;
    EXPECT_TRUE(FileSystem()->OpenKyrrexFile(header, kept, KYFS_READONLY));
    EXPECT_EQ(ReadAll(kept.GetFile()), "hero header");
    const CWexFileName missing(hero, "Body");
    // The object is still open from the call before; a failed open has to leave it closed, not
    // holding the earlier file.
    EXPECT_FALSE(FileSystem()->OpenKyrrexFile(missing, kept, KYFS_READONLY));
    EXPECT_FALSE(kept.IsOpen());
}

TEST_F(WexFileSystemTest, KyrrexFilesOpenByPath)
{
    m_Game.WriteFile("Levels/Intro.bsp", "intro");
    m_Game.WriteFile("Top.txt", "top");
    CWexKyrrexFile file;
    // GetFile asserts while nothing is open, so callers need a successful Open or an IsOpen check
    // first.
    EXPECT_WEXASSERT(file.GetFile(), "m_File");
    EXPECT_TRUE(file.Open(".\\Levels\\intro.BSP"));
    EXPECT_EQ(ReadAll(file.GetFile()), "intro");
    EXPECT_WEXASSERT(file.Open("Top.txt"), "! IsOpen()");
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());

    kyVFile* top = WexOpenFileByPath("Top.txt"); // a file in the root
    EXPECT_EQ(ReadAll(top), "top");
    kyVFile_Close(top);

    EXPECT_FALSE(file.Open("Levels\\Missing.bsp"));
    // The path is split into folder and file, and the folder is shown from the root:
    // "Levels\Missing.bsp" becomes Missing.bsp in \Levels. A missing folder gives a different
    // message, as checked below.
    EXPECT_THAT(ErrorLog(), HasSubstr("Cannot open Kyrrex file Missing.bsp in Kyrrex folder \\Levels"));
    EXPECT_EQ(WexOpenFileByPath("NoFolder\\x.bsp"), nullptr);
    EXPECT_THAT(ErrorLog(), HasSubstr("Cannot open Kyrrex folder \\NoFolder"));
}
} // namespace
