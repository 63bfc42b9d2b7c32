// The trace file: line layout, run separator, depth handling of entered methods,
// argument texts and a trace that cannot write.

#include "MenuTest.h"

#include "vcl/FormatSettings.h"
#include "vcl/SysUtils.h"

#include <cctype>

namespace
{
using TraceTest = MenuTest;

// A fresh file gets no separator line, so the five writes give exactly five lines; a list is its
// title followed by one line per item. The time takes columns 0 to 7, so column 7 is its last
// digit, column 8 a space and column 9 the kind letter. Eight places plus " M  0 " make the
// minimum length of 14.
TEST_F(TraceTest, LinesCarryTimeKindDepthAndText)
{
    Debug().WriteMessage("hello");
    Debug().WriteError("bad");
    Debug().WriteList("title", {"one", "two"});
    const std::vector<std::string> lines = TraceLines();
    ASSERT_EQ(lines.size(), 5u);
    // "%8d %s %2d %s": the time right-aligned in eight places.
    for (const std::string& line : lines)
    {
        ASSERT_GE(line.size(), 14u);
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[7]))) << line;
        EXPECT_EQ(line.find_first_not_of(" 0123456789"), 9u) << line;
    }
    EXPECT_EQ(lines[0].substr(8), " M  0 hello");
    EXPECT_EQ(lines[1].substr(8), " E  0 bad");
    EXPECT_EQ(lines[2].substr(8), " D  0 title");
    EXPECT_EQ(lines[4].substr(8), " D  0 two");
}

TEST_F(TraceTest, ExistingFileGetsTheRunSeparatorAfterItsContent)
{
    // The old content has to be in place before the first trace line, as the separator depends on
    // finding it.
    m_Folder.WriteFile("MenuTrac.log", "old line\r\n");
    Debug().WriteMessage("new");
    const std::vector<std::string> lines = TraceLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "old line");
    EXPECT_EQ(lines[1].substr(8), " M  0 ----------------- new run --------------");
    EXPECT_EQ(lines[2].substr(8), " M  0 new");
}

TEST_F(TraceTest, EnteredMethodsRaiseTheDepthByFlags)
{
    struct Case
    {
        int StartDepth;
        int Flags;
        int LineDepth;
        int DepthAfter;
    };
    // Two outer calls bring the depth to 2 first. Without flags the line shows 2 and the depth
    // becomes 3; TRACE_ONE_LINE leaves it at 2; TRACE_RESET_DEPTH writes the line at 0 and then
    // counts on to 1.
    const Case cases[] = {{2, 0, 2, 3},
                          {2, TRACE_ONE_LINE, 2, 2},
                          {2, TRACE_RESET_DEPTH | TRACE_ONE_LINE, 0, 0},
                          {2, TRACE_RESET_DEPTH, 0, 1}};
    for (const Case& c : cases)
    {
        // A trace object of its own lets each case start at depth 0.
        TDebug trace(".\\Depth.log");
        for (int n = 0; n < c.StartDepth; ++n)
            trace.InProc("Outer.Method", 0);
        trace.InProc("TData.Exit", c.Flags);
        EXPECT_EQ(trace.Depth(), c.DepthAfter) << "flags " << c.Flags;
        const std::string text = *m_Folder.ReadFile("Depth.log");
        // Searching from size - 3 skips the line end that closes the file and finds the one before
        // it. This needs at least one earlier line, which the outer calls supply.
        const std::string last = text.substr(text.rfind("\r\n", text.size() - 3) + 2);
        EXPECT_EQ(last.substr(8), vcl::Format(" I %2d TData.Exit\r\n", c.LineDepth));
        m_Folder.WriteFile("Depth.log", "");
    }
}

TEST_F(TraceTest, ExitProcLowersTheDepthWithoutALine)
{
    Debug().InProc("TMenuIni.DoLoadFromFile", 0);
    Debug().ExitProc();
    EXPECT_EQ(Debug().Depth(), 0);
    // The one line comes from InProc.
    EXPECT_EQ(TraceLines().size(), 1u);
}

TEST_F(TraceTest, ArgumentsAreListedAfterTheName)
{
    EXPECT_EQ(FormatTraceArgs({int64_t{5}, true}), "_5_T");
    // The comma in 2,5 is the decimal separator of the format settings in force, so this
    // expectation changes with them.
    EXPECT_EQ(FormatTraceArgs({std::string("Player1.ini"), false, 'x', 2.5}), "_Player1.ini_F_x_2,5")
        << "numbers as the regional settings write them";
    Debug().InProc("TSaveGame.LoadFromFile", 0, {std::string("SaveGame0.KDR")});
    EXPECT_EQ(TraceLines().at(0).substr(8), " I  0 TSaveGame.LoadFromFile  ( _SaveGame0.KDR )");
}

TEST_F(TraceTest, TheDateAndTimeFollowTheRegionalSettings)
{
    // The slash in the format stands for DateSeparator, so the date is written with dots.
    vcl::FormatSettings().ShortDateFormat = "yyyy/mm/dd";
    vcl::FormatSettings().DateSeparator = '.';
    const std::string today = vcl::FormatDateTime("yyyy/mm/dd", vcl::Date());
    Debug().WriteDateTime();
    // The settings are shared, so they are put back before the checks and after both texts have
    // been made.
    vcl::ResetFormatSettings();
    // A search limited to position 0 tests the start of the line only; the time of day after it is
    // left open.
    EXPECT_EQ(TraceLines().at(0).substr(8).rfind(" M  0 Current date/time : " + today + " ", 0), 0u)
        << TraceLines().at(0);
}

TEST_F(TraceTest, InactiveTraceWritesNothing)
{
    Debug().Deactivate();
    Debug().InProc("A.B", 0);
    Debug().WriteMessage("lost");
    // An inactive trace doesn't count the entered method either.
    EXPECT_EQ(Debug().Depth(), 0);
    EXPECT_FALSE(m_Folder.Exists("MenuTrac.log"));
}

TEST_F(TraceTest, TraceThatCannotWriteSwitchesItselfOff)
{
    // The folder doesn't exist, so the first write fails; the trace must turn inactive and not
    // throw into the caller.
    TDebug trace(".\\Missing\\Folder\\Trace.log");
    trace.WriteMessage("first");
    EXPECT_FALSE(trace.Active());
}

TEST_F(TraceTest, ClearFileEmptiesTheTrace)
{
    Debug().WriteMessage("before");
    Debug().ClearFile();
    Debug().WriteMessage("after");
    const std::vector<std::string> lines = TraceLines();
    // The line written after clearing stands alone, without a run separator.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(8), " M  0 after");
}

TEST_F(TraceTest, TraceWithoutFileNameIsAnAssertion)
{
    // Drops the trace that the fixture set up, so that the next Debug() call finds no file name.
    FinalizeDebug();
    try
    {
        Debug();
        FAIL() << "no assertion";
    }
    catch (const vcl::EAssertionFailed& e)
    {
        EXPECT_EQ(std::string(e.what()).rfind("Debugfilename not init.", 0), 0u) << e.what();
    }
}
} // namespace
