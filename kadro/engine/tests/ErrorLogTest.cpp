/*
 * Checks how error entries are composed, how many are kept and how long they can be. The tests add
 * errors with kyErrorLog_Add and read them back by index, oldest first. The log is shared by the
 * whole process, so the fixture empties it before and after each test.
 */
#include "Engine/kyErrorLog.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class ErrorLog : public testing::Test
{
protected:
    void SetUp() override { kyErrorLog_Reset(); }
    void TearDown() override { kyErrorLog_Reset(); }
};

TEST_F(ErrorLog, ComposesContextBaseNameLineTextAndExtra)
{
    struct Case
    {
        const char* Context;
        const char* Source;
        const char* Text;
        const char* Extra;
        const char* Expected;
    };
    // Only the part of the source after the last backslash is kept. A missing text also drops its
    // space, and the extra follows directly: " c 42x".
    const Case cases[] = {
        {"", "Engine\\engine", "No driver", nullptr, " engine 42 No driver"},
        {"ctx", "System", "", nullptr, "ctx System 42"},
        {nullptr, "Bitmap\\bitmap", "Cannot load", "a.bmp", " bitmap 42 Cannot loada.bmp"},
        {nullptr, "a\\b\\c", nullptr, "x", " c 42x"},
    };
    for (const Case& c : cases)
        kyErrorLog_Add(-1, c.Context, c.Source, 42, c.Text, c.Extra);
    ASSERT_EQ(kyErrorLog_GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(kyErrorLog_GetEntry(i), cases[i].Expected);
    EXPECT_EQ(kyErrorLog_GetEntry(4), nullptr);
    EXPECT_EQ(kyErrorLog_GetEntry(-1), nullptr);
}

TEST_F(ErrorLog, ThirtyFirstErrorDropsTheOldest)
{
    for (int line = 1; line <= 31; ++line)
        kyErrorLog_Add(-1, "", "Engine\\engine", line, "", nullptr);
    ASSERT_EQ(kyErrorLog_GetCount(), KY_ERRORLOG_MAX_ENTRIES);
    for (int i = 0; i < KY_ERRORLOG_MAX_ENTRIES; ++i)
        EXPECT_EQ(kyErrorLog_GetEntry(i), " engine " + std::to_string(i + 2));
}

TEST_F(ErrorLog, EntryIsCutAt128Characters)
{
    const std::string longText(300, 'x');
    kyErrorLog_Add(-1, "", "Engine\\engine", 7, longText.c_str(), "tail");
    const std::string entry = kyErrorLog_GetEntry(0);
    ASSERT_EQ(entry.size(), 128u);
    // The prefix " engine 7 " takes ten characters, leaving room for 118 of the x's and none for
    // "tail".
    EXPECT_EQ(entry, (" engine 7 " + longText).substr(0, 128));
}
} // namespace
