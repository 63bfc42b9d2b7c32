#pragma once
// Killing a step in the middle of its file writes: the step runs in a child process
// traced by strace, which kills it with SIGKILL as it makes its a_Rename-th rename (the
// commit of a file replacement), so the files show what a power cut at that point leaves.

#include <functional>

namespace testing_support
{
enum class KilledStepEnd
{
    Killed,
    Finished,
    Failed,
};

// True when strace can be run here; the kill tests skip without it.
bool CanKillAtRename();

// a_Step in a child process killed at its a_Rename-th rename (1 is the first); Finished
// when the step made fewer renames and returned, Failed when it raised or the tracer
// could not be started.
KilledStepEnd RunKilledAtRename(int a_Rename, const std::function<void()>& a_Step);
} // namespace testing_support
