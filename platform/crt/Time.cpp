/*
 * Wraps the C library's time text and processor clock.
 */
#include "crt/Time.h"

namespace crt
{
std::string ctime(std::time_t a_Time)
{
    char text[64];
    return ctime_r(&a_Time, text) ? text : "?\n";
}

int32_t clock()
{
    // With the POSIX value of 1000000 ticks per second this divides by 1000.
    return static_cast<int32_t>(std::clock() / (CLOCKS_PER_SEC / 1000));
}
} // namespace crt
