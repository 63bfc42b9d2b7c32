/*
 * Checks how INI text becomes sections and settings, which errors are collected on the way and
 * which entries may be written back. The Parse helper writes test.ini and fetches it through
 * CWexIniFileSystem, which parses a file once and then keeps handing out the same object. Lookups
 * go from file to section to setting and ignore case. A bad line does not end the parse but adds
 * to the file's error list, which the tests compare in full and in order.
 */
#include "WexIniFileSystem.h"
#include "WexTest.h"

#include "win32/SettingsFile.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class WexIniFileTest : public CWexTest
{
protected:
    // The file system owns the returned object, so the reference must not be used after
    // DeleteInstance. Calling this twice without that release gives the first contents again.
    CWexIniFile& Parse(const std::string& a_Contents)
    {
        m_Game.WriteFile("test.ini", a_Contents);
        return CWexIniFileSystem::GetInstance().GetFile(".\\test.ini");
    }

    // A missing section and a missing key both give "<missing>"; use FindSection to tell them
    // apart.
    static std::string Value(const CWexIniFile& a_File, const char* a_Section, const char* a_Key)
    {
        const CWexIniSection* section = a_File.FindSection(a_Section);
        const CWexIniSetting* setting = section ? section->FindSetting(a_Key) : nullptr;
        return setting ? setting->GetValue() : "<missing>";
    }
};
} // namespace

TEST_F(WexIniFileTest, SectionsAndSettingsAreFoundWithoutRegardToCase)
{
    // Spaces around a key and at both ends of a value are dropped, but a semicolon inside a value
    // starts no comment: "  a b ; c  " is kept as "a b ; c".
    const CWexIniFile& file = Parse("; a comment\n[Debug]\n  DebugMouse = 1\n\n[Other]\nName=  a b ; c  \n");
    EXPECT_EQ(file.GetName(), "\\test.ini");
    EXPECT_THAT(file.GetErrors(), IsEmpty());
    EXPECT_EQ(Value(file, "DEBUG", "debugmouse"), "1");
    EXPECT_EQ(Value(file, "Other", "Name"), "a b ; c");
    EXPECT_EQ(file.FindSection("Debug")->GetName(), "Debug");
}

TEST_F(WexIniFileTest, WhiteSpaceAtTheStartOfASectionNameStays)
{
    // The blank before the closing bracket is trimmed and the leading one is not, so the name is "
    // Debug".
    const CWexIniFile& file = Parse("[ Debug ]\nKey=1\n");
    EXPECT_EQ(file.FindSection("Debug"), nullptr);
    EXPECT_EQ(Value(file, " Debug", "Key"), "1");
}

TEST_F(WexIniFileTest, SyntaxErrorsAreRecordedAndTheParseGoesOn)
{
    struct SCase
    {
        const char* m_Contents;
        std::vector<std::string> m_Errors;
    };
    // An unclosed header opens no section, so the setting after it is an error too. The third case
    // lists odd lines that are accepted silently: a numeric key, "#x", an empty key and a doubled
    // bracket.
    const SCase cases[] = {
        {"[Debug\nKey=1\n",
         {"Syntax error at line 1; expected ']'", "Syntax error at line 2; setting without section"}},
        {"[A]\nName\nOther=2\n", {"Syntax error at line 2; expected '='"}},
        {"[A]\n1=2\n#x\n=y\n[B]]\n", {}},
        {"[Debug]\n[debug]\n",
         {"Section 'debug' already exists in file '\\test.ini'",
          "Syntax error at line 2; duplicate section"}},
        {"[A]\nKey=1\nkey=2\n", {"Syntax error at line 3; Setting 'key' already exists in section 'A'"}},
        {"[  ]\n", {"Syntax error at line 1; empty section name"}},
    };
    for (const SCase& c : cases)
    {
        // The cases share one file name, so the instance has to go before each parse, or the first
        // result would come back for them all.
        CWexIniFileSystem::DeleteInstance();
        EXPECT_EQ(Parse(c.m_Contents).GetErrors(), c.m_Errors) << c.m_Contents;
    }
}

TEST_F(WexIniFileTest, LinesAfterARepeatedHeaderJoinTheSectionOfThatNameAndDuplicatesKeepTheFirst)
{
    const CWexIniFile& file =
        Parse("[global]\ntimeout=30\n[other]\nname=x\n[GLOBAL]\ntimeout=60\nretries=2\n[other]\nNAME=y\n");
    EXPECT_EQ(Value(file, "global", "timeout"), "30");
    // The second [GLOBAL] header leads back to the first section, so retries lands there and not
    // in "other", while timeout=60 loses to the 30 already stored.
    EXPECT_EQ(Value(file, "global", "retries"), "2");
    EXPECT_EQ(Value(file, "other", "retries"), "<missing>");
    EXPECT_EQ(Value(file, "other", "name"), "x");
    EXPECT_EQ(file.GetSections().size(), 2u);
    // A repeated header leaves two errors, one naming the section and file and one giving the
    // line.
    EXPECT_THAT(file.GetErrors(),
                ElementsAre("Section 'GLOBAL' already exists in file '\\test.ini'",
                            "Syntax error at line 5; duplicate section",
                            "Syntax error at line 6; Setting 'timeout' already exists in section 'global'",
                            "Section 'other' already exists in file '\\test.ini'",
                            "Syntax error at line 8; duplicate section",
                            "Syntax error at line 9; Setting 'NAME' already exists in section 'other'"));
}

