/*
 * Checks that MessageBeep answers TRUE and records its types in call order, with ResetBeeps
 * clearing the list first so that earlier beeps don't count.
 */
#include "win32/MessageBeep.h"
#include "win32/MessageBox.h"

#include <gtest/gtest.h>

TEST(MessageBeep, RecordsEveryBeepInOrderUntilReset)
{
    win32::ResetBeeps();
    EXPECT_EQ(MessageBeep(MB_SIMPLEBEEP), TRUE);
    EXPECT_EQ(MessageBeep(MB_ICONHAND), TRUE);
    EXPECT_EQ(win32::RecordedBeeps(), (std::vector<UINT>{MB_SIMPLEBEEP, MB_ICONHAND}));
    win32::ResetBeeps();
    EXPECT_TRUE(win32::RecordedBeeps().empty());
}
