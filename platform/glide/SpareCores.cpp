#include "glide/SpareCores.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <thread>

namespace glide
{

std::optional<CpuSample> ParseCpuLine(std::string_view a_Line)
{
    constexpr std::string_view kPrefix = "cpu ";
    if (a_Line.substr(0, kPrefix.size()) != kPrefix)
    {
        return std::nullopt;
    }
    // user nice system idle iowait irq softirq steal; guests are counted in user.
    constexpr int kFields = 8;
    constexpr int kIdle = 3;
    constexpr int kWaiting = 4;
    CpuSample sample;
    const char* next = a_Line.data() + kPrefix.size();
    const char* end = a_Line.data() + a_Line.size();
    int field = 0;
    for (; field < kFields; ++field)
    {
        while (next < end && *next == ' ')
        {
            ++next;
        }
        unsigned long long ticks = 0;
        const auto [after, error] = std::from_chars(next, end, ticks);
        if (error != std::errc{})
        {
            break;
        }
        next = after;
        sample.m_TotalTicks += static_cast<double>(ticks);
        if (field == kIdle || field == kWaiting)
        {
            sample.m_IdleTicks += static_cast<double>(ticks);
        }
    }
    // Kernels before 2.6.11 show fewer fields; fewer than idle's is no summary line.
    if (field <= kIdle)
    {
        return std::nullopt;
    }
    return sample;
}

double SpareCoresBetween(const CpuSample& a_Before, const CpuSample& a_After, int a_Cores)
{
    const double total = a_After.m_TotalTicks - a_Before.m_TotalTicks;
    const double wall = std::chrono::duration<double>(a_After.m_Wall - a_Before.m_Wall).count();
    if (total <= 0.0 || wall <= 0.0)
    {
        return a_Cores;
    }
    const double idle = a_Cores * (a_After.m_IdleTicks - a_Before.m_IdleTicks) / total;
    const double own = std::chrono::duration<double>(a_After.m_Own - a_Before.m_Own).count() / wall;
    return std::min<double>(a_Cores, idle + own);
}

std::optional<CpuSample> SampleCpu()
{
    std::FILE* file = std::fopen("/proc/stat", "r");
    if (file == nullptr)
    {
        return std::nullopt;
    }
    char line[256];
    const bool read = std::fgets(line, sizeof(line), file) != nullptr;
    std::fclose(file);
    timespec own{};
    if (!read || clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &own) != 0)
    {
        return std::nullopt;
    }
    std::optional<CpuSample> sample = ParseCpuLine(line);
    if (sample)
    {
        sample->m_Own = std::chrono::seconds(own.tv_sec) + std::chrono::nanoseconds(own.tv_nsec);
        sample->m_Wall = std::chrono::steady_clock::now();
    }
    return sample;
}

SpareCores::SpareCores(std::chrono::milliseconds a_Stretch)
    : m_Stretch(a_Stretch), m_Start(SampleCpu()),
      m_Cores(std::max(1, static_cast<int>(std::thread::hardware_concurrency())))
{
}

std::optional<double> SpareCores::Update()
{
    if (!m_Start || std::chrono::steady_clock::now() - m_Start->m_Wall < m_Stretch)
    {
        return std::nullopt;
    }
    const std::optional<CpuSample> now = SampleCpu();
    if (!now)
    {
        m_Start.reset();
        return std::nullopt;
    }
    const double spare = SpareCoresBetween(*m_Start, *now, m_Cores);
    m_Start = now;
    return spare;
}

} // namespace glide
