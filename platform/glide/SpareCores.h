#pragma once
// How many of the machine's cores the process may draw on without taking them from
// other work: the cores less the tasks of other processes that are ready to run, as the
// kernel counts them, smoothed over the last looks. On a machine that other work keeps
// busy, threads beyond that wait for a core while holding rows the frame needs.

#include <chrono>
#include <optional>
#include <string_view>

namespace glide
{

// The tasks ready to run of the machine, from a line of /proc/loadavg ("0.52 0.58
// 0.59 3/465 12345": 3); null for any other line.
std::optional<int> ParseRunnable(std::string_view a_Line);

class SpareCores
{
public:
    // For a machine of a_Cores cores.
    explicit SpareCores(int a_Cores);

    // Looks at the machine's ready tasks, at most once a millisecond; a_Own of them
    // are the process's, the caller among them.
    void Look(int a_Own);
    // Takes a_Runnable ready tasks, a_Own of them the process's, into the count.
    void Add(int a_Runnable, int a_Own);

    // The cores left over by the other processes' ready tasks, smoothed; all of them
    // before the first look.
    double Spare() const;
    // Whether a_Threads threads of the process find a core each beside the other
    // processes' ready tasks (the spare cores rounded): whether the machine is not
    // oversubscribed.
    bool Fits(int a_Threads) const { return Spare() + 0.5 >= a_Threads; }

private:
    static constexpr double kWeight = 0.25; // Of each new look.

    int m_Cores = 1;
    double m_Others = 0.0;
    bool m_Looked = false;
    std::chrono::steady_clock::time_point m_LastLook;
};

} // namespace glide
