/*
 * Checks the pointer list and the string list by running short sequences of calls, where each
 * expectation builds on the contents the earlier calls left. The pointer list must reject a bad
 * index with an exact message and stay unchanged. The string list must keep its order without
 * regard to case, treat duplicates by the chosen mode, and move objects together with their texts.
 */
#include "vcl/List.h"
#include "vcl/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> Texts(const vcl::TStringList& a_List)
{
    std::vector<std::string> texts;
    for (int i = 0; i < a_List.Count(); ++i)
    {
        texts.push_back(a_List.Strings(i));
    }
    return texts;
}

TEST(VclList, PointerListChecksEveryIndex)
{
    int a = 0;
    int b = 0;
    vcl::TList list;
    EXPECT_EQ(list.Add(&a), 0);
    list.Insert(0, &b);
    // An index equal to the count appends, and null is a valid entry. The list is now b, a, null,
    // and the exchange below makes it a, b, null.
    list.Insert(2, nullptr);
    EXPECT_EQ(list.IndexOf(&a), 1);
    EXPECT_EQ(list.IndexOf(&list), -1);
    list.Exchange(0, 1);
    EXPECT_EQ(list.Get(0), &a);
    EXPECT_EQ(list.Last(), nullptr);
    list.Delete(2);
    EXPECT_EQ(list.Count(), 2);
    // The calls run on a list of two entries, so 2 is already out of range for get and delete,
    // while insert first fails at 3. Exchange names the bad index of its pair.
    const struct
    {
        const char* Name;
        void (*Call)(vcl::TList&);
        const char* Message;
    } failures[] = {
        {"get", [](vcl::TList& l) { l.Get(2); }, "List index out of bounds (2)"},
        {"put", [](vcl::TList& l) { l.Put(-1, nullptr); }, "List index out of bounds (-1)"},
        {"insert", [](vcl::TList& l) { l.Insert(3, nullptr); }, "List index out of bounds (3)"},
        {"delete", [](vcl::TList& l) { l.Delete(2); }, "List index out of bounds (2)"},
        {"exchange", [](vcl::TList& l) { l.Exchange(0, 5); }, "List index out of bounds (5)"},
    };
    for (const auto& f : failures)
    {
        try
        {
            f.Call(list);
            ADD_FAILURE() << f.Name;
        }
        catch (const vcl::EListError& error)
        {
            EXPECT_STREQ(error.what(), f.Message) << f.Name;
        }
    }
    EXPECT_EQ(list.Count(), 2);
    list.Clear();
    EXPECT_THROW(list.Last(), vcl::EListError);
}

TEST(VclList, SortedStringListKeepsOrderAndHandlesDuplicates)
{
    vcl::TStringList list;
    for (const char* text : {"pear", "Apple", "fig"})
    {
        list.Add(text);
    }
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"pear", "Apple", "fig"}));
    list.SetSorted(true);
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Apple", "fig", "pear"}));
    // Equal to "Apple" but for case, so by default nothing is added and the index of the existing
    // text comes back.
    EXPECT_EQ(list.Add("APPLE"), 0);
    EXPECT_EQ(list.Count(), 3);
    list.SetDuplicates(vcl::TDuplicates::dupAccept);
    // The accepted duplicate goes in front of its equal: Apple, Fig, fig, pear. A failed Find
    // still sets the index, to the place where the text would go, so "grape" gives 3, before
    // "pear".
    EXPECT_EQ(list.Add("Fig"), 1);
    int index = -1;
    EXPECT_TRUE(list.Find("FIG", index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(list.Find("grape", index));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(list.IndexOf("kiwi"), -1);
    list.SetDuplicates(vcl::TDuplicates::dupError);
    EXPECT_THROW(list.Add("pear"), vcl::EStringListError);
    EXPECT_EQ(list.Count(), 4);
}

TEST(VclList, ObjectsTravelWithTheirTexts)
{
    vcl::TObject first;
    vcl::TObject second;
    vcl::TStringList list;
    list.SetSorted(true);
    list.AddObject("b", &second);
    list.AddObject("a", &first);
    EXPECT_EQ(list.Objects(0), &first);
    EXPECT_EQ(list.Objects(1), &second);
    // The remaining object moves down to index 0 along with its text, which leaves index 1 out of
    // range.
    list.Delete(0);
    EXPECT_EQ(list.Objects(0), &second);
    EXPECT_THROW(list.Objects(1), vcl::EStringListError);
    EXPECT_THROW(list.Strings(-1), vcl::EStringListError);
}
} // namespace
