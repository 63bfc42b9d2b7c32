// The INI file object: how it finds sections, keys and values, what its typed reads
// make of damaged values, and the writes it refuses.

#include "vcl/IniFiles.h"

#include "TempGameFolder.h"
#include "win32/SettingsFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace
{
// Each test gets its own folder and file. The file object is a member, so it is made before SetUp
// writes the file; it must not need the file until the first read.
class IniFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Holds one of each awkward case: a key before any section, blanks around names and
        // values, comments, a repeated key, a damaged number, an empty section and both kinds of
        // line ending.
        m_Folder.WriteFile("Settings/menu.ini", "; comment=1\r\n"
                                                "key=outside\r\n"
                                                "  [General]  \r\n"
                                                "  Name = Kadro Menu \r\n"
                                                ";Hidden=1\r\n"
                                                "Count=42\r\n"
                                                "Count=43\r\n"
                                                "Bad=4x\r\n"
                                                "Float=2.5\r\n"
                                                "[Empty]\n"
                                                "[other]\n"
                                                "name=second\n");
    }

    testing_support::TempGameFolder m_Folder;
    // Differs from the written path in case and in its slash, so every test also relies on the
    // file being found regardless of both.
    std::unique_ptr<vcl::TIniFile> m_Owner = std::make_unique<vcl::TIniFile>("settings\\MENU.INI");
    vcl::TIniFile& m_File = *m_Owner;
};

TEST_F(IniFilesTest, ReadsFindNamesWithoutRegardToCase)
{
    EXPECT_EQ(m_File.ReadString("general", "NAME", ""), "Kadro Menu");
    EXPECT_EQ(m_File.ReadString("OTHER", "Name", ""), "second");
    EXPECT_EQ(m_File.ReadInteger("General", "Count", 0), 42); // the first of two wins
    // The line starts with a semicolon, so it is a comment and not a key.
    EXPECT_EQ(m_File.ReadString("General", "Hidden", "none"), "none");
    // A key above the first section can't be reached, not even with an empty section name.
    EXPECT_EQ(m_File.ReadString("", "key", "none"), "none");
    // Lists keys in file order with their own spelling, and a repeated key twice.
    EXPECT_EQ(m_File.ReadSection("General"),
              (std::vector<std::string>{"Name", "Count", "Count", "Bad", "Float"}));
    EXPECT_TRUE(m_File.SectionExists("GENERAL"));
    // The header is in the file, but a section without keys counts as absent.
    EXPECT_FALSE(m_File.SectionExists("Empty"));
    EXPECT_TRUE(m_File.ValueExists("General", "bad"));
    EXPECT_FALSE(m_File.ValueExists("General", "Missing"));
}

TEST_F(IniFilesTest, AByteOrderMarkBeforeTheFirstSectionIsSkippedAndKept)
{
    // Replaces the file under an existing object, which must read the new text.
    m_Folder.WriteFile("Settings/menu.ini", "\xEF\xBB\xBF[General]\r\nEXITCODE=40\r\n");
    EXPECT_EQ(m_File.ReadInteger("General", "EXITCODE", 0), 40);
    m_File.WriteInteger("General", "EXITCODE", 255);
    // Only the value changes; the mark and the line endings stay as they were.
    EXPECT_EQ(m_Folder.ReadFile("Settings/menu.ini"), "\xEF\xBB\xBF[General]\r\nEXITCODE=255\r\n");
}

TEST_F(IniFilesTest, TypedReadsFallBackOnDamagedValues)
{
    // "4x" is not read as 4: the whole value must be a number, or the default is returned.
    EXPECT_EQ(m_File.ReadInteger("General", "Bad", -1), -1);
    EXPECT_EQ(m_File.ReadInteger("General", "Name", 7), 7);
    // 42 counts as true. The defaults here are chosen to differ, so true comes from the value in
    // this line and from the default in the next.
    EXPECT_TRUE(m_File.ReadBool("General", "Count", false));
    EXPECT_TRUE(m_File.ReadBool("General", "Bad", true));
    EXPECT_DOUBLE_EQ(m_File.ReadFloat("General", "Float", 0), 2.5);
    EXPECT_DOUBLE_EQ(m_File.ReadFloat("General", "Name", 1.5), 1.5);
    // A missing file is no error for reads; they return the default.
    vcl::TIniFile missing("Settings\\none.ini");
    EXPECT_FALSE(missing.FileExists());
    EXPECT_EQ(missing.ReadInteger("General", "Count", 3), 3);
}