TEST_F(WexIniFileTest, AByteOrderMarkBeforeTheFirstLineIsSkipped)
{
    // These are the three bytes of the UTF-8 mark. Taken as text they would stand before the
    // bracket, and the line would not start as a header.
    const CWexIniFile& file = Parse("\xEF\xBB\xBF[Debug]\r\nDebugMouse=1\r\n");
    EXPECT_EQ(Value(file, "Debug", "DebugMouse"), "1");
    EXPECT_THAT(file.GetErrors(), IsEmpty());
}

TEST_F(WexIniFileTest, LineEndingsAndLongLines)
{
    const std::string longValue(2100, 'v');
    const CWexIniFile& file = Parse("[A]\r\nKey = value \r\nLong=" + longValue + "\nLast=1");
    EXPECT_EQ(Value(file, "A", "Key"), "value");
    // The first 2046 characters are one line, the rest another.
    EXPECT_EQ(Value(file, "A", "Long"), std::string(2046 - 5, 'v'));
    EXPECT_THAT(file.GetErrors(), ElementsAre("Syntax error at line 4; expected '='"));
    EXPECT_EQ(Value(file, "A", "Last"), "1");
}

TEST_F(WexIniFileTest, AMissingFileIsEmptyWithAnError)
{
    const CWexIniFile& file = CWexIniFileSystem::GetInstance().GetFile(".\\Settings\\missing.ini");
    EXPECT_THAT(file.GetErrors(), ElementsAre("File not found '\\Settings\\missing.ini'"));
    EXPECT_THAT(file.GetSections(), IsEmpty());
}

TEST_F(WexIniFileTest, AFileLargerThanASettingsFileIsEmptyWithAnError)
{
    // The filler alone has the maximum size, so the two lines before it push the file over. They
    // are valid, yet no section comes back: the file is refused as a whole.
    const CWexIniFile& file =
        Parse("[Debug]\nDebugFileNumber=3\n" + std::string(win32::MAXIMUM_SETTINGS_FILE_SIZE, ';'));
    EXPECT_THAT(file.GetErrors(), ElementsAre("File too large '\\test.ini'"));
    EXPECT_THAT(file.GetSections(), IsEmpty());
}

TEST_F(WexIniFileTest, AFileIsParsedOnceUnderAnyOfItsNames)
{
    CWexIniFile& first = Parse("[A]\nKey=1\n");
    // Changed on disk after the parse; the value 1 below shows that the file was not read again.
    m_Game.WriteFile("test.ini", "[A]\nKey=2\n");
    CWexIniFileSystem& system = CWexIniFileSystem::GetInstance();
    // Case, a leading ".\" or "\" and a "sub\.." detour all lead to the same file. The folder sub
    // is not made here.
    for (const char* name : {"test.ini", ".\\TEST.INI", "\\Test.ini", "sub\\..\\test.ini"})
        EXPECT_EQ(&system.GetFile(name), &first) << name;
    EXPECT_EQ(Value(first, "A", "Key"), "1");
    EXPECT_EQ(first.GetSystem(), &system);
    EXPECT_EQ(system.GetName(), "Default system");
}

TEST_F(WexIniFileTest, AddingRefusesNamesThatArePresent)
{
    CWexIniFile file(".\\made.ini");
    EXPECT_TRUE(file.AddSection(std::make_unique<CWexIniSection>("Section")));
    // The refused section goes away with its unique_ptr, and the one added first keeps the name.
    EXPECT_FALSE(file.AddSection(std::make_unique<CWexIniSection>("SECTION")));
    CWexIniSection* section = file.FindSection("section");
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetFile(), &file);
    EXPECT_TRUE(section->AddSetting(std::make_unique<CWexIniSetting>("Key", "1")));
    EXPECT_FALSE(section->AddSetting(std::make_unique<CWexIniSetting>("KEY", "2")));
    EXPECT_EQ(section->GetError(), "Setting 'KEY' already exists in section 'Section'");
    // A name already present gives false and an error text, but a blank name is a caller's mistake
    // and asserts.
    EXPECT_WEXASSERT(section->AddSetting(std::make_unique<CWexIniSetting>(" ", "2")),
                     "!EmptyOrSpacesOnly(a_Setting->GetName())");
}

TEST_F(WexIniFileTest, WritesThatWouldChangeTheFilesShapeAreRefused)
{
    struct SCase
    {
        const char* m_Section;
        const char* m_Key;
        const char* m_Value;
        bool m_Writable;
    };
    // A character is refused where it would end its part early: ']' in a section, '=' in a key, a
    // line break in any of the three. The value "v\r\n[Other]" would open a section of its own,
    // while "a = b ; [c]" stays one value. An empty section name is refused too.
    for (const SCase& c :
         {SCase{"Section", "Key", "a = b ; [c]", true}, SCase{"Sec]tion", "Key", "v", false},
          SCase{"Sec\ntion", "Key", "v", false}, SCase{"Section", "K=ey", "v", false},
          SCase{"Section", "K\rey", "v", false}, SCase{"Section", "Key", "v\r\n[Other]", false},
          SCase{"", "Key", "v", false}, SCase{"[Section", "Key", "v", true}})
        EXPECT_EQ(WexIsWritableIniEntry(c.m_Section, c.m_Key, c.m_Value), c.m_Writable)
            << c.m_Section << " " << c.m_Key << " " << c.m_Value;
}
