/*
 * Checks how the reporter turns a number into an error or a warning, what it adds to its error
 * count and when it gives up by throwing CFatalErrorThrow. The tests compare the log text and the
 * count after a series of reports.
 */
#include "WSErrorReporter.h"
#include "WSTestSupport.h"

using CWSErrorReporterTest = CWSTest;

TEST_F(CWSErrorReporterTest, NumbersChooseTheClassOfAReport)
{
    CWSErrorReporter& reporter = CWSGetErrorReporter();
    // The pairs sit on both sides of a limit: 1000 and 1046 are errors, while 999 and 1047 are
    // warnings.
    const std::pair<int, const char*> cases[] = {
        {999, "Warning W999:"},   {1000, "Error C1000:"},   {1046, "Error C1046:"},
        {1047, "Warning W1047:"}, {2000, "Warning W2000:"}, {2006, "Warning W2006:"},
    };
    std::string expected;
    for (const auto& [number, prefix] : cases)
    {
        reporter.Report("", number, "text %d", number);
        expected += prefix + std::string("text ") + std::to_string(number) + "\n";
    }
    reporter.Report("x", 4003, "variable not used");
    expected += "Warning W4003:x:variable not used\n";
    EXPECT_EQ(Log(), expected);
    EXPECT_EQ(reporter.GetErrorCount(), 2);
    EXPECT_THROW(reporter.FatalError(2005, "stop"), CFatalErrorThrow);
    EXPECT_EQ(reporter.GetErrorCount(), 3);
}

TEST_F(CWSErrorReporterTest, The101stErrorEndsProcessing)
{
    CWSErrorReporter& reporter = CWSGetErrorReporter();
    // 500 warnings come first to show that they do not use up the limit.
    for (int i = 0; i < 500; ++i)
        reporter.Report("", 4001, "const not used");
    for (int i = 0; i < 100; ++i)
        reporter.Report("item", 1001, "error");
    EXPECT_THROW(reporter.Report("item", 1001, "error"), CFatalErrorThrow);
    const std::string log = Log();
    const std::string tail = "Error C1001:item:error\nFatal Error F2001:Error count exceeds 100, quitting\n";
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
    // 101 errors and the fatal error itself, which is counted too.
    EXPECT_EQ(reporter.GetErrorCount(), 102);
}
