/*
 * Runs a step in a forked child and has strace kill it at a chosen rename. The order is what makes
 * this reliable: the child stops itself first, the parent starts the tracer and waits until it is
 * attached, and only then lets the child go on.
 */
#include "KillAtRename.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace testing_support
{
namespace
{
constexpr const char* RENAME_CALLS = "rename,renameat,renameat2";
constexpr int ATTACH_POLLS = 500;
// 500 polls of 10 ms give the tracer about five seconds to attach.
constexpr auto ATTACH_POLL = std::chrono::milliseconds(10);

bool IsTraced(pid_t a_Process)
{
    std::ifstream status("/proc/" + std::to_string(a_Process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stol(line.substr(10)) != 0;
    return false;
}

pid_t StartTracer(pid_t a_Process, int a_Rename)
{
    const std::string process = std::to_string(a_Process);
    const std::string trace = std::string("trace=") + RENAME_CALLS;
    const std::string inject =
        std::string("inject=") + RENAME_CALLS + ":signal=SIGKILL:when=" + std::to_string(a_Rename);
    const pid_t tracer = fork();
    if (tracer == 0)
    {
        execlp("strace", "strace", "-qq", "-o", "/dev/null", "-p", process.c_str(), "-e", trace.c_str(), "-e",
               inject.c_str(), static_cast<char*>(nullptr));
        // Reached only when strace could not be started. _exit keeps the forked copy from running
        // the parent's exit handlers and flushing its buffered output again.
        _exit(127);
    }
    return tracer;
}
} // namespace

bool CanKillAtRename()
{
    return std::system("strace -V >/dev/null 2>&1") == 0;
}

KilledStepEnd RunKilledAtRename(int a_Rename, const std::function<void()>& a_Step)
{
    const pid_t child = fork();
    if (child == 0)
    {
        raise(SIGSTOP);
        try
        {
            a_Step();
        }
        catch (...)
        {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    // WUNTRACED makes this return when the child stops, not only when it ends.
    waitpid(child, &status, WUNTRACED);
    const pid_t tracer = StartTracer(child, a_Rename);
    bool traced = false;
    for (int poll = 0; poll < ATTACH_POLLS && !(traced = IsTraced(child)); ++poll)
        std::this_thread::sleep_for(ATTACH_POLL);
    if (!traced)
        kill(child, SIGKILL);
    kill(child, SIGCONT);
    waitpid(child, &status, 0);
    int tracerStatus = 0;
    waitpid(tracer, &tracerStatus, 0);
    // An untraced child also died by SIGKILL, but from the parent's own call above, so traced must
    // be checked for that to count as Failed.
    if (traced && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return KilledStepEnd::Killed;
    return traced && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? KilledStepEnd::Finished
                                                                   : KilledStepEnd::Failed;
}
} // namespace testing_support
