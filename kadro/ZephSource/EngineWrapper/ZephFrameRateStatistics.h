#pragma once
// Frame-rate statistics of one stretch of play: the duration of every frame, a running
// frames-per-second value over the last five frames, a histogram of those values,
// averages, extremes and the hick-ups (single frames slower than 200 ms), reported
// into the trace. The owner decides when to reset, describe and report; a report
// resets nothing.

#include "WexList.h"
#include "WexObject.h"

#include <string>

class CZephFrameRateStatistics : public CWexObject
{
public:
    // Histogram bins of whole frames per second; the last also holds everything faster.
    static constexpr int NR_BINS = 30;
    static constexpr int WINDOW = 5;
    // A frame slower than this is a hick-up.
    static constexpr int HICKUP_MS = 200;

    explicit CZephFrameRateStatistics(const std::string& a_Name);
    // Traces an empty line when a report could have been written.
    ~CZephFrameRateStatistics() override;

    // A new measurement under a_Name; the description stays.
    void Reset(const std::string& a_Name);
    // Returns the current fps, or 0 while fewer than five frames were added. Times of 0
    // or less are ignored.
    float AddFrameTime(int a_Milliseconds);
    void SetDescription(const std::string& a_Description) { m_Description = a_Description; }
    bool HasFullWindow() const { return m_WindowFull; }
    // Nothing before five frames.
    void Report() const;

    float GetCurrentFps() const { return m_CurrentFps; }
    float GetMinFps() const { return m_MinFps; }
    float GetMaxFps() const { return m_MaxFps; }
    int GetBinFrames(int a_Bin) const { return m_BinFrames[a_Bin]; }
    int GetBinTime(int a_Bin) const { return m_BinTime[a_Bin]; }
    const CWexList<int>& GetHickups() const { return m_Hickups; }

private:
    void ReportHistogram() const;
    void ReportHickups() const;

    int m_BinFrames[NR_BINS];
    int m_BinTime[NR_BINS];
    int m_Window[WINDOW];
    int m_WindowSum;
    int m_WindowPos;
    bool m_WindowFull;
    CWexList<int> m_Hickups;
    std::string m_Name;
    std::string m_Description;
    float m_CurrentFps;
    float m_MinFps;
    float m_MaxFps;
    float m_TotalFrames;
    float m_TotalTime;
    float m_FpsSum;
    float m_FpsCount;
};
