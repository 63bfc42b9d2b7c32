// The checked INI file and the data objects' dump and copy.

#include "MenuTest.h"

#include "GameSettings.h"
#include "IniStuff.h"

namespace
{
using IniStuffTest = MenuTest;

// Each case reads one key through a file or section that is not there, and expects an exception
// instead of the default, plus one line in the trace.
TEST_F(IniStuffTest, MissingFileOrSectionRaisesAndIsTraced)
{
    m_Folder.WriteFile("settings/menu.ini", "[GENERAL]\r\n[FORMAT]\r\nTIME=hh\r\n");
    struct Case
    {
        const char* File;
        const char* Section;
        const char* Message;
        // Kept apart from Message because the trace adds "!!!" to a missing section, but not to a
        // missing file.
        const char* TraceLine;
    };
    const Case cases[] = {
        {"settings\\menu.ini", "HIGHSCORES", "\"settings\\menu.ini\", Section [HIGHSCORES] does not exist",
         " E  0 \"settings\\menu.ini\", Section [HIGHSCORES] does not exist!!!"},
        // A section without keys counts as missing.
        {"settings\\menu.ini", "GENERAL", "\"settings\\menu.ini\", Section [GENERAL] does not exist",
         " E  0 \"settings\\menu.ini\", Section [GENERAL] does not exist!!!"},
        {"settings\\none.ini", "GENERAL", "\"settings\\none.ini\", does not exist",
         " E  0 \"settings\\none.ini\", does not exist"},
    };
    for (const Case& c : cases)
    {
        // Built outside the try block: even for a missing file the constructor must not throw,
        // only the read.
        TSafeIniFile file(c.File);
        try
        {
            file.ReadInteger(c.Section, "KEY", 0);
            FAIL() << c.Section;
        }
        catch (const vcl::Exception& e)
        {
            EXPECT_EQ(e.Message(), c.Message);
        }
        // The trace grows from case to case, so only its last line belongs to this one. The first
        // eight characters of the line are not compared.
        EXPECT_EQ(TraceLines().back().substr(8), c.TraceLine);
    }
}

TEST_F(IniStuffTest, MissingKeyIsTracedAndGivesTheDefault)
{
    m_Folder.WriteFile("settings/menu.ini", "[FORMAT]\r\nTIME=hh\r\n");
    TSafeIniFile file("settings\\menu.ini");
    EXPECT_EQ(file.ReadString("FORMAT", "TIME", "x"), "hh");
    EXPECT_EQ(file.ReadString("FORMAT", "DATE", "dflt"), "dflt");
    // The default is true, so a plain false for the missing key would be noticed.
    EXPECT_TRUE(file.ReadBool("FORMAT", "FLAG", true));
    const std::vector<std::string> lines = TraceLines();
    // Three reads but two lines: TIME exists and must leave no trace. ASSERT stops here before the
    // indexing below can run past the end.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(8),
              " E  0 \"settings\\menu.ini\", [FORMAT], Identifier \"DATE\" does not exist");
    EXPECT_EQ(lines[1].substr(8),
              " E  0 \"settings\\menu.ini\", [FORMAT], Identifier \"FLAG\" does not exist");
}

TEST_F(IniStuffTest, AssignBetweenDifferentClassesIsAnAssertion)
{
    TSettings settings;
    TControls controls;
    try
    {
        settings.Assign(controls);
        FAIL() << "no assertion";
    }
    catch (const vcl::EAssertionFailed& e)
    {
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test; the rest of the message is left open.
        EXPECT_EQ(std::string(e.what()).rfind("TSettings.Assign: Incompatible classtype", 0), 0u) << e.what();
    }
}

TEST_F(IniStuffTest, DumpListsTheClassAndItsValues)
{
    TSettings settings;
    settings.FControls.FUp = 38;
    settings.FRenderFocus = 2;
    // The order counts: the class's own values come first, then the nested controls under a
    // heading of their own. FRenderFocus and FUp were set above, so the dump must read the object;
    // the other values are those of a new TSettings.
    const std::vector<std::string> expected = {"---Class: TSettings",
                                               " FMusicVolume = 80 ",
                                               " FResolution = 0 ",
                                               " FRenderFocus = 2 ",
                                               " FStartInfoOn = FALSE ",
                                               " FDriverIndex = 0 ",
                                               " FGUIDChanged = FALSE ",
                                               "---Class: TControls",
                                               " FUp = 38 ",
                                               " FDown = 0 ",
                                               " FLeft = 0 ",
                                               " FRight = 0 "};
    EXPECT_EQ(settings.Dump(), expected);
}
} // namespace
