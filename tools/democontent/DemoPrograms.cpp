/*
 * Starts child programs without a shell and reports how they ended. The id from StartProgram goes
 * to WaitForProgram, which also takes the -1 of a failed start.
 */
#include "DemoPrograms.h"

#include <cerrno>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace democontent
{
pid_t StartProgram(const std::string& a_Program, const std::vector<std::string>& a_Arguments)
{
    std::vector<std::string> words = {a_Program};
    words.insert(words.end(), a_Arguments.begin(), a_Arguments.end());
    std::vector<char*> argv;
    // The pointers lead into words, which must stay unchanged until the spawn.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawnp(&pid, a_Program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

bool WaitForProgram(pid_t a_Program)
{
    // waitpid would take -1 as any child.
    if (a_Program <= 0)
        return false;
    int status = 0;
    pid_t ended = -1;
    // A signal can interrupt the wait, which then starts again.
    do
        ended = waitpid(a_Program, &status, 0);
    while (ended < 0 && errno == EINTR);
    // Death by a signal counts as failure.
    return ended == a_Program && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string OwnProgramFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : program.parent_path().string();
}
} // namespace democontent
