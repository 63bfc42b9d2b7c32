#pragma once
// Programs that the demo content starts beside itself: by name on the search path or as
// a file, with their arguments as given (no shell), in the current folder.

#include <string>
#include <sys/types.h>
#include <vector>

namespace democontent
{
// A started program; -1 when it could not be started.
pid_t StartProgram(const std::string& a_Program, const std::vector<std::string>& a_Arguments);
// Waits for a started program; true when it ended with exit code 0.
bool WaitForProgram(pid_t a_Program);
// The folder that holds the running democontent, where the other programs of the run lie.
std::string OwnProgramFolder();
} // namespace democontent
