/*
 * Feeds frame times in milliseconds to CZephFrameRateStatistics and checks the rates, bins, slow
 * frames and report that come out. A rate is five frames divided by the time of the last five, so
 * nothing is measured until the fifth frame. From then on a rate updates the current, minimum and
 * maximum values and chooses the histogram bin that receives the newest frame. Reports go to the
 * trace, so those tests read them back through CWexTraceCapture, which has to exist before the
 * traced call.
 */
#include "ZephFrameRateStatistics.h"
#include "ZephTest.h"

#include "WexTraceCapture.h"

#include <string>
#include <vector>

namespace
{
class ZephFrameRateStatisticsTest : public CZephTest
{
protected:
    static void AddFrames(CZephFrameRateStatistics& a_Statistics, const std::vector<int>& a_Times)
    {
        for (const int time : a_Times)
            a_Statistics.AddFrameTime(time);
    }

    // Takes the lines by value, so the copy can be trimmed in place. At most one line feed is cut
    // from a line, and the empty() test comes first because back() needs a character.
    static std::vector<std::string> WithoutLineEnds(std::vector<std::string> a_Lines)
    {
        for (std::string& line : a_Lines)
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
        return a_Lines;
    }

    // The lines of one report.
    static std::vector<std::string> ReportLines(const CZephFrameRateStatistics& a_Statistics)
    {
        CWexTraceCapture capture;
        a_Statistics.Report();
        return WithoutLineEnds(capture.Lines());
    }
};
} // namespace

TEST_F(ZephFrameRateStatisticsTest, TheFifthFrameGivesTheFirstRateOverTheLastFive)
{
    CZephFrameRateStatistics statistics("level");
    for (int frame = 1; frame <= 4; ++frame)
    {
        EXPECT_EQ(statistics.AddFrameTime(20), 0.0f) << frame;
        EXPECT_FALSE(statistics.HasFullWindow());
    }
    EXPECT_FLOAT_EQ(statistics.AddFrameTime(20), 50.0f);
    EXPECT_TRUE(statistics.HasFullWindow());
    // 50 fps lies above bin 29, which also collects the faster rates. The bin's time is that of
    // the newest frame, 20 ms, and not the 100 ms of the window.
    EXPECT_EQ(statistics.GetBinFrames(29), 1);
    EXPECT_EQ(statistics.GetBinTime(29), 20);
    EXPECT_FLOAT_EQ(statistics.GetMinFps(), 50.0f);
    EXPECT_EQ(statistics.GetMaxFps(), 0.0f) << "the maximum waits for the sixth frame";

    // The window slides: 20 20 20 20 100.
    EXPECT_FLOAT_EQ(statistics.AddFrameTime(100), 5.0f / 0.18f);
    // The sixth rate, 5 / 0.18 = 27.78, becomes both minimum and maximum: the 50 fps of the fifth
    // frame was never taken as a maximum.
    EXPECT_FLOAT_EQ(statistics.GetMinFps(), 5.0f / 0.18f);
    EXPECT_FLOAT_EQ(statistics.GetMaxFps(), 5.0f / 0.18f);
    // 20 20 20 100 20.
    EXPECT_FLOAT_EQ(statistics.AddFrameTime(20), 5.0f / 0.18f);
    // 20 20 100 20 10.
    EXPECT_FLOAT_EQ(statistics.AddFrameTime(10), 5.0f / 0.17f);
    EXPECT_FLOAT_EQ(statistics.GetMaxFps(), 5.0f / 0.17f);
    EXPECT_FLOAT_EQ(statistics.GetCurrentFps(), 5.0f / 0.17f);
}

TEST_F(ZephFrameRateStatisticsTest, FramesFallIntoRoundedBinsAndIgnoredTimesChangeNothing)
{
    // The rate is rounded to the nearest bin: 80 ms gives 12.5 fps and bin 13, 81 ms gives 12.35
    // and bin 12, 2000 ms gives 0.5 and bin 1. At 1 ms the 1000 fps end up in bin 29.
    struct Case
    {
        int time;
        int bin;
    };
    // Five equal frames of t ms give 1000 / t fps.
    const Case cases[] = {{80, 13}, {81, 12}, {2000, 1}, {5000, 0}, {34, 29}, {1, 29}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.time);
        CZephFrameRateStatistics statistics("bins");
        AddFrames(statistics, {test.time, test.time, test.time, test.time, test.time});
        EXPECT_EQ(statistics.GetBinFrames(test.bin), 1);
        EXPECT_EQ(statistics.GetBinTime(test.bin), test.time);
    }

    CZephFrameRateStatistics statistics("ignored");
    AddFrames(statistics, {20, 20, 20, 20});
    // Four frames are in the window, so if zero or a negative time counted as a frame, the window
    // would be full here.
    EXPECT_EQ(statistics.AddFrameTime(0), 0.0f);
    EXPECT_EQ(statistics.AddFrameTime(-5), 0.0f);
    EXPECT_FALSE(statistics.HasFullWindow());
}

