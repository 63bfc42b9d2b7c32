/*
 * Runs the key comparators through real sorted lists: each list gets a comparator and a function
 * that returns an element's key, is filled out of order, then read back in order and searched by
 * key with Exists. A comparator thus decides both where an element goes and which keys find it.
 * The last test calls comparators directly, key first and element second, because a null element
 * has no key to be listed under.
 */
#include "ZephSortedListKeys.h"
#include "ZephTest.h"

#include "WexSortedList.h"

#include <string>
#include <vector>

using ZephSortedListKeysTest = CZephTest;

namespace
{
// Carries a name and a channel so that one class serves the text-keyed and the number-keyed
// comparators. Deriving from CWexRC lets counted pointers own it.
class CNamed : public CWexRC
{
public:
    explicit CNamed(std::string a_Name, int a_Channel = 0) : m_Name(std::move(a_Name)), m_Channel(a_Channel)
    {
    }
    const std::string& GetName() const { return m_Name; }
    int GetChannel() const { return m_Channel; }

private:
    std::string m_Name;
    int m_Channel;
};

using NamedPointer = CWexRCPointer<CNamed>;
using NamedList = CWexSortedList<NamedPointer, std::string>;

std::string NameOf(const NamedPointer& a_Element)
{
    return a_Element->GetName();
}

std::vector<std::string> Names(const NamedList& a_List)
{
    std::vector<std::string> names;
    for (const NamedPointer& element : a_List)
        names.push_back(element->GetName());
    return names;
}
} // namespace

TEST_F(ZephSortedListKeysTest, NameKeysIgnoreLetterCaseOnlyForBitmapsAndCameras)
{
    struct Case
    {
        NamedList::CompareFunc compare;
        std::vector<std::string> order;
        bool findsOtherCase;
    };
    // By bytes 'Z' (0x5A) comes before 'a' (0x61), so "Zulu" leads; with case ignored it sorts
    // after "beta".
    const Case cases[] = {
        {ZephCompareRCName<CNamed>, {"Zulu", "alpha", "beta"}, false},
        {ZephCompareActorDefName<CNamed>, {"Zulu", "alpha", "beta"}, false},
        {ZephCompareSoundDefName<CNamed>, {"Zulu", "alpha", "beta"}, false},
        {ZephCompareRCNameNoCase<CNamed>, {"alpha", "beta", "Zulu"}, true},
    };
    for (const Case& test : cases)
    {
        NamedList list(test.compare, NameOf);
        // The adding order matches neither expected order, so the list has to do the sorting.
        for (const char* name : {"beta", "Zulu", "alpha"})
            list.Add(new CNamed(name));
        EXPECT_EQ(Names(list), test.order);
        EXPECT_TRUE(list.Exists("alpha"));
        // A key that is just the start of a name must not match.
        EXPECT_FALSE(list.Exists("alp"));
        EXPECT_EQ(list.Exists("ZULU"), test.findsOtherCase);
        EXPECT_EQ(list.Exists("Alpha"), test.findsOtherCase);
    }
}

TEST_F(ZephSortedListKeysTest, SoundsAreKeyedByChannelAndEntityListsByName)
{
    CWexSortedList<NamedPointer, int> sounds(ZephCompareSoundChannel<CNamed>, [](const NamedPointer& a_Sound)
                                             { return a_Sound->GetChannel(); });
    // Numeric order is 3, 7, 12; compared as text, 12 would come first.
    for (int channel : {12, 3, 7})
        sounds.Add(new CNamed("sound", channel));
    EXPECT_EQ(sounds[0]->GetChannel(), 3);
    EXPECT_EQ(sounds[2]->GetChannel(), 12);
    EXPECT_TRUE(sounds.Exists(7));
    EXPECT_FALSE(sounds.Exists(8));

    // The list below holds plain pointers and owns nothing, so both objects are declared before it
    // and outlive it.
    CNamed doors("Door");
    CNamed lights("light");
    CWexSortedList<CNamed*, std::string> lists(ZephCompareEntityListName<CNamed>,
                                               [](CNamed* const& a_List) { return a_List->GetName(); });
    lists.Add(&lights);
    lists.Add(&doors);
    EXPECT_EQ(lists[0], &doors) << "byte-wise: capitals first";
    EXPECT_TRUE(lists.Exists("light"));
    EXPECT_FALSE(lists.Exists("door"));
}

TEST_F(ZephSortedListKeysTest, NullElementsFailTheirAssertion)
{
    const NamedPointer none;
    // Counted pointers fail in their own dereference check, which names m_Pointer; the plain
    // pointer further down fails on the comparator's parameter instead.
    EXPECT_WEXASSERT(ZephCompareRCName(std::string("a"), none), "m_Pointer");
    EXPECT_WEXASSERT(ZephCompareRCNameNoCase(std::string("a"), none), "m_Pointer");
    EXPECT_WEXASSERT(ZephCompareSoundChannel(1, none), "m_Pointer");
    CNamed* const noList = nullptr;
    EXPECT_WEXASSERT(ZephCompareEntityListName(std::string("a"), noList), "a_List");
}
