/*
 * Checks the debug and error logs by writing through the log functions and comparing the resulting
 * files in the test's game folder. The generation number, kept in VEDUZUV.INI, selects the file
 * names, so tests that need a certain number put the settings in place before the first call.
 * Error lines land in both logs, while plain debug lines go to the debug log. The last test makes
 * the folder and the files unwritable to show that logging gives up quietly.
 */
#include "WexLog.h"
#include "WexAssert.h"
#include "WexException.h"
#include "WexFormat.h"
#include "WexSourceFile.h"
#include "WexTest.h"
#include "WexTrace.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <string>
#include <utility>

using ::testing::HasSubstr;

using WexLogTest = CWexTest;

TEST_F(WexLogTest, TheFirstWriteOfARunEmptiesALogAndLaterWritesAppend)
{
    // The old text has to be there before the first write of the run, because that write is what
    // empties each file.
    m_Game.WriteFile("ZephDebug01.log", "from an older run\n");
    m_Game.WriteFile("ZephError01.log", "from an older run\n");

    // The debug log takes text as it is and the error log ends each line itself: "one\n" and "two"
    // become "one\ntwo" there, "one" and "two" become "one\ntwo\n" here.
    WexWriteDebugLog("one\n");
    WexWriteDebugLog("two");
    WexWriteErrorLog("one");
    WexWriteErrorLog("two");

    EXPECT_EQ(m_Game.ReadFile("ZephDebug01.log"), "one\ntwo");
    EXPECT_EQ(m_Game.ReadFile("ZephError01.log"), "one\ntwo\n");
}

TEST_F(WexLogTest, AnErrorGoesToBothLogsWithFileAndLine)
{
    // The percent sign shows that the message is not taken as a format string.
    WexLogError("source.cpp", 12, "100% broken");
    EXPECT_EQ(m_Game.ReadFile("ZephDebug01.log"), "source.cpp (12) : 100% broken\n");
    EXPECT_EQ(m_Game.ReadFile("ZephError01.log"), "source.cpp (12) : 100% broken\n");
}

TEST_F(WexLogTest, SourceFilesAreNamedRelativeToTheSourceRoot)
{
    WexLogError(__FILE__, 7, "here");
    EXPECT_EQ(m_Game.ReadFile("ZephError01.log"), "kadro/ZephSource/tests/WexLogTest.cpp (7) : here\n");
    // Leading "./" and "../" steps are dropped, while an absolute path outside the source root
    // keeps its full name.
    const std::pair<const char*, const char*> names[] = {
        {"../../kadro/engine/x.cpp", "kadro/engine/x.cpp"},
        {"./platform/y.cpp", "platform/y.cpp"},
        {"source.cpp", "source.cpp"},
        {"/elsewhere/z.cpp", "/elsewhere/z.cpp"},
    };
    for (const auto& [file, name] : names)
        EXPECT_STREQ(WexSourceFileName(file), name);
}

TEST_F(WexLogTest, ALongErrorIsCutAndStillEndsItsLine)
{
    WexLogError("source.cpp", 12, std::string(400, 'x'));
    WexLogError("source.cpp", 13, "next");
    // The prefix "source.cpp (12) : " is 18 characters and the buffer's last place holds the
    // terminating zero, so WEX_FORMAT_BUFFER_SIZE - 1 - 18 of the 400 x's remain. The line end
    // comes on top of the cut text, which keeps the next error on its own line.
    const std::string cut = "source.cpp (12) : " + std::string(WEX_FORMAT_BUFFER_SIZE - 1 - 18, 'x') + "\n";
    EXPECT_EQ(m_Game.ReadFile("ZephError01.log"), cut + "source.cpp (13) : next\n");
}

TEST_F(WexLogTest, TheLogsAreNumberedByTheGeneration)
{
    m_Game.WriteFile("VEDUZUV.INI", "[Debug]\nDebugFileNumber=3\n");
    EXPECT_EQ(WexGetDebugFileNumber(), 3);
    EXPECT_EQ(WexGetDebugLogName(), "ZephDebug03.log");
    EXPECT_EQ(WexGetErrorLogName(), "ZephError03.log");

    WexSetDebugFileNumber(4);
    EXPECT_EQ(WexGetDebugLogName(), "ZephDebug04.log");
    EXPECT_THAT(m_Game.ReadFile("VEDUZUV.INI").value_or(""), HasSubstr("DebugFileNumber=4"));
}

TEST_F(WexLogTest, ANewGenerationNumberIsWrittenAtOnce)
{
    // No number is set in this test: the getter falls back to 1 and the read itself stores it in
    // the settings file.
    EXPECT_EQ(WexGetDebugFileNumber(), 1);
    EXPECT_THAT(m_Game.ReadFile("VEDUZUV.INI").value_or(""), HasSubstr("DebugFileNumber=1"));
}

TEST_F(WexLogTest, LinesThatCannotBeWrittenNeverEndTheProgram)
{
    // Folders in the place of both logs and the settings file: nothing can be opened
    // for writing, whoever runs the test. The game folder is read-only as well.
    for (const char* name : {"ZephDebug01.log", "ZephError01.log", "VEDUZUV.INI"})
        std::filesystem::create_directory(m_Game.HostPath(name));
    std::filesystem::permissions(m_Game.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // With the debug log as a trace output, WexTrace also runs into the log that cannot be opened.
    ASSERT_TRUE(WexAddTraceOutput(WexWriteDebugLog));
    WexSetAssertFunction(WexTraceAssertFunction);

    EXPECT_NO_THROW(WexTrace("a traced line"));
    EXPECT_NO_THROW(WexLogError("source.cpp", 1, "an error"));
    EXPECT_NO_THROW(WexWriteErrorLog("an error line"));
    EXPECT_NO_THROW(WexSetDebugFileNumber(2));
    // The assertion still has to throw its own exception although its report cannot be logged.
    EXPECT_THROW(WEXASSERT(false), CWexException);

    // Entries cannot be removed from a folder without write permission, so it is given back before
    // the cleanup.
    std::filesystem::permissions(m_Game.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    EXPECT_TRUE(std::filesystem::is_directory(m_Game.HostPath("ZephDebug01.log")));
}