TEST_F(ZephFrameRateStatisticsTest, FramesSlowerThan200MsAreHickupsAndStillCount)
{
    CZephFrameRateStatistics statistics("hickups");
    // The limit itself is no hickup: 200 stays out, 201 and 450 are listed in the order they came.
    // Both still fill the window, which is full after these five times.
    AddFrames(statistics, {200, 201, 20, 450, 20});
    ASSERT_EQ(statistics.GetHickups().Count(), 2);
    EXPECT_EQ(statistics.GetHickups()[0], 201);
    EXPECT_EQ(statistics.GetHickups()[1], 450);
    EXPECT_TRUE(statistics.HasFullWindow());
}

TEST_F(ZephFrameRateStatisticsTest, AReportShowsTotalsHistogramAndHickups)
{
    CZephFrameRateStatistics statistics("Level1");
    statistics.SetDescription("first room");
    // Five frames of 100 ms (10 fps), then 250 ms: (400 + 250) ms for five frames. The
    // first rate is the minimum only; the sixth sets the maximum.
    AddFrames(statistics, {100, 100, 100, 100, 100, 250});
    // Raw average: 6 / 0.75 s = 8.00. The other averages the two rates, (10 + 7.69) / 2 = 8.85.
    // The frame percentages count one frame in each of two bins, while the time column weighs
    // them: 250 of 350 ms is 71.4 and 100 of 350 ms is 28.6. The rows stop at bin 10, the highest
    // one filled.
    const std::vector<std::string> expected = {
        "",
        "CZephFrameRateStatistics::Report( \"Level1\" )",
        "    first room",
        "    total frames : 6",
        "    total time   : 0.75 secs.",
        "    total avg fps: 8.00 fps (raw)",
        "    total avg fps: 8.85 fps (averaged twice)",
        "    min. fps     : 7.69 fps",
        "    max. fps     : 7.69 fps",
        "",
        "    fps  perc. graph time",
        "    =====================",
        "      0   0.0   0.0 ",
        "      1   0.0   0.0 ",
        "      2   0.0   0.0 ",
        "      3   0.0   0.0 ",
        "      4   0.0   0.0 ",
        "      5   0.0   0.0 ",
        "      6   0.0   0.0 ",
        "      7   0.0   0.0 ",
        "      8  50.0  71.4 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
        "      9   0.0   0.0 ",
        "     10  50.0  28.6 XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
        "    HICKUPS",
        "    =======",
        "    1 hickups",
        "    0.25 seconds average",
        "    0.25 seconds minimum",
        "    0.25 seconds maximum",
        "    0.25 seconds total",
        "",
    };
    EXPECT_EQ(ReportLines(statistics), expected);
}

TEST_F(ZephFrameRateStatisticsTest, ReportsBeforeFiveFramesAreEmptyAndResetKeepsTheDescription)
{
    CZephFrameRateStatistics statistics("first");
    statistics.SetDescription("kept");
    AddFrames(statistics, {20, 20, 20, 20});
    EXPECT_TRUE(ReportLines(statistics).empty());

    AddFrames(statistics, {20});
    // The fifth frame has just filled the window, so an empty report after this call shows that
    // Reset dropped the frames. The name is replaced, the description stays.
    statistics.Reset("second");
    EXPECT_FALSE(statistics.HasFullWindow());
    EXPECT_TRUE(ReportLines(statistics).empty());
    AddFrames(statistics, {40, 40, 40, 40, 40});
    const std::vector<std::string> lines = ReportLines(statistics);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[1], "CZephFrameRateStatistics::Report( \"second\" )");
    EXPECT_EQ(lines[2], "    kept");
    EXPECT_EQ(lines[3], "    total frames : 5");
    // Counted from the end, because the number of histogram rows before the hickup section depends
    // on the rates.
    EXPECT_EQ(lines[lines.size() - 2], "    none.");
    EXPECT_EQ(lines[lines.size() - 3], "    =======");
}

TEST_F(ZephFrameRateStatisticsTest, DestroyingAFullMeasurementTracesOneEmptyLine)
{
    // Declared outside the inner blocks so that it is still capturing when the statistics are
    // destroyed at their closing braces.
    CWexTraceCapture capture;
    {
        CZephFrameRateStatistics statistics("short");
        AddFrames(statistics, {20, 20, 20, 20});
    }
    EXPECT_TRUE(capture.Lines().empty());
    {
        CZephFrameRateStatistics statistics("full");
        AddFrames(statistics, {20, 20, 20, 20, 20});
    }
    EXPECT_EQ(WithoutLineEnds(capture.Lines()), std::vector<std::string>{""});
}
