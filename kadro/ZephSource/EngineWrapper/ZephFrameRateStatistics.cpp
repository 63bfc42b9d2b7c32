/*
 * Collects frame times and turns them into smoothed rates, a histogram and a written summary.
 * AddFrameTime feeds two sets of numbers: totals and hick-ups from the first accepted frame on,
 * and the rate figures (current, extremes, bins, mean) once the five-slot ring buffer has filled.
 * Report reads both sets without changing them and hands the details to ReportHistogram and
 * ReportHickups. The plain counters have no initialisers of their own, so the constructor goes
 * through Reset, which also empties the window for a new measurement.
 */
#include "ZephFrameRateStatistics.h"
#include "ZephClock.h"

#include "WexFormat.h"
#include "WexTrace.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int MODULE_BAR_LENGTH = 50;
constexpr size_t MODULE_SHARE_WIDTH = 4;

// Blanks on the left up to the width of a share.
std::string MODULE_PadShare(std::string a_Share)
{
    if (a_Share.size() < MODULE_SHARE_WIDTH)
        a_Share.insert(0, MODULE_SHARE_WIDTH - a_Share.size(), ' ');
    return a_Share;
}

// a_Part of a_Total in per cent, "%2.1f", padded.
std::string MODULE_Share(int a_Part, int a_Total)
{
    // 1 of 40 gives "2.5", padded to " 2.5"; 40 of 40 gives "100.0", which is wider than the
    // column and stays as it is. a_Total must not be 0.
    return MODULE_PadShare(
        WexFormat("%2.1f", static_cast<float>(a_Part) * 100.0f / static_cast<float>(a_Total)));
}
} // namespace

CZephFrameRateStatistics::CZephFrameRateStatistics(const std::string& a_Name)
{
    Reset(a_Name);
}

CZephFrameRateStatistics::~CZephFrameRateStatistics()
{
    if (HasFullWindow())
        WexTraceString("");
}

void CZephFrameRateStatistics::Reset(const std::string& a_Name)
{
    std::fill(std::begin(m_BinFrames), std::end(m_BinFrames), 0);
    std::fill(std::begin(m_BinTime), std::end(m_BinTime), 0);
    // The zeros matter: while the window fills, AddFrameTime subtracts the slot it is about to
    // overwrite, so an old value here would spoil the sum.
    std::fill(std::begin(m_Window), std::end(m_Window), 0);
    m_WindowSum = 0;
    m_WindowPos = 0;
    m_WindowFull = false;
    m_CurrentFps = 0.0f;
    m_MinFps = 0.0f;
    m_MaxFps = 0.0f;
    m_TotalFrames = 0.0f;
    m_TotalTime = 0.0f;
    m_FpsSum = 0.0f;
    m_FpsCount = 0.0f;
    m_Hickups = CWexList<int>();
    m_Name = a_Name;
}

float CZephFrameRateStatistics::AddFrameTime(int a_Milliseconds)
{
    // Each stored time is thus at least 1 ms, so the sum of a full window is never 0 when the rate
    // divides by it.
    if (a_Milliseconds <= 0)
        return 0.0f;
    if (a_Milliseconds > HICKUP_MS)
        m_Hickups.Add(a_Milliseconds);
    m_TotalFrames += 1.0f;
    m_TotalTime += static_cast<float>(a_Milliseconds);

    // The oldest time leaves the sum before its slot is overwritten, which keeps the sum current
    // without adding up all five slots.
    m_WindowSum -= m_Window[m_WindowPos];
    m_Window[m_WindowPos] = a_Milliseconds;
    m_WindowSum += a_Milliseconds;
    bool first = false;
    if (++m_WindowPos == WINDOW)
    {
        m_WindowPos = 0;
        // True just once per measurement, when the fifth frame closes the window for the first
        // time.
        first = !m_WindowFull;
        m_WindowFull = true;
    }
    if (!m_WindowFull)
        return 0.0f;

    // Five frames of 50 ms sum to 250 ms, and 5 / 0.25 s gives 20 fps.
    const float fps = WINDOW / CZephClock::ToSeconds(m_WindowSum);
    m_CurrentFps = fps;
    m_FpsSum += fps;
    m_FpsCount += 1.0f;

    // Rounds to the nearest whole rate and caps it: 19.6 goes to bin 20, 75 to bin 29.
    const int bin = std::clamp(static_cast<int>(std::floor(fps + 0.5f)), 0, NR_BINS - 1);
    m_BinFrames[bin] += 1;
    // The bin gets the time of the newest frame, not of the window, so the four frames before the
    // first rate appear in the totals but in no bin.
    m_BinTime[bin] += a_Milliseconds;

    // The first rate of a measurement is its minimum; the maximum waits for the next.
    m_MinFps = first ? fps : std::min(m_MinFps, fps);
    if (!first)
        m_MaxFps = std::max(m_MaxFps, fps);
    return fps;
}

