/*
 * Estimates how many cores other processes leave free, by reading the kernel's count of ready
 * tasks and smoothing it. Look reads a line and passes it through ParseRunnable to Add, which
 * updates the running figure that Spare subtracts from the core count. A line that can't be
 * opened, read or parsed leaves that figure as it was.
 */
#include "glide/SpareCores.h"

#include <algorithm>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>

namespace glide
{

std::optional<int> ParseRunnable(std::string_view a_Line)
{
    // The fourth field, before its "/".
    size_t start = 0;
    for (int field = 0; field < 3; ++field)
    {
        start = a_Line.find(' ', start);
        if (start == std::string_view::npos)
        {
            return std::nullopt;
        }
        ++start;
    }
    const size_t slash = a_Line.find('/', start);
    if (slash == std::string_view::npos || slash == start)
    {
        return std::nullopt;
    }
    int runnable = 0;
    const auto [end, error] = std::from_chars(a_Line.data() + start, a_Line.data() + slash, runnable);
    if (error != std::errc{} || end != a_Line.data() + slash)
    {
        return std::nullopt;
    }
    return runnable;
}

SpareCores::SpareCores(int a_Cores) : m_Cores(std::max(1, a_Cores))
{
}

void SpareCores::Look(int a_Own)
{
    const auto now = std::chrono::steady_clock::now();
    // The limit holds once a sample has gone in: until then m_Looked is false and a call tries
    // again at once.
    if (m_Looked && now - m_LastLook < std::chrono::milliseconds(1))
    {
        return;
    }
    m_LastLook = now;
    // Plain reads: no buffering for a line of a few dozen bytes.
    const int file = open("/proc/loadavg", O_RDONLY | O_CLOEXEC);
    if (file < 0)
    {
        return;
    }
    char line[128];
    const ssize_t read = ::read(file, line, sizeof(line));
    close(file);
    const std::optional<int> runnable =
        read > 0 ? ParseRunnable(std::string_view(line, static_cast<size_t>(read))) : std::nullopt;
    if (runnable)
    {
        Add(*runnable, a_Own);
    }
}

void SpareCores::Add(int a_Runnable, int a_Own)
{
    const double others = std::max(0, a_Runnable - a_Own);
    // The first sample is taken whole; later ones move the figure a quarter of the way, so 4
    // followed by 0 gives 3.
    m_Others = m_Looked ? m_Others + kWeight * (others - m_Others) : others;
    m_Looked = true;
}

double SpareCores::Spare() const
{
    return std::max(0.0, m_Cores - m_Others);
}

} // namespace glide
