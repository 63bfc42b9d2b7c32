/*
 * Checks the error and log functions that the rest of the library reports through: the log line of
 * a runtime error, the list of link errors, reopening the log and the length limit of formatted
 * texts.
 */
#include "WSTestSupport.h"

#include <stdexcept>

using CWSErrorsTest = CWSTest;

TEST_F(CWSErrorsTest, RuntimeErrorIsLoggedOnOneLineAndThrown)
{
    EXPECT_WSERROR(CWSRaiseRuntimeError(WSERR_OPEN_OBJECTFILE, "Cannot open objectfile", "a.dso", ""),
                   WSERR_OPEN_OBJECTFILE, "Cannot open objectfile");
    // The blank at the end is the separator before the empty second argument.
    EXPECT_EQ(Log(), "RuntimeError Cannot open objectfile a.dso ");
}

TEST_F(CWSErrorsTest, LinkErrorsAreListedAndLogged)
{
    const CWSLinkTable table;
    // A failed lookup returns null and adds to a list kept outside the table, so a const table can
    // report several missing items.
    EXPECT_EQ(table.FindInClass(LINK_METHOD, "Door", "Open"), nullptr);
    EXPECT_EQ(table.FindInClass(LINK_MEMBER, "Door", "Key"), nullptr);
    EXPECT_EQ(table.FindGlobal(LINK_FUNCTION, "Print"), nullptr);

    const CWSLinkErrorList& errors = CWSGetLinkErrors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].m_Text, "Item not found: Door.Open");
    EXPECT_EQ(errors[0].m_ClassName, "Door");
    EXPECT_EQ(errors[1].m_ItemName, "Key");
    EXPECT_EQ(errors[2].m_ClassName, "");
    EXPECT_EQ(errors[2].m_Code, WSERR_LINK_NOT_FOUND);
    EXPECT_EQ(Log(), "Link Error LE5001: Item not found: Door.Open\n"
                     "Link Error LE5001: Item not found: Door.Key\n"
                     "Link error : Item not found: Print");
}

TEST_F(CWSErrorsTest, OpeningTheLogAgainClosesTheFirst)
{
    CWSLogWrite("first");
    ASSERT_TRUE(CWSOpenLog("second.log"));
    CWSLogPrintf("%d", 2);
    CWSCloseLog();
    // No log is open now, so this text must reach neither file.
    CWSLogPrintf("dropped");
    EXPECT_EQ(Log(), "first");
    EXPECT_EQ(m_Game.ReadFile("second.log"), "2");
}

TEST_F(CWSErrorsTest, FormattedTextsAreCutAt499Characters)
{
    const std::string longText(2000, 'x');
    EXPECT_EQ(CWSFormat("%s", longText.c_str()), std::string(499, 'x'));
}