void CZephFrameRateStatistics::Report() const
{
    if (!HasFullWindow())
        return;
    WexTraceString("");
    WexTrace("CZephFrameRateStatistics::Report( \"%s\" )", m_Name.c_str());
    if (!m_Description.empty())
        WexTrace("    %s", m_Description.c_str());
    WexTrace("    total frames : %.0f", m_TotalFrames);
    const float seconds = CZephClock::ToSeconds(static_cast<int>(m_TotalTime));
    WexTrace("    total time   : %.2f secs.", seconds);
    // Raw divides all frames by all time, so slow frames weigh more; the other average is the mean
    // of the window rates, where each rate counts the same.
    if (seconds > 0.0f)
        WexTrace("    total avg fps: %.2f fps (raw)", m_TotalFrames / seconds);
    if (m_FpsCount > 0.0f)
        WexTrace("    total avg fps: %.2f fps (averaged twice)", m_FpsSum / m_FpsCount);
    WexTrace("    min. fps     : %.2f fps", m_MinFps);
    WexTrace("    max. fps     : %.2f fps", m_MaxFps);
    ReportHistogram();
    WexTrace("    HICKUPS");
    WexTrace("    =======");
    ReportHickups();
    WexTraceString("");
}

void CZephFrameRateStatistics::ReportHistogram() const
{
    int countTotal = 0;
    int timeTotal = 0;
    int highest = 0;
    int last = -1;
    for (int bin = 0; bin < NR_BINS; ++bin)
    {
        countTotal += m_BinFrames[bin];
        timeTotal += m_BinTime[bin];
        highest = std::max(highest, m_BinFrames[bin]);
        if (m_BinFrames[bin] > 0)
            last = bin;
    }
    // With a filled bin found, countTotal and highest are above 0 and can be divided by below.
    if (last < 0)
        return;
    WexTraceString("");
    WexTrace("    fps  perc. graph time");
    WexTrace("    =====================");
    for (int bin = 0; bin <= last; ++bin)
    {
        const std::string frames = MODULE_Share(m_BinFrames[bin], countTotal);
        const std::string time =
            timeTotal > 0 ? MODULE_Share(m_BinTime[bin], timeTotal) : MODULE_PadShare("");
        // The fullest bin gets 50 marks and the others are scaled to it, rounded: 10 frames
        // against a highest of 40 give 12.5 + 0.5, so 13 marks.
        const int bar = static_cast<int>(
            static_cast<float>(m_BinFrames[bin] * MODULE_BAR_LENGTH) / static_cast<float>(highest) + 0.5f);
        WexTrace("     %2d  %s  %s %s", bin, frames.c_str(), time.c_str(), std::string(bar, 'X').c_str());
    }
}

void CZephFrameRateStatistics::ReportHickups() const
{
    float total = 0.0f;
    for (const int hickup : m_Hickups)
        total += CZephClock::ToSeconds(hickup);
    const int count = m_Hickups.Count();
    // Leaving here for an empty list keeps the average from dividing by 0 and the two iterators
    // below from being read at the end position.
    if (total <= 0.0f || count == 0)
    {
        WexTrace("    none.");
        return;
    }
    const auto [shortest, longest] = std::minmax_element(m_Hickups.begin(), m_Hickups.end());
    WexTrace("    %d hickups", count);
    WexTrace("    %.2f seconds average", total / static_cast<float>(count));
    WexTrace("    %.2f seconds minimum", CZephClock::ToSeconds(*shortest));
    WexTrace("    %.2f seconds maximum", CZephClock::ToSeconds(*longest));
    WexTrace("    %.2f seconds total", total);
}