TEST_F(IniFilesTest, WritesReachTheFileAtOnce)
{
    // Count occurs twice and reads take the first, so the write has to change that one to be seen.
    m_File.WriteInteger("General", "Count", -5);
    m_File.WriteBool("New", "Flag", true);
    m_File.WriteFloat("New", "Whole", 10.0);
    m_File.WriteFloat("New", "Part", 0.25);
    // A second object has to get the values from the file, which shows that the first one kept
    // nothing back.
    vcl::TIniFile again("Settings\\menu.ini");
    EXPECT_EQ(again.ReadInteger("General", "Count", 0), -5);
    EXPECT_EQ(again.ReadString("New", "Flag", ""), "1");
    // Whole floats are written without a decimal part.
    EXPECT_EQ(again.ReadString("New", "Whole", ""), "10");
    EXPECT_EQ(again.ReadString("New", "Part", ""), "0.25");
    EXPECT_EQ(again.ReadString("General", "Name", ""), "Kadro Menu");
}

TEST_F(IniFilesTest, WritesThatCannotBeReadBackAreRefused)
{
    const std::string before = *m_Folder.ReadFile("Settings/menu.ini");
    // A line break would start a new line in the file, a "]" would end the section name early, and
    // an "=" would end the key early.
    EXPECT_THROW(m_File.WriteString("General", "Name", "two\r\nlines"), vcl::EIniFileException);
    EXPECT_THROW(m_File.WriteString("Gen]eral", "Name", "x"), vcl::EIniFileException);
    EXPECT_THROW(m_File.WriteString("General", "a=b", "x"), vcl::EIniFileException);
    // A full path with a drive is refused as well.
    EXPECT_THROW(vcl::TIniFile("C:\\menu.ini").WriteString("General", "Name", "x"), vcl::EIniFileException);
    // Refused writes leave the file byte for byte as it was.
    EXPECT_EQ(*m_Folder.ReadFile("Settings/menu.ini"), before);
}
TEST_F(IniFilesTest, AFileIsParsedOnceAndAgainOnlyAfterItChanged)
{
    // 2 MB of comments: each lookup parsing the file again would take minutes.
    std::string text = "[MenuStrings]\r\n";
    // Each line is 63 bytes, so 2 MB takes about 33,000 of them.
    for (int line = 0; text.size() < (size_t{2} << 20); ++line)
        text += ";" + std::string(60, 'x') + "\r\n";
    // The key stands last, so a parse has to pass all the comments to reach it.
    m_Folder.WriteFile("Settings/menu.ini", text + "80=Last\r\n");
    // Written a while ago: a file changed just now is parsed again, its time too coarse.
    const std::filesystem::path path = m_Folder.HostPath("Settings/menu.ini");
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::hours(1));
    const auto start = std::chrono::steady_clock::now();
    for (int lookup = 0; lookup < 5000; ++lookup)
        EXPECT_EQ(m_File.ReadString("MenuStrings", "80", ""), "Last");
    // Wide enough for a slow machine to parse once, yet far too short for 5000 parses.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // Written through another object, so the first one has to notice that its parsed copy is out
    // of date.
    vcl::TIniFile("Settings\\menu.ini").WriteString("MenuStrings", "80", "Changed");
    EXPECT_EQ(m_File.ReadString("MenuStrings", "80", ""), "Changed");
}

TEST_F(IniFilesTest, AFileLargerThanASettingsFileReadsAsMissing)
{
    // The two lines before the filler make the file 20 bytes too large. They are valid, so getting
    // 3 and not 7 shows that the file is rejected as a whole.
    m_Folder.WriteFile("Settings/menu.ini",
                       "[General]\r\nCount=7\r\n" + std::string(win32::MAXIMUM_SETTINGS_FILE_SIZE, ';'));
    EXPECT_EQ(m_File.ReadInteger("General", "Count", 3), 3);
    EXPECT_FALSE(m_File.SectionExists("General"));
    // Although reads treat the file as missing, a write doesn't replace it with a new one.
    EXPECT_THROW(m_File.WriteInteger("General", "Count", 8), vcl::EIniFileException);
}
} // namespace
