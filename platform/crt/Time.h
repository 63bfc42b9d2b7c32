#pragma once
// Time texts and the process clock of the C runtime.

#include <cstdint>
#include <ctime>
#include <string>

namespace crt
{
// The ctime text of a time: "Thu Dec 17 20:00:04 2026\n"; "?\n" when it has none.
std::string ctime(std::time_t a_Time);
// Milliseconds of processor time since the process started.
int32_t clock();
} // namespace crt
