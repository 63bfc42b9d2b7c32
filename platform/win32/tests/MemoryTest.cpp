/*
 * Checks GlobalMemoryStatus against the figures of Linux's own sysinfo call.
 */
#include "win32/Memory.h"

#include <gtest/gtest.h>

#include <sys/sysinfo.h>

namespace
{
TEST(MemoryTest, StatusReportsTheMachinesMemoryInBytes)
{
    struct sysinfo info = {};
    ASSERT_EQ(sysinfo(&info), 0);
    MEMORYSTATUS status{};
    GlobalMemoryStatus(&status);
    EXPECT_EQ(status.dwLength, sizeof(MEMORYSTATUS));
    // sysinfo counts memory in units of mem_unit bytes, hence the multiplication.
    EXPECT_EQ(status.dwTotalPhys, static_cast<size_t>(info.totalram) * info.mem_unit);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    EXPECT_GE(status.dwTotalPageFile, status.dwTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);
    // A null record must be accepted without a crash.
    GlobalMemoryStatus(nullptr);
}
} // namespace
