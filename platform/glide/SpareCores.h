#pragma once
// How many of the machine's cores the process may draw on without taking them from
// other work: the cores that stood idle plus those the process kept busy itself, over
// the last stretch of time, from the kernel's CPU counters. On a machine that other
// processes keep busy, threads beyond that share wait for a core while holding work
// that the frame needs.

#include <chrono>
#include <optional>
#include <string_view>

namespace glide
{

// The machine's CPU time and the idle part of it (in the kernel's ticks), the
// process's own CPU time and the wall time, all at one moment.
struct CpuSample
{
    double m_TotalTicks = 0.0;
    double m_IdleTicks = 0.0;
    std::chrono::nanoseconds m_Own{0};
    std::chrono::steady_clock::time_point m_Wall;
};

// The total and idle ticks of the summary line of /proc/stat ("cpu  user nice system
// idle iowait ..."); waiting for input counts as idle. Null for any other line.
std::optional<CpuSample> ParseCpuLine(std::string_view a_Line);

// Cores idle or used by the process between two samples of a machine of a_Cores cores.
double SpareCoresBetween(const CpuSample& a_Before, const CpuSample& a_After, int a_Cores);

// Samples the counters now; null where the kernel does not show them.
std::optional<CpuSample> SampleCpu();

// Watches the spare cores in stretches of a_Stretch.
class SpareCores
{
public:
    explicit SpareCores(std::chrono::milliseconds a_Stretch);

    // The spare cores of the stretch just over, when one is; null while a stretch runs
    // or where the counters cannot be read.
    std::optional<double> Update();

private:
    std::chrono::milliseconds m_Stretch;
    std::optional<CpuSample> m_Start;
    int m_Cores = 1;
};

} // namespace glide
