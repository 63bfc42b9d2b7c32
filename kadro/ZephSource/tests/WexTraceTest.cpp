/*
 * Checks the path of a trace line from its format to the registered outputs, the stack of scopes,
 * and what a failed assertion does with both. WexTrace formats a line and hands it to each output
 * in the table; the capture is one such output. Scope objects push themselves onto a stack and pop
 * when they end, and the assertion handler prints that stack. Tests of that handler must install
 * it first, after which the assert mode decides whether a failure throws or aborts.
 */
#include "WexTrace.h"
#include "WexAssert.h"
#include "WexException.h"
#include "WexTest.h"
#include "WexTraceCapture.h"

#include <gmock/gmock.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace
{
// Each N gives a separate function, so the table test gets as many different outputs as it needs
// from one empty body.
template <int N> void NumberedOutput(const char*)
{
}

template <int... N> std::vector<WexTraceOutput> MakeOutputs(std::integer_sequence<int, N...>)
{
    return {&NumberedOutput<N>...};
}

// Records the line in the capture and then traces again, as a careless output might. Without a
// guard in WexTrace this would call itself without end.
void ReenteringOutput(const char* a_Line)
{
    CWexTraceCapture::Output(a_Line);
    WexTrace("from inside an output");
}

// This file as the logs name it.
std::string ThisFile()
{
    // Must match the form in which the assertion texts give this file's path, so it has to change
    // if the file moves.
    return "kadro/ZephSource/tests/WexTraceTest.cpp";
}
} // namespace

using WexTraceTest = CWexTest;

// The newline is decided by the format, not by the finished text: "%s" has none, so an argument
// that ends in one yields two. WexTraceString takes its text literally, percent signs included.
TEST_F(WexTraceTest, ALineGetsANewlineWhenItsFormatHasNone)
{
    CWexTraceCapture capture;
    WexTrace("plain");
    WexTrace("ends in a newline\n");
    WexTrace("%s", "the argument ends in a newline\n");
    WexTraceString("100% %s, as it is");
    EXPECT_THAT(capture.Lines(), ElementsAre("plain\n", "ends in a newline\n",
                                             "the argument ends in a newline\n\n", "100% %s, as it is\n"));
}

// The cut leaves 298 characters plus the newline. The text's own newline, after 400 characters, is
// lost in the cut, so it has to be put back.
TEST_F(WexTraceTest, ALongLineIsCutAndStillEndsInANewline)
{
    CWexTraceCapture capture;
    const std::string text(400, 'x');
    WexTrace("%s\n", text.c_str());
    WexTraceString(text + "\n");
    EXPECT_THAT(capture.Lines(), ElementsAre(std::string(298, 'x') + "\n", std::string(298, 'x') + "\n"));
}

// No capture is used here, since it would take one of the ten places. The eleventh output is
// refused until another is removed, and removing one that was never added returns false.
TEST_F(WexTraceTest, TheOutputTableHoldsTenOutputs)
{
    const std::vector<WexTraceOutput> outputs = MakeOutputs(std::make_integer_sequence<int, 11>());
    for (int i = 0; i < WEX_MAX_TRACE_OUTPUTS; ++i)
        EXPECT_TRUE(WexAddTraceOutput(outputs[static_cast<size_t>(i)]));
    EXPECT_FALSE(WexAddTraceOutput(outputs[10]));

    EXPECT_FALSE(WexRemoveTraceOutput(outputs[10]));
    EXPECT_TRUE(WexRemoveTraceOutput(outputs[3]));
    EXPECT_TRUE(WexAddTraceOutput(outputs[10]));
}

TEST_F(WexTraceTest, ATraceFromInsideAnOutputIsDropped)
{
    CWexTraceCapture capture;
    ASSERT_TRUE(WexAddTraceOutput(ReenteringOutput));
    WexTrace("outer");
    // Both outputs record the line once; the trace made inside the second is lost.
    EXPECT_THAT(capture.Lines(), ElementsAre("outer\n", "outer\n"));
    WexRemoveTraceOutput(ReenteringOutput);
}

// Each level indents by four spaces, starting with the outermost scope, and the exit line mirrors
// the entry. The file name is what follows the last slash of either kind.
TEST_F(WexTraceTest, ScopeTracingShowsEntryAndExitIndentedByDepth)
{
    CWexTraceCapture capture;
    WexTraceScopesOn();
    {
        CWexTraceScope outer("c:\\source\\x", 10);
        {
            CWexTraceScope inner("source/inner.cpp", 20);
        }
    }
    EXPECT_THAT(capture.Lines(), ElementsAre("    >>x (10) : \n", "        >>inner.cpp (20) : \n",
                                             "        <<inner.cpp (20) : \n", "    <<x (10) : \n"));
}

