/*
 * Sends text through OutputDebugStringA and checks where it lands: in the installed sink, or on
 * standard error once an empty sink is set. A null string adds nothing, and %s arrives as written.
 */
#include "win32/DebugOutput.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
TEST(DebugOutputTest, GoesToTheInstalledSinkOrToStandardError)
{
    std::string received;
    win32::SetDebugOutputSink([&](std::string_view a_Text) { received += a_Text; });
    OutputDebugStringA("first\n");
    OutputDebugStringA(nullptr);
    OutputDebugStringA("second %s\n");
    EXPECT_EQ(received, "first\nsecond %s\n");

    win32::SetDebugOutputSink({});
    testing::internal::CaptureStderr();
    OutputDebugStringA("to stderr\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "to stderr\n");
    EXPECT_EQ(received, "first\nsecond %s\n");
}
} // namespace
