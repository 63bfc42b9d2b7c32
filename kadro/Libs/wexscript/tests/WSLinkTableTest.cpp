/*
 * Tests the table that ties names in a script to native functions, methods and objects. Lookups
 * ask for a kind and a name; a failed one returns null and adds an entry to a shared error list,
 * which the tests read afterwards.
 */
#include "WSTestSupport.h"

namespace
{
CWSVnt ReturnOne(const CWSArgs&)
{
    return CWSVnt(int32_t(1));
}
CWSVnt ReturnTwo(const CWSArgs&)
{
    return CWSVnt(int32_t(2));
}
CWSVnt Method(int32_t, const CWSArgs&)
{
    return CWSVnt();
}
} // namespace

using CWSLinkTableTest = CWSTest;

TEST_F(CWSLinkTableTest, NamesMatchWithoutRegardToCase)
{
    CWSLinkTable table;
    table.AddMethod("Door", "OnOpen", Method);
    const CWSLinkItem* found = table.FindInClass(LINK_METHOD, "DOOR", "onopen");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(static_cast<const CWSLinkMethod*>(found)->GetPointer(), &Method);
    EXPECT_TRUE(CWSGetLinkErrors().empty());
}

TEST_F(CWSLinkTableTest, TheFirstEntryOfANameDecides)
{
    CWSLinkTable table;
    table.AddFunction("Count", ReturnOne);
    // The second entry differs only in case, so lookups do not reach it; adding it raises no link
    // error.
    table.AddFunction("count", ReturnTwo);
    table.AddObject("Lamp", 5);
    const auto* function = static_cast<const CWSLinkFunction*>(table.FindGlobal(LINK_FUNCTION, "COUNT"));
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->GetPointer(), &ReturnOne);

    // Count exists, but as a function, so the error is the wrong kind and not an unknown name.
    EXPECT_EQ(table.FindGlobal(LINK_OBJECT, "Count"), nullptr);
    ASSERT_EQ(CWSGetLinkErrors().size(), 1u);
    EXPECT_EQ(CWSGetLinkErrors()[0].m_Code, WSERR_LINK_WRONG_KIND);
    EXPECT_EQ(CWSGetLinkErrors()[0].m_Text, "Item has wrong type: Count");
}

TEST_F(CWSLinkTableTest, GlobalLookupsSkipClassEntries)
{
    CWSLinkTable table;
    table.AddMethod("Door", "Open", Method);
    // A method belongs to its class and is reached through FindInClass.
    EXPECT_EQ(table.FindGlobal(LINK_FUNCTION, "Open"), nullptr);
    ASSERT_EQ(CWSGetLinkErrors().size(), 1u);
    EXPECT_EQ(CWSGetLinkErrors()[0].m_Text, "Item not found: Open");
}

TEST_F(CWSLinkTableTest, CopiesCloneEveryEntry)
{
    CWSLinkTable table;
    table.SetNilObject(-1);
    table.AddObject("Lamp", 5);
    const CWSLinkTable copy(table);
    // The nil object travels with the copy as well as the entries.
    EXPECT_EQ(copy.GetNilObject(), -1);
    ASSERT_EQ(copy.GetCount(), 1u);
    EXPECT_EQ(static_cast<const CWSLinkObject*>(copy.FindGlobal(LINK_OBJECT, "lamp"))->GetPointer(), 5);
}
