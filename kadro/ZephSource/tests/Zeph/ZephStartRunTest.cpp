// The checks and lines that open a run: the display settings of the player file repaired
// and written back, and the build banner.
#include "ZephStartRun.h"
#include "ZephTest.h"

#include "WexIniFileSystem.h"
#include "WexTraceCapture.h"

#include <gmock/gmock.h>

#include <string>

namespace
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

// The tests call the start-up functions directly, without an application, and judge them by what
// they leave behind: the player file, the error log and the captured trace.
class ZephStartRunTest : public CZephTest
{
protected:
    // A log that has not been written yet reads as empty text, so searches in it simply find
    // nothing.
    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }

    // The captured lines without their line ends.
    static std::vector<std::string> Lines(const CWexTraceCapture& a_Capture)
    {
        std::vector<std::string> lines;
        for (std::string line : a_Capture.Lines())
        {
            // Takes off several line ends if there are any; the check for empty keeps back() from
            // being called on an empty string.
            while (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
};

// Settings as written to the player file, followed by what must stand there afterwards. They are
// kept as text because that is how the file holds them.
struct SDisplayCase
{
    const char* Quality;
    const char* Effects;
    const char* Mode;
    const char* RepairedQuality;
    const char* RepairedEffects;
    const char* RepairedMode;
};

TEST_F(ZephStartRunTest, DisplaySettingsOutOfRangeAreRepairedLoggedAndWrittenBack)
{
    // Quality and effects run from 0 to 3 and mode from 0 to 2. A value outside goes to the
    // highest one, also when it is too low: quality 4 and effects -1 both become 3, and mode -1
    // becomes 2.
    const SDisplayCase cases[] = {
        {"0", "3", "0", "0", "3", "0"},   {"3", "0", "2", "3", "0", "2"}, {"4", "-1", "3", "3", "3", "2"},
        {"-1", "4", "-1", "3", "3", "2"}, {"7", "2", "1", "3", "2", "1"},
    };
    for (const SDisplayCase& row : cases)
    {
        SCOPED_TRACE(std::string(row.Quality) + " " + row.Effects + " " + row.Mode);
        // The log is emptied for each row, or an error from an earlier row would count for this
        // one.
        m_Game.WriteFile("ZephError01.log", "");
        m_Game.WriteFile("Settings/Player1.ini", std::string("[Display]\nQuality=") + row.Quality +
                                                     "\nEffects=" + row.Effects + "\nMode=" + row.Mode +
                                                     "\n");
        // Both the global state and the ini files held in memory must go, or the check would still
        // work with the settings of the previous row.
        ZephResetGlobalStateForTests();
        CWexIniFileSystem::DeleteInstance();

        ZephCheckDisplaySettings();

        // The ini instance is deleted before reading back, so the values compared have outlived
        // it.
        CWexIniFileSystem::DeleteInstance();
        EXPECT_EQ(ReadValue("Settings/Player1.ini", "Display", "Quality"), row.RepairedQuality);
        EXPECT_EQ(ReadValue("Settings/Player1.ini", "Display", "Effects"), row.RepairedEffects);
        EXPECT_EQ(ReadValue("Settings/Player1.ini", "Display", "Mode"), row.RepairedMode);
        // Checks both directions: a repaired value must be logged, and a value that was in range
        // must not be.
        const auto logged = [&](const char* a_Error, const char* a_Value, const char* a_Repaired) {
            EXPECT_EQ(ErrorLog().find(a_Error) != std::string::npos, std::string(a_Value) != a_Repaired)
                << a_Error;
        };
        logged("DisplayQuality setting out of range", row.Quality, row.RepairedQuality);
        logged("DisplayEffects setting out of range", row.Effects, row.RepairedEffects);
        logged("DisplayMode setting out of range", row.Mode, row.RepairedMode);
    }
}

TEST_F(ZephStartRunTest, TheBannerListsTheBuildSwitchesInTheirOrder)
{
    CWexTraceCapture capture;
    ZephTraceBuildFlags();
    const std::vector<std::string> lines = Lines(capture);
    // One heading and fifteen switches.
    ASSERT_EQ(lines.size(), 16u);
    // The day may start with a space because the compiler's date pads single digits that way.
    EXPECT_THAT(lines[0], MatchesRegex("This version compiled on [A-Z][a-z][a-z] [ 0-9][0-9] [0-9]+, "
                                       "[0-9][0-9]:[0-9][0-9]:[0-9][0-9] with:"));
    std::vector<std::string> names;
    for (size_t i = 1; i < lines.size(); ++i)
    {
        // Whether a switch is on depends on how the tests were built, so only the form of the line
        // is fixed.
        EXPECT_THAT(lines[i], MatchesRegex("    [A-Z_0-9]+: (ON \\(1\\)|OFF \\(0\\))"));
        // The name stands between the four spaces and the colon: in "    RELEASE: ON (1)" the
        // colon is at 11, which leaves 7 characters.
        names.push_back(lines[i].substr(4, lines[i].find(':') - 4));
    }
    EXPECT_THAT(names, ElementsAre("_DEBUG", "RELEASE", "RELEASE_EXTERN", "WEXTRACE_ACTIVE",
                                   "WEXASSERT_ACTIVE", "DEBUG", "KYRREX_DEBUG", "PRINT_ONSCREEN_INFO",
                                   "DEBUG_RGB", "DEBUG_ACTOR_LIGHTING", "DEBUG_SUN", "WEXTRACE_CHEAP",
                                   "WEXTRACE1_ACTIVE", "WEXTRACE2_ACTIVE", "OWN_XSTRING"));
    // Drops the banner's lines so that the exact list below holds just the two switches traced
    // next.
    capture.Clear();
    ZephTraceBuildFlag("RELEASE", true);
    ZephTraceBuildFlag("DEBUG_SUN", false);
    EXPECT_THAT(Lines(capture), ElementsAre("    RELEASE: ON (1)", "    DEBUG_SUN: OFF (0)"));
}

TEST_F(ZephStartRunTest, TheStartOfARunGoesToTheErrorLogAndTheTrace)
{
    CWexTraceCapture capture;
    ZephTraceStartRun();
    ZephTraceEndRun();
    EXPECT_THAT(capture.Text(), HasSubstr("Start run "));
    EXPECT_THAT(capture.Text(), HasSubstr("This version compiled on "));
    EXPECT_THAT(Lines(capture).back(), HasSubstr("End run "));
    EXPECT_THAT(ErrorLog(), HasSubstr("Start run "));
    // The end of a run goes to the trace alone, while the start goes to both.
    EXPECT_THAT(ErrorLog(), Not(HasSubstr("End run ")));
}
} // namespace