TEST_F(WexTraceTest, ScopesAreSilentWhileScopeTracingIsOff)
{
    CWexTraceCapture capture;
    {
        WEXTRACE_SCOPE();
        // The scope is on the stack even though nothing is traced; a call stack in an assertion
        // text depends on this.
        EXPECT_EQ(CWexTrace::GetInstance().GetScopes().Count(), 1);
    }
    EXPECT_EQ(CWexTrace::GetInstance().GetScopes().Count(), 0);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(WexTraceTest, TheCallStackGivesTheNewestEntries)
{
    std::vector<std::unique_ptr<CWexTraceScope>> scopes;
    const auto callStack = [](int a_MaxEntries)
    {
        std::string text = "before\n";
        CWexTrace::GetCallStack(text, a_MaxEntries);
        return text;
    };
    for (int line = 1; line <= 3; ++line)
        scopes.push_back(std::make_unique<CWexTraceScope>("d:file.cpp", line));
    // The colon after a drive letter also ends the path, so "d:file.cpp" is shown as file.cpp. The
    // entries are appended to the text already there, oldest first.
    EXPECT_EQ(callStack(20), "before\nfile.cpp (1): \nfile.cpp (2): \nfile.cpp (3): \n");

    for (int line = 4; line <= 25; ++line)
        scopes.push_back(std::make_unique<CWexTraceScope>("d:file.cpp", line));
    std::string expected = "before\n";
    // With 25 scopes and room for 20, the oldest five are left out, so the list starts at 6. A
    // limit of -1 means no limit.
    for (int line = 6; line <= 25; ++line)
        expected += "file.cpp (" + std::to_string(line) + "): \n";
    EXPECT_EQ(callStack(20), expected);
    EXPECT_THAT(callStack(-1), StartsWith("before\nfile.cpp (1): \n"));
    // Scopes must end newest first, as nested locals do; clearing the vector would not promise
    // that order.
    while (!scopes.empty())
        scopes.pop_back();
}

TEST_F(WexTraceTest, AFailedAssertionInModeOneThrowsItsTextWithTheScopes)
{
    WexSetAssertFunction(WexTraceAssertFunction);
    CWexTraceCapture capture;
    CWexTraceScope outer("src\\outer.cpp", 7);
    CWexTraceScope inner("src\\inner.cpp", 8);
    // The assertion stands three lines below, so inserting or removing a line between the two
    // breaks the expected texts.
    const int line = __LINE__ + 3;
    try
    {
        WEXASSERT_MSG(1 + 1 == 3, "the message");
        FAIL() << "no exception";
    }
    catch (const CWexException& e)
    {
        EXPECT_EQ(e.GetText(), "\nWexAssert(1 + 1 == 3) \n"
                               "\n------------------------------\n"
                               "outer.cpp (7): \n"
                               "inner.cpp (8): \n"
                               "------------------------------\n"
                               "the message\n"
                               "\nFILE " +
                                   ThisFile() + " LINE " + std::to_string(line) + "\n");
    }
    const std::string report =
        "Assertion fails: " + ThisFile() + " (" + std::to_string(line) + "): 1 + 1 == 3 (the message)";
    // Scope tracing is off, so the scopes left no lines when they were entered. The failure traces
    // them belatedly, here without indent for the outermost, and then the report one level deeper.
    // The log gets the report alone, without indent.
    EXPECT_THAT(capture.Lines(),
                ElementsAre(">>outer.cpp (7) : \n", "    >>inner.cpp (8) : \n", "        " + report + "\n"));
    EXPECT_EQ(m_Game.ReadFile("ZephError01.log"), report + "\n");
}

// The handler remembers that an assertion has already failed, so a follow-up failure can be told
// from the first. The mark appears in the trace and the log but not in the exception's text.
TEST_F(WexTraceTest, TheSecondFailureOfARunIsMarked)
{
    WexSetAssertFunction(WexTraceAssertFunction);
    CWexTraceCapture capture;
    EXPECT_THROW(WEXASSERT(false), CWexException);
    try
    {
        WEXASSERT(false);
    }
    catch (const CWexException& e)
    {
        // No scopes and no message: neither a call stack nor a message line.
        EXPECT_THAT(e.GetText(), StartsWith("\nWexAssert(false) \n\nFILE "));
    }
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_THAT(capture.Lines()[0], StartsWith("Assertion fails: "));
    EXPECT_THAT(capture.Lines()[1], StartsWith("Second (!) Assertion fails: "));
    EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""), HasSubstr("\nSecond (!) Assertion fails: "));
}

// Setting the mode accepts any number; it is judged only when an assertion fails. The failure must
// still throw, so that execution doesn't continue past it.
TEST_F(WexTraceTest, AnInvalidAssertModeIsLoggedAndThrows)
{
    WexSetAssertFunction(WexTraceAssertFunction);
    EXPECT_EQ(WexGetAssertMode(), 1);
    WexSetAssertMode(7);
    EXPECT_EQ(WexGetAssertMode(), 7);
    EXPECT_THROW(WEXASSERT(false), CWexException);
    EXPECT_THAT(m_Game.ReadFile("ZephDebug01.log").value_or(""),
                HasSubstr("Invalid value for CWexTrace::m_AssertMode"));
}

// EXPECT_EXIT runs the statement in a child process, so the abort ends only that child and the
// test can check its signal.
TEST_F(WexTraceTest, AssertModeZeroShowsABoxAndAborts)
{
    WexSetAssertFunction(WexTraceAssertFunction);
    WexSetAssertMode(0);
    EXPECT_EXIT(WEXASSERT(false), ::testing::KilledBySignal(SIGABRT), "");
}

// After the reset the default handler answers. Its text has the place and condition on one line,
// without call stack or FILE line, and the same details go to the error log.
TEST_F(WexTraceTest, TheDefaultHandlerLogsAndThrows)
{
    WexResetAssertFunction();
    try
    {
        WEXASSERT_MSG(2 < 1, "why");
        FAIL() << "no exception";
    }
    catch (const CWexException& e)
    {
        EXPECT_THAT(e.GetText(), StartsWith("WexAssertion fails (" + ThisFile()));
        EXPECT_THAT(e.GetText(), HasSubstr("): 2 < 1 (why)"));
    }
    EXPECT_THAT(m_Game.ReadFile("ZephError01.log").value_or(""), HasSubstr("): 2 < 1 (why)\n"));
}
