/*
 * Checks that key reads under the headless host return 0 at once.
 */
#include "crt/Console.h"
#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

namespace
{
TEST(CrtConsoleTest, HeadlessReadsNeverBlock)
{
    host::UseFreshHeadlessHost();
    EXPECT_EQ(crt::kbhit(), 0);
    EXPECT_EQ(crt::getch(), 0);
    host::ResetHost();
}
} // namespace
